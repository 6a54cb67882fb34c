// SPDX-License-Identifier: MIT
#include <AppDefs.h>
#include <Application.h>
#include <OS.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include "WindowSettle.h"
#include "display/DisplayChooser.h"


// On a display without a window manager the platform hands the activation
// on itself: a window that closes while active gives it back to the one
// active before it, unless a window asked for it in the meantime.
namespace {

BWindow*
NewWindow(const char* title, float left)
{
	return new BWindow(BRect(left, 100, left + 99, 199), title, B_TITLED_WINDOW,
		0);
}


bool
IsActive(BWindow* window)
{
	window->Lock();
	bool active = window->IsActive();
	window->Unlock();
	return active;
}


bool
Eventually(const std::function<bool()>& condition)
{
	for (int i = 0; i < 5000; i++) {
		if (condition())
			return true;
		snooze(1000);
	}
	return condition();
}


void
Close(BWindow* window)
{
	window->Lock();
	window->Quit();
}


// The application's thread pumps the offscreen display, which tells
// windows when they become active.
class WindowActivation : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_EQ(BPrivate::OpenDisplay(BPrivate::kDisplayOffscreen), B_OK);
		std::promise<void> started;
		fApplication = std::thread([&] {
			BApplication app("application/x-vnd.tarnix-activation-test");
			started.set_value();
			app.Run();
		});
		started.get_future().wait();
	}

	void TearDown() override
	{
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
		fApplication.join();
	}

	std::thread fApplication;
};

} // namespace


TEST_F(WindowActivation, AWindowClosingWhileActiveHandsItBack)
{
	BWindow* first = NewWindow("first", 0);
	first->Show();
	ASSERT_TRUE(Eventually([&] { return IsActive(first); }));
	BWindow* second = NewWindow("second", 200);
	second->Show();
	ASSERT_TRUE(Eventually([&] { return IsActive(second); }));
	// Each window hears of its activation on its own thread: the first
	// may learn that it lost it after the second has learnt it won it.
	ASSERT_TRUE(Eventually([&] { return !IsActive(first); }));

	Close(second);
	EXPECT_TRUE(Eventually([&] { return IsActive(first); }));
	Close(first);
}


// A menu that opens a window as it closes: the new window keeps the
// activation even when it has not yet heard that it has it.
TEST_F(WindowActivation, AWindowAskedForAfterwardsKeepsIt)
{
	BWindow* first = NewWindow("first", 0);
	first->Show();
	ASSERT_TRUE(Eventually([&] { return IsActive(first); }));
	BWindow* menu = NewWindow("menu", 200);
	menu->Show();
	ASSERT_TRUE(Eventually([&] { return IsActive(menu); }));

	// While the new window is locked it cannot take in its activation.
	BWindow* opened = NewWindow("opened", 400);
	opened->Lock();
	opened->Show();
	Close(menu);
	opened->Unlock();

	ASSERT_TRUE(Eventually([&] { return IsActive(opened); }));
	SettleWindow(first);
	SettleWindow(opened);
	EXPECT_TRUE(IsActive(opened));
	EXPECT_FALSE(IsActive(first));
	Close(opened);
	Close(first);
}
