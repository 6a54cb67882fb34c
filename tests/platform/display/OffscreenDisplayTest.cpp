// SPDX-License-Identifier: MIT
#include "display/OffscreenDisplay.h"

#include <InterfaceDefs.h>
#include <OS.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TestEnvironment.h"

using namespace BPrivate;


namespace {

class OffscreenDisplayTest : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_EQ(fDisplay.Open(), B_OK); }

	DisplayWindowOptions WindowOptions(const char* title, BRect frame,
		bool visible)
	{
		DisplayWindowOptions options;
		options.title = title;
		options.frame = frame;
		options.visible = visible;
		return options;
	}

	// Empties the queue, so a later call returns only events that came after this one. Tests rely
	// on that to check one action at a time.
	std::vector<DisplayEvent> Drain()
	{
		std::vector<DisplayEvent> events;
		DisplayEvent event;
		while (fDisplay.NextEvent(event))
			events.push_back(event);
		return events;
	}

	// The kinds of the queued events, and key events' bytes, in order.
	std::string DrainDescribed()
	{
		std::string text;
		for (const DisplayEvent& event : Drain()) {
			// Kinds appear as their numeric values, so expected strings must be built with
			// std::to_string() on the same constants.
			text += std::to_string(event.kind);
			if (event.kind == kDisplayKeyDown || event.kind == kDisplayKeyUp)
				text += std::string("'") + event.bytes + "'";
			// Each event ends with a space, the last one too, and expected strings have to include
			// it.
			text += " ";
		}
		return text;
	}

	// clang-format off
	OffscreenDisplay	fDisplay;
};
// clang-format on


// Pixels 0xAARRGGBB, with `stride` bytes a row.
struct TestFrame {
	TestFrame(int32 width, int32 height, int32 stride, uint32 color) :
		pixels((size_t)stride * height, 0xee)
	{
		frame.pixels = pixels.data();
		frame.width = width;
		frame.height = height;
		frame.stride = stride;
		for (int32 y = 0; y < height; y++) {
			for (int32 x = 0; x < width; x++)
				Set(x, y, color);
		}
	}

	void Set(int32 x, int32 y, uint32 color)
	{
		// Rows are stride bytes apart and pixels 4 bytes: with a stride of 24, pixel (3, 2) starts
		// at 2 * 24 + 3 * 4 = 60. There is no bounds check, so x and y must lie inside the frame.
		memcpy(pixels.data() + (size_t)y * frame.stride + x * 4, &color, 4);
	}

	// clang-format off
	std::vector<uint8>	pixels;
	DisplayFrame		frame;
};
// clang-format on


TEST_F(OffscreenDisplayTest, WindowsKeepTheirStateAndReportChanges)
{
	// BRect edges are inclusive, so this frame is 320 by 200 pixels. Being created visible also
	// makes the window active, which queues the first event checked below.
	ASSERT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(100, 80, 419, 279), true)),
		B_OK);
	ASSERT_EQ(fDisplay.CreateWindow(2,
				  WindowOptions("Two", BRect(0, 0, 9, 9), false)),
		B_OK);

	OffscreenDisplay::WindowState state;
	ASSERT_TRUE(fDisplay.GetWindowState(1, state));
	EXPECT_STREQ(state.title.String(), "One");
	EXPECT_EQ(state.frame, BRect(100, 80, 419, 279));
	EXPECT_TRUE(state.visible);
	EXPECT_TRUE(state.active);
	ASSERT_TRUE(fDisplay.GetWindowState(2, state));
	EXPECT_FALSE(state.visible);

	// Showing the second window moves the focus to it.
	EXPECT_EQ(fDisplay.ShowWindow(2), B_OK);
	EXPECT_EQ(fDisplay.ActiveWindow(), 2);

	EXPECT_EQ(fDisplay.MoveWindow(1, BPoint(50, 60)), B_OK);
	EXPECT_EQ(fDisplay.ResizeWindow(1, 200, 100), B_OK);
	EXPECT_EQ(fDisplay.SetWindowTitle(1, "Renamed"), B_OK);

	std::vector<DisplayEvent> events = Drain();
	// Creating the visible window gives one event, showing the second gives two, and the move and
	// the resize one each. Creating a hidden window and changing a title queue nothing.
	ASSERT_EQ(events.size(), 5u);
	EXPECT_EQ(events[0].kind, kDisplayWindowActivated);
	EXPECT_EQ(events[0].window, 1);
	// The old window loses the focus before the new one gains it.
	EXPECT_EQ(events[1].kind, kDisplayWindowDeactivated);
	EXPECT_EQ(events[1].window, 1);
	EXPECT_EQ(events[2].kind, kDisplayWindowActivated);
	EXPECT_EQ(events[2].window, 2);
	EXPECT_EQ(events[3].kind, kDisplayWindowMoved);
	// A move keeps the size: 50 + 319 = 369 and 60 + 199 = 259.
	EXPECT_EQ(events[3].frame, BRect(50, 60, 369, 259));
	EXPECT_EQ(events[4].kind, kDisplayWindowResized);
	// A resize keeps the top left corner and takes a pixel count, so 200 by 100 ends at 50 + 199 =
	// 249 and 60 + 99 = 159.
	EXPECT_EQ(events[4].frame, BRect(50, 60, 249, 159));

	ASSERT_TRUE(fDisplay.GetWindowState(1, state));
	EXPECT_STREQ(state.title.String(), "Renamed");
	EXPECT_EQ(fDisplay.DestroyWindow(1), B_OK);
	EXPECT_EQ(fDisplay.CountWindows(), 1);
}


TEST_F(OffscreenDisplayTest, WindowErrors)
{
	ASSERT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(0, 0, 9, 9), false)),
		B_OK);
	// The id is still in use, so the second creation is refused.
	EXPECT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("Again", BRect(0, 0, 9, 9), false)),
		B_BAD_VALUE);
	// A default BRect is invalid, with right and bottom before left and top, and so holds no
	// pixels.
	EXPECT_EQ(fDisplay.CreateWindow(2, WindowOptions("Empty", BRect(), false)),
		B_BAD_VALUE);
	EXPECT_EQ(fDisplay.ShowWindow(7), B_BAD_VALUE);
	EXPECT_EQ(fDisplay.DestroyWindow(7), B_BAD_VALUE);
	// A size needs at least one pixel each way; a width of 0 is refused although the window
	// exists.
	EXPECT_EQ(fDisplay.ResizeWindow(1, 0, 10), B_BAD_VALUE);
	EXPECT_EQ(fDisplay.PressKey(7, "Insert"), B_BAD_VALUE);
	EXPECT_EQ(fDisplay.PressKey(1, "NoSuchKey"), B_BAD_VALUE);

	// After Close() the calls report B_NO_INIT, even for arguments that worked while the display
	// was open.
	fDisplay.Close();
	EXPECT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(0, 0, 9, 9), false)),
		B_NO_INIT);
	EXPECT_EQ(fDisplay.WaitEvents(0), B_NO_INIT);
}


TEST_F(OffscreenDisplayTest, PresentedFramesAreKept)
{
	ASSERT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(0, 0, 3, 2), true)),
		B_OK);
	FrameBuffer copy;
	// The window exists but nothing has been presented, which gives B_NO_INIT rather than the
	// B_BAD_VALUE of an unknown window.
	EXPECT_EQ(fDisplay.CopyFrame(1, copy), B_NO_INIT);

	// Rows padded beyond the width must not leak into the copy.
	TestFrame first(4, 3, 24, 0xff102030);
	// The last pixel of the last row: it lands in the wrong place if the copy takes rows to be 16
	// bytes apart instead of 24.
	first.Set(3, 2, 0xff405060);
	ASSERT_EQ(fDisplay.PresentFrame(1, first.frame), B_OK);
	ASSERT_EQ(fDisplay.CopyFrame(1, copy), B_OK);
	EXPECT_EQ(copy.Width(), 4);
	EXPECT_EQ(copy.Height(), 3);
	EXPECT_EQ(copy.PixelAt(0, 0), 0xff102030u);
	EXPECT_EQ(copy.PixelAt(3, 2), 0xff405060u);

	// Of a frame with a dirty rectangle only that part is taken.
	TestFrame second(4, 3, 16, 0xffaaaaaa);
	// Covers two pixels, (1, 1) and (2, 1), as the edges are inclusive. The pixels checked outside
	// it must keep the first frame's colors.
	second.frame.dirty = BRect(1, 1, 2, 1);
	ASSERT_EQ(fDisplay.PresentFrame(1, second.frame), B_OK);
	ASSERT_EQ(fDisplay.CopyFrame(1, copy), B_OK);
	EXPECT_EQ(copy.PixelAt(1, 1), 0xffaaaaaau);
	EXPECT_EQ(copy.PixelAt(2, 1), 0xffaaaaaau);
	EXPECT_EQ(copy.PixelAt(0, 1), 0xff102030u);
	EXPECT_EQ(copy.PixelAt(3, 2), 0xff405060u);

	OffscreenDisplay::WindowState state;
	ASSERT_TRUE(fDisplay.GetWindowState(1, state));
	EXPECT_EQ(state.frameCount, 2);
	// The second argument is a frame count already seen, and the wait is for a higher one. Two
	// frames were presented, so waiting past 1 succeeds at once and waiting past 2 times out.
	EXPECT_EQ(fDisplay.WaitForFrame(1, 1, 0), B_OK);
	EXPECT_EQ(fDisplay.WaitForFrame(1, 2, 0), B_TIMED_OUT);

	TestFrame unusable(4, 3, 16, 0);
	// Four pixels need 16 bytes a row, so a stride of 8 would make rows overlap and is refused.
	unusable.frame.stride = 8;
	EXPECT_EQ(fDisplay.PresentFrame(1, unusable.frame), B_BAD_VALUE);
	EXPECT_EQ(fDisplay.PresentFrame(9, first.frame), B_BAD_VALUE);
}


TEST_F(OffscreenDisplayTest, FrameIsWrittenAsPNG)
{
	ASSERT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(0, 0, 6, 4), true)),
		B_OK);
	std::string folder = TestEnvironment::MakeScratchDir("png");
	std::string path = folder + "/frame.png";
	// There is no frame to write before the first PresentFrame().
	EXPECT_EQ(fDisplay.WriteFramePNG(1, path.c_str()), B_NO_INIT);

	TestFrame frame(7, 5, 28, 0xff336699);
	// A different color in the last pixel shows that the file holds the frame to its very end.
	frame.Set(6, 4, 0xffff0000);
	ASSERT_EQ(fDisplay.PresentFrame(1, frame.frame), B_OK);
	ASSERT_EQ(fDisplay.WriteFramePNG(1, path.c_str()), B_OK);

	FrameBuffer read;
	// Reading the file back checks size and colors without depending on how the PNG was
	// compressed.
	ASSERT_EQ(read.ReadPNG(path.c_str()), B_OK);
	EXPECT_EQ(read.Width(), 7);
	EXPECT_EQ(read.Height(), 5);
	EXPECT_EQ(read.PixelAt(0, 0), 0xff336699u);
	EXPECT_EQ(read.PixelAt(6, 4), 0xffff0000u);

	// The folder "none" does not exist. Which error comes back is left open, only success is ruled
	// out.
	EXPECT_NE(fDisplay.WriteFramePNG(1, (folder + "/none/x.png").c_str()),
		B_OK);
	EXPECT_EQ(fDisplay.WriteFramePNG(9, path.c_str()), B_BAD_VALUE);
}


TEST_F(OffscreenDisplayTest, InjectedEventsAreFetchedInOrder)
{
	// A timeout of 0 polls the queue and returns at once; the next call really waits, for 1000
	// microseconds.
	EXPECT_EQ(fDisplay.WaitEvents(0), B_TIMED_OUT);
	EXPECT_EQ(fDisplay.WaitEvents(1000), B_TIMED_OUT);
	DisplayEvent event;
	EXPECT_FALSE(fDisplay.NextEvent(event));

	DisplayEvent injected;
	injected.kind = kDisplayModifiersChanged;
	injected.window = 4;
	injected.modifiers = B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
	fDisplay.Inject(injected);
	// The same object is injected again, so the quit event still carries the Shift modifiers. The
	// check of Modifiers() at the end therefore holds after both events.
	injected.kind = kDisplayQuit;
	fDisplay.Inject(injected);

	// Returns at once because events are queued already. Waiting does not remove them, so both are
	// still there to fetch.
	EXPECT_EQ(fDisplay.WaitEvents(B_INFINITE_TIMEOUT), B_OK);
	ASSERT_TRUE(fDisplay.NextEvent(event));
	EXPECT_EQ(event.kind, kDisplayModifiersChanged);
	EXPECT_EQ(event.window, 4);
	ASSERT_TRUE(fDisplay.NextEvent(event));
	EXPECT_EQ(event.kind, kDisplayQuit);

	// The modifier state follows the events.
	EXPECT_EQ(fDisplay.Modifiers(), (uint32)(B_SHIFT_KEY | B_LEFT_SHIFT_KEY));
}


TEST_F(OffscreenDisplayTest, WakeEndsAWaitFromAnotherThread)
{
	// The wake may come before or after the wait begins. Either order gives B_INTERRUPTED, because
	// a wake is remembered until a wait takes it.
	std::thread waker([this] { fDisplay.Wake(); });
	EXPECT_EQ(fDisplay.WaitEvents(B_INFINITE_TIMEOUT), B_INTERRUPTED);
	waker.join();

	// A wake before the wait is not lost, and counts once.
	fDisplay.Wake();
	EXPECT_EQ(fDisplay.WaitEvents(B_INFINITE_TIMEOUT), B_INTERRUPTED);
	// The wait above used up the wake, so this one finds neither a wake nor an event.
	EXPECT_EQ(fDisplay.WaitEvents(0), B_TIMED_OUT);

	ASSERT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(0, 0, 9, 9), false)),
		B_OK);
	// A request from another thread queues an event, so the wait ends with B_OK instead of
	// B_INTERRUPTED.
	std::thread closer([this] { fDisplay.RequestClose(1); });
	EXPECT_EQ(fDisplay.WaitEvents(B_INFINITE_TIMEOUT), B_OK);
	closer.join();
	DisplayEvent event;
	ASSERT_TRUE(fDisplay.NextEvent(event));
	EXPECT_EQ(event.kind, kDisplayCloseRequested);
}


TEST_F(OffscreenDisplayTest, PressKeyGivesWhatTheKeyboardGives)
{
	ASSERT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(0, 0, 9, 9), false)),
		B_OK);
	// The caller names only the general Control bit. The helper presses the left key, so the
	// events carry the left bit as well.
	ASSERT_EQ(fDisplay.PressKey(1, "Insert", B_CONTROL_KEY), B_OK);

	std::vector<DisplayEvent> events = Drain();
	// Control goes down, the key goes down and up, then Control is released.
	ASSERT_EQ(events.size(), 4u);
	const uint32 control = B_CONTROL_KEY | B_LEFT_CONTROL_KEY;
	EXPECT_EQ(events[0].kind, kDisplayModifiersChanged);
	EXPECT_EQ(events[0].modifiers, control);
	EXPECT_EQ(events[1].kind, kDisplayKeyDown);
	EXPECT_STREQ(events[1].bytes, "\x05");
	EXPECT_EQ(events[1].key, 0x1f);
	EXPECT_EQ(events[1].modifiers, control);
	EXPECT_EQ(events[1].window, 1);
	EXPECT_EQ(events[2].kind, kDisplayKeyUp);
	EXPECT_EQ(events[3].kind, kDisplayModifiersChanged);
	EXPECT_EQ(events[3].modifiers, 0u);
	EXPECT_EQ(fDisplay.Modifiers(), 0u);

	ASSERT_EQ(fDisplay.PressKey(1, "F2"), B_OK);
	events = Drain();
	// Without modifiers there are no modifier events around the key, only down and up.
	ASSERT_EQ(events.size(), 2u);
	EXPECT_STREQ(events[0].bytes, "\x10");
	EXPECT_EQ(events[0].key, B_F2_KEY);

	ASSERT_EQ(fDisplay.PressKey(1, "a", B_SHIFT_KEY | B_COMMAND_KEY), B_OK);
	events = Drain();
	// Each of the two modifiers gets its own event before and after the key's down and up: 2 + 2 +
	// 2 = 6. Index 2 is thus the key down, with both held.
	ASSERT_EQ(events.size(), 6u);
	EXPECT_STREQ(events[2].bytes, "A");
	EXPECT_EQ(events[2].modifiers,
		(uint32)(B_SHIFT_KEY | B_LEFT_SHIFT_KEY | B_COMMAND_KEY
			| B_LEFT_COMMAND_KEY));
}


TEST_F(OffscreenDisplayTest, TypeTextGivesOneKeyDownPerCharacter)
{
	ASSERT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(0, 0, 9, 9), false)),
		B_OK);
	ASSERT_EQ(fDisplay.TypeText(1, "aB \xc3\xa9"), B_OK);

	// B needs Shift around it; é has no key on a US keyboard and comes
	// as text alone.
	std::string down = std::to_string(kDisplayKeyDown);
	std::string up = std::to_string(kDisplayKeyUp);
	std::string modifiers = std::to_string(kDisplayModifiersChanged);
	// Shift shows as one modifier change before B's key down and one after its key up. The last
	// character has a key down and no key up.
	EXPECT_EQ(DrainDescribed(),
		down + "'a' " + up + "'a' " + modifiers + " " + down + "'B' " + up
			+ "'B' " + modifiers + " " + down + "' ' " + up + "' ' " + down
			+ "'\xc3\xa9' ");
}


TEST_F(OffscreenDisplayTest, MouseHelpersClickDoubleClickAndDrag)
{
	ASSERT_EQ(fDisplay.CreateWindow(1,
				  WindowOptions("One", BRect(0, 0, 99, 99), false)),
		B_OK);

	ASSERT_EQ(fDisplay.Click(1, BPoint(10, 20), B_SECONDARY_MOUSE_BUTTON),
		B_OK);
	std::vector<DisplayEvent> events = Drain();
	// A click first moves the mouse to the point, then presses and releases.
	ASSERT_EQ(events.size(), 3u);
	EXPECT_EQ(events[0].kind, kDisplayMouseMoved);
	EXPECT_EQ(events[0].where, BPoint(10, 20));
	EXPECT_EQ(events[1].kind, kDisplayMouseDown);
	EXPECT_EQ(events[1].buttons, (uint32)B_SECONDARY_MOUSE_BUTTON);
	EXPECT_EQ(events[1].clicks, 1);
	EXPECT_EQ(events[2].kind, kDisplayMouseUp);
	// The field holds the buttons still down after the event, so a release of the only button
	// gives 0.
	EXPECT_EQ(events[2].buttons, 0u);

	ASSERT_EQ(fDisplay.DoubleClick(1, BPoint(50, 50)), B_OK);
	std::vector<int32> clicks;
	for (const DisplayEvent& event : Drain()) {
		if (event.kind == kDisplayMouseDown)
			clicks.push_back(event.clicks);
	}
	// Both presses come from one call, and the second carries the count 2 that marks a double
	// click.
	EXPECT_EQ(clicks, (std::vector<int32>{1, 2}));

	// A drag with Control held from its start to its end.
	ASSERT_EQ(fDisplay.Drag(1, BPoint(10, 10), BPoint(30, 50), B_CONTROL_KEY,
				  2),
		B_OK);
	events = Drain();
	// Control down, move to the start, press, two moves for the two steps, release, Control up.
	ASSERT_EQ(events.size(), 7u);
	EXPECT_EQ(events[0].kind, kDisplayModifiersChanged);
	EXPECT_EQ(events[1].kind, kDisplayMouseMoved);
	EXPECT_EQ(events[2].kind, kDisplayMouseDown);
	EXPECT_EQ(events[2].where, BPoint(10, 10));
	// Tested by mask because the event may hold the left Control bit too.
	EXPECT_NE(events[2].modifiers & B_CONTROL_KEY, 0u);
	EXPECT_EQ(events[3].kind, kDisplayMouseMoved);
	// With two steps the first move goes half way: (10 + 30) / 2 = 20 and (10 + 50) / 2 = 30. The
	// button stays down during it.
	EXPECT_EQ(events[3].where, BPoint(20, 30));
	EXPECT_EQ(events[3].buttons, (uint32)B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(events[4].where, BPoint(30, 50));
	EXPECT_EQ(events[5].kind, kDisplayMouseUp);
	// The release happens at the end point, where the last move left the mouse.
	EXPECT_EQ(events[5].where, BPoint(30, 50));
	EXPECT_EQ(events[6].kind, kDisplayModifiersChanged);
	EXPECT_EQ(events[6].modifiers, 0u);
}

} // namespace
