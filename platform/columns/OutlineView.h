// SPDX-License-Identifier: MIT
#ifndef OUTLINE_VIEW_H
#define OUTLINE_VIEW_H

#include <ColumnListView.h>
#include <View.h>

#include "RowTree.h"

namespace BPrivate {

// The row area of a column list view: it holds the rows, draws the shown
// ones, keeps the selection and the focus row, and turns mouse and keys
// into selection, expanding, invocation and drags. Its coordinates are the
// ones every row rectangle and point of the list's interface is given in;
// it scrolls vertically through the rows, and horizontally together with
// the header.
// clang-format off
class OutlineView : public BView {
public:
							OutlineView(BRect frame,
								BColumnListView* master);
	virtual					~OutlineView();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			FrameResized(float width, float height)
								override;
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			MouseDown(BPoint where) override;
	// What a press in the row area does, once the list has let it pass.
			void			Press(BPoint where);
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			MakeFocus(bool focus = true) override;
	virtual	void			ScrollTo(BPoint where) override;
			using BView::ScrollTo;

			RowTree&		Tree() { return fTree; }
			const RowTree&	Tree() const { return fTree; }

	// Rows
			void			AddRow(BRow* row, int32 index, BRow* parent);
			void			RemoveRow(BRow* row);
			void			UpdateRow(BRow* row);
			void			SwapRows(BRow* first, BRow* second);
			void			Clear();
	// Deletes every row without telling anybody, for the list's end.
			void			DeleteAllRows();
			void			ExpandOrCollapse(BRow* row, bool expand);
			void			SortAll();
	// Places the rows that wait for their places and drops the order of
	// the sort columns, as a column of it is about to go.
			void			ForgetOrder();
			BRow*			RowAt(BPoint point) const;
			bool			GetRowRect(const BRow* row, BRect* rect) const;
			void			InvalidateRow(const BRow* row);
			void			ScrollToRow(const BRow* row);

	// Selection and focus. None of these calls SelectionChanged().
			BRow*			FocusRow() const { return fFocusRow; }
			void			SetFocusRow(BRow* row);
			void			AddToSelection(BRow* row);
			void			Deselect(BRow* row);
			void			DeselectAll();
			BRow*			CurrentSelection(BRow* lastSelected) const;
			void			SetSelectionMode(list_view_type mode);
			list_view_type	SelectionMode() const { return fSelectionMode; }

	// The list's keys; false for a key the list does not take.
			bool			HandleKey(char key, uint32 modifiers);

	// Geometry of the cells: where the first column starts, and the width
	// of all visible columns from the left edge.
			float			CellLeft() const;
			float			DataWidth() const;
			void			ColumnsChanged();
	// Brings the scroll bars in line with the rows and columns now.
			void			FixScrollBars();

private:
			enum {
				kMsgFixScrollBars = '_cfs'
			};

	// Drawing
			void			_DrawRow(BRow* row, double top, int32 level,
								BRect updateRect);
			LatchType		_LatchTypeOf(const BRow* row) const;
			BRect			_LatchRect(const BRow* row, double top,
								int32 level) const;

	// Input
			void			_PressRow(BRow* row, BPoint where,
								uint32 modifiers, int32 clicks);
			void			_ClickSelect(BRow* row, uint32 modifiers);
			bool			_PressColumn(BRow* row, BPoint where,
								uint32 buttons);
			void			_MoveFocus(BRow* row, uint32 modifiers);
			void			_SelectRange(BRow* from, BRow* to);
			void			_ToggleSelection(BRow* row, uint32 modifiers);
			void			_ScrollHorizontally(float delta);
			BRow*			_NextShown(const BRow* row) const;
			BRow*			_PreviousShown(const BRow* row) const;
			BRow*			_FirstShown() const;
			BRow*			_LastShown() const;
			BRow*			_PageFrom(const BRow* row, bool down) const;

	// Bookkeeping
			void			_Select(BRow* row);
			void			_Unselect(BRow* row);
			void			_Forget(const std::vector<BRow*>& rows,
								BRow* focusTo);
			const RowComparison& _Order();
			bool			_IsSorted() const;
			void			_RowsChanged();
			void			_ScrollBarsChanged();
			bool			_Owns(const BRow* row) const;

			BColumnListView* fMaster;
			RowTree			fTree;
			list_view_type	fSelectionMode = B_MULTIPLE_SELECTION_LIST;
			BRow*			fSelection = NULL;
			BRow*			fFocusRow = NULL;
			// Where a Shift click or Shift key selects a range from.
			BRow*			fAnchor = NULL;

			// A press, until its release.
			BRow*			fPressRow = NULL;
			BPoint			fPressPoint;
			int32			fPressClicks = 0;
			bool			fTracking = false;
			bool			fDragOffered = false;
			// The row of the press before, for double clicks.
			BRow*			fLastPressRow = NULL;
			// A press on a latch.
			BRow*			fLatchRow = NULL;
			bool			fLatchPressed = false;
			// A press handed to a column that wants the mouse.
			BColumn*		fEventColumn = NULL;
			BRow*			fEventRow = NULL;

			// The order of the sort columns, as it was last looked at.
			RowComparison	fOrder;

			bool			fScrollBarsDirty = true;
			bool			fFixPosted = false;
			// All rows are to be drawn again: changes to them until they
			// are need not say so again.
			bool			fRowsInvalid = false;
};
// clang-format on

} // namespace BPrivate

#endif // OUTLINE_VIEW_H
