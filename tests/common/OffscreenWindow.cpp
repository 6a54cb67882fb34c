// SPDX-License-Identifier: MIT
#include "OffscreenWindow.h"

#include <Messenger.h>
#include <OS.h>
#include <View.h>

#include <gtest/gtest.h>

#include <random>
#include <stdio.h>
#include <stdlib.h>

#include "display/DisplayChooser.h"
#include "display/DisplayEvent.h"
#include "interface/DisplayEventSource.h"
#include "interface/WindowDrawing.h"
#include "WindowSettle.h"

using namespace BPrivate;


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


// #pragma mark - MessageRecorder


MessageRecorder::MessageRecorder() :
	BHandler("recorder")
{
}


void
MessageRecorder::MessageReceived(BMessage* message)
{
	// The looper deletes the message once this returns, so a copy is kept by value.
	fMessages.push_back(*message);
}


int32
MessageRecorder::CountOf(uint32 what) const
{
	int32 count = 0;
	for (const BMessage& message : fMessages) {
		if (message.what == what)
			count++;
	}
	return count;
}


const BMessage*
MessageRecorder::Last(uint32 what) const
{
	// Runs from the newest back. The pointer leads into fMessages, so the next message received or
	// Clear() can leave it dangling; use it with the window locked and do not keep it.
	for (auto i = fMessages.rbegin(); i != fMessages.rend(); i++) {
		if (i->what == what)
			return &*i;
	}
	return nullptr;
}


// #pragma mark - Keys


TestKey
Typed(const char* bytes)
{
	// Only the first byte becomes rawChar. The cast keeps a byte above 0x7f positive where char is
	// signed: 0xc3 gives 195, not -61.
	return TestKey{bytes, 0, (uint8)bytes[0]};
}


std::vector<TestKey>
TypedText(const char* text)
{
	std::vector<TestKey> keys;
	for (const char* c = text; *c != '\0'; c++)
		keys.push_back(TestKey{std::string(1, *c), 0, (uint8)*c});
	return keys;
}


TestKey
Shifted(const TestKey& key)
{
	TestKey shifted = key;
	shifted.modifiers |= B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
	return shifted;
}


TestKey
WithControl(char letter)
{
	// Keeping the low five bits makes the control character: 'c' is 0x63 and gives 0x03. rawChar
	// keeps the plain letter.
	return TestKey{std::string(1, (char)(letter & 0x1f)),
		B_CONTROL_KEY | B_LEFT_CONTROL_KEY, letter};
}


TestKey
WithCommand(char letter)
{
	return TestKey{std::string(1, letter), B_COMMAND_KEY | B_LEFT_COMMAND_KEY,
		letter};
}


const TestKey kBackspaceKey{"\x08", 0, B_BACKSPACE};
const TestKey kDeleteKey{"\x7f", 0, B_DELETE};
const TestKey kEnterKey{"\n", 0, B_ENTER};
const TestKey kSpaceKey{" ", 0, B_SPACE};
const TestKey kTabKey{"\t", 0, B_TAB};
const TestKey kHomeKey{"\x01", 0, B_HOME};
const TestKey kEndKey{"\x04", 0, B_END};
const TestKey kLeftKey{"\x1c", 0, B_LEFT_ARROW};
const TestKey kRightKey{"\x1d", 0, B_RIGHT_ARROW};


// #pragma mark - OffscreenWindow


OffscreenWindow::OffscreenWindow(BRect bounds, uint32 flags)
{
	UseOffscreenDisplay();

	fWindow = new BWindow(bounds.OffsetToCopy(50, 50), "test", B_TITLED_WINDOW,
		flags);
	fRoot = new BView(fWindow->Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
	fRoot->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fRoot->SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fWindow->AddChild(fRoot);
	_AddRecorder();
	fWindow->Show();
	Settle();
}


OffscreenWindow::OffscreenWindow(BWindow* window) :
	fWindow(window)
{
	// The window must not have been shown yet, as the recorder is added without taking the lock.
	// fRoot stays null, so Add() cannot be used with such a window.
	_AddRecorder();
	fWindow->Show();
	Settle();
}


OffscreenWindow::~OffscreenWindow()
{
	if (fWindow->Lock()) {
		fWindow->RemoveHandler(fRecorder);
		// Quit() deletes the window and its lock with it, so no Unlock() follows. The recorder is
		// taken out first because it is deleted here, not by the window.
		fWindow->Quit();
	}
	delete fRecorder;
}


bool
OffscreenWindow::Lock()
{
	return fWindow->Lock();
}


void
OffscreenWindow::Unlock()
{
	fWindow->Unlock();
}


void
OffscreenWindow::Locked(const std::function<void()>& function)
{
	// A failed assertion returns from this method only: the function is then not run, and the
	// caller carries on.
	ASSERT_TRUE(fWindow->Lock());
	function();
	fWindow->Unlock();
}


void
OffscreenWindow::Add(BView* view)
{
	Locked([&] { fRoot->AddChild(view); });
	Settle();
}


void
OffscreenWindow::Remove(BView* view)
{
	Locked([&] {
		view->RemoveSelf();
		delete view;
	});
	Settle();
}


void
OffscreenWindow::MouseDown(BPoint where, int32 clicks, uint32 modifiers)
{
	// Kept until MouseUp(), so that moves in between report the button as held.
	fButtons = B_PRIMARY_MOUSE_BUTTON;
	_SendMouse(kDisplayMouseDown, where, fButtons, clicks, modifiers);
}


void
OffscreenWindow::MouseMoved(BPoint where)
{
	_SendMouse(kDisplayMouseMoved, where, fButtons, 0, 0);
}


void
OffscreenWindow::MouseUp(BPoint where, uint32 modifiers)
{
	fButtons = 0;
	_SendMouse(kDisplayMouseUp, where, fButtons, 0, modifiers);
}


void
OffscreenWindow::Click(BPoint where, int32 clicks, uint32 modifiers)
{
	MouseDown(where, clicks, modifiers);
	MouseUp(where, modifiers);
}


void
OffscreenWindow::DoubleClick(BPoint where)
{
	// The display counts the clicks: the second press of a double click
	// comes with two.
	Click(where, 1);
	Click(where, 2);
}


void
OffscreenWindow::ClickView(BView* view, int32 clicks)
{
	BPoint where;
	Locked([&] {
		BRect bounds = view->Bounds();
		where = WindowPoint(view,
			BPoint((bounds.left + bounds.right) / 2,
				(bounds.top + bounds.bottom) / 2));
	});
	// Clicks after the lock is released: settling waits for the window's thread, which needs that
	// lock to handle the messages.
	Click(where, clicks);
}


void
OffscreenWindow::Drag(BPoint from, BPoint to)
{
	MouseDown(from);
	// A stop halfway gives the view a move before the one that ends the drag: from (10, 10) to
	// (50, 30) it passes (30, 20).
	MouseMoved(BPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
	MouseMoved(to);
	MouseUp(to);
}


void
OffscreenWindow::Wheel(float deltaY)
{
	DisplayEvent event;
	event.kind = kDisplayMouseWheel;
	event.when = system_time();
	event.wheelY = deltaY;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
OffscreenWindow::Press(const TestKey& key)
{
	PostKey(fWindow, key);
	Settle();
}


void
OffscreenWindow::Press(const char* bytes, uint32 modifiers, int32 key)
{
	Press(TestKey{bytes, modifiers, (uint8)bytes[0], key});
}


void
OffscreenWindow::Type(const std::vector<TestKey>& keys)
{
	for (const TestKey& key : keys)
		Press(key);
}


void
OffscreenWindow::Type(const char* text)
{
	Type(TypedText(text));
}


void
OffscreenWindow::PressBackspace(int32 count)
{
	for (int32 i = 0; i < count; i++)
		Press(kBackspaceKey);
}


void
OffscreenWindow::ReplaceText(BView* field, const char* text)
{
	ClickView(field, 3);
	if (text[0] == '\0')
		PressBackspace();
	else
		Type(text);
}


void
OffscreenWindow::Settle()
{
	// SettleWindow() also returns false for a window that has gone, so input that closes the
	// window fails the test here.
	ASSERT_TRUE(SettleWindow(fWindow));
}


void
OffscreenWindow::Capture()
{
	Settle();
	ASSERT_TRUE(fWindow->Lock());
	fWindow->UpdateIfNeeded();
	status_t status
		= WindowDrawing::GetFrame(fWindow, fPixels, fWidth, fHeight);
	// Unlocks before the status is checked, since a failed assertion returns at once and would
	// leave the window locked.
	fWindow->Unlock();
	ASSERT_EQ(status, B_OK);
}


rgb_color
OffscreenWindow::CapturedPixel(int32 x, int32 y) const
{
	// Before the first Capture() the size is 0 by 0, so every point lands here. The zero alpha
	// tells the result from any opaque colour.
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return rgb_color{0, 0, 0, 0};
	// Rows follow each other without padding, four bytes a pixel in the order blue, green, red,
	// alpha: in a frame 300 wide, (2, 1) starts at byte 1208.
	const uint8* pixel = fPixels.data() + ((size_t)y * fWidth + x) * 4;
	return rgb_color{pixel[2], pixel[1], pixel[0], pixel[3]};
}


rgb_color
OffscreenWindow::PixelAt(int32 x, int32 y)
{
	// Captures anew on each call; to read several points of one frame, call Capture() once and
	// then CapturedPixel().
	Capture();
	return CapturedPixel(x, y);
}


void
PostKey(BWindow* window, const TestKey& key)
{
	DisplayEvent event;
	event.when = system_time();
	event.modifiers = key.modifiers;
	event.key = key.key;
	snprintf(event.bytes, sizeof(event.bytes), "%s", key.bytes.c_str());
	event.rawChar = key.rawChar;
	for (display_event_kind kind : {kDisplayKeyDown, kDisplayKeyUp}) {
		event.kind = kind;
		BMessage* message = DisplayEventSource::MessageFor(event);
		ASSERT_NE(message, nullptr);
		window->PostMessage(message);
		delete message;
	}
}


BPoint
OffscreenWindow::WindowPoint(const BView* view, BPoint where)
{
	// Going through the screen works for a view at any depth, but the view must be attached and
	// the window locked.
	return view->Window()->ConvertFromScreen(view->ConvertToScreen(where));
}


void
OffscreenWindow::_Post(BMessage* message)
{
	ASSERT_NE(message, nullptr);
	fWindow->PostMessage(message);
	delete message;
}


void
OffscreenWindow::_SendMouse(int32 kind, BPoint where, uint32 buttons,
	int32 clicks, uint32 modifiers)
{
	DisplayEvent event;
	event.kind = (display_event_kind)kind;
	event.when = system_time();
	event.modifiers = modifiers;
	event.where = where;
	event.buttons = buttons;
	event.clicks = clicks;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
OffscreenWindow::_AddRecorder()
{
	// A window not yet shown is still locked by the thread that made it.
	fRecorder = new MessageRecorder;
	fWindow->AddHandler(fRecorder);
}


// #pragma mark - Helpers


void
PrintTo(const rgb_color& color, std::ostream* stream)
{
	*stream << "rgb(" << (int)color.red << ", " << (int)color.green << ", "
			<< (int)color.blue << ", " << (int)color.alpha << ")";
}


std::vector<char>
RandomBytes(size_t length, unsigned seed)
{
	std::mt19937 generator(seed);
	// The generator's sequence is fixed by the standard but the distribution's is not, so the same
	// seed may give other bytes with another standard library.
	std::uniform_int_distribution<int> byte(0, 255);
	std::vector<char> bytes(length);
	for (char& b : bytes)
		b = (char)byte(generator);
	return bytes;
}
