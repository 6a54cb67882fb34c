// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <ScrollBar.h>

#include <gtest/gtest.h>

#include <math.h>

#include "ColumnsTestSupport.h"


namespace {

// A list outside any window, with top-level rows A, B, C and the children
// a1, a2 under A.
class RowsTest : public ::testing::Test {
protected:
	// One test also calls this by hand to get a fresh list between cases, so it sets up everything
	// from nothing.
	void SetUp() override
	{
		fList = new ProbeList(BRect(0, 0, 299, 199));
		AddColumns(fList, {100, 80, 60});
		// A new list has sorting on. With it off, rows stay at the index they were added at, which
		// the tests that name positions rely on.
		fList->SetSortingEnabled(false);
		fA = Add("A");
		fB = Add("B");
		fC = Add("C");
		// The children go in after their parent, because AddRow() empties the child list of the
		// row it adds.
		fA1 = Add("a1", fA);
		fA2 = Add("a2", fA);
	}

	void TearDown() override { delete fList; }

	// Parent and index come in the opposite order from AddRow(). An index of -1 puts the row last
	// among its siblings. A height of 16 covers 17 pixel lines, so the first row spans 0..16 and
	// the next one starts at 17.
	BRow* Add(const char* name, BRow* parent = nullptr, int32 index = -1,
		float height = 16.0f)
	{
		BRow* row = MakeRow({name}, height);
		fList->AddRow(row, index, parent);
		return row;
	}

	// clang-format off
	ProbeList*	fList;
	// After a test has rebuilt the list by hand, only the row pointers it has assigned again may
	// be used; the others still point at rows of the old list.
	BRow*		fA;
	BRow*		fB;
	BRow*		fC;
	BRow*		fA1;
	BRow*		fA2;
};
// clang-format on


typedef std::vector<std::string> Names_;


// clang-format off
struct PlacementCase {
	const char*	name;
	const char*	added;
	// Counts only without a sort column; with one, the cases pass an index that disagrees with the
	// sorted place.
	int32		index;
	bool		underA;
	// 0: sorting off; 1: on without a sort column; 2: ascending by the
	// first column; 3: descending.
	int			sorting;
	// The names in the one sibling list the row went into: A's children when underA is set,
	// otherwise the top level.
	Names_		expected;
};
// clang-format on


TEST_F(RowsTest, AddRowPlacesByIndexOrBySortOrder)
{
	const PlacementCase cases[] = {
		{"top level, first", "N", 0, false, 0, {"N", "A", "B", "C"}},
		{"top level, middle", "N", 1, false, 0, {"A", "N", "B", "C"}},
		{"top level, at the count", "N", 3, false, 0, {"A", "B", "C", "N"}},
		{"top level, past the end", "N", 9, false, 0, {"A", "B", "C", "N"}},
		{"top level, negative", "N", -1, false, 0, {"A", "B", "C", "N"}},
		{"under a parent, first", "N", 0, true, 0, {"N", "a1", "a2"}},
		{"under a parent, at the count", "N", 2, true, 0, {"a1", "a2", "N"}},
		{"under a parent, past the end", "N", 7, true, 0, {"a1", "a2", "N"}},
		{"sorting on, no sort column", "N", 0, false, 1, {"N", "A", "B", "C"}},
		{"sorted ascending ignores the index", "Bb", 0, false, 2,
			{"A", "B", "Bb", "C"}},
		{"sorted descending ignores the index", "Bb", 9, false, 3,
			{"C", "Bb", "B", "A"}},
		{"sorted under a parent", "a15", 0, true, 2, {"a1", "a15", "a2"}},
		{"sorted before all", "0", 2, false, 2, {"0", "A", "B", "C"}},
	};

	for (const PlacementCase& test : cases) {
		SCOPED_TRACE(test.name);
		// The added row would stay for the next case, so each case gets a new list. The fixture
		// has already run SetUp() once, hence the teardown first; the last list is left for the
		// fixture's own TearDown().
		TearDown();
		SetUp();
		// This has to come before SetSortColumn(), which does nothing while sorting is off.
		if (test.sorting >= 1)
			fList->SetSortingEnabled(true);
		// The last argument is the direction: 2 makes it true, ascending, and 3 makes it false,
		// descending. The false before it replaces the sort columns instead of adding one.
		if (test.sorting >= 2)
			fList->SetSortColumn(fList->ColumnAt(0), false, test.sorting == 2);

		BRow* parent = test.underA ? fA : nullptr;
		Add(test.added, parent, test.index);
		EXPECT_EQ(Names(fList, parent), test.expected);
	}
}


TEST_F(RowsTest, AddingARowEmptiesItsChildList)
{
	fList->RemoveRow(fA);
	// The removed row still holds its children, so it is the AddRow() below that drops them.
	ASSERT_EQ(Names(fList, fA), (Names_{"a1", "a2"}));

	// Only B and C are left at the top level, so index 1 puts A between them.
	fList->AddRow(fA, 1);
	EXPECT_EQ(Names(fList), (Names_{"B", "A", "C"}));
	EXPECT_EQ(fList->CountRows(fA), 0);
	EXPECT_FALSE(fA->HasLatch());

	// The dropped children belong to nobody now.
	BRow* parent = fA;
	bool visible = false;
	EXPECT_FALSE(fList->FindParent(fA1, &parent, &visible));
	// The variable started as A, so null here shows that a failed lookup clears it and does not
	// just leave it alone.
	EXPECT_EQ(parent, nullptr);
	EXPECT_EQ(fList->IndexOf(fA1), -1);
	// Neither the list nor A holds these rows any longer, so the test has to delete them.
	delete fA1;
	delete fA2;
}


TEST_F(RowsTest, RemoveRowKeepsChildrenAndFixesItsParent)
{
	// The removed branch keeps its rows.
	fList->ExpandOrCollapse(fA, true);
	// A is open at this point, so its children's lines must vanish along with its own.
	fList->RemoveRow(fA);
	EXPECT_EQ(Names(fList), (Names_{"B", "C"}));
	EXPECT_EQ(Names(fList, fA), (Names_{"a1", "a2"}));
	EXPECT_TRUE(fA->HasLatch());
	// A null rectangle asks only whether the row is shown.
	EXPECT_FALSE(fList->GetRowRect(fA1, nullptr));
	EXPECT_EQ(fList->RowAt(BPoint(0, 0)), fB);

	// Adding it back with its children again shows them.
	fList->AddRow(fA, 0);
	// Adding A back dropped its children, so each one is added again; A must already be in the
	// list for that.
	fList->AddRow(fA1, fA);
	fList->AddRow(fA2, fA);
	fList->ExpandOrCollapse(fA, true);
	// A covers 0..16, a1 17..33 and a2 34..50, so 34 is the first line of a2.
	EXPECT_EQ(fList->RowAt(BPoint(0, 34)), fA2);

	// The last child gone, the parent has no latch.
	fList->RemoveRow(fA1);
	EXPECT_TRUE(fA->HasLatch());
	fList->RemoveRow(fA2);
	EXPECT_FALSE(fA->HasLatch());
	EXPECT_EQ(fList->CountRows(fA), 0);
	// With no children left A takes only 0..16, and B moves up to 17 although A was expanded
	// before.
	EXPECT_EQ(fList->RowAt(BPoint(0, 17)), fB);
	delete fA1;
	delete fA2;
}


TEST_F(RowsTest, RemoveRowMovesFocusAndSelectionOut)
{
	fList->ExpandOrCollapse(fA, true);
	// The focus and the selection are set on different rows of the branch, so that each must be
	// cleared separately.
	fList->SetFocusRow(fA1);
	fList->AddToSelection(fA2);
	fList->AddToSelection(fB);
	// Read after the setup, so that only changes reported by RemoveRow() count below.
	int32 changes = fList->fSelectionChanges;

	fList->RemoveRow(fA);
	EXPECT_EQ(fList->FocusRow(), nullptr);
	EXPECT_EQ(SelectionNames(fList), (Names_{"B"}));
	EXPECT_FALSE(fA2->IsSelected());
	// One report for the whole branch: a2 leaves the selection, B stays in it.
	EXPECT_EQ(fList->fSelectionChanges, changes + 1);
	// Back in the list, A is deleted with it. Its children are dropped by this call and are
	// deleted at the end of the test.
	fList->AddRow(fA, 0);

	BRow* b1 = Add("b1", fB);
	fList->SetFocusRow(b1);
	changes = fList->fSelectionChanges;
	fList->RemoveRow(b1);
	// A removed child hands the focus to its parent, while removing the top-level A above left no
	// focus at all.
	EXPECT_EQ(fList->FocusRow(), fB);
	// b1 had the focus but was not selected, so its removal leaves the selection as it was and
	// reports nothing.
	EXPECT_EQ(fList->fSelectionChanges, changes);
	delete b1;
	delete fA1;
	delete fA2;
}


// A deleted row leaves the list; the list holds no pointer to it.
TEST_F(RowsTest, DeletingARowTakesItOut)
{
	fList->AddToSelection(fB);
	fList->SetFocusRow(fB);
	// There is no RemoveRow() first: deleting the row must itself take it out of the list, the
	// selection and the focus.
	delete fB;
	EXPECT_EQ(Names(fList), (Names_{"A", "C"}));
	EXPECT_EQ(fList->CurrentSelection(), nullptr);
	EXPECT_EQ(fList->FocusRow(), nullptr);
}


// clang-format off
struct PointCase {
	float			y;
	// What NameOf() gives for the row found; "(none)" stands for no row.
	const char*		expected;
};
// clang-format on


TEST_F(RowsTest, RowAtPointFindsTheShownLineAtY)
{
	TearDown();
	fList = new ProbeList(BRect(0, 0, 299, 199));
	AddColumns(fList, {100});
	fList->SetSortingEnabled(false);
	fA = Add("A");
	// The different height shows that lines are found by adding up row heights, not by dividing y
	// by a fixed one: 20 covers 21 pixel lines, 17..37.
	fB = Add("B", nullptr, -1, 20.0f);
	fC = Add("C");
	fA1 = Add("a1", fA);

	// A 0..16, B 17..37, C 38..54; a1 is hidden under the closed A.
	const PointCase collapsed[] = {
		{-1, "(none)"},
		{0, "A"},
		{16, "A"},
		{16.5f, "(none)"},
		{17, "B"},
		{37, "B"},
		{37.5f, "(none)"},
		{38, "C"},
		{54, "C"},
		{55, "(none)"},
		{500, "(none)"},
	};
	for (const PointCase& test : collapsed) {
		SCOPED_TRACE(test.y);
		// The x of -40 here, and 1000 below, lie outside the list on either side: only y decides.
		// A y of 16.5 falls between A's bottom at 16 and B's top at 17 and finds nothing.
		EXPECT_EQ(NameOf(fList->RowAt(BPoint(-40, test.y))), test.expected);
	}

	// Open, a1 takes 17..33 and pushes B and C down.
	fList->ExpandOrCollapse(fA, true);
	// a1 takes 17 lines, so B moves from 17 to 34 and C from 38 to 55.
	const PointCase expanded[] = {
		{16, "A"},
		{17, "a1"},
		{33, "a1"},
		{34, "B"},
		{54, "B"},
		{55, "C"},
		{71, "C"},
		{72, "(none)"},
	};
	for (const PointCase& test : expanded) {
		SCOPED_TRACE(test.y);
		EXPECT_EQ(NameOf(fList->RowAt(BPoint(1000, test.y))), test.expected);
	}

	BRect rect;
	ASSERT_TRUE(fList->GetRowRect(fA1, &rect));
	EXPECT_EQ(rect.top, 17);
	EXPECT_EQ(rect.bottom, 33);
	fList->ExpandOrCollapse(fA, false);
	EXPECT_FALSE(fList->GetRowRect(fA1, &rect));
}


TEST_F(RowsTest, CountsIndicesAndParents)
{
	// Counts one level only: A's two children are not among the three.
	EXPECT_EQ(fList->CountRows(), 3);
	EXPECT_EQ(fList->CountRows(fA), 2);
	EXPECT_EQ(fList->CountRows(fB), 0);
	EXPECT_EQ(fList->RowAt(3), nullptr);
	EXPECT_EQ(fList->RowAt(-1), nullptr);
	EXPECT_EQ(fList->RowAt(0, fB), nullptr);
	EXPECT_EQ(fList->RowAt(1, fA), fA2);
	EXPECT_EQ(fList->RowAt(2, fA), nullptr);
	EXPECT_EQ(fList->IndexOf(fC), 2);
	EXPECT_EQ(fList->IndexOf(fA2), 1);
	EXPECT_EQ(fList->IndexOf(nullptr), -1);

	BRow* parent = nullptr;
	// Starts as true, so that the false expected below must have been written by the call.
	bool visible = true;
	EXPECT_TRUE(fList->FindParent(fA2, &parent, &visible));
	EXPECT_EQ(parent, fA);
	EXPECT_FALSE(visible);
	fList->ExpandOrCollapse(fA, true);
	EXPECT_TRUE(fList->FindParent(fA2, &parent, &visible));
	EXPECT_TRUE(visible);
	// False means that there is no parent, not that the row is missing: B is in the list at the
	// top level.
	EXPECT_FALSE(fList->FindParent(fB, &parent, &visible));
	EXPECT_EQ(parent, nullptr);
	EXPECT_FALSE(fList->FindParent(nullptr, &parent, &visible));

	// A new parent starts closed.
	BRow* b1 = Add("b1", fB);
	EXPECT_TRUE(fB->HasLatch());
	EXPECT_FALSE(fB->IsExpanded());
	EXPECT_FALSE(fList->GetRowRect(b1, nullptr));
}


// clang-format off
struct TextPositionCase {
	const char*		name;
	// Index of the column, or -1 to pass a null column.
	int32			column;
	// Widths below 15 count as 15: with a latch of 10 the second column's text still starts at 15
	// + 101 + 8 = 124.
	float			latchWidth;
	bool			hideColumn1;
	float			expectedX;
};
// clang-format on


TEST_F(RowsTest, SuggestTextPositionFollowsTheCellsAndTheFont)
{
	TearDown();
	fList = new ProbeList(BRect(0, 0, 299, 199));
	AddColumns(fList, {100, 80, 60});
	fList->SetSortingEnabled(false);
	fA = Add("A");
	fB = Add("B", nullptr, -1, 20.0f);
	fA1 = Add("a1", fA);
	fList->ExpandOrCollapse(fA, true);

	font_height height;
	// The font's metrics differ between systems, so the expected y is computed from them and not
	// written as a number.
	be_plain_font->GetHeight(&height);
	const TextPositionCase cases[] = {
		{"first column", 0, 15, false, 15 + 8},
		{"second column", 1, 15, false, 15 + 101 + 8},
		{"third column", 2, 15, false, 15 + 101 + 81 + 8},
		{"past a hidden column", 2, 15, true, 15 + 101 + 8},
		{"wide latch", 0, 20, false, 20 + 8},
		{"narrow latch", 1, 10, false, 15 + 101 + 8},
		{"no column", -1, 15, false, 8},
	};
	for (const TextPositionCase& test : cases) {
		SCOPED_TRACE(test.name);
		// Latch width and visibility stay on the list between cases, so both are set anew every
		// time.
		fList->SetLatchWidth(test.latchWidth);
		fList->SetColumnVisible(1, !test.hideColumn1);
		// Without a column the text starts at 8, with neither the latch nor any column before it.
		BColumn* column
			= test.column >= 0 ? fList->ColumnAt(test.column) : nullptr;

		// B's top is 34 (A and a1 above it), its height 20.
		BPoint point = fList->SuggestTextPosition(fB, column);
		EXPECT_FLOAT_EQ(point.x, test.expectedX);
		// The row's 21 pixel lines less the text height are split evenly above and below, and the
		// ascent leads down to the baseline. With an ascent of 9 and a descent of 3 that is 34 + 9
		// + 4.5, rounded down to 47.
		EXPECT_FLOAT_EQ(point.y,
			floorf(34 + height.ascent
				+ (21 - (height.ascent + height.descent)) / 2));

		// A child's text is not indented.
		EXPECT_FLOAT_EQ(fList->SuggestTextPosition(fA1, column).x,
			test.expectedX);
	}
}


TEST_F(RowsTest, SortColumnsOrderAllRows)
{
	TearDown();
	fList = new ProbeList(BRect(0, 0, 299, 199));
	AddColumns(fList, {100, 80});
	for (auto texts : std::vector<std::vector<const char*>>{{"x", "2"},
			 {"X", "1"}, {"b", "9"}, {"a", "3"}}) {
		fList->AddRow(MakeRow(texts));
	}
	// Taken by index while the rows still stand as added, so this is "b"; the pointer stays with
	// the row when sorting moves it.
	BRow* parent = fList->RowAt(2);
	fList->AddRow(MakeRow({"z"}), parent);
	fList->AddRow(MakeRow({"k"}), parent);
	EXPECT_EQ(Names(fList), (Names_{"x", "X", "b", "a"}));

	BColumn* first = fList->ColumnAt(0);
	BColumn* second = fList->ColumnAt(1);
	fList->SetSortColumn(first, false, true);
	// "x" and "X" tie because case does not count, and tied rows keep the order they had.
	EXPECT_EQ(Names(fList), (Names_{"a", "b", "x", "X"}));
	EXPECT_EQ(Names(fList, parent), (Names_{"k", "z"}));

	// Passing true adds a second key behind the first. It only settles the tie: "X" has 1 and "x"
	// has 2, so "X" comes first.
	fList->SetSortColumn(second, true, true);
	EXPECT_EQ(Names(fList), (Names_{"a", "b", "X", "x"}));

	// Passing false drops both earlier keys; descending by 9, 3, 2, 1 gives b, a, x, X.
	fList->SetSortColumn(second, false, false);
	EXPECT_EQ(Names(fList), (Names_{"b", "a", "x", "X"}));

	// A row whose key changed moves when told.
	BRow* row = fList->RowAt(0);
	// The row is "b", and its key falls from 9 to 0, which puts it last in descending order once
	// UpdateRow() runs.
	static_cast<BStringField*>(row->GetField(1))->SetString("0");
	fList->UpdateRow(row);
	EXPECT_EQ(Names(fList), (Names_{"a", "x", "X", "b"}));

	// Switching sorting either way forgets the sort columns; while it is
	// off a sort column cannot be set.
	fList->SetSortingEnabled(false);
	fList->SetSortColumn(first, false, true);
	fList->AddRow(MakeRow({"0", "0"}), 0);
	EXPECT_EQ(Names(fList), (Names_{"0", "a", "x", "X", "b"}));
	fList->SetSortingEnabled(true);
	fList->AddRow(MakeRow({"1", "1"}), 1);
	// "b" is still last, so neither the ignored call nor switching sorting back on has sorted the
	// rows by the first column.
	EXPECT_EQ(Names(fList), (Names_{"0", "1", "a", "x", "X", "b"}));
}


TEST_F(RowsTest, AddColumnTakesOneColumnPerFieldWithinItsLimits)
{
	BColumn* replaced = fList->ColumnAt(1);
	BStringColumn* narrow
		= new BStringColumn("narrow", 2, 10, 50, B_TRUNCATE_END);
	fList->AddColumn(narrow, 1);
	EXPECT_EQ(fList->CountColumns(), 3);
	// The new column goes to the end and does not take the place of the one it replaces: its
	// position is 2, its field number 1.
	EXPECT_EQ(fList->ColumnAt(2), narrow);
	EXPECT_EQ(narrow->LogicalFieldNum(), 1);
	EXPECT_EQ(narrow->Width(), 10);
	// The replaced column left the list and is the caller's again.
	delete replaced;

	BStringColumn* wide
		= new BStringColumn("wide", 900, 10, 50, B_TRUNCATE_END);
	fList->AddColumn(wide, 5);
	// Widths are brought within the column's limits: 2 was raised to 10 above, and 900 is cut to
	// 50 here.
	EXPECT_EQ(wide->Width(), 50);
	// Positions run without gaps whatever the field numbers: a column for field 5 makes four
	// columns, at 0 to 3.
	EXPECT_EQ(fList->ColumnAt(4), nullptr);
}


TEST_F(RowsTest, StateRoundTripsColumnsAndSorting)
{
	BColumn* first = fList->ColumnAt(0);
	BColumn* second = fList->ColumnAt(1);
	BColumn* third = fList->ColumnAt(2);
	fList->SetSortingEnabled(true);
	fList->SetSortColumn(third, false, false);
	fList->SetSortColumn(first, true, true);
	// The display order is now third, first, second.
	fList->MoveColumn(third, 0);
	first->SetWidth(70);
	fList->SetColumnVisible(second, false);

	BMessage state;
	fList->SaveState(&state);
	// Order, width, visibility and sort columns are all changed after saving, so the checks below
	// pass only if LoadState() restores each of them.
	fList->MoveColumn(first, 2);
	first->SetWidth(99);
	fList->SetColumnVisible(second, true);
	fList->ClearSortColumns();

	fList->LoadState(&state);
	EXPECT_EQ(fList->ColumnAt(0), third);
	EXPECT_EQ(fList->ColumnAt(1), first);
	EXPECT_EQ(fList->ColumnAt(2), second);
	EXPECT_EQ(first->Width(), 70);
	EXPECT_FALSE(second->IsVisible());

	// The sort order came back with it: the third column's empty fields
	// tie, so the first column decides.
	fList->AddRow(MakeRow({"0"}));
	// Without a sort order the row would have been added last; its first place shows that the
	// first column sorts again.
	EXPECT_EQ(Names(fList), (Names_{"0", "A", "B", "C"}));
}


// clang-format off
struct LayoutCase {
	const char*		name;
	border_style	border;
	bool			horizontalBar;
	BRect			rows;
};
// clang-format on


// The header and the rows inside the border, the vertical bar on the
// right and, when it is shown, the horizontal bar along the bottom.
TEST_F(RowsTest, ChildViewsAreLaidOutInsideTheBorder)
{
	const LayoutCase cases[] = {
		{"plain", B_PLAIN_BORDER, false, BRect(1, 18, 283, 198)},
		{"none", B_NO_BORDER, false, BRect(1, 18, 283, 198)},
		{"fancy", B_FANCY_BORDER, false, BRect(2, 19, 282, 197)},
		{"with the horizontal bar", B_PLAIN_BORDER, true,
			BRect(1, 18, 283, 183)},
	};
	for (const LayoutCase& test : cases) {
		SCOPED_TRACE(test.name);
		BColumnListView list(BRect(0, 0, 299, 199), "list", B_FOLLOW_NONE, 0,
			test.border, test.horizontalBar);
		BView* rows = list.FindView("outline_view");
		BView* title = list.FindView("title_view");
		BView* vertical = list.FindView("vertical_scroll_bar");
		BView* horizontal = list.FindView("horizontal_scroll_bar");
		ASSERT_NE(rows, nullptr);
		ASSERT_NE(title, nullptr);
		ASSERT_NE(vertical, nullptr);
		ASSERT_NE(horizontal, nullptr);

		EXPECT_EQ(rows->Frame(), test.rows);
		EXPECT_EQ(title->Frame().bottom + 1, rows->Frame().top);
		EXPECT_EQ(title->Frame().Height(), 16);
		EXPECT_EQ(title->Frame().right, rows->Frame().right);
		EXPECT_EQ(vertical->Frame().left, rows->Frame().right + 1);
		EXPECT_EQ(vertical->Frame().Width(), B_V_SCROLL_BAR_WIDTH);
		// The bar's view is there in every case and is merely hidden when not wanted.
		EXPECT_EQ(horizontal->IsHidden(), !test.horizontalBar);
	}
}


TEST_F(RowsTest, ColorsHaveTheKitDefaults)
{
	struct {
		ColumnListViewColor index;
		rgb_color expected;
	} cases[] = {
		{B_COLOR_BACKGROUND, {255, 255, 255, 255}},
		{B_COLOR_TEXT, {0, 0, 0, 255}},
		{B_COLOR_ROW_DIVIDER, {148, 148, 148, 255}},
		{B_COLOR_SELECTION, {190, 190, 190, 255}},
		{B_COLOR_NON_FOCUS_SELECTION, {200, 200, 200, 255}},
		{B_COLOR_EDIT_BACKGROUND, {180, 180, 180, 180}},
		{B_COLOR_HEADER_BACKGROUND, {215, 215, 215, 255}},
		{(ColumnListViewColor)13, {0, 0, 0, 255}},
	};
	for (const auto& test : cases) {
		SCOPED_TRACE((int)test.index);
		EXPECT_EQ(fList->Color(test.index), test.expected);
	}

	rgb_color green = {0, 200, 0, 255};
	fList->SetColor((ColumnListViewColor)15, green);
	// Setting the number 15 has changed the separator border colour, so such an index is not
	// simply ignored.
	EXPECT_EQ(fList->Color(B_COLOR_SEPARATOR_BORDER), green);

	// The fixture's list has its sorting switched off and columns added, so the defaults are read
	// from an untouched one.
	BColumnListView fresh(BRect(0, 0, 99, 99), "fresh", B_FOLLOW_NONE, 0);
	EXPECT_EQ(fresh.LatchWidth(), 15);
	EXPECT_EQ(fresh.SelectionMode(), B_MULTIPLE_SELECTION_LIST);
	EXPECT_TRUE(fresh.SortingEnabled());
	EXPECT_EQ(fresh.CountColumns(), 0);
	EXPECT_NE(fresh.FindView("outline_view"), nullptr);
	EXPECT_EQ(fresh.ScrollView(), fresh.FindView("outline_view"));
}


// A selected row added to another list leaves the first one's selection
// and focus, as a removed row does.
TEST_F(RowsTest, ARowAddedToAnotherListLeavesTheFirst)
{
	fList->AddToSelection(fC);
	fList->AddToSelection(fB);
	fList->SetFocusRow(fB);
	ProbeList other(BRect(0, 0, 299, 199));
	AddColumns(&other, {100});
	other.AddRow(fB);

	EXPECT_EQ(fList->CountRows(), 2);
	EXPECT_EQ(fList->RowAt(1), fC);
	EXPECT_EQ(fList->CurrentSelection(), fC);
	EXPECT_EQ(fList->CurrentSelection(fC), nullptr);
	EXPECT_EQ(fList->FocusRow(), nullptr);
	EXPECT_FALSE(fB->IsSelected());
	EXPECT_EQ(other.IndexOf(fB), 0);

	other.AddToSelection(fB);
	fList->DeselectAll();
	EXPECT_EQ(other.CurrentSelection(), fB);
	EXPECT_FALSE(fC->IsSelected());
}


TEST_F(RowsTest, RowOwnsItsFields)
{
	BStringField* field = new BStringField("x");
	fB->SetField(field, 4);
	EXPECT_EQ(fB->CountFields(), 5);
	EXPECT_EQ(fB->GetField(4), field);
	EXPECT_EQ(fB->GetField(2), nullptr);
	EXPECT_EQ(fB->GetField(-1), nullptr);
	fB->SetField(new BStringField("y"), 4);
	EXPECT_STREQ(static_cast<BStringField*>(fB->GetField(4))->String(), "y");
	fB->SetField(new BStringField("z"), 9);
	EXPECT_EQ(fB->CountFields(), 10);
	EXPECT_STREQ(static_cast<BStringField*>(fB->GetField(4))->String(), "y");
	EXPECT_EQ(fB->GetField(8), nullptr);
	EXPECT_TRUE(fB->ValidateFields());
	fB->SetField(new BIntegerField(3), 0);
	EXPECT_FALSE(fB->ValidateFields());
}

} // namespace


// Texts short enough to be kept in the field and longer ones behave
// alike, through a new text, the field's own text, a copy and a cut.
TEST(StringFieldTest, KeepsAnyTextWithItsCut)
{
	const std::string lengths[] = {"", std::string(29, 'a'),
		std::string(30, 'b'), std::string(31, 'c'), std::string(300, 'd')};
	for (const std::string& text : lengths) {
		SCOPED_TRACE(text.size());
		BStringField field(text.c_str());
		EXPECT_EQ(field.String(), text);
		EXPECT_FALSE(field.HasClippedString());
		EXPECT_STREQ(field.ClippedString(), "");
		EXPECT_EQ(field.Width(), 0);

		field.SetClippedString("cut\xE2\x80\xA6");
		field.SetWidth(42);
		EXPECT_EQ(field.String(), text);
		EXPECT_STREQ(field.ClippedString(), "cut\xE2\x80\xA6");
		EXPECT_EQ(field.Width(), 42);

		BStringField copy(field);
		field.SetClippedString(field.ClippedString());
		EXPECT_STREQ(field.ClippedString(), "cut\xE2\x80\xA6");
		field.SetString(field.ClippedString());
		EXPECT_STREQ(field.String(), "cut\xE2\x80\xA6");
		field.SetString(text.c_str());
		field.SetClippedString("cut\xE2\x80\xA6");
		field.SetString(field.String());
		EXPECT_EQ(field.String(), text);
		EXPECT_FALSE(field.HasClippedString());
		EXPECT_EQ(field.Width(), 0);
		EXPECT_EQ(copy.String(), text);
		EXPECT_STREQ(copy.ClippedString(), "cut\xE2\x80\xA6");
		EXPECT_EQ(copy.Width(), 42);

		copy = BStringField("other");
		EXPECT_STREQ(copy.String(), "other");
		EXPECT_FALSE(copy.HasClippedString());
		field.SetString(nullptr);
		EXPECT_STREQ(field.String(), "");
	}
}
