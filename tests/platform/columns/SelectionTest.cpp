// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "ListWindowFixture.h"


namespace {

typedef std::vector<std::string> Names_;


// clang-format off
struct ClickCase {
	const char*		name;
	// Counts from 0. The window has rows r0 to r5, so 9 points below the last one.
	int32			row;
	uint32			modifiers;
	// The row selected last comes first: a span from r1 down to r4 reads r4, r3, r2, r1.
	Names_			selection;
	const char*		focus;
};
// clang-format on


TEST_F(ListWindowTest, ClicksSelectWithControlAndShift)
{
	// The cases are one sequence, each starting from the selection, focus and anchor the one
	// before left. The Control click that takes r1 away still makes it the anchor, so both Shift
	// clicks span from r1.
	const ClickCase cases[] = {
		{"plain click", 1, 0, {"r1"}, "r1"},
		{"Control adds", 3, B_CONTROL_KEY, {"r3", "r1"}, "r3"},
		{"Control takes away", 1, B_CONTROL_KEY, {"r3"}, "r1"},
		{"Shift spans from the anchor", 4, B_SHIFT_KEY,
			{"r4", "r3", "r2", "r1"}, "r4"},
		{"Shift spans upwards", 0, B_SHIFT_KEY, {"r0", "r1"}, "r0"},
		{"plain click starts anew", 5, 0, {"r5"}, "r5"},
		{"below the rows", 9, 0, {}, "(none)"},
	};

	int32 messages = 0;
	for (const ClickCase& test : cases) {
		SCOPED_TRACE(test.name);
		fWindow->Click(ShownRow(test.row), 1, test.modifiers);
		// The list belongs to a window with its own thread, so the test reads it only while
		// holding the lock.
		Locked([&] {
			EXPECT_EQ(SelectionNames(fList), test.selection);
			EXPECT_EQ(NameOf(fList->FocusRow()), test.focus);
			EXPECT_TRUE(fList->ScrollView()->IsFocus());
		});
		// The count is a running total: every click sends exactly one message, including the one
		// that only clears the selection.
		EXPECT_EQ(Sent(kSelectionMessage), ++messages);
	}

	// The selection message goes out as it was set, with nothing added.
	const BMessage& sent = fWindow->Recorder()->Messages().back();
	EXPECT_EQ(sent.CountNames(B_ANY_TYPE), 0);
}


TEST_F(ListWindowTest, SingleSelectionKeepsOneRow)
{
	Locked([&] {
		fList->AddToSelection(fRows[0]);
		fList->AddToSelection(fRows[1]);
		// Changing the mode drops the whole selection rather than keeping one of the two rows.
		fList->SetSelectionMode(B_SINGLE_SELECTION_LIST);
		EXPECT_EQ(SelectionNames(fList), Names_{});
	});

	fWindow->Click(ShownRow(2));
	fWindow->Click(ShownRow(4), 1, B_CONTROL_KEY);
	fWindow->Click(ShownRow(5), 1, B_SHIFT_KEY);
	Locked([&] {
		// Control and Shift do not extend in this mode: each click replaces the row before it.
		EXPECT_EQ(SelectionNames(fList), Names_{"r5"});
		fList->AddToSelection(fRows[3]);
		EXPECT_EQ(SelectionNames(fList), Names_{"r3"});
	});
}


// Only SetFocusRow among the calls reports the change.
TEST_F(ListWindowTest, SelectionCallsAndTheirMessages)
{
	struct Step {
		const char* name;
		std::function<void()> call;
		Names_ selection;
		const char* focus;
		// The total so far, not the number for this step. It stays at 1 when the focused row is
		// focused again, though that selects it, and at 2 when index 17 finds no row.
		int32 messages;
	} steps[] = {
		{"AddToSelection",
			[&] {
				fList->AddToSelection(fRows[0]);
				fList->AddToSelection(fRows[2]);
			},
			{"r2", "r0"}, "(none)", 0},
		{"AddToSelection again", [&] { fList->AddToSelection(fRows[0]); },
			{"r2", "r0"}, "(none)", 0},
		{"Deselect", [&] { fList->Deselect(fRows[2]); }, {"r0"}, "(none)", 0},
		{"DeselectAll", [&] { fList->DeselectAll(); }, {}, "(none)", 0},
		{"focus without selecting",
			[&] { fList->SetFocusRow(fRows[1], false); }, {}, "r1", 1},
		{"the same focus, selecting",
			[&] { fList->SetFocusRow(fRows[1], true); }, {"r1"}, "r1", 1},
		{"focus by index", [&] { fList->SetFocusRow(4, true); }, {"r4", "r1"},
			"r4", 2},
		{"no row at the index", [&] { fList->SetFocusRow(17, true); },
			{"r4", "r1"}, "r4", 2},
		{"mode change deselects",
			[&] { fList->SetSelectionMode(B_MULTIPLE_SELECTION_LIST); }, {},
			"r4", 2},
	};

	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		Locked([&] {
			// The steps run in order on one list, each building on the state the previous one
			// left.
			step.call();
			EXPECT_EQ(SelectionNames(fList), step.selection);
			EXPECT_EQ(NameOf(fList->FocusRow()), step.focus);
		});
		EXPECT_EQ(Sent(kSelectionMessage), step.messages);
	}
}


// clang-format off
struct KeyCase {
	const char*		name;
	const char*		key;
	uint32			modifiers;
	const char*		focus;
	Names_			selection;
};
// clang-format on


TEST_F(ListWindowTest, KeysMoveTheFocusAndTheSelection)
{
	Locked([&] {
		// The branch starts closed, so c0 and c1 take up no line until a key opens r2.
		fList->AddRow(MakeRow({"c0"}), fRows[2]);
		fList->AddRow(MakeRow({"c1"}), fRows[2]);
	});
	// Gives the keys a starting point: r0 has the focus, is selected, and is where the later Shift
	// span begins again after Home.
	fWindow->Click(ShownRow(0));

	// The order matters. Left first goes from c0 to r2 and only then closes it, so the next Down
	// skips the children. Control+Down leaves the selection alone, which lets Space toggle r2 on
	// its own.
	const KeyCase cases[] = {
		{"down", "\x1f", 0, "r1", {"r1"}},
		{"down again", "\x1f", 0, "r2", {"r2"}},
		{"right opens", "\x1d", 0, "r2", {"r2"}},
		{"down into the branch", "\x1f", 0, "c0", {"c0"}},
		{"left goes to the parent", "\x1c", 0, "r2", {"r2"}},
		{"left closes", "\x1c", 0, "r2", {"r2"}},
		{"down past the closed branch", "\x1f", 0, "r3", {"r3"}},
		{"end", "\x04", 0, "r5", {"r5"}},
		{"down at the end", "\x1f", 0, "r5", {"r5"}},
		{"home", "\x01", 0, "r0", {"r0"}},
		{"up at the top", "\x1e", 0, "r0", {"r0"}},
		{"shift down spans", "\x1f", B_SHIFT_KEY, "r1", {"r1", "r0"}},
		{"control down moves only the focus", "\x1f", B_CONTROL_KEY, "r2",
			{"r1", "r0"}},
		{"space toggles", " ", 0, "r2", {"r2", "r1", "r0"}},
		{"space again", " ", 0, "r2", {"r1", "r0"}},
		{"plus opens", "+", 0, "r2", {"r1", "r0"}},
		{"page down", "\x0c", 0, "r5", {"r5"}},
		{"page up", "\x0b", 0, "r0", {"r0"}},
	};
	for (const KeyCase& test : cases) {
		SCOPED_TRACE(test.name);
		fWindow->Press(test.key, test.modifiers);
		Locked([&] {
			EXPECT_EQ(NameOf(fList->FocusRow()), test.focus);
			EXPECT_EQ(SelectionNames(fList), test.selection);
		});
	}
	// Left had closed the branch, so it was "+" that opened it, and paging has not closed it
	// again.
	Locked([&] { EXPECT_TRUE(fRows[2]->IsExpanded()); });

	fWindow->Press("\n");
	// The total is 1, so none of the clicks and keys before Enter invoked a row.
	EXPECT_EQ(Sent(kInvocationMessage), 1);
}

} // namespace
