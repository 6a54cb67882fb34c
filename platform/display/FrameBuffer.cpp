// SPDX-License-Identifier: MIT
#include "FrameBuffer.h"

#include <cmath>
#include <cstring>

#include "render/CairoLibrary.h"


namespace BPrivate {


// The stride may be longer than a row of pixels but not shorter: a frame 10 pixels wide needs at
// least 40 bytes per row, or copying a row would run into the next one.
static bool
IsUsable(const DisplayFrame& frame)
{
	return frame.pixels != NULL && frame.width > 0 && frame.height > 0
		&& frame.stride >= frame.width * 4;
}


status_t
FrameBuffer::Update(const DisplayFrame& frame)
{
	if (!IsUsable(frame))
		return B_BAD_VALUE;

	BRect whole(0, 0, frame.width - 1, frame.height - 1);
	BRect area = whole;
	if (frame.width == fWidth && frame.height == fHeight
		&& frame.dirty.IsValid()) {
		area = frame.dirty & whole;
		// The change lies wholly outside the frame, so there is nothing to copy and fDirty stays
		// as it was.
		if (!area.IsValid())
			return B_OK;
	} else if (frame.width != fWidth || frame.height != fHeight) {
		// A new size makes the old pixels useless. The area stays the whole frame here, whatever
		// the dirty rectangle says, so each zeroed pixel is then overwritten.
		fWidth = frame.width;
		fHeight = frame.height;
		fPixels.assign((size_t)fWidth * fHeight * 4, 0);
	}

	// Whole pixels only: a dirty edge at 2.5 still covers pixel 2.
	int32 left = (int32)std::floor(area.left);
	// Rounding outward cannot leave the frame, as the area was cut to whole-numbered edges: 2.5 to
	// 5.2 becomes 2 to 6 only where pixel 6 exists.
	int32 top = (int32)std::floor(area.top);
	int32 right = (int32)std::ceil(area.right);
	int32 bottom = (int32)std::ceil(area.bottom);
	size_t rowBytes = (size_t)(right - left + 1) * 4;
	for (int32 y = top; y <= bottom; y++) {
		// Rows are copied one by one because the source may have padding, while our own rows are
		// packed at four bytes a pixel.
		memcpy(fPixels.data() + (size_t)y * Stride() + left * 4,
			frame.pixels + (size_t)y * frame.stride + left * 4, rowBytes);
	}

	BRect copied(left, top, right, bottom);
	// Several updates can come before TakeDirty(), so their areas are joined. An invalid fDirty
	// covers nothing and is replaced instead.
	fDirty = fDirty.IsValid() ? (fDirty | copied) : copied;
	return B_OK;
}


void
FrameBuffer::Clear()
{
	fPixels.clear();
	fWidth = 0;
	fHeight = 0;
	fDirty = BRect();
}


uint32
FrameBuffer::PixelAt(int32 x, int32 y) const
{
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return 0;
	uint32 pixel;
	memcpy(&pixel, fPixels.data() + (size_t)y * Stride() + x * 4, 4);
	return pixel;
}


BRect
FrameBuffer::TakeDirty()
{
	BRect dirty = fDirty;
	fDirty = BRect();
	return dirty;
}


static status_t
StatusFromCairo(cairo_status_t status)
{
	switch (status) {
		case CAIRO_STATUS_SUCCESS:
			return B_OK;
		case CAIRO_STATUS_NO_MEMORY:
			return B_NO_MEMORY;
		case CAIRO_STATUS_READ_ERROR:
		case CAIRO_STATUS_WRITE_ERROR:
			return B_IO_ERROR;
		case CAIRO_STATUS_FILE_NOT_FOUND:
			return B_ENTRY_NOT_FOUND;
		default:
			return B_ERROR;
	}
}


status_t
FrameBuffer::WritePNG(const char* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (IsEmpty())
		return B_NO_INIT;

	// Cairo only reads the pixels here; the cast drops the const that its
	// interface cannot express.
	uint8* pixels = const_cast<uint8*>(fPixels.data());
	// The surface borrows fPixels without copying, so the vector must not change until the surface
	// is destroyed.
	cairo_surface_t* surface = Cairo().image_surface_create_for_data(pixels,
		CAIRO_FORMAT_ARGB32, fWidth, fHeight, Stride());
	cairo_status_t status = Cairo().surface_status(surface);
	// Cairo reports a failed creation through the surface's status and not with a null pointer, so
	// the surface is destroyed on either path.
	if (status == CAIRO_STATUS_SUCCESS)
		status = Cairo().surface_write_to_png(surface, path);
	Cairo().surface_destroy(surface);
	return StatusFromCairo(status);
}


status_t
FrameBuffer::ReadPNG(const char* path)
{
	if (path == NULL)
		return B_BAD_VALUE;

	cairo_surface_t* picture = Cairo().image_surface_create_from_png(path);
	cairo_status_t status = Cairo().surface_status(picture);
	if (status != CAIRO_STATUS_SUCCESS) {
		Cairo().surface_destroy(picture);
		return StatusFromCairo(status);
	}

	// Whatever the file's format, paint it into our own: an opaque
	// picture then has its alpha bytes set as well.
	int32 width = Cairo().image_surface_get_width(picture);
	int32 height = Cairo().image_surface_get_height(picture);
	std::vector<uint8> pixels((size_t)width * height * 4, 0);
	cairo_surface_t* target
		= Cairo().image_surface_create_for_data(pixels.data(),
			CAIRO_FORMAT_ARGB32, width, height, width * 4);
	cairo_t* context = Cairo().create(target);
	Cairo().set_source_surface(context, picture, 0, 0);
	// SOURCE replaces the target's pixels, alpha included, instead of blending the picture over
	// them.
	Cairo().set_operator(context, CAIRO_OPERATOR_SOURCE);
	Cairo().paint(context);
	status = Cairo().status(context);
	Cairo().destroy(context);
	// Drawing that Cairo still holds back has to reach the vector before its bytes are used
	// directly.
	Cairo().surface_flush(target);
	Cairo().surface_destroy(target);
	Cairo().surface_destroy(picture);
	if (status != CAIRO_STATUS_SUCCESS)
		return StatusFromCairo(status);

	// The members change only after all Cairo steps succeeded, so a failed read leaves the
	// previous frame whole.
	fPixels = std::move(pixels);
	fWidth = width;
	fHeight = height;
	fDirty = BRect(0, 0, width - 1, height - 1);
	return B_OK;
}


} // namespace BPrivate
