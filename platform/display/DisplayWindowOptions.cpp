// SPDX-License-Identifier: MIT
#include "DisplayWindowOptions.h"

#include <cmath>


namespace BPrivate {


// Edges are inclusive, so one is added to the rounded distance: left 100 and right 419 give 319 +
// 1 = 320.
int32
DisplayWindowOptions::WidthOf(BRect frame)
{
	return (int32)std::lround(frame.right - frame.left) + 1;
}


int32
DisplayWindowOptions::HeightOf(BRect frame)
{
	return (int32)std::lround(frame.bottom - frame.top) + 1;
}


bool
DisplayWindowOptions::IsResizable() const
{
	if ((flags & kNotResizable) != 0)
		return false;
	// A window locked on one axis can still be resized on the other; only both bits together rule
	// it out.
	const uint32 both = kNotHResizable | kNotVResizable;
	return (flags & both) != both;
}


bool
DisplayWindowOptions::HasBorder() const
{
	return look != kNoBorderLook && look != kBorderedLook;
}


} // namespace BPrivate
