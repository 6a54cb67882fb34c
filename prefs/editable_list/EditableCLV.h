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
// selects it and edits it as F2 does.
//
// The owner adds column i with field index i, hands over one editor per
// column in fEditors and switches the features on. The editors stay the
// owner's: the list lends them to its row area while a cell is edited and
// never deletes them. fEditMessage, when set, is the template of the
// notice sent to the list's target each time a row's edit is complete; it
// stays the owner's too.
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

	// Lays the editor of the column being edited over that cell of the row
	// and gives it the focus; nothing while an edit is on show.
			void			EditRow(BRow* row);
			BRow*			EditedRow() const { return fEditedRow; }
	// Puts an editor on show away without committing it; the list is idle
	// afterwards. For owners that remove rows themselves.
			void			StopEditing();
	// The number of ancestors of the row, 0 for a top-level row.
			int32			DepthOfRow(BRow* row);

			std::vector<BTextControl*> fEditors;
			bool			fEditable = false;
			bool			fDeletable = false;
			bool			fDraggable = false;
			bool			fCopyable = false;
			BMessage*		fEditMessage = nullptr;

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
			void			_ShowRow(BRow* row);

			void			_InsertRow(bool asChild);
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

			BTextControl*	fEditor = nullptr;
			int32			fEditColumn = 0;
			BRow*			fEditedRow = nullptr;
			BBitmap*		fCopyBadge = nullptr;
			// The row of the last press, to tell a double click on one
			// row; only compared, never followed.
			const BRow*		fPressedRow = nullptr;
};

#endif	// EDITABLE_CLV_H
