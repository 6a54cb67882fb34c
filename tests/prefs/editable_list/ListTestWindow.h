// SPDX-License-Identifier: MIT
#ifndef LIST_TEST_WINDOW_H
#define LIST_TEST_WINDOW_H

#include <memory>

#include "OffscreenWindow.h"

namespace BPrivate {
class OffscreenDisplay;
}


// A shown window on the offscreen display whose input is made by an
// offscreen display of the test's own, so keys and mouse gestures arrive
// exactly as a keyboard and mouse give them (key codes, modifier keys
// pressed and released around them, drags in steps); each event is
// delivered as the application's thread delivers it and handled before
// the next, the pace of a user. Points are in window coordinates.
// clang-format off
class ListTestWindow : public OffscreenWindow {
public:
							ListTestWindow(
								BRect bounds = BRect(0, 0, 399, 299));
	virtual					~ListTestWindow();

			// A key by its name ("Insert", "F2", "Delete", "Return", "a"),
			// with modifier keys held around it.
			void			PressKey(const char* name, uint32 modifiers = 0);
			void			TypeText(const char* text);
			void			Click(BPoint where, uint32 modifiers = 0);
			void			DoubleClick(BPoint where);
			void			RightClick(BPoint where);
			void			Drag(BPoint from, BPoint to,
								uint32 modifiers = 0);
			// The longest time between two presses of one double click.
			void			SetClickTime(bigtime_t time);

private:
			void			_DeliverInput();

			std::unique_ptr<BPrivate::OffscreenDisplay> fInput;
			int32			fId = -1;
};
// clang-format on

#endif // LIST_TEST_WINDOW_H
