// SPDX-License-Identifier: MIT
#include "EditableListFixture.h"


// Builds a window with one editable list and gives tests access to its rows, selection, editors
// and focus. Build has to run first, because the other methods use the window and list it makes.
// ListOutline, Select and EditorOnShow take the window lock themselves through Locked.
void
EditableListTest::Build(int32 columnCount)
{
	// A list built again replaces the window, and with it the list that
	// used the editors made before.
	fWindow.reset(new ListTestWindow);
	fEditors.clear();
	fList = new EditableCLV(BRect(10, 10, 389, 289), "list", B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW, B_PLAIN_BORDER, false);
	std::vector<BTextControl*> editors;
	for (int32 i = 0; i < columnCount; i++) {
		std::string title = "Column " + std::to_string(i);
		fList->AddColumn(new BStringColumn(title.c_str(), 100, 20, 300,
							 B_TRUNCATE_END),
			i);
		fEditors.emplace_back(
			new BTextControl(BRect(0, 0, 10, 10), "fValueEditor", "", "",
				nullptr, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE));
		editors.push_back(fEditors.back().get());
	}
	// The list gets plain pointers in column order, so entry i belongs to column i; ownership
	// stays with fEditors.
	fList->fEditors = editors;
	fList->fEditable = true;
	fList->fDeletable = true;
	fList->fDraggable = true;
	fList->fCopyable = true;
	fList->fEditMessage = &fEditMessage;
	fList->SetSortingEnabled(false);
	fList->SetTarget(fWindow->Recorder(), nullptr);
	fWindow->Add(fList);
	Locked([&] { fList->MakeFocus(true); });
}


void
EditableListTest::Locked(const std::function<void()>& function)
{
	// A failed lock returns from here only: the function never runs and the caller carries on, so
	// ListOutline would return an empty string.
	ASSERT_TRUE(fWindow->Lock());
	function();
	fWindow->Unlock();
}


std::string
EditableListTest::ListOutline()
{
	std::string outline;
	Locked([&] { outline = Outline(fList); });
	return outline;
}


void
EditableListTest::Select(const std::vector<std::string>& paths)
{
	Locked([&] {
		fList->DeselectAll();
		for (const std::string& path : paths) {
			BRow* row = RowByPath(fList, path);
			// A failure here leaves just the lambda, so Locked still unlocks the window.
			ASSERT_NE(row, nullptr) << path;
			fList->AddToSelection(row);
		}
	});
}


BTextControl*
EditableListTest::EditorOnShow()
{
	BTextControl* shown = nullptr;
	Locked([&] {
		for (auto& editor : fEditors) {
			if (editor->Parent() == fList->ScrollView())
				shown = editor.get();
		}
	});
	return shown;
}


int32
EditableListTest::EditorColumn()
{
	BTextControl* editor = EditorOnShow();
	for (size_t i = 0; i < fEditors.size(); i++) {
		// With no editor on show the pointer is null and matches no entry, which gives -1.
		if (fEditors[i].get() == editor)
			return (int32)i;
	}
	return -1;
}


bool
EditableListTest::FocusIsIn(BView* view)
{
	// Climbs from the focused view through its parents, since a text control's focus sits in its
	// inner text view.
	for (BView* focus = fWindow->Window()->CurrentFocus(); focus != nullptr;
		 focus = focus->Parent()) {
		if (focus == view)
			return true;
	}
	return false;
}
