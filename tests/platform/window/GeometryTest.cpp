// SPDX-License-Identifier: MIT
#include <ScrollBar.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "WindowTesting.h"


namespace {

class FrameView : public BView {
public:
	FrameView(BRect frame, uint32 mode) :
		BView(frame, "child", mode, B_FRAME_EVENTS)
	{
	}

	void FrameMoved(BPoint where) override
	{
		fMoves++;
		fMovedTo = where;
	}

	void FrameResized(float width, float height) override
	{
		fResizes++;
		// Width and height are packed into a point so that one comparison checks both.
		fResizedTo = BPoint(width, height);
	}

	// clang-format off
	int32	fMoves = 0;
	int32	fResizes = 0;
	BPoint	fMovedTo;
	BPoint	fResizedTo;
};
// clang-format on


// clang-format off
struct ResizingCase {
	const char*	name;
	uint32		mode;
	// The child's frame after the parent has grown, in the parent's coordinates.
	BRect		expected;
};
// clang-format on

// The parent grows by 20 x 10; the child starts at (10, 20, 39, 49).
// clang-format off
const ResizingCase kResizingCases[] = {
	{"none", B_FOLLOW_NONE, BRect(10, 20, 39, 49)},
	{"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 20, 39, 49)},
	{"right", B_FOLLOW_RIGHT | B_FOLLOW_TOP, BRect(30, 20, 59, 49)},
	{"left right", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 20, 59, 49)},
	{"h centre", B_FOLLOW_H_CENTER | B_FOLLOW_TOP, BRect(20, 20, 49, 49)},
	{"bottom", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, BRect(10, 30, 39, 59)},
	{"top bottom", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM,
		BRect(10, 20, 39, 59)},
	{"v centre", B_FOLLOW_LEFT | B_FOLLOW_V_CENTER, BRect(10, 25, 39, 54)},
	{"all", B_FOLLOW_ALL_SIDES, BRect(10, 20, 59, 59)},
	{"right bottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(30, 30, 59, 59)},
	{"centre", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(20, 25, 49, 54)},
};
// clang-format on

} // namespace


TEST(ViewGeometry, ResizingModesFollowTheParent)
{
	for (const ResizingCase& test : kResizingCases) {
		SCOPED_TRACE(test.name);
		// A window and child of its own for each case, so the hook counters start from 0 and no
		// earlier resize adds to the frame.
		WindowDriver driver;
		BView* parent
			= new BView(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
		FrameView* child = new FrameView(BRect(10, 20, 39, 49), test.mode);
		parent->AddChild(child);
		driver.Add(parent);

		parent->ResizeBy(20, 10);
		// The frame must be right as soon as ResizeBy() returns. An edge that follows the right
		// side moves by 20, so 39 becomes 59; a centred child moves by half the growth, 10 across
		// and 5 down.
		EXPECT_EQ(child->Frame(), test.expected);

		bool moved = test.expected.LeftTop() != BPoint(10, 20);
		// Width() is right minus left, so the starting frame gives 39 - 10 = 29 although it covers
		// 30 pixels.
		bool resized
			= test.expected.Width() != 29 || test.expected.Height() != 29;
		// A hook must come exactly once for a real change and not at all otherwise. In the "all"
		// case the left top stays put, so only FrameResized() is due.
		EXPECT_EQ(child->fMoves, moved ? 1 : 0);
		EXPECT_EQ(child->fResizes, resized ? 1 : 0);
		if (resized) {
			EXPECT_EQ(child->fResizedTo,
				BPoint(test.expected.Width(), test.expected.Height()));
		}
	}
}


TEST(ViewGeometry, WindowResizeReachesNestedViews)
{
	WindowDriver driver(BRect(0, 0, 199, 99));
	BView* all = new BView(BRect(0, 0, 199, 99), "all", B_FOLLOW_ALL_SIDES, 0);
	BView* corner = new BView(BRect(180, 80, 189, 89), "corner",
		B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
	all->AddChild(corner);
	driver.Add(all);

	// The change passes through two levels: the window resizes "all", and that in turn moves
	// "corner" by the same (50, 30), from (180, 80) to (230, 110), without changing its size.
	driver.Window()->ResizeBy(50, 30);
	EXPECT_EQ(driver.Window()->Bounds(), BRect(0, 0, 249, 129));
	EXPECT_EQ(driver.Window()->Frame(), BRect(0, 0, 249, 129));
	EXPECT_EQ(all->Frame(), BRect(0, 0, 249, 129));
	EXPECT_EQ(corner->Frame(), BRect(230, 110, 239, 119));
}


TEST(ViewGeometry, ConversionsFollowFramesAndScrolling)
{
	WindowDriver driver(BRect(100, 100, 299, 199));
	BView* view
		= new BView(BRect(10, 20, 109, 89), "view", B_FOLLOW_NONE, B_WILL_DRAW);
	BView* child
		= new BView(BRect(30, 40, 49, 59), "child", B_FOLLOW_NONE, B_WILL_DRAW);
	child->SetViewColor(255, 0, 0);
	view->AddChild(child);
	driver.Add(view);
	// Scrolling shifts the view's own coordinate system: its bounds now start at (5, 7), while its
	// frame and the child's frame keep their numbers.
	view->ScrollTo(5, 7);

	EXPECT_EQ(view->Bounds(), BRect(5, 7, 104, 76));
	EXPECT_EQ(child->Frame(), BRect(30, 40, 49, 59));
	EXPECT_EQ(view->ConvertToScreen(BPoint(5, 7)), BPoint(110, 120));
	EXPECT_EQ(child->ConvertToParent(BPoint(1, 1)), BPoint(31, 41));
	EXPECT_EQ(child->ConvertFromParent(BPoint(31, 41)), BPoint(1, 1));
	EXPECT_EQ(view->ConvertToParent(BPoint(5, 7)), BPoint(10, 20));
	// Each level adds its frame's left top and takes off its scrolling: (1, 1) is (31, 41) in the
	// view, (26, 34) from its visible corner, (36, 54) in the window and (136, 154) on the screen.
	EXPECT_EQ(child->ConvertToScreen(BPoint(1, 1)), BPoint(136, 154));
	EXPECT_EQ(child->ConvertFromScreen(BPoint(136, 154)), BPoint(1, 1));
	EXPECT_EQ(child->ConvertToScreen(BRect(0, 0, 9, 9)),
		BRect(135, 153, 144, 162));
	EXPECT_EQ(view->ConvertFromScreen(BRect(110, 120, 119, 129)),
		BRect(5, 7, 14, 16));
	EXPECT_EQ(driver.Window()->ConvertFromScreen(BPoint(136, 154)),
		BPoint(36, 54));

	// The child moved with the content on the screen too.
	driver.Show();
	// The child's left top lands at (10 + 30 - 5, 20 + 40 - 7) = (35, 53) and its last pixel at
	// (54, 72). The white probes lie one column outside on either side.
	EXPECT_EQ(driver.Pixel(35, 53), RGB(255, 0, 0));
	EXPECT_EQ(driver.Pixel(34, 53), RGB(255, 255, 255));
	EXPECT_EQ(driver.Pixel(54, 72), RGB(255, 0, 0));
	EXPECT_EQ(driver.Pixel(55, 72), RGB(255, 255, 255));
}


TEST(ViewGeometry, ScrollBarsFollowTheirTarget)
{
	WindowDriver driver;
	BView* target = new BView(BRect(0, 0, 99, 49), "target", B_FOLLOW_NONE, 0);
	// The bar gets its target in the constructor, before either view is in a window, so the link
	// has to survive both being added.
	BScrollBar* bar = new BScrollBar(BRect(100, 0, 113, 49), "bar", target, 0,
		200, B_VERTICAL);
	driver.Add(target);
	driver.Add(bar);
	driver.Show();

	driver.Locked([&] {
		EXPECT_EQ(target->ScrollBar(B_VERTICAL), bar);
		EXPECT_EQ(target->ScrollBar(B_HORIZONTAL), nullptr);

		// The link works both ways: scrolling the view sets the bar's value, and setting the value
		// scrolls the view. Neither direction may start an endless round of updates.
		target->ScrollTo(0, 30);
		EXPECT_EQ(bar->Value(), 30);
		bar->SetValue(40);
		EXPECT_EQ(target->Bounds().top, 40);
	});

	// The wheel over the target moves its bar, and the bar the target.
	driver.MouseMoved(BPoint(10, 10));
	BMessage wheel(B_MOUSE_WHEEL_CHANGED);
	wheel.AddFloat("be:wheel_delta_x", 0);
	wheel.AddFloat("be:wheel_delta_y", 1);
	// The message carries deltas but no position, so the window has to go by the mouse move sent
	// before it to find the view under the pointer.
	driver.Post(&wheel);
	driver.Sync();
	driver.Locked([&] {
		// How far one wheel step goes is left open; the bar only has to move down from 40 and the
		// target has to agree with it.
		EXPECT_GT(bar->Value(), 40);
		EXPECT_EQ(target->Bounds().top, bar->Value());
	});
}
