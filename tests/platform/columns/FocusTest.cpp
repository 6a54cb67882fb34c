// SPDX-License-Identifier: MIT
#include <Button.h>
#include <ColumnListView.h>
#include <InterfaceDefs.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "ColumnsTestSupport.h"


namespace {

// A button, a shown list and a list hidden as a panel not on show hides
// its own, all in one window.
class FocusTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new OffscreenWindow(BRect(0, 0, 399, 199), B_NOT_RESIZABLE);
		fButton = new BButton(BRect(5, 5, 80, 25), "button", "Button", nullptr);
		fList = new ProbeList(BRect(5, 35, 190, 190));
		AddColumns(fList, {100});
		fList->AddRow(MakeRow({"r0"}));
		fHidden = new ProbeList(BRect(200, 35, 390, 190));
		AddColumns(fHidden, {100});
		fWindow->Add(fButton);
		fWindow->Add(fList);
		fWindow->Add(fHidden);
		Locked([&] {
			fHidden->Hide();
			fButton->MakeFocus(true);
		});
	}

	void TearDown() override { delete fWindow; }

	void Locked(const std::function<void()>& function)
	{
		ASSERT_TRUE(fWindow->Lock());
		function();
		fWindow->Unlock();
	}

	BView* Focus()
	{
		BView* focus = nullptr;
		Locked([&] { focus = fWindow->Window()->CurrentFocus(); });
		return focus;
	}

	// clang-format off
	OffscreenWindow*	fWindow;
	BButton*			fButton;
	ProbeList*			fList;
	ProbeList*			fHidden;
};
// clang-format on

} // namespace


// Tab and Shift+Tab stop at the rows of a shown list, which then take the
// keys; a hidden list is no stop, and the list keeps the flags it was
// given.
TEST_F(FocusTest, TabReachesTheRowsOfShownListsOnly)
{
	fWindow->Press(kTabKey);
	EXPECT_EQ(Focus(), fList->ScrollView());
	fWindow->Press("x");
	EXPECT_EQ(fList->fKeys, std::vector<char>{'x'});

	fWindow->Press(kTabKey);
	EXPECT_EQ(Focus(), fButton);
	fWindow->Press(Shifted(kTabKey));
	EXPECT_EQ(Focus(), fList->ScrollView());
	fWindow->Press(Shifted(kTabKey));
	EXPECT_EQ(Focus(), fButton);

	Locked([&] {
		EXPECT_EQ(fList->Flags() & B_NAVIGABLE, 0u);
		fList->MakeFocus(true);
		EXPECT_EQ(fWindow->Window()->CurrentFocus(), fList->ScrollView());
	});
}


// clang-format off
struct FocusMarkCase {
	const char*		name;
	border_style	border;
	// The pixel of the list that turns blue, in the list's coordinates.
	BPoint			mark;
};
// clang-format on


// A list whose rows hold the focus shows it in its border, or in the row
// area's edge when it has none, and shows it no more once the focus has
// gone; a click on a row gives it the focus and its mark.
TEST_F(FocusTest, TheFocusedListShowsTheNavigationMark)
{
	const FocusMarkCase cases[] = {
		{"plain border", B_PLAIN_BORDER, BPoint(60, 0)},
		{"fancy border", B_FANCY_BORDER, BPoint(60, 1)},
		{"no border", B_NO_BORDER, BPoint(1, 150)},
	};
	rgb_color blue = ui_color(B_KEYBOARD_NAVIGATION_COLOR);

	for (const FocusMarkCase& test : cases) {
		SCOPED_TRACE(test.name);
		ProbeList* list = new ProbeList(BRect(200, 35, 390, 190), test.border);
		AddColumns(list, {100});
		list->AddRow(MakeRow({"r0"}));
		fWindow->Add(list);
		BPoint mark;
		BPoint row;
		Locked([&] {
			mark = OffscreenWindow::WindowPoint(list, test.mark);
			row = OffscreenWindow::WindowPoint(list->ScrollView(),
				BPoint(50, 8));
		});

		fWindow->Capture();
		EXPECT_NE(fWindow->CapturedPixel((int32)mark.x, (int32)mark.y), blue);
		fWindow->Click(row);
		fWindow->Capture();
		EXPECT_EQ(fWindow->CapturedPixel((int32)mark.x, (int32)mark.y), blue);

		Locked([&] { fButton->MakeFocus(true); });
		fWindow->Capture();
		EXPECT_NE(fWindow->CapturedPixel((int32)mark.x, (int32)mark.y), blue);
		fWindow->Remove(list);
	}
}
