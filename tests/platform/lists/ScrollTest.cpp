// SPDX-License-Identifier: MIT
#include <ListView.h>
#include <ScrollBar.h>
#include <ScrollView.h>

#include "ListsTestSupport.h"

#include <string>


namespace {

void
ExpectRect(BRect actual, BRect expected)
{
	EXPECT_EQ(actual.left, expected.left);
	EXPECT_EQ(actual.top, expected.top);
	EXPECT_EQ(actual.right, expected.right);
	EXPECT_EQ(actual.bottom, expected.bottom);
}

} // namespace


// The scroll view takes the target's place and grows by the border and
// the bars; the target moves inside the border and the bars sit right of
// and below it, each 14 pixels thick.
TEST(ScrollViewTest, FrameGrowsByBorderAndBars)
{
	struct Case {
		const char* name;
		border_style border;
		bool horizontal;
		bool vertical;
		BRect scrollFrame;
		BRect targetFrame;
		BRect verticalBar;
		BRect horizontalBar;
	};
	const BRect none;
	const Case cases[] = {
		// The preferences window's panel list.
		{"fancy, vertical", B_FANCY_BORDER, false, true, BRect(3, 3, 116, 342),
			BRect(2, 2, 97, 337), BRect(98, 2, 111, 337), none},
		{"plain, vertical", B_PLAIN_BORDER, false, true, BRect(4, 4, 115, 341),
			BRect(1, 1, 96, 336), BRect(97, 1, 110, 336), none},
		{"no border, vertical", B_NO_BORDER, false, true, BRect(5, 5, 114, 340),
			BRect(0, 0, 95, 335), BRect(96, 0, 109, 335), none},
		{"fancy, both", B_FANCY_BORDER, true, true, BRect(3, 3, 116, 356),
			BRect(2, 2, 97, 337), BRect(98, 2, 111, 337),
			BRect(2, 338, 97, 351)},
		{"plain, horizontal", B_PLAIN_BORDER, true, false,
			BRect(4, 4, 101, 355), BRect(1, 1, 96, 336), none,
			BRect(1, 337, 96, 350)},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		BView* target = new BView(BRect(5, 5, 100, 340), "target",
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
		BScrollView scrollView("scroller", target, B_FOLLOW_LEFT | B_FOLLOW_TOP,
			0, test.horizontal, test.vertical, test.border);

		ExpectRect(scrollView.Frame(), test.scrollFrame);
		EXPECT_EQ(target->Parent(), &scrollView);
		ExpectRect(target->Frame(), test.targetFrame);

		BScrollBar* vertical = scrollView.ScrollBar(B_VERTICAL);
		BScrollBar* horizontal = scrollView.ScrollBar(B_HORIZONTAL);
		ASSERT_EQ(vertical != nullptr, test.vertical);
		ASSERT_EQ(horizontal != nullptr, test.horizontal);
		if (vertical != nullptr) {
			ExpectRect(vertical->Frame(), test.verticalBar);
			EXPECT_EQ(vertical->Target(), target);
			EXPECT_EQ(vertical->Orientation(), B_VERTICAL);
			EXPECT_EQ(vertical->Parent(), &scrollView);
		}
		if (horizontal != nullptr) {
			ExpectRect(horizontal->Frame(), test.horizontalBar);
			EXPECT_EQ(horizontal->Target(), target);
		}
	}
}


namespace {

// A list longer than its scroll view, so that the bar has a range.
class ScrollFixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new TestWindow;
		fList = new BListView(BRect(10, 10, 109, 109), "list");
		for (int32 i = 0; i < 40; i++) {
			fItems.push_back(new BStringItem(std::to_string(i).c_str()));
			fList->AddItem(fItems.back());
		}
		fScrollView = new BScrollView("scroller", fList,
			B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true);

		WindowLocker lock(fWindow);
		fWindow->AddChild(fScrollView);
		fBar = fScrollView->ScrollBar(B_VERTICAL);
		fWindow->Show();
	}

	// The list does not own its items; they go once the window has gone.
	void TearDown() override
	{
		fWindow->Lock();
		fWindow->Quit();
		for (BListItem* item : fItems)
			delete item;
	}

	BPoint BarPoint(float y)
	{
		WindowLocker lock(fWindow);
		BPoint point(fBar->Bounds().Width() / 2, y);
		fBar->ConvertToScreen(&point);
		fWindow->ConvertFromScreen(&point);
		return point;
	}

	// clang-format off
	TestWindow*		fWindow = nullptr;
	BListView*		fList = nullptr;
	BScrollView*	fScrollView = nullptr;
	BScrollBar*		fBar = nullptr;
	std::vector<BListItem*> fItems;
};
// clang-format on

} // namespace


TEST_F(ScrollFixture, RangeIsWhatDoesNotFit)
{
	WindowLocker lock(fWindow);
	float rowHeight = fList->ItemFrame(0).Height() + 1;
	float min, max;
	fBar->GetRange(&min, &max);
	EXPECT_EQ(min, 0);
	EXPECT_EQ(max, 40 * rowHeight - 100);
	EXPECT_FLOAT_EQ(fBar->Proportion(), 100 / (40 * rowHeight));
	EXPECT_EQ(fList->ScrollBar(B_VERTICAL), fBar);
}


TEST_F(ScrollFixture, ValueIsTheTargetsScrollOffsetBothWays)
{
	WindowLocker lock(fWindow);
	float max;
	fBar->GetRange(nullptr, &max);

	fBar->SetValue(30);
	EXPECT_EQ(fList->Bounds().top, 30);
	EXPECT_EQ(fList->Bounds().left, 0);

	fList->ScrollTo(0, 50);
	EXPECT_EQ(fBar->Value(), 50);

	fList->ScrollBy(0, -20);
	EXPECT_EQ(fBar->Value(), 30);

	// The bar keeps to its range and takes the target with it.
	fBar->SetValue(max + 500);
	EXPECT_EQ(fBar->Value(), max);
	EXPECT_EQ(fList->Bounds().top, max);
	fBar->SetValue(-10);
	EXPECT_EQ(fBar->Value(), 0);
	EXPECT_EQ(fList->Bounds().top, 0);
}


TEST_F(ScrollFixture, ArrowsStepAndTheTrackPages)
{
	float small, large;
	BRect bounds;
	{
		WindowLocker lock(fWindow);
		fBar->GetSteps(&small, &large);
		bounds = fBar->Bounds();
	}
	EXPECT_GT(small, 0);
	EXPECT_GT(large, small);

	// The arrow at the bottom, then a click in the track below the thumb.
	Click(fWindow, BarPoint(bounds.bottom - 2));
	Sync(fWindow);
	{
		WindowLocker lock(fWindow);
		EXPECT_EQ(fBar->Value(), small);
		EXPECT_EQ(fList->Bounds().top, small);
	}
	Click(fWindow, BarPoint(bounds.bottom - bounds.Width() - 5));
	Sync(fWindow);
	{
		WindowLocker lock(fWindow);
		EXPECT_EQ(fBar->Value(), small + large);
	}
	// The arrow at the top.
	Click(fWindow, BarPoint(2));
	Sync(fWindow);
	WindowLocker lock(fWindow);
	EXPECT_EQ(fBar->Value(), large);
	EXPECT_EQ(fList->Bounds().top, large);
}


TEST_F(ScrollFixture, DraggingTheThumbScrolls)
{
	float arrow;
	{
		WindowLocker lock(fWindow);
		arrow = fBar->Bounds().Width() + 1;
	}
	BPoint grab = BarPoint(arrow + 3);
	BPoint end = BarPoint(arrow + 23);
	InjectMouse(fWindow, BPrivate::kDisplayMouseDown, grab,
		B_PRIMARY_MOUSE_BUTTON);
	InjectMouse(fWindow, BPrivate::kDisplayMouseMoved, end,
		B_PRIMARY_MOUSE_BUTTON);
	InjectMouse(fWindow, BPrivate::kDisplayMouseUp, end, 0);
	Sync(fWindow);

	WindowLocker lock(fWindow);
	EXPECT_GT(fBar->Value(), 0);
	EXPECT_EQ(fList->Bounds().top, fBar->Value());
}


TEST_F(ScrollFixture, KeyboardKeepsTheSelectionInView)
{
	{
		WindowLocker lock(fWindow);
		fList->MakeFocus(true);
		fList->Select(0);
	}
	PressKey(fWindow, Key(B_END));
	Sync(fWindow);
	{
		WindowLocker lock(fWindow);
		EXPECT_EQ(fList->CurrentSelection(), 39);
		EXPECT_EQ(fList->ItemFrame(39).bottom, fList->Bounds().bottom);
		EXPECT_EQ(fBar->Value(), fList->Bounds().top);
	}
	PressKey(fWindow, Key(B_HOME));
	Sync(fWindow);
	WindowLocker lock(fWindow);
	EXPECT_EQ(fList->Bounds().top, 0);
	EXPECT_EQ(fBar->Value(), 0);
}


// The panel window deletes the list before the scroll view that holds
// it; the bar must not follow the stale target.
TEST_F(ScrollFixture, BarOutlivesItsDeletedTarget)
{
	WindowLocker lock(fWindow);
	fList->RemoveSelf();
	delete fList;
	fList = nullptr;
	fBar->SetValue(20);
	EXPECT_EQ(fBar->Value(), 20);
}
