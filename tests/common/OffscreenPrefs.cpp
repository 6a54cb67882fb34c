// SPDX-License-Identifier: MIT
#include "OffscreenPrefs.h"

#include <Application.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <stdlib.h>

#include <future>

#include "PApplication.h"
#include "PWindow.h"
#include "WindowSettle.h"


OffscreenPrefs::OffscreenPrefs()
{
	setenv("TARNIX_DISPLAY", "offscreen", 1);
	std::promise<void> made;
	fThread = std::thread([this, &made] {
		fApp = new PApplication();
		made.set_value();
		fApp->Run();
	});
	made.get_future().wait();
	// The window is made when the application is ready to run; any round
	// trip to the running application comes back after that.
	BMessage reply;
	be_app_messenger.SendMessage('ping', &reply);
	fWindow = fApp->Window();
	fWindowMessenger = BMessenger(fWindow);
}


OffscreenPrefs::~OffscreenPrefs()
{
	// The window may have closed and gone already: a messenger made while
	// it was there finds that out, where the pointer would be read.
	fWindowMessenger.SendMessage(B_QUIT_REQUESTED);
	fThread.join();
	delete fApp;
}


void
OffscreenPrefs::Click(BWindow* window, BPoint where, bool draw)
{
	BMessenger messenger(window);
	for (uint32 what : {B_MOUSE_DOWN, B_MOUSE_UP}) {
		BMessage message(what);
		message.AddInt64("when", 0);
		message.AddPoint("where", where);
		message.AddInt32("modifiers", 0);
		message.AddInt32("buttons",
			what == B_MOUSE_DOWN ? B_PRIMARY_MOUSE_BUTTON : 0);
		message.AddInt32("clicks", 1);
		BMessage reply;
		messenger.SendMessage(&message, &reply);
	}
	SettleWindow(messenger, draw);
}


void
OffscreenPrefs::Press(BWindow* window, const TestKey& key)
{
	PostKey(window, key);
	SettleWindow(BMessenger(window));
}


void
OffscreenPrefs::ClickOnScreen(BWindow* window, BPoint screen)
{
	window->Lock();
	BPoint where = window->ConvertFromScreen(screen);
	window->Unlock();
	Click(window, where);
}


BPoint
Centre(BRect rect)
{
	return BPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}


BPoint
InWindow(BView* view, BPoint point)
{
	view->ConvertToScreen(&point);
	return view->Window()->ConvertFromScreen(point);
}


BPoint
CentreInWindow(BView* view, BRect rect)
{
	return InWindow(view, Centre(rect));
}


BPoint
CentreOnScreen(BView* view, BRect rect)
{
	return view->ConvertToScreen(Centre(rect));
}
