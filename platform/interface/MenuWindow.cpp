// SPDX-License-Identifier: MIT
#include "interface/MenuWindow.h"

#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>

#include <string.h>


namespace BPrivate {


MenuWindow::MenuWindow(BMenu* menu, BPoint screenWhere,
	closing_function closing) :
	BWindow(FrameFor(menu, screenWhere), menu->Name(), B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_ALL_WINDOW_FEEL,
		B_NOT_MOVABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE
			| B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK
			| B_ASYNCHRONOUS_CONTROLS),
	fMenu(menu),
	fClosing(closing)
{
	Lock();
	menu->MoveTo(0, 0);
	AddChild(menu);
	menu->MakeFocus(true);
	Unlock();
}


MenuWindow::~MenuWindow()
{
}


BRect
MenuWindow::FrameFor(BMenu* menu, BPoint screenWhere)
{
	float width;
	float height;
	menu->GetPreferredSize(&width, &height);
	return BRect(screenWhere.x, screenWhere.y, screenWhere.x + width,
		screenWhere.y + height);
}


void
MenuWindow::StartFromPointer(BPoint screenWhere)
{
	// The conversion relies on the constructor having put the menu into this window at its final
	// position.
	fMenu->fPressPoint = fMenu->ConvertFromScreen(screenWhere);
	fMenu->fPointerSession = true;
	fMenu->fPointerMoved = false;
	fMenu->_Select(fMenu->_ItemIndexAt(fMenu->fPressPoint));
}


void
MenuWindow::StartFromKeyboard()
{
	int32 marked = fMenu->FindMarkedIndex();
	fMenu->_Select(
		fMenu->_IsSelectable(marked) ? marked : fMenu->_NextSelectable(-1, 1));
}


void
MenuWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgMenuTrackPointer: {
			BPoint where;
			// Messages may still be queued after Finish() has given the menu back, so a finished
			// window must not pass them on to it.
			if (fFinished || message->FindPoint("screen_where", &where) != B_OK)
				break;
			bool released = false;
			message->FindBool("released", &released);
			fMenu->_TrackPointer(fMenu->ConvertFromScreen(where), released);
			break;
		}

		case kMsgMenuTrackKey: {
			const char* bytes;
			if (!fFinished && message->FindString("bytes", &bytes) == B_OK)
				fMenu->KeyDown(bytes, strlen(bytes));
			break;
		}

		case kMsgMenuClose:
			Finish(NULL);
			break;

		default:
			BWindow::MessageReceived(message);
			break;
	}
}


bool
MenuWindow::QuitRequested()
{
	// Finish() itself posts the quit request that arrives here; its second call then returns at
	// once. When the request comes from elsewhere, this call hands the menu back before the window
	// goes.
	Finish(NULL);
	return true;
}


// A menu closes when another window takes the focus from it, as a click
// outside it does.
void
MenuWindow::WindowActivated(bool active)
{
	BWindow::WindowActivated(active);
	// Losing the focus counts only after the window has had it, so a deactivation before that does
	// not close the menu.
	if (active)
		fWasActive = true;
	else if (fWasActive) {
		// Set first, because Finish() passes it to the closing function.
		fFocusLost = true;
		Finish(NULL);
	}
}


void
MenuWindow::Finish(BMenuItem* chosen)
{
	if (fFinished)
		return;
	fFinished = true;

	// The menu is removed before the opener hears of the closing and before the window quits,
	// since a BWindow deletes the views still attached to it.
	if (fMenu->Window() == this)
		RemoveChild(fMenu);
	if (fClosing)
		fClosing(chosen, fFocusLost);
	PostMessage(B_QUIT_REQUESTED);
}


// #pragma mark - MenuLocker


MenuLocker::MenuLocker(BMenu* menu)
{
	BWindow* window = menu->Window();
	// fWindow stays NULL when the menu is in no window or the lock fails, so the destructor
	// releases just what was taken here.
	if (window != NULL && window->Lock())
		fWindow = window;
}


MenuLocker::~MenuLocker()
{
	if (fWindow != NULL)
		fWindow->Unlock();
}


} // namespace BPrivate
