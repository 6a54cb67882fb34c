// SPDX-License-Identifier: MIT
#ifndef _GRAPHICS_DEFS_H
#define _GRAPHICS_DEFS_H

#include <SupportDefs.h>

// An 8 x 8 bit pattern for fills and strokes: a set bit takes the high
// colour, a clear bit the low colour. Row 0 is the top row; the most
// significant bit of a row is its leftmost pixel.
typedef struct pattern {
	uint8 data[8];
} pattern;

#ifdef __cplusplus
inline bool
operator==(const pattern& a, const pattern& b)
{
	for (int i = 0; i < 8; i++) {
		if (a.data[i] != b.data[i])
			return false;
	}
	return true;
}

inline bool
operator!=(const pattern& a, const pattern& b)
{
	return !(a == b);
}
#endif

extern const pattern B_SOLID_HIGH;
extern const pattern B_MIXED_COLORS;
extern const pattern B_SOLID_LOW;


// clang-format off
struct rgb_color {
	uint8	red;
	uint8	green;
	uint8	blue;
	uint8	alpha;
	// clang-format on

	rgb_color& set_to(uint8 r, uint8 g, uint8 b, uint8 a = 255)
	{
		red = r;
		green = g;
		blue = b;
		alpha = a;
		return *this;
	}
	bool operator==(const rgb_color& other) const
	{
		return red == other.red && green == other.green && blue == other.blue
			&& alpha == other.alpha;
	}
	bool operator!=(const rgb_color& other) const { return !(*this == other); }
};

inline rgb_color
make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	rgb_color color = {red, green, blue, alpha};
	return color;
}

extern const rgb_color B_TRANSPARENT_COLOR;
#define B_TRANSPARENT_32_BIT B_TRANSPARENT_COLOR
#define B_TRANSPARENT_MAGIC_CMAP8 0xff
#define B_TRANSPARENT_8_BIT B_TRANSPARENT_MAGIC_CMAP8
#define B_TRANSPARENT_MAGIC_RGBA15 0x39ce
#define B_TRANSPARENT_MAGIC_RGBA15_BIG 0xce39
#define B_TRANSPARENT_MAGIC_RGBA32 0x00777477
#define B_TRANSPARENT_MAGIC_RGBA32_BIG 0x77747700


// The 8-bit system palette and its lookup tables; see system_colors().
typedef struct color_map {
	int32 id;
	rgb_color color_list[256];
	uint8 inversion_map[256];
	uint8 index_map[32768];
} color_map;


// Pixel layouts; the names give the channel order of a 32-bit word, so on
// a little-endian machine B_RGB32 is stored B, G, R, unused.
// clang-format off
enum color_space {
	B_NO_COLOR_SPACE	= 0x0000,

	B_RGB32				= 0x0008,
	B_RGBA32			= 0x2008,
	B_RGB24				= 0x0003,
	B_RGB16				= 0x0005,
	B_RGB15				= 0x0010,
	B_RGBA15			= 0x2010,
	B_CMAP8				= 0x0004,
	B_GRAY8				= 0x0002,
	B_GRAY1				= 0x0001,

	B_RGB32_BIG			= 0x1008,
	B_RGBA32_BIG		= 0x3008,
	B_RGB24_BIG			= 0x1003,
	B_RGB16_BIG			= 0x1005,
	B_RGB15_BIG			= 0x1010,
	B_RGBA15_BIG		= 0x3010,

	B_MONOCHROME_1_BIT	= B_GRAY1,
	B_GRAYSCALE_8_BIT	= B_GRAY8,
	B_COLOR_8_BIT		= B_CMAP8,
	B_RGB_32_BIT		= B_RGB32,
	B_RGB_16_BIT		= B_RGB15,
	B_BIG_RGB_32_BIT	= B_RGB32_BIG,
	B_BIG_RGB_16_BIT	= B_RGB15_BIG
};
// clang-format on


enum drawing_mode {
	B_OP_COPY = 0,
	B_OP_OVER,
	B_OP_ERASE,
	B_OP_INVERT,
	B_OP_ADD,
	B_OP_SUBTRACT,
	B_OP_BLEND,
	B_OP_MIN,
	B_OP_MAX,
	B_OP_SELECT,
	B_OP_ALPHA
};

enum source_alpha {
	B_PIXEL_ALPHA = 0,
	B_CONSTANT_ALPHA
};

enum alpha_function {
	B_ALPHA_OVERLAY = 0,
	B_ALPHA_COMPOSITE
};


enum join_mode {
	B_ROUND_JOIN = 0,
	B_MITER_JOIN,
	B_BEVEL_JOIN,
	B_BUTT_JOIN,
	B_SQUARE_JOIN
};

enum cap_mode {
	B_ROUND_CAP = B_ROUND_JOIN,
	B_BUTT_CAP = B_BUTT_JOIN,
	B_SQUARE_CAP = B_SQUARE_JOIN
};

const float B_DEFAULT_MITER_LIMIT = 10.0f;

#endif // _GRAPHICS_DEFS_H
