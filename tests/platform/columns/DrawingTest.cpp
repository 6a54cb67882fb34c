#include <ColumnListView.h>
#include <Window.h>

#include <string.h>

#include <gtest/gtest.h>

#include "ListWindowFixture.h"


namespace {

class DrawingTest : public ListWindowTest {
protected:
	// A rectangle of the row area, in window coordinates.
	BRect RowAreaRect(float left, float top, float right, float bottom)
	{
		BPoint leftTop = RowAreaPoint(left, top);
		BPoint rightBottom = RowAreaPoint(right, bottom);
		return BRect(leftTop, rightBottom);
	}
};


// Each cell's text lies inside its own column; a parent's latch lies left
// of its first cell, nested rows are indented, and rows without children
// have no latch.
TEST_F(DrawingTest, RowsDrawTheirCellsAndLatches)
{
	Locked([&] {
		fList->AddRow(MakeRow({"cc", "child"}), fRows[0]);
		fList->ExpandOrCollapse(fRows[0], true);
	});
	fWindow->Capture();

	// Row 0, "r0" in the first column (15 .. 115) and "value" in the
	// second (116 .. 196).
	EXPECT_GT(DarkPixels(fWindow, RowAreaRect(23, 1, 60, 15)), 5);
	EXPECT_EQ(DarkPixels(fWindow, RowAreaRect(70, 1, 114, 15)), 0);
	EXPECT_GT(DarkPixels(fWindow, RowAreaRect(124, 1, 180, 15)), 5);
	EXPECT_EQ(DarkPixels(fWindow, RowAreaRect(198, 1, 280, 15)), 0);

	// Its latch, and none for row 2, which has no children.
	EXPECT_GT(DarkPixels(fWindow, RowAreaRect(0, 0, 14, 15)), 5);
	EXPECT_EQ(DarkPixels(fWindow, RowAreaRect(0, 34, 14, 49)), 0);

	// The child (row 1 on screen) starts one indent further right; its
	// other cells do not move.
	EXPECT_EQ(DarkPixels(fWindow, RowAreaRect(16, 18, 36, 32)), 0);
	EXPECT_GT(DarkPixels(fWindow, RowAreaRect(38, 18, 60, 32)), 3);
	EXPECT_GT(DarkPixels(fWindow, RowAreaRect(124, 18, 180, 32)), 5);

	// The one-pixel line below a row is the divider.
	EXPECT_EQ(fWindow->CapturedPixel((int32)RowAreaPoint(250, 16).x,
		(int32)RowAreaPoint(250, 16).y), fList->Color(B_COLOR_ROW_DIVIDER));
}


// Text wider than its cell is cut with an ellipsis and keeps the margin.
TEST_F(DrawingTest, LongTextIsTruncatedToItsCell)
{
	BStringField* field = NULL;
	Locked([&] {
		field = static_cast<BStringField*>(fRows[0]->GetField(0));
		field->SetString("A rather long name that cannot fit in one cell");
		fList->InvalidateRow(fRows[0]);
	});
	fWindow->Capture();

	EXPECT_TRUE(field->HasClippedString());
	BString clipped(field->ClippedString());
	EXPECT_LT(clipped.Length(), (int32)strlen(field->String()));
	EXPECT_TRUE(clipped.EndsWith("\xE2\x80\xA6")) << clipped.String();
	// Nothing in the last 8 pixels of the cell (108 .. 115) nor beyond.
	EXPECT_EQ(DarkPixels(fWindow, RowAreaRect(108, 0, 123, 15)), 0);

	// A new text drops the old cut.
	Locked([&] { field->SetString("short"); });
	EXPECT_FALSE(field->HasClippedString());
}


TEST_F(DrawingTest, SelectedRowsShowTheSelectionColour)
{
	fWindow->Click(ShownRow(2));
	fWindow->Capture();
	BPoint selected = RowAreaPoint(250, 17 * 2 + 8);
	BPoint other = RowAreaPoint(250, 17 * 3 + 8);
	EXPECT_EQ(fWindow->CapturedPixel((int32)selected.x, (int32)selected.y),
		fList->Color(B_COLOR_SELECTION));
	EXPECT_EQ(fWindow->CapturedPixel((int32)other.x, (int32)other.y),
		fList->Color(B_COLOR_BACKGROUND));

	// Without the focus the selection is drawn in its other colour.
	Locked([&] { fList->MakeFocus(false); });
	fWindow->Capture();
	EXPECT_EQ(fWindow->CapturedPixel((int32)selected.x, (int32)selected.y),
		fList->Color(B_COLOR_NON_FOCUS_SELECTION));
}


TEST_F(DrawingTest, HeaderShowsTitles)
{
	fWindow->Capture();
	BPoint origin;
	Locked([&] {
		origin = OffscreenWindow::WindowPoint(fList->FindView("title_view"),
			BPoint(0, 0));
	});
	// "Column 0" over the first column, "Column 1" over the second.
	EXPECT_GT(DarkPixels(fWindow, BRect(origin.x + 23, origin.y + 2,
		origin.x + 70, origin.y + 14)), 5);
	EXPECT_GT(DarkPixels(fWindow, BRect(origin.x + 124, origin.y + 2,
		origin.x + 170, origin.y + 14)), 5);
	EXPECT_EQ(fWindow->CapturedPixel((int32)origin.x + 200,
		(int32)origin.y + 4), fList->Color(B_COLOR_HEADER_BACKGROUND));
}

}	// namespace
