// SPDX-License-Identifier: MIT
#include "ClickCounter.h"

#include <cmath>


namespace BPrivate {


int32
ClickCounter::Count(int32 window, uint32 buttons, BPoint where, bigtime_t when,
	float scale)
{
	if (_Continues(window, buttons, where, when, scale)) {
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
	bigtime_t when, float scale) const
{
	if (fClicks == 0 || window != fWindow || buttons != fButtons)
		return false;
	if (when < fLastTime || when - fLastTime > fClickTime)
		return false;
	float slop = kSlop * scale;
	return std::fabs(where.x - fStart.x) <= slop
		&& std::fabs(where.y - fStart.y) <= slop;
}


} // namespace BPrivate
