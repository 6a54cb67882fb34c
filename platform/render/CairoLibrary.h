// SPDX-License-Identifier: MIT
#ifndef CAIRO_LIBRARY_H
#define CAIRO_LIBRARY_H

#include <cairo-ft.h>
#include <cairo.h>


namespace BPrivate {


// Every cairo function the platform calls, named without its "cairo_"
// prefix; the table below has one pointer for each.
// clang-format off
#define TARNIX_CAIRO_FUNCTIONS(F) \
	F(arc) \
	F(arc_negative) \
	F(close_path) \
	F(create) \
	F(destroy) \
	F(fill) \
	F(fill_preserve) \
	F(font_face_destroy) \
	F(font_face_status) \
	F(font_options_create) \
	F(font_options_destroy) \
	F(font_options_set_antialias) \
	F(font_options_set_hint_metrics) \
	F(font_options_set_hint_style) \
	F(format_stride_for_width) \
	F(ft_font_face_create_for_pattern) \
	F(get_target) \
	F(image_surface_create) \
	F(image_surface_create_for_data) \
	F(image_surface_create_from_png) \
	F(image_surface_get_data) \
	F(image_surface_get_format) \
	F(image_surface_get_height) \
	F(image_surface_get_stride) \
	F(image_surface_get_width) \
	F(line_to) \
	F(move_to) \
	F(new_sub_path) \
	F(paint) \
	F(rectangle) \
	F(restore) \
	F(save) \
	F(scale) \
	F(set_antialias) \
	F(set_fill_rule) \
	F(set_font_face) \
	F(set_font_options) \
	F(set_font_size) \
	F(set_line_cap) \
	F(set_line_join) \
	F(set_line_width) \
	F(set_miter_limit) \
	F(set_operator) \
	F(set_source_surface) \
	F(show_glyphs) \
	F(status) \
	F(stroke) \
	F(surface_destroy) \
	F(surface_flush) \
	F(surface_get_type) \
	F(surface_mark_dirty) \
	F(surface_reference) \
	F(surface_status) \
	F(surface_write_to_png) \
	F(translate)
// clang-format on


// cairo, opened at run time instead of linked: the distribution's
// libcairo.so.2 brings the X client libraries along, and a program of
// the message, storage and settings kits alone should not load them when
// it starts. The library is opened once, by the first drawing or PNG
// that needs it (text is measured with FreeType alone), and stays loaded
// for the life of the process.
//
// The platform cannot draw without cairo: when the
// library or one of its functions cannot be found, that is said in one
// line on stderr and the process aborts. (scripts/setup.sh installs it,
// as libcairo2 comes with libcairo2-dev.)
//
// The pointers are named as cairo's functions without the prefix, so a
// call reads Cairo().surface_destroy(surface).
// clang-format off
class CairoLibrary {
public:
			// Opens the library on the first call, from any thread.
	static	const CairoLibrary&	Default();

#define TARNIX_CAIRO_POINTER(name) decltype(&cairo_##name) name = NULL;
			TARNIX_CAIRO_FUNCTIONS(TARNIX_CAIRO_POINTER)
#undef TARNIX_CAIRO_POINTER

private:
								CairoLibrary();
};
// clang-format on


inline const CairoLibrary&
Cairo()
{
	return CairoLibrary::Default();
}


} // namespace BPrivate


#endif // CAIRO_LIBRARY_H
