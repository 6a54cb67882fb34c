// SPDX-License-Identifier: MIT
#ifndef EDITABLE_LIST_FIXTURE_H
#define EDITABLE_LIST_FIXTURE_H

#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <TextControl.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "EditableCLV.h"
#include "ListContents.h"
#include "ListTestWindow.h"

// The notice a test list sends when a row's edit is complete.
const uint32 kMsgRowEdited = 'done';


// A shown window with one editable list of a few string columns, each
// with its editor, every switch on, the edit notice going to the window's
// recorder and the keyboard focus in the list.
// clang-format off
class EditableListTest : public ::testing::Test {
protected:
			void			Build(int32 columnCount = 2);

			// Runs the function with the window locked.
			void			Locked(const std::function<void()>& function);
			std::string		ListOutline();
			// Selects exactly the rows of the paths.
			void			Select(const std::vector<std::string>& paths);
			// The editor on show, nullptr when none: an editor lies in the
			// row area only while it edits a cell.
			BTextControl*	EditorOnShow();
			int32			EditorColumn();
			// Whether the keyboard focus is the view or one inside it;
			// call with the window locked.
			bool			FocusIsIn(BView* view);

			// The editors outlive the window, which deletes the list.
			std::vector<std::unique_ptr<BTextControl>> fEditors;
			BMessage		fEditMessage{kMsgRowEdited};
			std::unique_ptr<ListTestWindow> fWindow;
			EditableCLV*	fList = nullptr;
};
// clang-format on

#endif // EDITABLE_LIST_FIXTURE_H
