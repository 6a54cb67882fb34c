/*
 * Drives a real BWindow from a test: input calls become DisplayEvents, are translated to BMessages
 * and posted straight to the window. _Mouse() and _Key() end in Settle(), which waits for the
 * window's thread, so callers must not hold the window lock during input. Capture() stores a copy
 * of the frame, and CapturedPixel() reads that copy until the next capture.
 */
#include "AddOnTestWindow.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <random>
#include <stdio.h>
#include <stdlib.h>

#include "display/DisplayChooser.h"
#include "interface/DisplayEventSource.h"
#include "interface/WindowDrawing.h"

using namespace BPrivate;


namespace {

// Nothing here handles this code; BHandler's default reply to an unknown message is all Settle()
// waits for.
const uint32 kMsgSettle = 'stle';


void
UseOffscreenDisplay()
{
	static bool opened = false;
	if (opened)
		return;
	opened = true;
	setenv(kDisplayVariable, "offscreen", 1);
	OpenDisplay(kDisplayOffscreen);
}

}	// namespace


AddOnTestWindow::AddOnTestWindow(BRect bounds)
{
	UseOffscreenDisplay();

	// With asynchronous controls MouseDown() returns at once; a control that looped there until
	// the release would block Settle() before Click() posts the mouse up.
	fWindow = new BWindow(bounds.OffsetToCopy(50, 50), "attributes",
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
	// Quit() needs the lock and deletes the window with its attached views, so nothing is deleted
	// here.
	if (fWindow->Lock())
		fWindow->Quit();
}


bool
AddOnTestWindow::Lock()
{
	return fWindow->Lock();
}


void
AddOnTestWindow::Unlock()
{
	fWindow->Unlock();
}


void
AddOnTestWindow::Add(BView* view)
{
	ASSERT_TRUE(fWindow->Lock());
	fRoot->AddChild(view);
	fWindow->Unlock();
	Settle();
}


void
AddOnTestWindow::Click(BPoint where, int32 clicks)
{
	_Mouse(kDisplayMouseDown, where, B_PRIMARY_MOUSE_BUTTON, clicks);
	_Mouse(kDisplayMouseUp, where, 0, 0);
}


void
AddOnTestWindow::ClickView(BView* view, int32 clicks)
{
	ASSERT_TRUE(fWindow->Lock());
	BRect bounds = view->Bounds();
	BPoint middle((bounds.left + bounds.right) / 2,
		(bounds.top + bounds.bottom) / 2);
	BPoint where = WindowPoint(view, middle);
	fWindow->Unlock();
	Click(where, clicks);
}


void
AddOnTestWindow::TypeText(const char* text)
{
	for (const char* c = text; *c != '\0'; c++)
		_Key(std::string(1, *c), (uint8)*c);
}


void
AddOnTestWindow::PressBackspace()
{
	_Key("\x08", B_BACKSPACE);
}


void
AddOnTestWindow::ReplaceText(BView* field, const char* text)
{
	ClickView(field, 3);
	// Typing nothing would leave the selected text standing, so an empty text needs a key that
	// deletes it.
	if (text[0] == '\0')
		PressBackspace();
	else
		TypeText(text);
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
	// The status is checked only after Unlock(), since a failing ASSERT returns at once and would
	// leave the window locked.
	status_t status = WindowDrawing::GetFrame(fWindow, fPixels, fWidth,
		fHeight);
	fWindow->Unlock();
	ASSERT_EQ(status, B_OK);
}


rgb_color
AddOnTestWindow::CapturedPixel(int32 x, int32 y) const
{
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return rgb_color{0, 0, 0, 0};
	// Rows are packed, four bytes a pixel in blue, green, red, alpha order: at width 300, pixel
	// (10, 2) starts at (2 * 300 + 10) * 4 = 2440.
	const uint8* pixel = fPixels.data() + ((size_t)y * fWidth + x) * 4;
	return rgb_color{pixel[2], pixel[1], pixel[0], pixel[3]};
}


BPoint
AddOnTestWindow::WindowPoint(const BView* view, BPoint where)
{
	BPoint point = view->ConvertToScreen(where);
	return view->Window()->ConvertFromScreen(point);
}


void
AddOnTestWindow::_Key(const std::string& bytes, int32 rawChar)
{
	DisplayEvent event;
	event.kind = kDisplayKeyDown;
	event.when = system_time();
	event.modifiers = 0;
	snprintf(event.bytes, sizeof(event.bytes), "%s", bytes.c_str());
	event.rawChar = rawChar;
	_Post(DisplayEventSource::MessageFor(event));

	event.kind = kDisplayKeyUp;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
AddOnTestWindow::_Mouse(int32 kind, BPoint where, uint32 buttons,
	int32 clicks)
{
	DisplayEvent event;
	event.kind = (display_event_kind)kind;
	event.when = system_time();
	event.modifiers = 0;
	event.where = where;
	event.buttons = buttons;
	event.clicks = clicks;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
AddOnTestWindow::_Post(BMessage* message)
{
	ASSERT_NE(message, nullptr);
	// PostMessage() copies the message, so the one passed in is still ours to delete.
	fWindow->PostMessage(message);
	delete message;
}


std::vector<char>
RandomBytes(size_t length, unsigned seed)
{
	std::mt19937 generator(seed);
	// Drawn as int because the standard does not allow char types in this distribution.
	std::uniform_int_distribution<int> byte(0, 255);
	std::vector<char> bytes(length);
	for (char& b : bytes)
		b = (char)byte(generator);
	return bytes;
}
