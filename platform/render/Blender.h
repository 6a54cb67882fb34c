// SPDX-License-Identifier: MIT
#ifndef BLENDER_H
#define BLENDER_H

#include <GraphicsDefs.h>

#include "render/PixelFormats.h"

namespace BPrivate {

// Puts one source pixel onto one target pixel (memory order B, G, R, A)
// the way a drawing mode asks. Coverage is how much of the pixel the shape
// covers (antialiased text edges); 255 is all of it.
//
// Targets without alpha (windows, B_RGB32 bitmaps) always end opaque.
// Targets with alpha (B_RGBA32 bitmaps) keep straight, not premultiplied,
// colours: B_OP_COPY writes the source alpha, B_ALPHA_OVERLAY leaves the
// target alpha alone and B_ALPHA_COMPOSITE composites it, so drawing into a
// transparent bitmap stays translucent.
// clang-format off
class Blender {
public:
								Blender(drawing_mode mode,
									source_alpha sourceAlpha,
									alpha_function alphaFunction,
									rgb_color high, rgb_color low,
									bool targetHasAlpha);

			drawing_mode		Mode() const { return fMode; }

			// Whether the clear bits of a pattern paint (with the low
			// colour) or leave the target alone.
			bool				PaintsLowBits() const;

			void				Blend(uint8* target, const Pixel& source,
									uint8 coverage) const;

private:
			void				_Mix(uint8* target, uint8 blue, uint8 green,
									uint8 red, uint8 alpha,
									uint8 coverage) const;
			void				_Alpha(uint8* target, const Pixel& source,
									uint8 coverage) const;

			drawing_mode		fMode;
			source_alpha		fSourceAlpha;
			alpha_function		fAlphaFunction;
			rgb_color			fHigh;
			rgb_color			fLow;
			bool				fTargetHasAlpha;
};
// clang-format on


inline uint8
Scale255(uint32 value, uint32 factor)
{
	// value * factor / 255, rounded.
	uint32 product = value * factor + 128;
	return (uint8)((product + (product >> 8)) >> 8);
}


inline void
Blender::_Mix(uint8* target, uint8 blue, uint8 green, uint8 red, uint8 alpha,
	uint8 coverage) const
{
	if (!fTargetHasAlpha)
		alpha = 255;
	if (coverage == 255) {
		target[0] = blue;
		target[1] = green;
		target[2] = red;
		target[3] = alpha;
		return;
	}
	uint8 rest = 255 - coverage;
	target[0] = Scale255(blue, coverage) + Scale255(target[0], rest);
	target[1] = Scale255(green, coverage) + Scale255(target[1], rest);
	target[2] = Scale255(red, coverage) + Scale255(target[2], rest);
	target[3] = Scale255(alpha, coverage) + Scale255(target[3], rest);
}


inline void
Blender::Blend(uint8* target, const Pixel& source, uint8 coverage) const
{
	if (coverage == 0)
		return;
	if (source.transparent && fMode != B_OP_COPY)
		return;

	switch (fMode) {
		case B_OP_COPY:
		case B_OP_OVER:
			_Mix(target, source.blue, source.green, source.red, source.alpha,
				coverage);
			break;

		case B_OP_ERASE:
			_Mix(target, fLow.blue, fLow.green, fLow.red, fLow.alpha, coverage);
			break;

		case B_OP_INVERT:
			_Mix(target, 255 - target[0], 255 - target[1], 255 - target[2],
				target[3], coverage);
			break;

		case B_OP_ADD:
			_Mix(target, min_c(target[0] + source.blue, 255),
				min_c(target[1] + source.green, 255),
				min_c(target[2] + source.red, 255), target[3], coverage);
			break;

		case B_OP_SUBTRACT:
			_Mix(target, max_c(target[0] - source.blue, 0),
				max_c(target[1] - source.green, 0),
				max_c(target[2] - source.red, 0), target[3], coverage);
			break;

		case B_OP_BLEND:
			_Mix(target, (target[0] + source.blue) / 2,
				(target[1] + source.green) / 2, (target[2] + source.red) / 2,
				target[3], coverage);
			break;

		case B_OP_MIN:
			_Mix(target, min_c(target[0], source.blue),
				min_c(target[1], source.green), min_c(target[2], source.red),
				target[3], coverage);
			break;

		case B_OP_MAX:
			_Mix(target, max_c(target[0], source.blue),
				max_c(target[1], source.green), max_c(target[2], source.red),
				target[3], coverage);
			break;

		case B_OP_SELECT: {
			// Swaps the high and the low colour; other colours stay.
			bool isHigh = target[0] == fHigh.blue && target[1] == fHigh.green
				&& target[2] == fHigh.red;
			bool isLow = target[0] == fLow.blue && target[1] == fLow.green
				&& target[2] == fLow.red;
			if (isHigh) {
				_Mix(target, fLow.blue, fLow.green, fLow.red, target[3],
					coverage);
			} else if (isLow) {
				_Mix(target, fHigh.blue, fHigh.green, fHigh.red, target[3],
					coverage);
			}
			break;
		}

		case B_OP_ALPHA:
			_Alpha(target, source, coverage);
			break;

		default:
			_Mix(target, source.blue, source.green, source.red, source.alpha,
				coverage);
			break;
	}
}


inline void
Blender::_Alpha(uint8* target, const Pixel& source, uint8 coverage) const
{
	uint32 alpha = Scale255(source.alpha, coverage);
	if (alpha == 0)
		return;

	if (!fTargetHasAlpha || fAlphaFunction == B_ALPHA_OVERLAY) {
		uint8 rest = 255 - alpha;
		target[0] = Scale255(source.blue, alpha) + Scale255(target[0], rest);
		target[1] = Scale255(source.green, alpha) + Scale255(target[1], rest);
		target[2] = Scale255(source.red, alpha) + Scale255(target[2], rest);
		if (!fTargetHasAlpha)
			target[3] = 255;
		return;
	}

	// Source over target with both alphas, in straight colours.
	uint32 sourceWeight = alpha * 255;
	uint32 targetWeight = target[3] * (255 - alpha);
	uint32 total = sourceWeight + targetWeight;
	for (int i = 0; i < 3; i++) {
		uint32 sourceValue
			= i == 0 ? source.blue : (i == 1 ? source.green : source.red);
		target[i] = (uint8)((sourceValue * sourceWeight
								+ target[i] * targetWeight + total / 2)
			/ total);
	}
	target[3] = (uint8)((total + 127) / 255);
}

} // namespace BPrivate

#endif // BLENDER_H
