// SPDX-License-Identifier: MIT
#ifndef MENU_WINDOW_H
#define MENU_WINDOW_H

#include <Window.h>

#include <functional>

class BMenu;
class BMenuItem;

namespace BPrivate {

// Messages between a menu's opener and the open menu's window.
// clang-format off
enum {
	// The pointer of a press that began on the opener: "screen_where"
	// (point) and "released" (bool).
	kMsgMenuTrackPointer	= '_mtp',
	// A key typed while the opener kept the keyboard: "bytes" (string).
	kMsgMenuTrackKey		= '_mtk',
	// Close without a choice.
	kMsgMenuClose			= '_mcl',
	// Sent to the opener once the menu has closed: "item" (pointer), the
	// chosen item, absent when there was no choice, and "focus_lost"
	// (bool), true when another window took the focus and so closed it.
	kMsgMenuClosed			= '_mcd'
};
// clang-format on


// The borderless window a menu is shown in while it is open. It borrows
// the menu: the menu is its only view until the user chooses an item or
// closes it; then the window gives the menu back (removes it), calls the
// closing function with the chosen item or NULL and whether losing the
// focus closed it, and quits. From then on
// the window never touches the menu again.
// clang-format off
class MenuWindow : public BWindow {
public:
	typedef std::function<void(BMenuItem* chosen, bool focusLost)>
								closing_function;

							MenuWindow(BMenu* menu, BPoint screenWhere,
								closing_function closing);
	virtual					~MenuWindow();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	bool			QuitRequested() override;
	virtual	void			WindowActivated(bool active) override;

	// Before Show(): where, in screen coordinates, the press that opened
	// the menu happened, or that it was opened from the keyboard.
			void			StartFromPointer(BPoint screenWhere);
			void			StartFromKeyboard();

	// Ends the menu; called on the window's thread or with its lock held.
			void			Finish(BMenuItem* chosen);

	static	BRect			FrameFor(BMenu* menu, BPoint screenWhere);

private:
			BMenu*			fMenu;
			closing_function fClosing;
			bool			fFinished = false;
			bool			fWasActive = false;
			bool			fFocusLost = false;
};
// clang-format on


// Holds the lock of the window an open menu is shown in, when it is open,
// for code that changes the menu from another thread.
// clang-format off
class MenuLocker {
public:
							MenuLocker(BMenu* menu);
							~MenuLocker();

private:
			BWindow*		fWindow = NULL;
};
// clang-format on

} // namespace BPrivate

#endif // MENU_WINDOW_H
