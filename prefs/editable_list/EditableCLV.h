// SPDX-License-Identifier: MIT
#ifndef EDITABLE_CLV_H
#define EDITABLE_CLV_H

#include <ColumnListView.h>

#include <vector>

class BBitmap;
class BTextControl;

// The list of every settings panel: a column list whose rows hold one text
// cell (a BStringField) per column, edited in place by text controls laid
// over the cells. Insert adds a row (with Control, a child row) and edits
// it, F2 edits the selected row, Delete removes the selected rows, and rows
// can be dragged within the list to move or copy them.
//
// The mouse reaches the same actions as the keys, as an addition to what
// the list was first made to do: a right click opens a menu of the actions
// the switches allow, each naming its key, and a double click on a row
// selects it and edits it as F2 does, once its second press is released
// without a drag: a press that turns into a drag never edits.
//
// What an owner (a panel) relies on, and what it owes the list:
//
// Set-up, before the list is used: add column i with field index i, give
// every row a BStringField per column, assign fEditors and the switches,
// and for the edit notice set fEditMessage and the list's target
// (SetTarget(handler, NULL)). The list reads the switches at each key,
// menu item and drag, so they may change later too, best while no edit
// is on show.
//
// Editors are lent, never given: entry i of fEditors edits column i. When
// an edit reaches a column the list adds that editor to its row area,
// lays it over the cell (its frame, divider and text place are the
// list's to set), puts the cell's text into it, makes a new 'ec01' its
// message and the list its target, and gives it the focus. When the cell
// is committed, or the edit is stopped, the list empties the editor and
// takes it off the row area again; at rest an editor has no parent. The
// list never deletes an editor, not even in its destructor, which takes
// one that is on show off first: the owner deletes its editors after the
// list. An editor's message and target are the list's while it is lent,
// and set anew each time; one editor serves one list. fEditors may be
// replaced, and its editors deleted, only while no row is being edited
// (EditedRow() is NULL, as after StopEditing()). A missing or NULL entry
// leaves its column without editing: an edit that reaches it stops there
// without a notice, EditedRow() stays that row, and the next edit starts
// at that column again.
//
// An edit goes column after column from column 0, the invisible ones
// after it skipped: Enter in the editor ('ec01') writes its whole text
// into the row's field and moves on; after the last column the notice
// goes out, the list is idle and takes the focus. Text typed into an
// editor reaches the cell only with Enter, so a document saved meanwhile
// has the cell's old text. Escape is the editor's own (it puts back the
// text it opened with); the list has no cancel but StopEditing(), which
// sends no notice. An edit on show moves with its row when rows are
// dragged, added, removed, or branches open or close above it; a branch
// that closes over the edited row ends the edit, the text typed so far
// kept in the cell.
//
// The edit notice: a copy of *fEditMessage with "index" (int32, the
// row's place among its siblings) and "source" (pointer, this list)
// added, sent with Invoke() to the list's target after a row's last
// column was committed. fEditMessage stays the owner's and has to live
// as long as the list; NULL sends nothing.
//
// Messages the list handles: 'ec01' (Enter in the editor on show:
// commit the cell; nothing when no row is being edited), and the items
// of its right-click menu, which do what the keys do under the same
// switches: 'ec02' Insert, 'ec03' Control+Insert, 'ec04' F2, 'ec05'
// Delete. A drag's trash reply ('DDRM') removes the dragged row; a copy
// reply ('DDCP') is ignored.
//
// Rows: rows the owner adds belong to the list and go with it; rows the
// list removes itself (Delete, 'ec05', a trash reply) it deletes, ending
// an edit in their branch first. An owner that removes rows itself calls
// StopEditing() first when the row may be edited.
//
// The list lives on its window's thread: every call, and every change to
// its fields, with the window locked.
// clang-format off
class EditableCLV : public BColumnListView {
public:
							EditableCLV(BRect frame, const char* name,
								uint32 resizingMode, uint32 flags,
								border_style border,
								bool showHorizontalScrollbar);
	virtual					~EditableCLV();

	virtual	bool			InitiateDrag(BPoint where, bool wasSelected)
								override;
	virtual	void			MessageDropped(BMessage* message, BPoint point)
								override;
	virtual	void			ExpandOrCollapse(BRow* row, bool expand)
								override;
	virtual	void			ItemInvoked() override;

	// Lays the editor of the column being edited over that cell of the row
	// and gives it the focus; nothing while an edit is on show. An editor
	// whose panel is hidden does not count as on show: it is laid over
	// the row again.
			void			EditRow(BRow* row);
			BRow*			EditedRow() const { return fEditedRow; }
	// Puts an editor on show away without committing it; the list is idle
	// afterwards. For owners that remove rows themselves.
			void			StopEditing();
	// The number of ancestors of the row, 0 for a top-level row.
			int32			DepthOfRow(BRow* row);

			// Lent by the owner, one per column; see above.
			std::vector<BTextControl*> fEditors;
			// Insert, Control+Insert, F2, a double click, the menu's
			// editing items, and EditRow() itself.
			bool			fEditable = false;
			// Delete and the menu's Remove item.
			bool			fDeletable = false;
			// Rows can be dragged within the list; only then does the drop
			// of the list's own drag move or copy one.
			bool			fDraggable = false;
			// A drag started with Control held (or, when the drag does not
			// say, dropped with it held) copies the row and its children.
			bool			fCopyable = false;
			// The owner's template of the edit notice; NULL for none.
			BMessage*		fEditMessage = NULL;

protected:
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			MouseDown(BPoint where) override;

private:
			void			_CommitCell();
			void			_NotifyEditComplete(BRow* row);
			void			_PutEditorAway();
			void			_AlignEditorText();
			BPoint			_EditorPlace(const BRow* row,
								const BColumn* column) const;
			void			_FollowEditedRow();
			void			_KeepTextAndStop();
			void			_ShowRow(BRow* row);

			void			_InsertRow(bool asChild);
			int32			_TopLevelIndexOf(BRow* row);
			void			_EditSelectedRow();
			void			_DeleteSelectedRows();
			void			_RemoveAndDelete(BRow* row);
			bool			_IsInBranch(BRow* row, const BRow* top);
			bool			_ControlHeld() const;
			int32			_KeyCode() const;

			void			_ShowMenu(BPoint where);
			void			_SelectForMenu(BRow* row);
			void			_EditOnDoubleClick(BRow* row);

			void			_RemoveTrashedRow(BMessage* reply);
			bool			_IsOwnRowDrag(const BMessage* message) const;
			void			_DropCopy(BRow* dragged, int32 index,
								BRow* parent);
			void			_DropMove(BRow* dragged, int32 index,
								BRow* parent);
			BRow*			_CopyOf(BRow* row);

			BTextControl*	fEditor = NULL;
			int32			fEditColumn = 0;
			BRow*			fEditedRow = NULL;
			BBitmap*		fCopyBadge = NULL;
			// The row of the last press, to tell a double click on one
			// row; only compared, never followed.
			const BRow*		fPressedRow = NULL;
			// The row whose second press of a double click is held; it is
			// edited when that press is released without a drag.
			const BRow*		fDoubleClickedRow = NULL;
};
// clang-format on

#endif // EDITABLE_CLV_H
