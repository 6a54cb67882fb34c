// SPDX-License-Identifier: MIT
#ifndef SYSTEM_COLORS_H
#define SYSTEM_COLORS_H

#include <GraphicsDefs.h>

namespace BPrivate {

// The palette index nearest to a colour, through the map's 15-bit table:
// quick, but only as exact as 5 bits per component.
uint8 IndexForColor(const color_map* map, uint8 red, uint8 green, uint8 blue);

// The palette index nearest to a colour, searched over the whole palette;
// a colour of the palette gives its own index. Never the transparent index.
uint8 NearestIndexForColor(const color_map* map, uint8 red, uint8 green,
	uint8 blue);

} // namespace BPrivate

#endif // SYSTEM_COLORS_H
