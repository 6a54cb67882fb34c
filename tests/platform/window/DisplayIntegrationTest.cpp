// SPDX-License-Identifier: MIT
#include <Application.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "display/DisplayChooser.h"
#include "display/FrameBuffer.h"
#include "display/OffscreenDisplay.h"
#include "interface/ViewTree.h"


namespace {

class InputView : public BView {
public:
	InputView() :
		BView(BRect(20, 10, 69, 39), "input", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(0, 160, 0);
	}

	void MouseDown(BPoint where) override
	{
		fDown = where;
		fDowns++;
	}
	void KeyDown(const char* bytes, int32) override { fTyped += bytes; }

	// clang-format off
	BPoint		fDown;
	int32		fDowns = 0;
	std::string	fTyped;
};
// clang-format on


// Returns once the application's thread has served everything the display
// was asked for and every display event queued before the call. The thread
// serves the display before it takes each message from its queue, so a
// request that arrives just after that serving, and the ping just after
// it, are taken in the wrong order once; the second round trip comes
// after the next serving.
void
PingApplication()
{
	for (int32 round = 0; round < 2; round++) {
		BMessage reply;
		be_app_messenger.SendMessage('ping', &reply);
	}
}


void
PingWindow(BWindow* window)
{
	BMessage reply;
	BMessenger(window).SendMessage('ping', &reply);
}

} // namespace


// The whole way: the application's thread owns the display, shows the
// window's frames and turns the display's input into the window's
// messages.
TEST(DisplayIntegration, TheApplicationThreadShowsWindowsAndBringsTheirInput)
{
	ASSERT_EQ(BPrivate::OpenDisplay(BPrivate::kDisplayOffscreen), B_OK);
	auto* display
		= dynamic_cast<BPrivate::OffscreenDisplay*>(BPrivate::Display());
	ASSERT_NE(display, nullptr);

	std::promise<void> started;
	std::thread application([&] {
		BApplication app("application/x-vnd.tarnix-window-test");
		started.set_value();
		app.Run();
	});
	started.get_future().wait();

	BWindow* window
		= new BWindow(BRect(50, 60, 149, 109), "shown", B_TITLED_WINDOW, 0);
	InputView* view = new InputView;
	window->AddChild(view);
	view->MakeFocus(true);
	window->Show();
	int32 id = BPrivate::ViewTree::Of(window).displayId;
	thread_id windowThread = window->Thread();

	PingApplication();
	ASSERT_EQ(display->WaitForFrame(id, 0, 5000000), B_OK);
	BPrivate::OffscreenDisplay::WindowState state;
	ASSERT_TRUE(display->GetWindowState(id, state));
	EXPECT_EQ(state.frame, BRect(50, 60, 149, 109));
	EXPECT_STREQ(state.title.String(), "shown");
	BPrivate::FrameBuffer frame;
	ASSERT_EQ(display->CopyFrame(id, frame), B_OK);
	EXPECT_EQ(frame.Width(), 100);
	EXPECT_EQ(frame.Height(), 50);
	EXPECT_EQ(frame.PixelAt(20, 10) & 0xffffff, 0x00a000u);
	EXPECT_EQ(frame.PixelAt(19, 10) & 0xffffff, 0xffffffu);

	ASSERT_EQ(display->Click(id, BPoint(25, 15)), B_OK);
	ASSERT_EQ(display->TypeText(id, "ok"), B_OK);
	PingApplication();
	PingWindow(window);
	ASSERT_TRUE(window->Lock());
	EXPECT_EQ(view->fDowns, 1);
	EXPECT_EQ(view->fDown, BPoint(5, 5));
	EXPECT_EQ(view->fTyped, "ok");
	window->Unlock();

	// The close box quits the window, which leaves the display.
	ASSERT_EQ(display->RequestClose(id), B_OK);
	wait_for_thread(windowThread, nullptr);
	PingApplication();
	EXPECT_FALSE(display->GetWindowState(id, state));

	be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	application.join();
}


// The first window is shown before the application's thread opens the
// display, while the screen is still being set up: it comes up with the
// frame it drew meanwhile, without waiting for the window to draw again.
TEST(DisplayIntegration, AWindowShownBeforeTheDisplayOpensComesUpWithItsFrame)
{
	ASSERT_EQ(BPrivate::OpenDisplay(BPrivate::kDisplayOffscreen), B_OK);
	auto* display
		= dynamic_cast<BPrivate::OffscreenDisplay*>(BPrivate::Display());
	ASSERT_NE(display, nullptr);

	std::promise<void> made;
	std::promise<void> run;
	std::thread application([&] {
		BApplication app("application/x-vnd.tarnix-early-frame-test");
		made.set_value();
		run.get_future().wait();
		app.Run();
	});
	made.get_future().wait();

	BWindow* window
		= new BWindow(BRect(50, 60, 149, 109), "early", B_TITLED_WINDOW, 0);
	window->AddChild(new InputView);
	window->Show();
	int32 id = BPrivate::ViewTree::Of(window).displayId;
	// The window has drawn its frame; locked, it can draw no other.
	PingWindow(window);
	ASSERT_TRUE(window->Lock());

	run.set_value();
	PingApplication();
	BPrivate::FrameBuffer frame;
	EXPECT_EQ(display->CopyFrame(id, frame), B_OK);
	EXPECT_EQ(frame.PixelAt(20, 10) & 0xffffff, 0x00a000u);
	BPrivate::OffscreenDisplay::WindowState state;
	ASSERT_TRUE(display->GetWindowState(id, state));
	EXPECT_TRUE(state.visible);

	window->Quit();
	be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	application.join();
}
