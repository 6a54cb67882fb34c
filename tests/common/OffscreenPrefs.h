// SPDX-License-Identifier: MIT
#ifndef OFFSCREEN_PREFS_H
#define OFFSCREEN_PREFS_H

#include <Messenger.h>
#include <Point.h>
#include <Rect.h>

#include <thread>

#include "OffscreenWindow.h"

class BView;
class BWindow;
class PApplication;
class PWindow;

// Tarnix Prefs run in this process on the offscreen display: the window
// tests drive it directly, and the end-to-end tests read off it where
// things are and what the window shows before they use the real program
// as a person would. One at a time in a process; the application quits
// when the object goes (or has quit already, when its window closed).
// clang-format off
class OffscreenPrefs {
public:
						OffscreenPrefs();
						~OffscreenPrefs();

			PWindow*	Window() const { return fWindow; }

			// A press and a release of the primary button at a point in
			// the window's coordinates; returns once the window has
			// handled them, and has drawn what is due when draw is set.
			// A window that closes on the click (a menu once an item is
			// chosen) settles too.
			void		Click(BWindow* window, BPoint where,
							bool draw = false);
			// The same at a point of the screen.
			void		ClickOnScreen(BWindow* window, BPoint screen);
			// A press and a release of the key; returns once the window
			// has handled them.
			void		Press(BWindow* window, const TestKey& key);

private:
			PApplication*	fApp = nullptr;
			PWindow*		fWindow = nullptr;
			BMessenger		fWindowMessenger;
			std::thread		fThread;
};
// clang-format on


// The middle of a rectangle.
BPoint Centre(BRect rect);
// A point of a view in the coordinates of its window.
BPoint InWindow(BView* view, BPoint point);
// The middle of a rectangle of a view, in its window's coordinates and on
// the screen.
BPoint CentreInWindow(BView* view, BRect rect);
BPoint CentreOnScreen(BView* view, BRect rect);

#endif // OFFSCREEN_PREFS_H
