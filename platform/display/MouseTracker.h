// SPDX-License-Identifier: MIT
#ifndef MOUSE_TRACKER_H
#define MOUSE_TRACKER_H

#include "ClickCounter.h"
#include "DisplayEvent.h"

#include <map>

namespace BPrivate {

// Keeps the buttons held and counts clicks, and makes the platform's
// mouse events from a backend's button changes and pointer positions.
// No lock: its display uses it from one thread at a time (the screen
// display's main thread, or under the offscreen display's lock).
// clang-format off
class MouseTracker {
public:
			DisplayEvent	Down(int32 window, uint32 button, BPoint where,
								bigtime_t when, uint32 modifiers);
			DisplayEvent	Up(int32 window, uint32 button, BPoint where,
								bigtime_t when, uint32 modifiers);
			DisplayEvent	Moved(int32 window, BPoint where, bigtime_t when,
								uint32 modifiers);
			DisplayEvent	Wheel(int32 window, float deltaX, float deltaY,
								bigtime_t when, uint32 modifiers);

			// The window's scale, for its clicks; 1 until set.
			void			SetScale(int32 window, float scale);
			void			ForgetWindow(int32 window) { fScales.erase(window); }

			uint32			Buttons() const { return fButtons; }
			BPoint			Where() const { return fWhere; }
			ClickCounter&	Clicks() { return fClicks; }

private:
			DisplayEvent	_Event(display_event_kind kind, int32 window,
								BPoint where, bigtime_t when,
								uint32 modifiers);

			ClickCounter	fClicks;
			std::map<int32, float> fScales;
			uint32			fButtons = 0;
			BPoint			fWhere;
};
// clang-format on

} // namespace BPrivate

#endif // MOUSE_TRACKER_H
