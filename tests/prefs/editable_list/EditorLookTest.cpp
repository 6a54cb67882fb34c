// SPDX-License-Identifier: MIT
#include <TextControl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EditableListFixture.h"


namespace {

// Where a cell's text shows: the box around its dark pixels, in window
// coordinates, in the frame captured last.
BRect
InkBox(const OffscreenWindow* window, BRect area)
{
	BRect box(1e6, 1e6, -1e6, -1e6);
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			rgb_color color = window->CapturedPixel(x, y);
			if (color.red > 100 || color.green > 100 || color.blue > 100)
				continue;
			box.left = std::min(box.left, (float)x);
			box.top = std::min(box.top, (float)y);
			box.right = std::max(box.right, (float)x);
			box.bottom = std::max(box.bottom, (float)y);
		}
	}
	return box;
}


std::string
Describe(BRect box)
{
	return std::to_string((int)box.left) + "," + std::to_string((int)box.top)
		+ " - " + std::to_string((int)box.right) + ","
		+ std::to_string((int)box.bottom);
}


// clang-format off
struct LookCase {
	const char*	name;
	int32		column;
	// The row edited, of 40, with the list scrolled this far down.
	int32		row;
	float		scroll;
};
// clang-format on

const LookCase kLookCases[] = {
	{"FirstColumn", 0, 0, 0},
	{"SecondColumn", 1, 0, 0},
	{"ScrolledRow", 0, 20, 150},
};


class EditorLookTest : public EditableListTest,
					   public ::testing::WithParamInterface<LookCase> {
protected:
	// The part of the cell that holds its text, inside the frame the
	// editor draws over it, in window coordinates.
	BRect TextArea(BRow* row, int32 column)
	{
		BRect rowRect;
		fList->GetRowRect(row, &rowRect);
		BPoint text = fList->SuggestTextPosition(row, fList->ColumnAt(column));
		BView* rows = fList->ScrollView();
		return BRect(OffscreenWindow::WindowPoint(rows,
						 BPoint(text.x - 3, rowRect.top)),
			OffscreenWindow::WindowPoint(rows,
				BPoint(text.x + 60, rowRect.top + 12)));
	}
};

} // namespace


// The editor's text lies exactly where the cell drew it, so nothing moves
// when the editor opens or when its text is committed.
TEST_P(EditorLookTest, TheEditorsTextSitsWhereTheCellDrawsIt)
{
	const LookCase& test = GetParam();
	Build();
	std::string name = "K" + std::to_string(test.row);
	BRect area;
	Locked([&] {
		for (int32 i = 0; i < 40; i++)
			AddOutline(fList, ("K" + std::to_string(i)).c_str());
		fList->ScrollTo(BPoint(0, test.scroll));
	});
	Select({name});
	fWindow->PressKey("F2");
	for (int32 i = 0; i < test.column; i++)
		fWindow->PressKey("Return");
	ASSERT_EQ(EditorColumn(), test.column);

	Locked([&] { area = TextArea(RowByPath(fList, name), test.column); });
	fWindow->Capture();
	BRect editing = InkBox(fWindow.get(), area);

	fWindow->PressKey("Return");
	fWindow->Capture();
	BRect shown = InkBox(fWindow.get(), area);

	ASSERT_TRUE(shown.IsValid());
	EXPECT_EQ(Describe(editing), Describe(shown));
}

INSTANTIATE_TEST_SUITE_P(EditableList, EditorLookTest,
	::testing::ValuesIn(kLookCases),
	[](const ::testing::TestParamInfo<LookCase>& info) {
		return std::string(info.param.name);
	});
