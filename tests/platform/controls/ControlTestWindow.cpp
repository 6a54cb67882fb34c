/*
 * Implements a test window whose input is built as display events, turned into messages by
 * DisplayEventSource and posted to the window. Each input call ends in Settle(), which waits for
 * the window's thread, so a test can check the result right away. Capture() copies the drawn frame
 * into fPixels, and CapturedPixel() reads from that copy until the next capture.
 */
#include "ControlTestWindow.h"

#include <Messenger.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include "display/DisplayChooser.h"
#include "interface/DisplayEventSource.h"
#include "interface/WindowDrawing.h"

using namespace BPrivate;


namespace {

const uint32 kMsgSettle = 'stle';


// Opens the display once per process, however many test windows are created. The variable is set
// before OpenDisplay(), and the last argument of setenv() replaces a value already in the
// environment.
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


// #pragma mark - MessageRecorder


MessageRecorder::MessageRecorder()
	:
	BHandler("recorder")
{
}


// Runs on the window's thread, so the list is read with the window locked.
void
MessageRecorder::MessageReceived(BMessage* message)
{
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


// #pragma mark - Keys


TestKey
Typed(const char* bytes)
{
	// Only the first byte becomes rawChar: for the two bytes c3 a9 it is 0xc3.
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
	// Only the modifiers change; a shifted letter keeps its lower-case byte.
	shifted.modifiers |= B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
	return shifted;
}


TestKey
WithControl(char letter)
{
	// Keeps the low five bits, as Control does: 'c' (0x63) types 0x03 and 'a' types 0x01, the same
	// byte as Home. The letter in rawChar tells the two apart.
	return TestKey{std::string(1, (char)(letter & 0x1f)),
		B_CONTROL_KEY | B_LEFT_CONTROL_KEY, letter};
}


TestKey
WithCommand(char letter)
{
	return TestKey{std::string(1, letter),
		B_COMMAND_KEY | B_LEFT_COMMAND_KEY, letter};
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


// #pragma mark - ControlTestWindow


ControlTestWindow::ControlTestWindow(BRect bounds)
{
	UseOffscreenDisplay();

	fWindow = new BWindow(bounds.OffsetToCopy(50, 50), "controls",
		B_TITLED_WINDOW, B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS);
	fRoot = new BView(fWindow->Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
	fRoot->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fRoot->SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fWindow->AddChild(fRoot);
	fRecorder = new MessageRecorder;
	fWindow->AddHandler(fRecorder);
	fWindow->Show();
	Settle();
}


ControlTestWindow::~ControlTestWindow()
{
	if (fWindow->Lock()) {
		// The recorder is taken out while the window still exists, because Quit() destroys the
		// window and the recorder is deleted separately below.
		fWindow->RemoveHandler(fRecorder);
		fWindow->Quit();
	}
	delete fRecorder;
}


bool
ControlTestWindow::Lock()
{
	return fWindow->Lock();
}


void
ControlTestWindow::Unlock()
{
	fWindow->Unlock();
}


void
ControlTestWindow::Add(BView* view)
{
	// A failing ASSERT leaves only this function; the calling test goes on.
	ASSERT_TRUE(fWindow->Lock());
	fRoot->AddChild(view);
	fWindow->Unlock();
	Settle();
}


void
ControlTestWindow::MouseDown(BPoint where, int32 clicks,
	uint32 modifierKeys)
{
	// Remembered so that the moves that follow report the button as held, which makes them a drag.
	fButtons = B_PRIMARY_MOUSE_BUTTON;
	_SendMouse(kDisplayMouseDown, where, fButtons, clicks, modifierKeys);
}


void
ControlTestWindow::MouseMoved(BPoint where)
{
	_SendMouse(kDisplayMouseMoved, where, fButtons, 0, 0);
}


void
ControlTestWindow::MouseUp(BPoint where)
{
	fButtons = 0;
	_SendMouse(kDisplayMouseUp, where, fButtons, 0, 0);
}


void
ControlTestWindow::Click(BPoint where, int32 clicks)
{
	// The click count is passed on as given, so a double click takes two calls, with 1 and then 2.
	MouseDown(where, clicks);
	MouseUp(where);
}


void
ControlTestWindow::Press(const TestKey& key)
{
	DisplayEvent event;
	event.kind = kDisplayKeyDown;
	event.when = system_time();
	event.modifiers = key.modifiers;
	snprintf(event.bytes, sizeof(event.bytes), "%s", key.bytes.c_str());
	event.rawChar = key.rawChar;
	_Post(DisplayEventSource::MessageFor(event));

	event.kind = kDisplayKeyUp;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
ControlTestWindow::Type(const std::vector<TestKey>& keys)
{
	for (const TestKey& key : keys)
		Press(key);
}


void
ControlTestWindow::Settle()
{
	// A round trip returns once the window handled all that came before;
	// a second one once it handled what those posted to it.
	BMessenger messenger(fWindow);
	for (int32 i = 0; i < 2; i++) {
		BMessage reply;
		BMessage settle(kMsgSettle);
		// Only the arrival of a reply matters. The window's thread needs the lock to answer, so a
		// caller that holds it would wait for ever.
		ASSERT_EQ(messenger.SendMessage(&settle, &reply), B_OK);
	}
}


rgb_color
ControlTestWindow::PixelAt(int32 x, int32 y)
{
	Capture();
	return CapturedPixel(x, y);
}


void
ControlTestWindow::Capture()
{
	Settle();
	ASSERT_TRUE(fWindow->Lock());
	fWindow->UpdateIfNeeded();
	status_t status = WindowDrawing::GetFrame(fWindow, fPixels, fWidth,
		fHeight);
	fWindow->Unlock();
	ASSERT_EQ(status, B_OK);
}


rgb_color
ControlTestWindow::CapturedPixel(int32 x, int32 y) const
{
	// Points outside the frame, and all points before the first capture, give black with alpha 0.
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return rgb_color{0, 0, 0, 0};
	// Four bytes a pixel, row after row: in a frame 300 wide, (2, 1) starts at (300 + 2) * 4 =
	// 1208. The bytes lie in the order blue, green, red, alpha.
	const uint8* pixel = fPixels.data() + ((size_t)y * fWidth + x) * 4;
	return rgb_color{pixel[2], pixel[1], pixel[0], pixel[3]};
}


BPoint
ControlTestWindow::WindowPoint(const BView* view, BPoint where)
{
	BPoint point = view->ConvertToScreen(where);
	return view->Window()->ConvertFromScreen(point);
}


void
ControlTestWindow::_Post(BMessage* message)
{
	ASSERT_NE(message, nullptr);
	fWindow->PostMessage(message);
	// PostMessage() sends a copy, so the original is still ours to free.
	delete message;
}


void
ControlTestWindow::_SendMouse(int32 kind, BPoint where, uint32 buttons,
	int32 clicks, uint32 modifierKeys)
{
	DisplayEvent event;
	event.kind = (display_event_kind)kind;
	event.when = system_time();
	event.modifiers = modifierKeys;
	event.where = where;
	event.buttons = buttons;
	event.clicks = clicks;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}
