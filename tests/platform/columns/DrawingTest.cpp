// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <Window.h>

#include <string.h>

#include <algorithm>
#include <vector>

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

	// A rectangle of the header, in window coordinates.
	BRect HeaderRect(float left, float top, float right, float bottom)
	{
		BRect rect;
		Locked([&] {
			BView* header = fList->FindView("title_view");
			rect = BRect(OffscreenWindow::WindowPoint(header,
							 BPoint(left, top)),
				OffscreenWindow::WindowPoint(header, BPoint(right, bottom)));
		});
		return rect;
	}

	// The captured pixels of a window rectangle, row by row.
	std::vector<rgb_color> Pixels(BRect rect)
	{
		std::vector<rgb_color> pixels;
		for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
			for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++)
				pixels.push_back(fWindow->CapturedPixel(x, y));
		}
		return pixels;
	}
};


const char* const kLongText = "A name long enough to run on past the edge "
							  "of what the list shows of it";
const char* const kEllipsis = "\xE2\x80\xA6";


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
				  (int32)RowAreaPoint(250, 16).y),
		fList->Color(B_COLOR_ROW_DIVIDER));
}


// Rows added after a frame show in the next one, each time, and rows that
// wait for their sorted places are placed before they are drawn. A row at
// the top whose second cell is empty or not tells which row is first.
TEST_F(DrawingTest, RowsAddedAfterAFrameShowInTheNext)
{
	BRect secondCell = RowAreaRect(124, 1, 180, 15);
	fWindow->Capture();
	EXPECT_GT(DarkPixels(fWindow, secondCell), 5);

	Locked([&] { fList->AddRow(MakeRow({"n", ""}), 0); });
	fWindow->Capture();
	EXPECT_EQ(DarkPixels(fWindow, secondCell), 0);

	Locked([&] {
		fList->AddRow(MakeRow({"x", ""}), 3);
		fList->AddRow(MakeRow({"m", "value"}), 0);
	});
	fWindow->Capture();
	EXPECT_GT(DarkPixels(fWindow, secondCell), 5);

	Locked([&] {
		fList->SetSortingEnabled(true);
		fList->SetSortColumn(fList->ColumnAt(0), false, true);
		for (const char* name : {"s", "0", "t"})
			fList->AddRow(MakeRow({name, ""}));
	});
	fWindow->Capture();
	EXPECT_EQ(DarkPixels(fWindow, secondCell), 0);
}


// Text wider than its cell is cut with an ellipsis and keeps the margin.
TEST_F(DrawingTest, LongTextIsTruncatedToItsCell)
{
	BStringField* field = nullptr;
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
	EXPECT_GT(DarkPixels(fWindow,
				  BRect(origin.x + 23, origin.y + 2, origin.x + 70,
					  origin.y + 14)),
		5);
	EXPECT_GT(DarkPixels(fWindow,
				  BRect(origin.x + 124, origin.y + 2, origin.x + 170,
					  origin.y + 14)),
		5);
	EXPECT_EQ(fWindow->CapturedPixel((int32)origin.x + 200,
				  (int32)origin.y + 4),
		fList->Color(B_COLOR_HEADER_BACKGROUND));
}


// clang-format off
struct EdgeCase {
	const char*			name;
	std::vector<float>	widths;
	int32				column;
	// How far the rows are scrolled sideways.
	float				scroll;
};
// clang-format on


// A column may be wider than the list; its text then ends with an
// ellipsis before the edge of the row area, not cut off mid-letter by it.
TEST_F(DrawingTest, TextEndsWithAnEllipsisWhereTheListHidesIt)
{
	const EdgeCase cases[] = {
		{"first column wider than the list", {400, 80}, 0, 0},
		{"second column past the edge", {100, 300}, 1, 0},
		{"scrolled sideways", {600, 80}, 0, 60},
	};

	for (const EdgeCase& test : cases) {
		SCOPED_TRACE(test.name);
		BStringField* field = nullptr;
		float edge = 0;
		Locked([&] {
			for (size_t i = 0; i < test.widths.size(); i++)
				fList->ColumnAt((int32)i)->SetWidth(test.widths[i]);
			field = static_cast<BStringField*>(fRows[0]->GetField(test.column));
			field->SetString(kLongText);
			fList->ScrollView()->ScrollTo(BPoint(test.scroll, 0));
			fList->Refresh();
			edge = fList->ScrollView()->Bounds().right;
		});
		fWindow->Capture();

		EXPECT_TRUE(BString(field->ClippedString()).EndsWith(kEllipsis))
			<< field->ClippedString();
		// The text keeps the cell's margin from the edge it shows, and
		// reaches up to it.
		EXPECT_EQ(DarkPixels(fWindow, RowAreaRect(edge - 7, 0, edge, 15)), 0);
		EXPECT_GT(DarkPixels(fWindow, RowAreaRect(edge - 30, 0, edge - 8, 15)),
			3);
	}
}


// clang-format off
struct TitleCase {
	const char*			name;
	float				width;
	bool				sorted;
	const char*			title;
};
// clang-format on


// A title that does not fit its column is shortened like a cell: it keeps
// off its column's margin and out of the next title, and a sort mark in it
// shows as it does over an empty title.
TEST_F(DrawingTest, TitlesAreShortenedAndLeaveTheSortMarkClear)
{
	const TitleCase cases[] = {
		{"narrowed column", 40, false, "Column 0"},
		{"narrowed sort column", 40, true, "Column 0"},
		{"sort column just wide enough", 70, true, "Column 0"},
		{"title past the header's edge", 400, false, kLongText},
	};

	for (const TitleCase& test : cases) {
		SCOPED_TRACE(test.name);
		BStringColumn* column = nullptr;
		float right = 0;
		Locked([&] {
			column = static_cast<BStringColumn*>(fList->ColumnAt(0));
			column->SetWidth(test.width);
			fList->SetSortingEnabled(true);
			if (test.sorted)
				fList->SetSortColumn(column, false, true);
			column->SetTitle("");
			fList->Refresh();
			right = std::min(15 + test.width,
				fList->FindView("title_view")->Bounds().right);
		});
		// The title's right margin, which holds the sort mark if there is
		// one, drawn over no title.
		BRect margin
			= HeaderRect(right - (test.sorted ? 12 : 7), 1, right - 1, 14);
		fWindow->Capture();
		std::vector<rgb_color> bare = Pixels(margin);

		Locked([&] {
			column->SetTitle(test.title);
			fList->Refresh();
		});
		fWindow->Capture();
		EXPECT_GT(DarkPixels(fWindow, HeaderRect(23, 1, right - 13, 14)), 5);
		EXPECT_TRUE(Pixels(margin) == bare);
	}
}

} // namespace
