// SPDX-License-Identifier: MIT
#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CopyBadge.h"
#include "DragPicture.h"
#include "EditableListFixture.h"


namespace {

// Where a drag ends: on a row, or below the last row.
const char* const kBelowTheRows = "";

// clang-format off
struct MoveCase {
	const char*	name;
	const char*	outline;
	const char*	dragged;
	const char*	target;
	const char*	expected;
};
// clang-format on

const MoveCase kMoveCases[] = {
	{"DownOntoASibling", "K,L,M,N", "K", "M", "L,M,K,N"},
	{"UpOntoASibling", "K,L,M,N", "N", "L", "K,N,L,M"},
	{"OntoItself", "K,L,M,N", "L", "L", "K,L,M,N"},
	{"BelowTheLastRow", "K,L,M,N", "K", kBelowTheRows, "L,M,N,K"},
	{"ChildBelowTheLastRow", "A[a,b],B", "A/a", kBelowTheRows, "A[b],B,a"},
	{"ChildOntoATopLevelRow", "A[a,b],B", "A/a", "B", "A[b],a,B"},
	{"ChildOntoAChild", "A[a,b],B[c,d]", "A/a", "B/d", "A[b],B[c,a,d]"},
	{"TopLevelOntoAChild", "A[a,b],B,C", "C", "A/b", "A[a,b],C,B"},
	{"WithItsChildren", "A[a,b],B,C", "A", "C", "B,C,A[a,b]"},
};


// clang-format off
class RowDragTest : public EditableListTest {
protected:
	// Drags a row onto another, or below the rows, as the mouse does.
	void DragRow(const char* dragged, const char* target,
		uint32 modifiers = 0)
	{
		BPoint from;
		BPoint to;
		Locked([&] {
			BRow* row = RowByPath(fList, dragged);
			ASSERT_NE(row, nullptr) << dragged;
			from = RowPoint(fList, row);
			if (target[0] == '\0') {
				BRect shown = fList->ScrollView()->Bounds();
				to = ListTestWindow::WindowPoint(fList->ScrollView(),
					BPoint(shown.left + 50, shown.bottom - 5));
			} else {
				BRow* onto = RowByPath(fList, target);
				ASSERT_NE(onto, nullptr) << target;
				to = RowPoint(fList, onto);
			}
		});
		if (from.y == to.y)
			to.x += 20;
		fWindow->Drag(from, to, modifiers);
	}
};
// clang-format on


// clang-format off
class MoveTest : public RowDragTest,
	public ::testing::WithParamInterface<MoveCase> {
};
// clang-format on

} // namespace


TEST_P(MoveTest, TheDropMovesTheRow)
{
	const MoveCase& test = GetParam();
	Build();
	Locked([&] { AddOutline(fList, test.outline); });

	DragRow(test.dragged, test.target);

	EXPECT_EQ(ListOutline(), test.expected);
	Locked([&] { EXPECT_EQ(fList->CurrentSelection(nullptr), nullptr); });
}

INSTANTIATE_TEST_SUITE_P(EditableList, MoveTest,
	::testing::ValuesIn(kMoveCases),
	[](const ::testing::TestParamInfo<MoveCase>& info) {
		return std::string(info.param.name);
	});


TEST_F(RowDragTest, ControlCopiesTheRowAndItsChildren)
{
	Build();
	Locked([&] { AddOutline(fList, "K,L[l1,l2],M"); });
	BRow* original;
	Locked([&] { original = RowByPath(fList, "L"); });

	DragRow("L", "K", B_CONTROL_KEY);

	EXPECT_EQ(ListOutline(), "L[l1,l2],K,L[l1,l2],M");
	Locked([&] {
		BRow* copy = fList->RowAt(0);
		EXPECT_NE(copy, original);
		EXPECT_EQ(fList->RowAt(2), original);
		EXPECT_TRUE(copy->IsExpanded());
		EXPECT_EQ(CellOf(copy, 1), "L.1");
		EXPECT_NE(fList->RowAt(0, copy), fList->RowAt(0, original));
		EXPECT_EQ(CellOf(fList->RowAt(1, copy), 1), "l2.1");
	});
}


TEST_F(RowDragTest, WithoutCopiesControlStillMoves)
{
	Build();
	fList->fCopyable = false;
	Locked([&] { AddOutline(fList, "K,L,M"); });

	DragRow("K", "M", B_CONTROL_KEY);

	EXPECT_EQ(ListOutline(), "L,M,K");
}


// A press on a row and a second one that drags it, quickly, as a double
// click would be: the row moves and no editor opens; a double click that
// is released where it was pressed still edits.
TEST_F(RowDragTest, APressThatDragsNeverEdits)
{
	Build();
	Locked([&] { AddOutline(fList, "A,B,C,D"); });
	// Any two presses count as one double click, however slow the machine.
	fWindow->SetClickTime(60000000);
	BPoint from;
	BPoint to;
	Locked([&] {
		from = RowPoint(fList, RowByPath(fList, "B"));
		to = RowPoint(fList, RowByPath(fList, "D"));
	});

	fWindow->Click(from);
	fWindow->Drag(from, to);

	EXPECT_EQ(ListOutline(), "A,C,D,B");
	EXPECT_EQ(EditorOnShow(), nullptr);
	Locked([&] { EXPECT_EQ(fList->EditedRow(), nullptr); });

	fWindow->DoubleClick(to);
	ASSERT_NE(EditorOnShow(), nullptr);
	Locked([&] { EXPECT_EQ(fList->EditedRow(), RowByPath(fList, "B")); });
}


namespace {

// clang-format off
struct MovedEditCase {
	const char*	name;
	const char*	outline;
	const char*	edited;
	const char*	dragged;
	const char*	target;
	const char*	expected;
};
// clang-format on

} // namespace


// An edit on show stays with its row when a drag moves the row, or the
// rows around it: the editor lies over the row's cell where it is now,
// keeps the text typed so far and takes the keys again, and Enter puts
// that text into the moved row.
TEST_F(RowDragTest, AnEditMovesWithItsRow)
{
	const MovedEditCase cases[] = {
		{"the edited row", "A,B,C,D", "B", "B", "D", "A,C,D,B"},
		{"a row from above it", "A,B,C,D", "C", "A", "D", "B,C,D,A"},
		{"a row from below it", "A,B,C,D", "B", "D", "A", "D,A,B,C"},
		{"its parent", "A[a],B,C", "A/a", "A", "C", "B,C,A[a]"},
	};

	for (const MovedEditCase& test : cases) {
		SCOPED_TRACE(test.name);
		Build();
		BRow* edited = nullptr;
		Locked([&] {
			AddOutline(fList, test.outline);
			edited = RowByPath(fList, test.edited);
		});
		Select({test.edited});
		fWindow->PressKey("F2");
		fWindow->TypeText("typed");

		// The press lands on the second column: the editor covers the
		// first one of the edited row.
		DragRow(test.dragged, test.target);

		ASSERT_EQ(ListOutline(), test.expected);
		BTextControl* editor = EditorOnShow();
		ASSERT_NE(editor, nullptr);
		Locked([&] {
			EXPECT_EQ(fList->EditedRow(), edited);
			BPoint text
				= fList->SuggestTextPosition(edited, fList->ColumnAt(0));
			EXPECT_FLOAT_EQ(editor->Frame().left, text.x - 4);
			EXPECT_FLOAT_EQ(editor->Frame().top, text.y - 13);
			EXPECT_STREQ(editor->Text(), "typed");
			EXPECT_TRUE(FocusIsIn(editor));
		});

		fWindow->PressKey("Return");
		Locked([&] { EXPECT_EQ(CellOf(edited, 0), "typed"); });
	}
}


// A branch that closes over the edited row ends the edit and keeps the
// text typed so far in its cell; one that opens or closes above it moves
// the editor with the row.
TEST_F(RowDragTest, AnEditFollowsBranchesOpeningAndClosing)
{
	Build();
	BRow* child = nullptr;
	BRow* parent = nullptr;
	Locked([&] {
		AddOutline(fList, "A[a,b],B[c]");
		parent = RowByPath(fList, "B");
		child = RowByPath(fList, "B/c");
	});
	Select({"B"});
	fWindow->PressKey("F2");
	fWindow->TypeText("typed");

	Locked([&] { fList->ExpandOrCollapse(RowByPath(fList, "A"), false); });
	BTextControl* editor = EditorOnShow();
	ASSERT_NE(editor, nullptr);
	Locked([&] {
		BPoint text = fList->SuggestTextPosition(parent, fList->ColumnAt(0));
		EXPECT_FLOAT_EQ(editor->Frame().top, text.y - 13);
		EXPECT_STREQ(editor->Text(), "typed");
	});

	fWindow->PressKey("Return");
	fWindow->PressKey("Return");
	Select({"typed/c"});
	fWindow->PressKey("F2");
	fWindow->TypeText("kept");
	Locked([&] { fList->ExpandOrCollapse(parent, false); });

	EXPECT_EQ(EditorOnShow(), nullptr);
	Locked([&] {
		EXPECT_EQ(fList->EditedRow(), nullptr);
		EXPECT_EQ(CellOf(child, 0), "kept");
	});
}


// A copy's cells are its own: editing one leaves the dragged row as it
// was.
TEST_F(RowDragTest, ACopysCellsAreItsOwn)
{
	Build();
	Locked([&] { AddOutline(fList, "K,L"); });
	DragRow("K", "L", B_CONTROL_KEY);
	ASSERT_EQ(ListOutline(), "K,K,L");

	Locked([&] { fList->MakeFocus(true); });
	Select({});
	Locked([&] { fList->AddToSelection(fList->RowAt(1)); });
	fWindow->PressKey("F2");
	fWindow->TypeText("X");
	fWindow->PressKey("Return");
	fWindow->PressKey("Return");

	EXPECT_EQ(ListOutline(), "K,X,L");
	Locked([&] { EXPECT_EQ(CellOf(fList->RowAt(0), 1), "K.1"); });
}


TEST_F(RowDragTest, NoDragStartsInAListThatAllowsNone)
{
	Build();
	fList->fDraggable = false;
	Locked([&] { AddOutline(fList, "K,L,M"); });

	DragRow("K", "M");

	EXPECT_EQ(ListOutline(), "K,L,M");
}


namespace {

// Answers every drop with the trash action, as a trash can does.
// clang-format off
class TrashView : public BView {
public:
	TrashView(BRect frame)
		:
		BView(frame, "trash", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->WasDropped()) {
			fDrops++;
			message->SendReply(B_TRASH_TARGET);
			return;
		}
		BView::MessageReceived(message);
	}

	int32	fDrops = 0;
};
// clang-format on


// Drags a message of its own when pressed.
// clang-format off
class ForeignSource : public BView {
public:
	ForeignSource(BRect frame)
		:
		BView(frame, "source", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	void MouseDown(BPoint) override
	{
		BMessage message(B_SIMPLE_DATA);
		message.AddString("be:originator", "ECLV");
		message.AddPoint("eclv:startPoint", BPoint(0, 0));
		DragMessage(&message, Bounds());
	}
};
// clang-format on

} // namespace


TEST_F(RowDragTest, TheTrashActionRemovesTheDraggedRow)
{
	Build();
	TrashView* trash;
	Locked([&] {
		fList->ResizeTo(299, fList->Bounds().Height());
		trash = new TrashView(BRect(320, 10, 389, 100));
		fWindow->Root()->AddChild(trash);
		AddOutline(fList, "K,L[l],M");
	});
	BPoint from;
	Locked([&] { from = RowPoint(fList, RowByPath(fList, "L")); });

	fWindow->Drag(from, BPoint(350, 50));

	Locked([&] { EXPECT_EQ(trash->fDrops, 1); });
	EXPECT_EQ(ListOutline(), "K,M");
}


// Only drags of its own rows rearrange the list: another view's message
// that looks like one changes nothing.
TEST_F(RowDragTest, ADropFromElsewhereChangesNothing)
{
	Build();
	Locked([&] {
		fList->ResizeTo(299, fList->Bounds().Height());
		fWindow->Root()->AddChild(new ForeignSource(BRect(320, 10, 389, 100)));
		AddOutline(fList, "K,L,M");
	});
	BPoint to;
	Locked([&] { to = RowPoint(fList, RowByPath(fList, "M")); });

	fWindow->Drag(BPoint(350, 50), to);

	EXPECT_EQ(ListOutline(), "K,L,M");
}


namespace {

// The alpha of a pixel of a B_RGBA32 bitmap.
uint8
AlphaAt(const BBitmap* bitmap, int32 x, int32 y)
{
	const uint8* bits = (const uint8*)bitmap->Bits();
	return bits[y * bitmap->BytesPerRow() + x * 4 + 3];
}


bool
LooksTheSame(const BBitmap* bitmap, BRect area)
{
	const uint8* bits = (const uint8*)bitmap->Bits();
	const uint8* first
		= bits + (int32)area.top * bitmap->BytesPerRow() + (int32)area.left * 4;
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			const uint8* pixel = bits + y * bitmap->BytesPerRow() + x * 4;
			if (memcmp(pixel, first, 4) != 0)
				return false;
		}
	}
	return true;
}

} // namespace


// The picture is as wide as the list less its scroll bar and one line
// high per row shown, translucent, with a latch only for a row with
// children and the badge only for a copy.
TEST_F(RowDragTest, ThePictureShowsTheRowAndItsChildren)
{
	Build();
	Locked([&] { AddOutline(fList, "A[a,b,c],B"); });

	std::unique_ptr<BBitmap> parent;
	std::unique_ptr<BBitmap> single;
	std::unique_ptr<BBitmap> copy;
	std::unique_ptr<BBitmap> badge(MakeCopyBadge());
	float width;
	Locked([&] {
		width = fList->Bounds().Width() - 14;
		parent.reset(DragPicture::Make(fList, RowByPath(fList, "A"), nullptr));
		single.reset(DragPicture::Make(fList, RowByPath(fList, "B"), nullptr));
		copy.reset(
			DragPicture::Make(fList, RowByPath(fList, "B"), badge.get()));
	});

	EXPECT_EQ(parent->ColorSpace(), B_RGBA32);
	EXPECT_EQ(parent->Bounds(), BRect(0, 0, width, 4 * 16));
	EXPECT_EQ(single->Bounds(), BRect(0, 0, width, 16));

	uint8 alpha = AlphaAt(parent.get(), (int32)width / 2, 24);
	EXPECT_GT(alpha, 64);
	EXPECT_LT(alpha, 255);

	BRect latch(1, 1, 14, 15);
	EXPECT_FALSE(LooksTheSame(parent.get(), latch));
	EXPECT_TRUE(LooksTheSame(single.get(), latch));

	BRect corner(width - 15, 1, width - 1, 15);
	EXPECT_TRUE(LooksTheSame(single.get(), corner));
	EXPECT_FALSE(LooksTheSame(copy.get(), corner));
}
