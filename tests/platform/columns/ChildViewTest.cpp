// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <TextControl.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "ListWindowFixture.h"


namespace {

const uint32 kEdited = 'ec01';


// A subclass lays a text control over a cell of the row area, as an
// in-place editor does: it shows over the rows, takes the focus and the
// keys, scrolls with the rows and goes again with RemoveSelf.
TEST_F(ListWindowTest, TextControlOverACellTakesInputAndLeaves)
{
	BTextControl* editor = nullptr;
	BPoint text;
	Locked([&] {
		for (int32 i = 0; i < 30; i++)
			fList->AddRow(MakeRow({"more"}));
		text = fList->SuggestTextPosition(fRows[2], fList->ColumnAt(1));
		editor = new BTextControl(BRect(0, 0, 10, 10), "fValueEditor", "", "",
			nullptr, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
		fList->ScrollView()->AddChild(editor);
		editor->SetDivider(-2);
		editor->MoveTo(text.x - 4, text.y - 13);
		editor->ResizeTo(fList->ColumnAt(1)->Width() - 2, 16);
		editor->SetMessage(new BMessage(kEdited));
		editor->SetTarget(fWindow->Recorder());
		editor->MakeFocus(true);
	});

	fWindow->Press("h");
	fWindow->Press("i");
	fWindow->Press("\x1f");
	fWindow->Press("\n");
	Locked([&] {
		EXPECT_STREQ(editor->Text(), "hi");
		// The arrow went to the editor, not to the rows.
		EXPECT_EQ(fList->FocusRow(), nullptr);
		EXPECT_TRUE(fList->fKeys.empty());
	});
	EXPECT_EQ(Sent(kEdited), 1);

	// The editor is drawn over its cell: the cell's own text, which the
	// row below still shows, is hidden.
	fWindow->Capture();
	BPoint covered = RowAreaPoint(text.x + 14, text.y - 8);
	BPoint below = RowAreaPoint(text.x + 14, text.y + 17 - 8);
	EXPECT_EQ(DarkPixels(fWindow, BRect(covered, covered + BPoint(16, 8))), 0);
	EXPECT_GT(DarkPixels(fWindow, BRect(below, below + BPoint(16, 8))), 5);
	BPoint inside = RowAreaPoint(text.x + 40, text.y - 4);

	// A click on it goes to it; scrolling moves it with its row.
	fWindow->Click(inside);
	Locked([&] {
		EXPECT_TRUE(editor->IsFocus() || editor->ChildAt(0)->IsFocus());
		EXPECT_EQ(fList->CurrentSelection(), nullptr);
		BPoint before = OffscreenWindow::WindowPoint(editor, BPoint(0, 0));
		fList->ScrollTo(BPoint(0, 20));
		BPoint after = OffscreenWindow::WindowPoint(editor, BPoint(0, 0));
		EXPECT_EQ(after.y, before.y - 20);
		fList->ScrollTo(BPoint(0, 0));

		EXPECT_TRUE(editor->RemoveSelf());
		EXPECT_EQ(fList->ScrollView()->CountChildren(), 0);
		delete editor;
	});

	// With the editor gone a click on the row selects it again.
	fWindow->Click(ShownRow(2));
	Locked([&] { EXPECT_EQ(fList->CurrentSelection(), fRows[2]); });
}

} // namespace
