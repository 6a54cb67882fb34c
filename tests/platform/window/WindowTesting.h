// SPDX-License-Identifier: MIT
#ifndef WINDOW_TESTING_H
#define WINDOW_TESTING_H

#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <functional>
#include <vector>

// Drives a window from the test thread the way the display does: messages
// are posted to the window and the test waits on the window's looper.
// clang-format off
class WindowDriver {
public:
	explicit					WindowDriver(BRect frame = BRect(100, 100,
									299, 199));
								~WindowDriver();

			BWindow*			Window() const { return fWindow; }

	// Adds a view before the window is shown (the test thread still holds
	// the window's lock then).
			void				Add(BView* view) { fWindow->AddChild(view); }
			void				Show();

	// Returns once the window has handled everything posted so far, and
	// what that posted in turn, and drawn what it invalidated.
			void				Sync();
	// Runs the function on the test thread with the window locked.
			void				Locked(const std::function<void()>& function);

			void				Post(BMessage* message);
			void				KeyDown(const char* bytes, int32 key = 0,
									uint32 modifiers = 0);
			void				MouseDown(BPoint where, int32 clicks = 1,
									uint32 buttons = B_PRIMARY_MOUSE_BUTTON);
			void				MouseUp(BPoint where);
			void				MouseMoved(BPoint where, uint32 buttons = 0);

	// The window's pixel (x, y) as 0xRRGGBB.
			uint32				Pixel(int32 x, int32 y);

private:
			BWindow*			fWindow;
			bool				fShown = false;
};
// clang-format on

inline uint32
RGB(uint8 red, uint8 green, uint8 blue)
{
	return ((uint32)red << 16) | ((uint32)green << 8) | blue;
}

#endif // WINDOW_TESTING_H
