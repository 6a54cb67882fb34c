// SPDX-License-Identifier: MIT
#include "render/PngWriter.h"

#include <Bitmap.h>
#include <InterfaceDefs.h>

#include <math.h>

#include "render/CairoLibrary.h"
#include "render/Painter.h"
#include "render/PixelFormats.h"


namespace BPrivate {

namespace {

// Cairo wants premultiplied pixels; ours keep straight alpha or none.
template<typename ReadPixelAt>
status_t
WritePng(int32 width, int32 height, BRect region, const char* path,
	ReadPixelAt readPixel)
{
	int32 left = 0;
	int32 top = 0;
	int32 right = width - 1;
	int32 bottom = height - 1;
	// An invalid region, such as a default BRect(), leaves the whole image selected. A valid one
	// is floored and cut to the image: in a width of 100, columns 90.5 to 120 become 90 to 99,
	// both included.
	if (region.IsValid()) {
		left = max_c(left, (int32)floorf(region.left));
		top = max_c(top, (int32)floorf(region.top));
		right = min_c(right, (int32)floorf(region.right));
		bottom = min_c(bottom, (int32)floorf(region.bottom));
	}
	// Also catches a region wholly outside the image and a width or height of 0, where right or
	// bottom starts at -1.
	if (path == NULL || left > right || top > bottom)
		return B_BAD_VALUE;

	cairo_surface_t* image = Cairo().image_surface_create(CAIRO_FORMAT_ARGB32,
		right - left + 1, bottom - top + 1);
	// Cairo reports failure through the status of the surface it returns, so the status has to be
	// checked before the data is used.
	if (Cairo().surface_status(image) != CAIRO_STATUS_SUCCESS) {
		Cairo().surface_destroy(image);
		return B_NO_MEMORY;
	}

	uint8* data = Cairo().image_surface_get_data(image);
	int32 stride = Cairo().image_surface_get_stride(image);
	for (int32 y = top; y <= bottom; y++) {
		uint8* out = data + (y - top) * stride;
		for (int32 x = left; x <= right; x++, out += 4) {
			Pixel pixel = readPixel(x, y);
			// The products are computed as int, so they can't overflow a byte before the division:
			// blue 200 at alpha 128 gives 25600 / 255 = 100.
			out[0] = pixel.blue * pixel.alpha / 255;
			out[1] = pixel.green * pixel.alpha / 255;
			out[2] = pixel.red * pixel.alpha / 255;
			out[3] = pixel.alpha;
		}
	}
	// Cairo must be told that its pixels were changed directly, before it uses the surface again.
	Cairo().surface_mark_dirty(image);

	cairo_status_t status = Cairo().surface_write_to_png(image, path);
	Cairo().surface_destroy(image);
	return status == CAIRO_STATUS_SUCCESS ? B_OK : B_IO_ERROR;
}

} // namespace


status_t
WriteSurfacePng(cairo_surface_t* surface, const char* path, BRect region)
{
	if (surface == NULL
		|| Cairo().surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
		return B_BAD_VALUE;

	// Finishes pending drawing, so that the memory read below holds it.
	Cairo().surface_flush(surface);
	cairo_format_t format = Cairo().image_surface_get_format(surface);
	// Both accepted formats take 4 bytes per pixel, which the x * 4 below relies on.
	if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
		return B_BAD_VALUE;

	const uint8* data = Cairo().image_surface_get_data(surface);
	int32 stride = Cairo().image_surface_get_stride(surface);
	bool opaque = format == CAIRO_FORMAT_RGB24;
	return WritePng(Cairo().image_surface_get_width(surface),
		Cairo().image_surface_get_height(surface), region, path,
		[=](int32 x, int32 y) {
			const uint8* in = data + y * stride + x * 4;
			// The fourth byte of RGB24 is undefined, so it is not read.
			uint8 alpha = opaque ? 255 : in[3];
			// Keeps the divisions below from dividing by 0.
			if (alpha == 0)
				return Pixel{0, 0, 0, 0, true};
			// Undo the premultiplication that WritePng applies again.
			return Pixel{(uint8)(in[2] * 255 / alpha),
				(uint8)(in[1] * 255 / alpha), (uint8)(in[0] * 255 / alpha),
				alpha, false};
		});
}


status_t
WriteTargetPng(const RenderTarget& target, const char* path, BRect region)
{
	if (!target.IsValid())
		return B_BAD_VALUE;

	return WritePng(target.width, target.height, region, path,
		[&](int32 x, int32 y) {
			const uint8* in = target.bits + y * target.bytesPerRow + x * 4;
			return Pixel{in[2], in[1], in[0],
				(uint8)(target.hasAlpha ? in[3] : 255), false};
		});
}


status_t
WriteBitmapPng(const BBitmap* bitmap, const char* path)
{
	if (bitmap == NULL || !bitmap->IsValid())
		return B_BAD_VALUE;

	color_space space = bitmap->ColorSpace();
	int32 pixelBytes = BytesPerPixel(space);
	const uint8* bits = (const uint8*)bitmap->Bits();
	int32 bytesPerRow = bitmap->BytesPerRow();
	const color_map* map = system_colors();
	// Bounds include their last pixel: 0 to 15 is a width of 16.
	return WritePng(bitmap->Bounds().IntegerWidth() + 1,
		bitmap->Bounds().IntegerHeight() + 1, BRect(), path,
		[=](int32 x, int32 y) {
			Pixel pixel = ReadPixel(bits + y * bytesPerRow + x * pixelBytes,
				space, map);
			// ReadPixel gives the magic RGB32 value alpha 0; here it is written as an opaque
			// colour instead.
			if (space == B_RGB32)
				pixel.alpha = 255;
			else if (pixel.transparent)
				pixel.alpha = 0;
			return pixel;
		});
}

} // namespace BPrivate
