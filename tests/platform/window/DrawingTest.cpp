#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "WindowTesting.h"


namespace {

// Fills far more than its frame, so what lands outside shows a missing
// clip.
class SpillingView : public BView {
public:
	SpillingView(BRect frame, rgb_color color)
		:
		BView(frame, "spill", B_FOLLOW_NONE, B_WILL_DRAW),
		fColor(color)
	{
	}

	void Draw(BRect updateRect) override
	{
		(void)updateRect;
		fDraws++;
		SetHighColor(fColor);
		FillRect(BRect(-1000, -1000, 1000, 1000));
	}

	int32		fDraws = 0;

private:
	rgb_color	fColor;
};

}	// namespace


TEST(WindowDrawing, ChildDrawLandsAtItsFrameAndIsClippedToIt)
{
	WindowDriver driver;
	BView* parent = new BView(BRect(0, 0, 199, 99), "parent",
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	parent->SetViewColor(0, 0, 255);
	SpillingView* child = new SpillingView(BRect(10, 20, 29, 39),
		make_color(255, 0, 0));
	parent->AddChild(child);
	driver.Add(parent);
	driver.Show();

	EXPECT_EQ(driver.Pixel(10, 20), RGB(255, 0, 0));
	EXPECT_EQ(driver.Pixel(29, 39), RGB(255, 0, 0));
	EXPECT_EQ(driver.Pixel(9, 20), RGB(0, 0, 255));
	EXPECT_EQ(driver.Pixel(30, 39), RGB(0, 0, 255));
	EXPECT_EQ(driver.Pixel(29, 40), RGB(0, 0, 255));
	EXPECT_EQ(driver.Pixel(10, 19), RGB(0, 0, 255));
}


TEST(WindowDrawing, InvalidationsBetweenFramesGiveOneDraw)
{
	WindowDriver driver;
	SpillingView* view = new SpillingView(BRect(0, 0, 49, 49),
		make_color(0, 255, 0));
	driver.Add(view);
	driver.Show();

	driver.Locked([&] {
		view->fDraws = 0;
		for (int i = 0; i < 10; i++)
			view->Invalidate(BRect(i, i, i + 5, i + 5));
	});
	driver.Sync();

	driver.Locked([&] { EXPECT_EQ(view->fDraws, 1); });
}
