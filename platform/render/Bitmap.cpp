// SPDX-License-Identifier: MIT
#include <Bitmap.h>

#include <InterfaceDefs.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "render/PixelFormats.h"
#include "render/SystemColors.h"

using BPrivate::Pixel;


namespace {

// Larger bitmaps are refused rather than allocated.
const int32 kMaxSide = 32768;


bool
IsDrawableSpace(color_space space)
{
	return space == B_CMAP8 || space == B_RGB32 || space == B_RGBA32;
}


// Finds palette indices for colours, remembering the last one: pictures
// repeat their colours from pixel to pixel.
class IndexFinder {
public:
	IndexFinder(const color_map* map) :
		fMap(map)
	{
	}

	uint8 IndexFor(const Pixel& pixel)
	{
		// Transparency is settled before the cache is consulted, so a transparent pixel leaves the
		// remembered colour as it was.
		if (pixel.transparent)
			return B_TRANSPARENT_MAGIC_CMAP8;
		uint32 color = (pixel.red << 16) | (pixel.green << 8) | pixel.blue;
		if (color != fLastColor) {
			fLastColor = color;
			fLastIndex = BPrivate::NearestIndexForColor(fMap, pixel.red,
				pixel.green, pixel.blue);
		}
		return fLastIndex;
	}

	// clang-format off
private:
	const color_map*	fMap;
	// Colours are packed into the low 24 bits, so this start value equals none of them and the
	// first opaque pixel is looked up.
	uint32				fLastColor = 0xffffffff;
	uint8				fLastIndex = 0;
};
// clang-format on


void
WritePixel(uint8* bits, color_space space, const Pixel& pixel,
	IndexFinder& finder)
{
	if (space == B_CMAP8) {
		bits[0] = finder.IndexFor(pixel);
		return;
	}

	if (pixel.transparent) {
		bits[0] = B_TRANSPARENT_COLOR.blue;
		bits[1] = B_TRANSPARENT_COLOR.green;
		bits[2] = B_TRANSPARENT_COLOR.red;
		bits[3] = B_TRANSPARENT_COLOR.alpha;
		return;
	}
	bits[0] = pixel.blue;
	bits[1] = pixel.green;
	bits[2] = pixel.red;
	// The fourth byte of B_RGB32 is unused as alpha, so it is set to full whatever the source
	// pixel held.
	bits[3] = space == B_RGBA32 ? pixel.alpha : 255;
}

} // namespace


BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews,
	bool needsContiguous)
{
	uint32 flags = (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0);
	_Allocate(bounds, space, flags);
	if (fInitStatus == B_OK && acceptsViews)
		_InitViews();
}


BBitmap::BBitmap(const BBitmap* source, bool acceptsViews, bool needsContiguous)
{
	if (source == NULL || !source->IsValid()) {
		fInitStatus = B_BAD_VALUE;
		return;
	}

	uint32 flags = (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0);
	_Allocate(source->Bounds(), source->ColorSpace(), flags);
	if (fInitStatus != B_OK)
		return;
	// Both bitmaps have the same bounds and colour space, from which _Allocate() derives the
	// length, so this length fits the source too.
	memcpy(fBits, source->Bits(), fBitsLength);
	if (acceptsViews)
		_InitViews();
}


BBitmap::~BBitmap()
{
	// The views draw into the pixels, so their window has to go before the memory is freed.
	if ((fFlags & B_BITMAP_ACCEPTS_VIEWS) != 0 && fInitStatus == B_OK)
		_CleanupViews();
	free(fBits);
}


void
BBitmap::SetBits(const void* data, int32 length, int32 offset,
	color_space space)
{
	if (fInitStatus != B_OK || data == NULL || length <= 0 || offset < 0
		|| offset >= fBitsLength)
		return;

	// The same layout, or one whose extra byte is unused, copies as it is.
	if (space == fColorSpace || (space == B_RGBA32 && fColorSpace == B_RGB32)) {
		// Subtracting the offset from the size, rather than adding it to the length, cannot
		// overflow int32. With 100 bytes in the bitmap, offset 90 and length 20, 10 bytes are
		// copied.
		int32 count
			= length < fBitsLength - offset ? length : fBitsLength - offset;
		memcpy(fBits + offset, data, count);
		return;
	}

	_ConvertFrom((const uint8*)data, length, offset, space);
}


void
BBitmap::_Allocate(BRect bounds, color_space space, uint32 flags)
{
	fBounds = bounds;
	fColorSpace = space;
	fFlags = flags;

	// Infinite and NaN sides have to be refused before the sizes below are turned into integers.
	if (!IsDrawableSpace(space) || !isfinite(bounds.Width())
		|| !isfinite(bounds.Height())) {
		fInitStatus = B_BAD_VALUE;
		return;
	}

	// The right and bottom edges are inside: (0, 0, 15, 15) is 16 x 16.
	int32 width = bounds.IntegerWidth() + 1;
	int32 height = bounds.IntegerHeight() + 1;
	if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
		fInitStatus = B_BAD_VALUE;
		return;
	}

	int32 bytesPerRow = BPrivate::BytesPerRowFor(width, space);
	// The product is taken in 64 bits because lengths and offsets are int32. At four bytes a
	// pixel, a row of 32768 pixels takes at least 131072 bytes, so 16384 such rows make 2^31, one
	// more than the limit, and are refused although both sides are allowed.
	if ((int64)bytesPerRow * height > 0x7fffffff) {
		fInitStatus = B_NO_MEMORY;
		return;
	}

	fBits = (uint8*)calloc(height, bytesPerRow);
	if (fBits == NULL) {
		fInitStatus = B_NO_MEMORY;
		return;
	}
	fWidth = width;
	fHeight = height;
	fBytesPerRow = bytesPerRow;
	fBitsLength = bytesPerRow * height;
	fInitStatus = B_OK;
}


// The data is an image of the bitmap's width in its own colour space, with
// its own row padding, whose pixel at the offset's place in the bitmap is
// its first pixel.
void
BBitmap::_ConvertFrom(const uint8* data, int32 length, int32 offset,
	color_space space)
{
	int32 sourceBytes = BPrivate::BytesPerPixel(space);
	int32 targetBytes = BPrivate::BytesPerPixel(fColorSpace);
	if (sourceBytes == 0 || space == B_RGB16 || space == B_RGB15
		|| space == B_RGBA15 || (space & 0x1000) != 0)
		return;

	const color_map* map = system_colors();
	IndexFinder finder(map);
	int32 sourceRow = BPrivate::BytesPerRowFor(fWidth, space);
	// The offset counts bytes of this bitmap, not of the data, and one inside a pixel is rounded
	// down to that pixel. With 64-byte rows of four-byte pixels, offset 72 is row 1, column 2; if
	// the source has three-byte pixels in 48-byte rows, that place is 48 + 6 = 54, which is
	// subtracted below so that reading begins at byte 0 of the data.
	int32 firstRow = offset / fBytesPerRow;
	int32 firstColumn = (offset % fBytesPerRow) / targetBytes;
	int64 start
		= (int64)firstRow * sourceRow + (int64)firstColumn * sourceBytes;

	for (int32 y = firstRow; y < fHeight; y++) {
		for (int32 x = y == firstRow ? firstColumn : 0; x < fWidth; x++) {
			int64 at = (int64)y * sourceRow + (int64)x * sourceBytes - start;
			// Data that ends early, even within a pixel, ends the conversion; the pixels after it
			// keep their old values.
			if (at + sourceBytes > length)
				return;
			Pixel pixel = BPrivate::ReadPixel(data + at, space, map);
			WritePixel(fBits + y * fBytesPerRow + x * targetBytes, fColorSpace,
				pixel, finder);
		}
	}
}
