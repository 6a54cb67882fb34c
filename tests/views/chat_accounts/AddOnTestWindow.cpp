/*
 * Drives a real window on the offscreen display, so that tests can click, type and look at pixels.
 * Input is built as a DisplayEvent, turned into a message by DisplayEventSource and posted to the
 * window, whose own thread handles it; Settle() then waits for that thread. Capture() settles,
 * draws and copies the frame into fPixels, from which CapturedPixel() reads until the next
 * capture. Don't call the input or settling methods from inside Locked(): the window could not
 * answer while its lock is held.
 */
#include "AddOnTestWindow.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include "display/DisplayChooser.h"
#include "interface/DisplayEventSource.h"
#include "interface/WindowDrawing.h"

using namespace BPrivate;


namespace {

const uint32 kMsgSettle = 'stle';


void
UseOffscreenDisplay()
{
	static bool opened = false;
	// The display is opened once per process; later windows share it.
	if (opened)
		return;
	opened = true;
	setenv(kDisplayVariable, "offscreen", 1);
	OpenDisplay(kDisplayOffscreen);
}


void
Post(BWindow* window, BMessage* message)
{
	// This assertion returns from Post() only, so the caller carries on after a null message.
	ASSERT_NE(message, nullptr);
	window->PostMessage(message);
	delete message;
}

}	// namespace


AddOnTestWindow::AddOnTestWindow(BRect bounds)
{
	UseOffscreenDisplay();

	fWindow = new BWindow(bounds.OffsetToCopy(50, 50), "add-on",
		B_TITLED_WINDOW, B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS);
	fRoot = new BView(fWindow->Bounds(), "rows", B_FOLLOW_ALL, B_WILL_DRAW);
	fRoot->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fRoot->SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fWindow->AddChild(fRoot);
	fWindow->Show();
	Settle();
}


AddOnTestWindow::~AddOnTestWindow()
{
	// Quit() needs the lock and deletes the window along with its views, so there is nothing to
	// unlock afterwards.
	if (fWindow->Lock())
		fWindow->Quit();
}


void
AddOnTestWindow::Add(BView* view)
{
	Locked([&] { fRoot->AddChild(view); });
	Settle();
}


void
AddOnTestWindow::Locked(const std::function<void()>& function)
{
	ASSERT_TRUE(fWindow->Lock());
	function();
	fWindow->Unlock();
}


void
AddOnTestWindow::Click(BPoint where)
{
	_SendMouse(kDisplayMouseDown, where, B_PRIMARY_MOUSE_BUTTON);
	_SendMouse(kDisplayMouseUp, where, 0);
}


void
AddOnTestWindow::Type(const char* text)
{
	for (const char* c = text; *c != '\0'; c++) {
		DisplayEvent event;
		event.kind = kDisplayKeyDown;
		event.when = system_time();
		event.modifiers = 0;
		snprintf(event.bytes, sizeof(event.bytes), "%c", *c);
		event.rawChar = (uint8)*c;
		Post(fWindow, DisplayEventSource::MessageFor(event));
		event.kind = kDisplayKeyUp;
		Post(fWindow, DisplayEventSource::MessageFor(event));
	}
	Settle();
}


void
AddOnTestWindow::Settle()
{
	// A round trip returns once the window handled all that came before;
	// a second one once it handled what those posted to it.
	BMessenger messenger(fWindow);
	for (int32 i = 0; i < 2; i++) {
		BMessage reply;
		BMessage settle(kMsgSettle);
		ASSERT_EQ(messenger.SendMessage(&settle, &reply), B_OK);
	}
}


void
AddOnTestWindow::Capture()
{
	Settle();
	ASSERT_TRUE(fWindow->Lock());
	fWindow->UpdateIfNeeded();
	status_t status = WindowDrawing::GetFrame(fWindow, fPixels, fWidth,
		fHeight);
	// Unlocked before the status is checked, as a failing ASSERT returns at once and would leave
	// the window locked.
	fWindow->Unlock();
	ASSERT_EQ(status, B_OK);
}


rgb_color
AddOnTestWindow::CapturedPixel(int32 x, int32 y) const
{
	// A point outside the frame gives alpha 0, which never equals an Opaque() colour. Before the
	// first capture that holds for every point.
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return rgb_color{0, 0, 0, 0};
	// Four bytes per pixel, blue first: in a frame 300 wide, x 2 and y 1 start at byte (300 + 2) *
	// 4 = 1208.
	const uint8* pixel = fPixels.data() + ((size_t)y * fWidth + x) * 4;
	return rgb_color{pixel[2], pixel[1], pixel[0], pixel[3]};
}


rgb_color
AddOnTestWindow::PixelAt(int32 x, int32 y)
{
	Capture();
	return CapturedPixel(x, y);
}


BPoint
AddOnTestWindow::WindowPoint(const BView* view, BPoint where)
{
	BPoint point = view->ConvertToScreen(where);
	return view->Window()->ConvertFromScreen(point);
}


void
AddOnTestWindow::_SendMouse(int32 kind, BPoint where, uint32 buttons)
{
	DisplayEvent event;
	event.kind = (display_event_kind)kind;
	event.when = system_time();
	event.modifiers = 0;
	event.where = where;
	event.buttons = buttons;
	event.clicks = 1;
	Post(fWindow, DisplayEventSource::MessageFor(event));
	Settle();
}


void
PrintTo(const rgb_color& color, std::ostream* stream)
{
	*stream << "rgb(" << (int)color.red << ", " << (int)color.green << ", "
		<< (int)color.blue << ", " << (int)color.alpha << ")";
}
