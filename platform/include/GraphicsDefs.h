#ifndef _GRAPHICS_DEFS_H
#define _GRAPHICS_DEFS_H

#include <SupportDefs.h>

struct rgb_color {
	uint8	red;
	uint8	green;
	uint8	blue;
	uint8	alpha;

	rgb_color&	set_to(uint8 r, uint8 g, uint8 b, uint8 a = 255)
	{
		red = r; green = g; blue = b; alpha = a;
		return *this;
	}
	bool		operator==(const rgb_color& other) const
	{
		return red == other.red && green == other.green
			&& blue == other.blue && alpha == other.alpha;
	}
	bool		operator!=(const rgb_color& other) const
	{
		return !(*this == other);
	}
};

inline rgb_color
make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	rgb_color color = {red, green, blue, alpha};
	return color;
}

extern const rgb_color B_TRANSPARENT_COLOR;
#define B_TRANSPARENT_32_BIT		B_TRANSPARENT_COLOR
#define B_TRANSPARENT_MAGIC_CMAP8	0xff
#define B_TRANSPARENT_8_BIT			B_TRANSPARENT_MAGIC_CMAP8
#define B_TRANSPARENT_MAGIC_RGBA15	0x39ce
#define B_TRANSPARENT_MAGIC_RGBA15_BIG	0xce39
#define B_TRANSPARENT_MAGIC_RGBA32	0x00777477
#define B_TRANSPARENT_MAGIC_RGBA32_BIG	0x77747700

#endif	// _GRAPHICS_DEFS_H
