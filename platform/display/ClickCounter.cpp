// SPDX-License-Identifier: MIT
#include "ClickCounter.h"

#include <cmath>


namespace BPrivate {


// Numbers each press within its series, comparing time with the previous press but position with
// the first.
int32
ClickCounter::Count(int32 window, uint32 buttons, BPoint where, bigtime_t when)
{
	if (_Continues(window, buttons, where, when)) {
		fClicks++;
	} else {
		fClicks = 1;
		fWindow = window;
		fButtons = buttons;
		fStart = where;
	}
	fLastTime = when;
	return fClicks;
}


bool
ClickCounter::_Continues(int32 window, uint32 buttons, BPoint where,
	bigtime_t when) const
{
	if (fClicks == 0 || window != fWindow || buttons != fButtons)
		return false;
	if (when < fLastTime || when - fLastTime > fClickTime)
		return false;
	// Presses at x = 10, 13 and 16 count 1, 2, 1: the third is 6 from the start.
	return std::fabs(where.x - fStart.x) <= kSlop
		&& std::fabs(where.y - fStart.y) <= kSlop;
}


} // namespace BPrivate
