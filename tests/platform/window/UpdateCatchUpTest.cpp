// SPDX-License-Identifier: MIT
#include <Looper.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "WindowTesting.h"


namespace {

class CountingView : public BView {
public:
	CountingView(BRect frame) :
		BView(frame, "counting", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void Draw(BRect updateRect) override
	{
		(void)updateRect;
		fDraws++;
	}

	// clang-format off
	int32		fDraws = 0;
};
// clang-format on

} // namespace


// A window whose queue is full cannot post itself the update that an
// invalidation asks for; it draws all the same once it takes messages
// from the queue again, with no further invalidation to remind it.
TEST(WindowDrawing, AnUpdateThatFoundTheQueueFullStillComes)
{
	WindowDriver driver;
	CountingView* view = new CountingView(BRect(0, 0, 49, 49));
	driver.Add(view);
	driver.Show();

	BMessenger window(driver.Window());
	driver.Locked([&] {
		view->fDraws = 0;
		// While the test holds the lock the window's thread takes at most
		// one message, so the last one fits exactly when it took one.
		for (int32 i = 0; i < B_LOOPER_PORT_DEFAULT_CAPACITY; i++) {
			BMessage filler('fill');
			ASSERT_EQ(window.SendMessage(&filler), B_OK);
		}
		BMessage last('fill');
		window.SendMessage(&last, (BHandler*)nullptr, 0);

		view->Invalidate();
	});
	driver.Sync();

	driver.Locked([&] {
		EXPECT_EQ(view->fDraws, 1);
		EXPECT_FALSE(driver.Window()->NeedsUpdate());
	});
}
