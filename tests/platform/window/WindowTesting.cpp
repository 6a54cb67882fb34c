// SPDX-License-Identifier: MIT
#include "WindowTesting.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>

#include <gtest/gtest.h>

#include "interface/WindowDrawing.h"
#include "WindowSettle.h"


// Lets a test thread run a window by posting it messages with the fields of real input events.
// Views go in before Show, after which the window's own thread handles what is posted. The input
// methods only queue a message, so a test calls Sync before it checks a result, and reads window
// state inside Locked.
WindowDriver::WindowDriver(BRect frame) :
	fWindow(new BWindow(frame, "test", B_TITLED_WINDOW, 0))
{
}


WindowDriver::~WindowDriver()
{
	// Until Show, this thread still holds the lock from the window's creation, so Quit can be
	// called directly. Afterwards the lock must be taken first.
	if (!fShown) {
		fWindow->Quit();
		return;
	}
	if (fWindow->Lock())
		fWindow->Quit();
}


void
WindowDriver::Show()
{
	fWindow->Show();
	fShown = true;
	Sync();
}


void
WindowDriver::Sync()
{
	SettleWindow(fWindow);
}


void
WindowDriver::Locked(const std::function<void()>& function)
{
	ASSERT_TRUE(fWindow->Lock());
	function();
	fWindow->Unlock();
}


void
WindowDriver::Post(BMessage* message)
{
	ASSERT_EQ(fWindow->PostMessage(message), B_OK);
}


void
WindowDriver::KeyDown(const char* bytes, int32 key, uint32 modifiers)
{
	BMessage message(B_KEY_DOWN);
	message.AddInt64("when", 0);
	message.AddInt32("modifiers", (int32)modifiers);
	message.AddInt32("key", key);
	message.AddInt32("raw_char", (uint8)bytes[0]);
	message.AddString("bytes", bytes);
	Post(&message);
}


void
WindowDriver::MouseDown(BPoint where, int32 clicks, uint32 buttons)
{
	BMessage message(B_MOUSE_DOWN);
	message.AddInt64("when", 0);
	message.AddPoint("where", where);
	message.AddInt32("modifiers", 0);
	message.AddInt32("buttons", (int32)buttons);
	message.AddInt32("clicks", clicks);
	Post(&message);
}


void
WindowDriver::MouseUp(BPoint where)
{
	BMessage message(B_MOUSE_UP);
	message.AddInt64("when", 0);
	message.AddPoint("where", where);
	message.AddInt32("modifiers", 0);
	message.AddInt32("buttons", 0);
	Post(&message);
}


void
WindowDriver::MouseMoved(BPoint where, uint32 buttons)
{
	BMessage message(B_MOUSE_MOVED);
	message.AddInt64("when", 0);
	message.AddPoint("where", where);
	message.AddInt32("modifiers", 0);
	message.AddInt32("buttons", (int32)buttons);
	Post(&message);
}


uint32
WindowDriver::Pixel(int32 x, int32 y)
{
	std::vector<uint8> pixels;
	int32 width = 0;
	int32 height = 0;
	Locked([&] {
		BPrivate::WindowDrawing::GetFrame(fWindow, pixels, width, height);
	});
	// RGB leaves the top byte zero, so this value can't be mistaken for a colour.
	if (x < 0 || y < 0 || x >= width || y >= height)
		return 0xffffffff;
	// Rows are packed, four bytes a pixel, blue first: in a frame 200 wide, pixel (2, 1) starts at
	// byte 808.
	const uint8* pixel = pixels.data() + (y * width + x) * 4;
	return RGB(pixel[2], pixel[1], pixel[0]);
}
