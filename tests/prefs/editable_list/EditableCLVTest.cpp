// SPDX-License-Identifier: MIT
#include <InterfaceDefs.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditableListFixture.h"


namespace {

// clang-format off
struct InsertCase {
	const char*	name;
	const char*	outline;
	// The selected row's path; empty for none.
	const char*	selected;
	bool		control;
	const char*	expected;
	// The row that must be expanded afterwards; empty for none.
	const char*	expandedParent;
};
// clang-format on

// clang-format off
const InsertCase kInsertCases[] = {
	{"EmptyList", "", "", false, "*", ""},
	{"NothingSelected", "A,B", "", false, "A,B,*", ""},
	{"LastRow", "A,B", "B", false, "A,B,*", ""},
	{"MiddleRow", "A,B,C", "B", false, "A,B,*,C", ""},
	{"ControlNothingSelected", "A,B", "", true, "A,B,*", ""},
	{"ControlTopLevelRow", "A[a],B", "A", true, "A[a,*],B", "A"},
	{"ControlChildlessTopLevelRow", "A,B", "B", true, "A,B[*]", "B"},
	// A child row selected: the new row stays in its group, whatever the
	// child's place among its siblings.
	{"ControlChildAddsASiblingAfterIt", "A[a,b],B[c]", "A/a", true,
		"A[a,*,b],B[c]", "A"},
	{"ControlLastChildOfTheSecondGroup", "A[a],B[b,c],C", "B/c", true,
		"A[a],B[b,c,*],C", "B"},
	{"ControlChildAtAnIndexWithNoTopLevelRow", "A[a,b,c]", "A/c", true,
		"A[a,b,c,*]", "A"},
	{"ChildAddsATopLevelRowAfterItsParent", "A[a,b],B[c],C", "A/b", false,
		"A[a,b],*,B[c],C", ""},
	{"ChildOfTheLastGroupAddsARowAtTheEnd", "A,B[a,b,c]", "B/a", false,
		"A,B[a,b,c],*", ""},
};
// clang-format on


// clang-format off
class InsertTest : public EditableListTest,
	public ::testing::WithParamInterface<InsertCase> {
};
// clang-format on


// The first row with an empty first cell: the one Insert made.
BRow*
NewRowOf(BColumnListView* list)
{
	for (int32 i = 0; i < list->CountRows(); i++) {
		BRow* row = list->RowAt(i);
		if (CellOf(row, 0).empty())
			return row;
		for (int32 k = 0; k < list->CountRows(row); k++) {
			if (CellOf(list->RowAt(k, row), 0).empty())
				return list->RowAt(k, row);
		}
	}
	return nullptr;
}

} // namespace


TEST_P(InsertTest, PutsTheRowInPlaceSelectedAndEdited)
{
	const InsertCase& test = GetParam();
	Build();
	Locked([&] { AddOutline(fList, test.outline); });
	if (test.selected[0] != '\0')
		Select({test.selected});

	fWindow->PressKey("Insert", test.control ? B_CONTROL_KEY : 0);

	EXPECT_EQ(ListOutline(), test.expected);
	Locked([&] {
		BRow* row = NewRowOf(fList);
		ASSERT_NE(row, nullptr);
		EXPECT_EQ(fList->CurrentSelection(nullptr), row);
		EXPECT_EQ(fList->CurrentSelection(row), nullptr);
		EXPECT_EQ(fList->EditedRow(), row);
		EXPECT_EQ(CellOf(row, 1), "");
		if (test.expandedParent[0] != '\0') {
			EXPECT_TRUE(RowByPath(fList, test.expandedParent)->IsExpanded());
		}
	});
	EXPECT_EQ(EditorColumn(), 0);
	Locked([&] { EXPECT_TRUE(FocusIsIn(fEditors[0].get())); });
}

INSTANTIATE_TEST_SUITE_P(EditableList, InsertTest,
	::testing::ValuesIn(kInsertCases),
	[](const ::testing::TestParamInfo<InsertCase>& info) {
		return std::string(info.param.name);
	});


TEST_F(EditableListTest, InsertLeavesTheListSortedByNoColumn)
{
	Build();
	Locked([&] {
		fList->SetSortingEnabled(true);
		fList->SetSortColumn(fList->ColumnAt(0), false, false);
		AddOutline(fList, "A,C,B");
	});
	ASSERT_EQ(ListOutline(), "C,B,A");

	fWindow->PressKey("Insert");
	fWindow->TypeText("Z");
	fWindow->PressKey("Return");
	fWindow->PressKey("Return");

	// Sorting is on, by no column: new rows stay where they are put.
	Locked([&] {
		EXPECT_TRUE(fList->SortingEnabled());
		AddOutline(fList, "D");
	});
	EXPECT_EQ(ListOutline(), "C,B,A,Z,D");
}


// The editor lies over the cell it edits, where the cell is shown, also
// in a list scrolled down, and a row out of sight is scrolled to first.
TEST_F(EditableListTest, TheEditorCoversTheCellAsShown)
{
	Build();
	Locked([&] {
		for (int32 i = 0; i < 60; i++)
			AddOutline(fList, ("R" + std::to_string(i)).c_str());
		fList->ScrollTo(BPoint(0, 300));
	});
	Select({"R25"});
	fWindow->PressKey("F2");
	fWindow->PressKey("Return");

	auto expectOverCell = [&](const char* path, int32 column) {
		BTextControl* editor = EditorOnShow();
		ASSERT_NE(editor, nullptr);
		Locked([&] {
			BRow* row = RowByPath(fList, path);
			BRect rowRect;
			ASSERT_TRUE(fList->GetRowRect(row, &rowRect));
			BPoint text
				= fList->SuggestTextPosition(row, fList->ColumnAt(column));
			BRect frame = editor->Frame();
			EXPECT_FLOAT_EQ(frame.left, text.x - 4);
			EXPECT_FLOAT_EQ(frame.top, text.y - 13);
			EXPECT_FLOAT_EQ(frame.Width(),
				fList->ColumnAt(column)->Width() - 2);
			EXPECT_FLOAT_EQ(frame.Height(), row->Height());
			// On screen, the editor and the row share their lines.
			BRect shown = fList->ScrollView()->Bounds();
			EXPECT_TRUE(shown.Contains(rowRect.LeftTop())) << path;
			BPoint editorTop = editor->ConvertToScreen(BPoint(0, 0));
			BPoint rowTop
				= fList->ScrollView()->ConvertToScreen(rowRect.LeftTop());
			EXPECT_NEAR(editorTop.y, rowTop.y, 3) << path;
		});
	};
	expectOverCell("R25", 1);

	fWindow->PressKey("Return");
	Select({"R59"});
	Locked([&] { fList->ScrollTo(BPoint(0, 0)); });
	fWindow->PressKey("F2");
	expectOverCell("R59", 0);
}


namespace {

// clang-format off
struct ChainCase {
	const char*	name;
	int32		columns;
	std::vector<int32> hidden;
	// The column whose editor shows before each Enter.
	std::vector<int32> editedColumns;
	std::vector<std::string> cells;
};
// clang-format on

// clang-format off
const ChainCase kChainCases[] = {
	{"OneColumn", 1, {}, {0}, {"c0"}},
	{"TwoColumns", 2, {}, {0, 1}, {"c0", "c1"}},
	{"HiddenMiddleColumnIsSkipped", 3, {1}, {0, 2}, {"c0", "", "c2"}},
	{"HiddenFirstColumnIsStillEdited", 3, {0}, {0, 1, 2},
		{"c0", "c1", "c2"}},
	{"HiddenLastColumnsEndTheRow", 3, {1, 2}, {0}, {"c0", "", ""}},
};
// clang-format on


// clang-format off
class EditChainTest : public EditableListTest,
	public ::testing::WithParamInterface<ChainCase> {
};
// clang-format on

} // namespace


// Each Enter commits the cell on show and moves on to the next visible
// column; after the last the notice goes out and the list takes the
// focus again.
TEST_P(EditChainTest, EnterWalksTheVisibleColumnsThenNotifies)
{
	const ChainCase& test = GetParam();
	Build(test.columns);
	Locked([&] {
		for (int32 column : test.hidden)
			fList->SetColumnVisible(column, false);
	});

	fWindow->PressKey("Insert");
	for (int32 column : test.editedColumns) {
		EXPECT_EQ(fWindow->Recorder()->CountOf(kMsgRowEdited), 0);
		ASSERT_EQ(EditorColumn(), column);
		fWindow->TypeText(("c" + std::to_string(column)).c_str());
		fWindow->PressKey("Return");
	}

	EXPECT_EQ(EditorOnShow(), nullptr);
	ASSERT_EQ(fWindow->Recorder()->CountOf(kMsgRowEdited), 1);
	const BMessage* notice = fWindow->Recorder()->Last(kMsgRowEdited);
	EXPECT_EQ(notice->GetInt32("index", -1), 0);
	const void* source = nullptr;
	EXPECT_EQ(notice->FindPointer("source", (void**)&source), B_OK);
	EXPECT_EQ(source, (const void*)fList);
	Locked([&] {
		BRow* row = fList->RowAt(0);
		for (size_t i = 0; i < test.cells.size(); i++)
			EXPECT_EQ(CellOf(row, (int32)i), test.cells[i]) << i;
		EXPECT_EQ(fList->EditedRow(), nullptr);
		EXPECT_TRUE(FocusIsIn(fList));
	});

	// The next edit starts again at the first column.
	Select({"c0"});
	fWindow->PressKey("F2");
	EXPECT_EQ(EditorColumn(), 0);
}

INSTANTIATE_TEST_SUITE_P(EditableList, EditChainTest,
	::testing::ValuesIn(kChainCases),
	[](const ::testing::TestParamInfo<ChainCase>& info) {
		return std::string(info.param.name);
	});


TEST_F(EditableListTest, TheNoticeCountsAChildAmongItsSiblings)
{
	Build();
	Locked([&] { AddOutline(fList, "A[a,b],B"); });
	Select({"A"});

	fWindow->PressKey("Insert", B_CONTROL_KEY);
	fWindow->PressKey("Return");
	fWindow->PressKey("Return");

	ASSERT_EQ(fWindow->Recorder()->CountOf(kMsgRowEdited), 1);
	EXPECT_EQ(fWindow->Recorder()->Last(kMsgRowEdited)->GetInt32("index", -1),
		2);
}


TEST_F(EditableListTest, WithoutANoticeARowStillEndsItsEdit)
{
	Build();
	fList->fEditMessage = nullptr;
	fWindow->PressKey("Insert");
	fWindow->PressKey("Return");
	fWindow->PressKey("Return");

	EXPECT_EQ(fWindow->Recorder()->CountOf(kMsgRowEdited), 0);
	EXPECT_EQ(EditorOnShow(), nullptr);
	Locked([&] {
		EXPECT_EQ(fList->EditedRow(), nullptr);
		EXPECT_TRUE(FocusIsIn(fList));
	});
}


// An editor opens on the cell's text, all of it selected: typing
// replaces it, Enter alone keeps it.
TEST_F(EditableListTest, F2EditsTheSelectedRowFromItsText)
{
	Build();
	Locked([&] { AddOutline(fList, "A,B"); });

	fWindow->PressKey("F2");
	EXPECT_EQ(EditorOnShow(), nullptr);

	Select({"B"});
	fWindow->PressKey("F3");
	EXPECT_EQ(EditorOnShow(), nullptr);

	fWindow->PressKey("F2");
	ASSERT_EQ(EditorColumn(), 0);
	Locked([&] { EXPECT_STREQ(EditorOnShow()->Text(), "B"); });
	fWindow->TypeText("Q");
	fWindow->PressKey("Return");
	Locked([&] { EXPECT_STREQ(EditorOnShow()->Text(), "B.1"); });
	fWindow->PressKey("Return");

	Locked([&] {
		BRow* row = fList->RowAt(1);
		EXPECT_EQ(CellOf(row, 0), "Q");
		EXPECT_EQ(CellOf(row, 1), "B.1");
	});
}


// While an edit is on show, Insert adds its row but leaves the edit
// where it is, and F2 does nothing.
TEST_F(EditableListTest, AnEditOnShowStaysWhereItIs)
{
	Build();
	Locked([&] { AddOutline(fList, "A"); });
	Select({"A"});
	fWindow->PressKey("F2");
	BTextControl* editor = EditorOnShow();
	ASSERT_NE(editor, nullptr);

	Locked([&] { fList->MakeFocus(true); });
	fWindow->PressKey("Insert");
	fWindow->PressKey("F2");

	EXPECT_EQ(ListOutline(), "A,*");
	EXPECT_EQ(EditorOnShow(), editor);
	Locked([&] { EXPECT_EQ(fList->EditedRow(), RowByPath(fList, "A")); });
}


TEST_F(EditableListTest, DeleteRemovesEverySelectedRowWithItsChildren)
{
	Build();
	Locked([&] { AddOutline(fList, "A,B[b1,b2],C,D,E"); });
	Select({"A", "B", "D"});

	fWindow->PressKey("Delete");

	EXPECT_EQ(ListOutline(), "C,E");
	Locked([&] { EXPECT_EQ(fList->CurrentSelection(nullptr), nullptr); });
}


// A row deleted while it is edited takes the edit with it: no editor is
// left over a row that is gone, and a later Enter finds nothing to do.
TEST_F(EditableListTest, DeletingTheEditedRowEndsTheEdit)
{
	Build();
	Locked([&] { AddOutline(fList, "A[a],B"); });
	Select({"A/a"});
	fWindow->PressKey("F2");
	ASSERT_NE(EditorOnShow(), nullptr);

	Locked([&] { fList->MakeFocus(true); });
	Select({"A"});
	fWindow->PressKey("Delete");

	EXPECT_EQ(ListOutline(), "B");
	EXPECT_EQ(EditorOnShow(), nullptr);
	Locked([&] { EXPECT_EQ(fList->EditedRow(), nullptr); });
	fWindow->Window()->PostMessage('ec01', fList);
	fWindow->Settle();
	EXPECT_EQ(fWindow->Recorder()->CountOf(kMsgRowEdited), 0);
}


namespace {

// clang-format off
struct SwitchedOffCase {
	const char*	name;
	const char*	key;
	uint32		modifiers;
};
// clang-format on

const SwitchedOffCase kSwitchedOffCases[] = {
	{"Insert", "Insert", 0},
	{"ControlInsert", "Insert", B_CONTROL_KEY},
	{"F2", "F2", 0},
	{"Delete", "Delete", 0},
};


// clang-format off
class SwitchedOffTest : public EditableListTest,
	public ::testing::WithParamInterface<SwitchedOffCase> {
};
// clang-format on

} // namespace


TEST_P(SwitchedOffTest, TheKeyDoesNothing)
{
	Build();
	fList->fEditable = false;
	fList->fDeletable = false;
	Locked([&] {
		AddOutline(fList, "A[a],B");
		fList->SetFocusRow(RowByPath(fList, "A"), true);
	});

	fWindow->PressKey(GetParam().key, GetParam().modifiers);

	EXPECT_EQ(ListOutline(), "A[a],B");
	EXPECT_EQ(EditorOnShow(), nullptr);
	Locked([&] {
		BRow* row = RowByPath(fList, "A");
		EXPECT_EQ(fList->CurrentSelection(nullptr), row);
		EXPECT_EQ(fList->CurrentSelection(row), nullptr);
		EXPECT_EQ(fList->FocusRow(), row);
		EXPECT_EQ(fList->EditedRow(), nullptr);
	});
}

INSTANTIATE_TEST_SUITE_P(EditableList, SwitchedOffTest,
	::testing::ValuesIn(kSwitchedOffCases),
	[](const ::testing::TestParamInfo<SwitchedOffCase>& info) {
		return std::string(info.param.name);
	});


// Escape in an editor puts back the text it opened with and leaves the
// edit open: Enter still commits, so the cell keeps its text.
TEST_F(EditableListTest, EscapePutsBackTheCellsTextAndTheEditGoesOn)
{
	Build();
	Locked([&] { AddOutline(fList, "A"); });
	Select({"A"});

	fWindow->PressKey("F2");
	fWindow->TypeText("Q");
	fWindow->PressKey("Escape");
	ASSERT_EQ(EditorColumn(), 0);
	Locked([&] { EXPECT_STREQ(EditorOnShow()->Text(), "A"); });
	fWindow->PressKey("Return");

	ASSERT_EQ(EditorColumn(), 1);
	fWindow->TypeText("Z");
	fWindow->PressKey("Escape");
	fWindow->PressKey("Escape");
	fWindow->PressKey("Return");

	EXPECT_EQ(EditorOnShow(), nullptr);
	EXPECT_EQ(fWindow->Recorder()->CountOf(kMsgRowEdited), 1);
	Locked([&] {
		BRow* row = fList->RowAt(0);
		EXPECT_EQ(CellOf(row, 0), "A");
		EXPECT_EQ(CellOf(row, 1), "A.1");
	});
}
