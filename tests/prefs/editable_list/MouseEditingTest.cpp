// SPDX-License-Identifier: MIT
#include <Menu.h>
#include <MenuItem.h>
#include <Messenger.h>
#include <OS.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditableListFixture.h"
#include "app/AppWindowList.h"
#include "interface/MenuWindow.h"


namespace {

// The list's editing menu, found in the window it opens in.
class MouseEditingTest : public EditableListTest {
protected:
	void TearDown() override { CloseMenu(); }

	// The window of the open menu; nullptr when none is open.
	BWindow* MenuWindow()
	{
		for (int32 i = 0; i < BPrivate::AppWindowList::Count(); i++) {
			BWindow* window = BPrivate::AppWindowList::At(i);
			if (dynamic_cast<BPrivate::MenuWindow*>(window) != nullptr)
				return window;
		}
		return nullptr;
	}

	// The items of the open menu, "-" before those that are disabled.
	std::vector<std::string> MenuItems()
	{
		std::vector<std::string> items;
		BWindow* window = MenuWindow();
		if (window == nullptr || !window->Lock())
			return items;
		BMenu* menu = dynamic_cast<BMenu*>(window->ChildAt(0));
		for (int32 i = 0; menu != nullptr && i < menu->CountItems(); i++) {
			BMenuItem* item = menu->ItemAt(i);
			items.push_back(
				std::string(item->IsEnabled() ? "" : "-") + item->Label());
		}
		window->Unlock();
		return items;
	}

	// Chooses the item as a click on it does, then lets the list act.
	void Choose(const char* label)
	{
		BWindow* window = MenuWindow();
		ASSERT_NE(window, nullptr);
		ASSERT_TRUE(window->Lock());
		BMenu* menu = dynamic_cast<BMenu*>(window->ChildAt(0));
		BMenuItem* item = menu != nullptr ? menu->FindItem(label) : nullptr;
		if (item != nullptr)
			item->Invoke();
		window->Unlock();
		ASSERT_NE(item, nullptr) << label;
		CloseMenu();
		fWindow->Settle();
	}

	// Waits until the menu's window has gone.
	void CloseMenu()
	{
		BWindow* window = MenuWindow();
		if (window == nullptr)
			return;
		thread_id thread = window->Thread();
		BMessenger(window).SendMessage(B_QUIT_REQUESTED);
		status_t result;
		wait_for_thread(thread, &result);
	}

	BPoint PointOf(const char* path)
	{
		BPoint point;
		Locked([&] { point = RowPoint(fList, RowByPath(fList, path)); });
		return point;
	}

	// A point of the row area below the rows.
	BPoint BelowTheRows()
	{
		BPoint point;
		Locked([&] {
			point = ListTestWindow::WindowPoint(fList->ScrollView(),
				BPoint(50, 200));
		});
		return point;
	}

	std::vector<std::string> Selection()
	{
		std::vector<std::string> names;
		Locked([&] {
			for (BRow* row = fList->CurrentSelection(); row != nullptr;
				 row = fList->CurrentSelection(row)) {
				names.push_back(CellOf(row, 0));
			}
		});
		return names;
	}
};


typedef std::vector<std::string> Strings;

const char* const kAddRow = "Add row (Insert)";
const char* const kAddChildRow = "Add child row (Ctrl+Insert)";
const char* const kEdit = "Edit (F2)";
const char* const kRemove = "Remove (Delete)";


// clang-format off
struct MenuCase {
	const char*	name;
	bool		editable;
	bool		deletable;
	Strings		selectedBefore;
	// The row clicked; "" below the rows.
	const char*	clicked;
	Strings		items;
	Strings		selectedAfter;
};
// clang-format on

} // namespace


// A right click shows the actions the switches allow, named with their
// keys; those that need a selected row are off without one. The click
// selects the row under it, unless that row is selected already.
TEST_F(MouseEditingTest, TheMenuOffersWhatTheSwitchesAllow)
{
	const MenuCase cases[] = {
		{"every action on a row", true, true, {}, "B",
			{kAddRow, kAddChildRow, kEdit, kRemove}, {"B"}},
		{"below the rows", true, true, {"A"}, "",
			{kAddRow, kAddChildRow, std::string("-") + kEdit,
				std::string("-") + kRemove},
			{}},
		{"editing only", true, false, {}, "A", {kAddRow, kAddChildRow, kEdit},
			{"A"}},
		{"removing only", false, true, {}, "A", {kRemove}, {"A"}},
		{"a selected row keeps the selection", true, true, {"A", "C"}, "C",
			{kAddRow, kAddChildRow, kEdit, kRemove}, {"C", "A"}},
		{"nothing allowed", false, false, {}, "A", {}, {"A"}},
	};

	for (const MenuCase& test : cases) {
		SCOPED_TRACE(test.name);
		Build();
		Locked([&] {
			AddOutline(fList, "A,B,C");
			fList->fEditable = test.editable;
			fList->fDeletable = test.deletable;
		});
		Select(test.selectedBefore);

		fWindow->RightClick(
			test.clicked[0] != '\0' ? PointOf(test.clicked) : BelowTheRows());
		EXPECT_EQ(MenuItems(), test.items);
		EXPECT_EQ(Selection(), test.selectedAfter);
		EXPECT_EQ(MenuWindow() != nullptr, !test.items.empty());
		EXPECT_EQ(ListOutline(), "A,B,C");
		CloseMenu();
	}
}


// clang-format off
struct ChoiceCase {
	const char*	name;
	const char*	outline;
	const char*	clicked;
	const char*	item;
	const char*	expected;
	// The column whose editor shows afterwards; -1 for none.
	int32		editorColumn;
};
// clang-format on


// The items do what their keys do.
TEST_F(MouseEditingTest, TheMenuItemsDoWhatTheirKeysDo)
{
	const ChoiceCase cases[] = {
		{"add a row after the clicked one", "A,B,C", "B", kAddRow, "A,B,*,C",
			0},
		{"add a row below the rows", "A,B", "", kAddRow, "A,B,*", 0},
		{"add a child row", "A[a],B", "A", kAddChildRow, "A[a,*],B", 0},
		{"edit the clicked row", "A,B", "B", kEdit, "A,B", 0},
		{"remove the clicked row", "A,B[b],C", "B", kRemove, "A,C", -1},
	};

	for (const ChoiceCase& test : cases) {
		SCOPED_TRACE(test.name);
		Build();
		Locked([&] { AddOutline(fList, test.outline); });

		fWindow->RightClick(
			test.clicked[0] != '\0' ? PointOf(test.clicked) : BelowTheRows());
		Choose(test.item);

		EXPECT_EQ(ListOutline(), test.expected);
		EXPECT_EQ(EditorColumn(), test.editorColumn);
		if (std::string(test.item) == kEdit)
			Locked([&] { EXPECT_STREQ(EditorOnShow()->Text(), "B"); });
	}
}


// clang-format off
struct DoubleClickCase {
	const char*	name;
	bool		editable;
	Strings		selectedBefore;
	// The row double-clicked; "" below the rows.
	const char*	clicked;
	Strings		selectedAfter;
	// The row edited afterwards; "" for none.
	const char*	edited;
};
// clang-format on


// A double click on a row selects it and edits it, as F2 does.
TEST_F(MouseEditingTest, ADoubleClickOnARowSelectsAndEditsIt)
{
	const DoubleClickCase cases[] = {
		{"a row", true, {}, "B", {"B"}, "B"},
		{"another row selected before", true, {"A"}, "C", {"C"}, "C"},
		{"below the rows", true, {"A"}, "", {}, ""},
		{"a list that cannot be edited", false, {}, "B", {"B"}, ""},
	};

	for (const DoubleClickCase& test : cases) {
		SCOPED_TRACE(test.name);
		Build();
		Locked([&] {
			AddOutline(fList, "A,B,C");
			fList->fEditable = test.editable;
		});
		Select(test.selectedBefore);

		fWindow->DoubleClick(
			test.clicked[0] != '\0' ? PointOf(test.clicked) : BelowTheRows());

		EXPECT_EQ(Selection(), test.selectedAfter);
		BTextControl* editor = EditorOnShow();
		ASSERT_EQ(editor != nullptr, test.edited[0] != '\0');
		if (editor == nullptr)
			continue;
		EXPECT_EQ(EditorColumn(), 0);
		Locked([&] {
			EXPECT_EQ(fList->EditedRow(), RowByPath(fList, test.edited));
			EXPECT_STREQ(editor->Text(), test.edited);
		});
	}
}
