// SPDX-License-Identifier: MIT
#ifndef PIXEL_FORMATS_H
#define PIXEL_FORMATS_H

#include <GraphicsDefs.h>

namespace BPrivate {

// A pixel read from any supported colour space, in straight (not
// premultiplied) alpha. Transparent pixels are those the colour space
// marks as such: the transparent palette index, the magic RGB32 value,
// or an alpha of 0.
// clang-format off
struct Pixel {
	uint8	red;
	uint8	green;
	uint8	blue;
	uint8	alpha;
	bool	transparent;
};
// clang-format on

// Bytes of one pixel; 0 for colour spaces without whole-byte pixels.
inline int32
BytesPerPixel(color_space space)
{
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
		case B_RGB32_BIG:
		case B_RGBA32_BIG:
			return 4;
		case B_RGB24:
		case B_RGB24_BIG:
			return 3;
		case B_RGB16:
		case B_RGB15:
		case B_RGBA15:
		case B_RGB16_BIG:
		case B_RGB15_BIG:
		case B_RGBA15_BIG:
			return 2;
		case B_CMAP8:
		case B_GRAY8:
			return 1;
		default:
			return 0;
	}
}

// A row of width pixels, padded to a multiple of 4 bytes.
inline int32
BytesPerRowFor(int32 width, color_space space)
{
	return (width * BytesPerPixel(space) + 3) & ~3;
}

inline bool
IsMagicRGB(const uint8* bgr)
{
	return bgr[0] == 0x77 && bgr[1] == 0x74 && bgr[2] == 0x77;
}

// Reads one pixel of the colour spaces B_CMAP8, B_GRAY8, B_RGB24, B_RGB32
// and B_RGBA32 (memory order B, G, R, A); others read as transparent.
inline Pixel
ReadPixel(const uint8* bits, color_space space, const color_map* map)
{
	switch (space) {
		case B_CMAP8: {
			const rgb_color& color = map->color_list[bits[0]];
			return {color.red, color.green, color.blue, color.alpha,
				bits[0] == B_TRANSPARENT_MAGIC_CMAP8};
		}
		case B_GRAY8:
			return {bits[0], bits[0], bits[0], 255, false};
		case B_RGB24:
			return {bits[2], bits[1], bits[0], 255, false};
		case B_RGB32: {
			bool magic = IsMagicRGB(bits);
			return {bits[2], bits[1], bits[0], (uint8)(magic ? 0 : 255), magic};
		}
		case B_RGBA32:
			return {bits[2], bits[1], bits[0], bits[3], bits[3] == 0};
		default:
			return {0, 0, 0, 0, true};
	}
}

} // namespace BPrivate

#endif // PIXEL_FORMATS_H
