// SPDX-License-Identifier: MIT
#ifndef CLICK_COUNTER_H
#define CLICK_COUNTER_H

#include <Point.h>
#include <SupportDefs.h>

namespace BPrivate {

// The platform's default double-click time, in microseconds.
static const bigtime_t kDoubleClickTime = 500000;

// Counts the "clicks" of each mouse-down: a press continues the series
// of the one before when it is in the same window, with the same
// buttons, within the double-click time of the previous press and no
// more than a few units from where the series started (kSlop times the
// window's scale in device pixels). Part of a MouseTracker, and used
// under its rules.
// clang-format off
class ClickCounter {
public:
	static	const int32		kSlop = 4;

			int32			Count(int32 window, uint32 buttons, BPoint where,
								bigtime_t when, float scale = 1.0f);
			void			Reset() { fClicks = 0; }

			void			SetClickTime(bigtime_t time) { fClickTime = time; }
			bigtime_t		ClickTime() const { return fClickTime; }

private:
			bool			_Continues(int32 window, uint32 buttons,
								BPoint where, bigtime_t when,
								float scale) const;

			bigtime_t		fClickTime = kDoubleClickTime;
			int32			fClicks = 0;
			int32			fWindow = -1;
			uint32			fButtons = 0;
			BPoint			fStart;
			bigtime_t		fLastTime = 0;
};
// clang-format on

} // namespace BPrivate

#endif // CLICK_COUNTER_H
