// SPDX-License-Identifier: MIT
#ifndef PNG_WRITER_H
#define PNG_WRITER_H

#include <Rect.h>

class BBitmap;
typedef struct _cairo_surface cairo_surface_t;

namespace BPrivate {

struct RenderTarget;

// Writes pixels as a PNG file: all of them, or those of a region (pixels,
// edges inside) when it is valid. The region is cut to what exists.
status_t WriteSurfacePng(cairo_surface_t* surface, const char* path,
	BRect region = BRect());
status_t WriteTargetPng(const RenderTarget& target, const char* path,
	BRect region = BRect());
status_t WriteBitmapPng(const BBitmap* bitmap, const char* path);

} // namespace BPrivate

#endif // PNG_WRITER_H
