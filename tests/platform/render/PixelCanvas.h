// SPDX-License-Identifier: MIT
#ifndef PIXEL_CANVAS_H
#define PIXEL_CANVAS_H

#include <GraphicsDefs.h>

#include <functional>
#include <string>
#include <vector>

#include "render/Painter.h"

// A small 32-bit pixel buffer with a painter over it, for pixel-exact
// checks of what the painter draws.
class PixelCanvas {
public:
	PixelCanvas(int32 width, int32 height, rgb_color background,
		bool hasAlpha = false) :
		fWidth(width),
		fHeight(height),
		fBackground(background),
		fBits((size_t)width * height * 4)
	{
		for (int32 y = 0; y < height; y++) {
			for (int32 x = 0; x < width; x++)
				Set(x, y, background);
		}
		BPrivate::RenderTarget target;
		target.bits = fBits.data();
		target.width = width;
		target.height = height;
		target.bytesPerRow = width * 4;
		target.hasAlpha = hasAlpha;
		fPainter.SetTarget(target);
	}

	// clang-format off
	BPrivate::Painter&	Painter() { return fPainter; }
	int32				Width() const { return fWidth; }
	int32				Height() const { return fHeight; }
	// clang-format on

	rgb_color At(int32 x, int32 y) const
	{
		const uint8* pixel = &fBits[((size_t)y * fWidth + x) * 4];
		return make_color(pixel[2], pixel[1], pixel[0], pixel[3]);
	}

	void Set(int32 x, int32 y, rgb_color color)
	{
		uint8* pixel = &fBits[((size_t)y * fWidth + x) * 4];
		pixel[0] = color.blue;
		pixel[1] = color.green;
		pixel[2] = color.red;
		pixel[3] = color.alpha;
	}

	bool IsPainted(int32 x, int32 y) const { return At(x, y) != fBackground; }

	// The pixels where painted-ness differs from what is expected, as
	// "(x,y)" entries; empty when the drawing is exact.
	std::string Mismatches(std::function<bool(int32, int32)> expected) const
	{
		std::string result;
		for (int32 y = 0; y < fHeight; y++) {
			for (int32 x = 0; x < fWidth; x++) {
				if (IsPainted(x, y) != expected(x, y)) {
					result += "(" + std::to_string(x) + "," + std::to_string(y)
						+ (IsPainted(x, y) ? " painted" : " missing") + ") ";
				}
			}
		}
		return result;
	}

	// The smallest rectangle holding every painted pixel; invalid if none.
	BRect InkBounds() const
	{
		BRect bounds(fWidth, fHeight, -1, -1);
		for (int32 y = 0; y < fHeight; y++) {
			for (int32 x = 0; x < fWidth; x++) {
				if (!IsPainted(x, y))
					continue;
				bounds.left = x < bounds.left ? x : bounds.left;
				bounds.top = y < bounds.top ? y : bounds.top;
				bounds.right = x > bounds.right ? x : bounds.right;
				bounds.bottom = y > bounds.bottom ? y : bounds.bottom;
			}
		}
		return bounds;
	}

	// clang-format off
private:
	int32				fWidth;
	int32				fHeight;
	rgb_color			fBackground;
	std::vector<uint8>	fBits;
	BPrivate::Painter	fPainter;
};
// clang-format on

#endif // PIXEL_CANVAS_H
