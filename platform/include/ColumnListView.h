// SPDX-License-Identifier: MIT
#ifndef _COLUMN_LIST_VIEW_H
#define _COLUMN_LIST_VIEW_H

#include <Font.h>
#include <InterfaceDefs.h>
#include <Invoker.h>
#include <ListView.h>
#include <String.h>
#include <View.h>

#include <vector>

class BColumn;
class BColumnListView;
class BField;
class BRow;
class BScrollBar;

namespace BPrivate {
class OutlineView;
class RowComparison;
class RowList;
class RowTree;
class ShownRowIterator;
class TitleView;
struct RowBlock;
}

enum LatchType {
	B_NO_LATCH = 0,
	B_OPEN_LATCH = 1,
	B_PRESSED_LATCH = 2,
	B_CLOSED_LATCH = 3
};

typedef enum {
	B_ALLOW_COLUMN_NONE = 0,
	B_ALLOW_COLUMN_MOVE = 1,
	B_ALLOW_COLUMN_RESIZE = 2,
	B_ALLOW_COLUMN_POPUP = 4,
	B_ALLOW_COLUMN_REMOVE = 8
} column_flags;

enum ColumnListViewColor {
	B_COLOR_BACKGROUND = 0,
	B_COLOR_TEXT = 1,
	B_COLOR_ROW_DIVIDER = 2,
	B_COLOR_SELECTION = 3,
	B_COLOR_SELECTION_TEXT = 4,
	B_COLOR_NON_FOCUS_SELECTION = 5,
	B_COLOR_EDIT_BACKGROUND = 6,
	B_COLOR_EDIT_TEXT = 7,
	B_COLOR_HEADER_BACKGROUND = 8,
	B_COLOR_HEADER_TEXT = 9,
	B_COLOR_SEPARATOR_LINE = 10,
	B_COLOR_SEPARATOR_BORDER = 11,
	B_COLOR_TOTAL = 12
};

enum ColumnListViewFont {
	B_FONT_ROW = 0,
	B_FONT_HEADER = 1,
	B_FONT_TOTAL = 2
};


// One cell of a row. Subclasses carry the value; the column that shows
// the cell knows how to draw and compare it.
// clang-format off
class BField {
public:
							BField();
	virtual					~BField();
};
// clang-format on


// One line of a column list: its cells by logical field index and, once
// it has children, a list of child rows. A row owns its fields, not its
// children (the list that holds them deletes them). A row deleted while it
// is in a list leaves the list first.
// clang-format off
class BRow {
public:
							BRow(float height = 16.0);
	virtual					~BRow();

	// True from the row's first child until its last child is removed.
	virtual	bool			HasLatch() const;

			int32			CountFields() const;
			BField*			GetField(int32 logicalFieldIndex);
			const BField*	GetField(int32 logicalFieldIndex) const;
	// Takes ownership; a field already at that index is deleted. In a
	// list the row is redrawn.
			void			SetField(BField* field, int32 logicalFieldIndex);

			float			Height() const;
			bool			IsExpanded() const;
			bool			IsSelected() const;
			void			Invalidate();

	// Whether the columns of the list holding the row accept its fields
	// (true outside a list). A column neither draws nor sorts by a field
	// it refuses.
			bool			ValidateFields() const;
			bool			ValidateField(const BField* field,
								int32 logicalFieldIndex) const;

private:
	friend class BColumnListView;
	friend class BPrivate::OutlineView;
	friend class BPrivate::RowComparison;
	friend class BPrivate::RowList;
	friend class BPrivate::RowTree;
	friend class BPrivate::ShownRowIterator;

							BRow(const BRow&) = delete;
			BRow&			operator=(const BRow&) = delete;

			std::vector<BField*> fFields;
			float			fHeight;

			// Where the row stands: the list of its children (from the
			// first child on), the sibling list holding it and its block
			// there, its parent, and the list view it is shown in.
			BPrivate::RowList* fChildList = NULL;
			BPrivate::RowList* fOwnerList = NULL;
			BPrivate::RowBlock* fBlock = NULL;
			BRow*			fParent = NULL;
			BColumnListView* fList = NULL;

			// The height the row and its shown descendants take, dividers
			// included.
			double			fExtent = 0;

			// The selection, most recently selected first.
			BRow*			fNextSelected = NULL;
			BRow*			fPreviousSelected = NULL;

			bool			fIsExpanded = false;
			bool			fIsSelected = false;
};
// clang-format on


// How one logical field of every row is shown: a width within its minimum
// and maximum, an alignment, and hooks that draw and compare the cells.
// clang-format off
class BColumn {
public:
							BColumn(float width, float minWidth,
								float maxWidth,
								alignment align = B_ALIGN_LEFT);
	virtual					~BColumn();

			float			Width() const;
	// Sets the width as given, so an owner can fit a column to its
	// content; the list clamps the width into the column's limits when
	// the column is added and when the user drags its edge.
			void			SetWidth(float width);
			float			MinWidth() const;
			float			MaxWidth() const;

	virtual	void			DrawTitle(BRect rect, BView* parent);
	virtual	void			DrawField(BField* field, BRect rect,
								BView* parent);
	virtual	int				CompareFields(BField* field1, BField* field2);

	virtual	void			MouseMoved(BColumnListView* parent, BRow* row,
								BField* field, BRect fieldRect,
								BPoint point, uint32 buttons, int32 code);
	virtual	void			MouseDown(BColumnListView* parent, BRow* row,
								BField* field, BRect fieldRect,
								BPoint point, uint32 buttons);
	virtual	void			MouseUp(BColumnListView* parent, BRow* row,
								BField* field);

	virtual	void			GetColumnName(BString* into) const;
	virtual	float			GetPreferredWidth(BField* field,
								BView* parent) const;

			bool			IsVisible() const;
			void			SetVisible(bool visible);

			bool			WantsEvents() const;
			void			SetWantsEvents(bool wantsEvents);

			bool			ShowHeading() const;
			void			SetShowHeading(bool showHeading);

			alignment		Alignment() const;
			void			SetAlignment(alignment align);

			int32			LogicalFieldNum() const;

	virtual	bool			AcceptsField(const BField* field) const;

private:
	friend class BColumnListView;
	friend class BPrivate::OutlineView;
	friend class BPrivate::RowComparison;
	friend class BPrivate::TitleView;

							BColumn(const BColumn&) = delete;
			BColumn&		operator=(const BColumn&) = delete;

			float			fWidth;
			float			fMinWidth;
			float			fMaxWidth;
			alignment		fAlignment;
			int32			fFieldID = -1;
			BColumnListView* fList = NULL;
			bool			fVisible = true;
			bool			fSortAscending = true;
			bool			fWantsEvents = false;
			bool			fShowHeading = true;
};
// clang-format on


// A list of rows shown in columns, with a header of column titles, nested
// rows with latches, sorting by one or more columns, single or multiple
// selection and the hooks a subclass needs for drag and drop. Its rows are
// drawn by an inner view, ScrollView(), in whose coordinates every row
// rectangle and point of the list's interface is given; a subclass may add
// views of its own to it, over the cells.
//
// Sorting is synchronous: a new sort order is applied before the call that
// set it returns. Rows added while the list is sorted go to their sorted
// place among their siblings, whatever index they were given.
//
// Drawing, hit-testing and scrolling cost the same however many rows the
// list holds. Adding a row costs a constant amount; rows added to a sorted
// list one after another are placed together, by one sort, when the list
// is next read or changed otherwise, where adding them one at a time
// would have put them. A row whose cell is changed in place rather than
// with SetField() moves by its new value only on UpdateRow().
// clang-format off
class BColumnListView : public BView, public BInvoker {
public:
							BColumnListView(BRect frame, const char* name,
								uint32 resizingMode, uint32 flags,
								border_style border = B_NO_BORDER,
								bool showHorizontalScrollbar = true);
	virtual					~BColumnListView();

	// Drag and drop
	virtual	bool			InitiateDrag(BPoint where, bool wasSelected);
	virtual	void			MessageDropped(BMessage* message, BPoint point);

	// Expanding and collapsing
	virtual	void			ExpandOrCollapse(BRow* row, bool expand);

	// Messages
	virtual	status_t		Invoke(BMessage* message = NULL) override;
	virtual	void			ItemInvoked();
	virtual	void			SetInvocationMessage(BMessage* message);
			BMessage*		InvocationMessage() const;
			uint32			InvocationCommand() const;
	virtual	void			SelectionChanged();
	virtual	void			SetSelectionMessage(BMessage* message);
			BMessage*		SelectionMessage();
			uint32			SelectionCommand() const;

	// Selection and focus. AddToSelection, Deselect, DeselectAll and
	// SetSelectionMode do not call SelectionChanged(); a new focus row,
	// the user's clicks and keys, and selected rows leaving by RemoveRow,
	// Clear or a collapse of their branch do. A new focus row is scrolled
	// into view. CurrentSelection() steps through the selection from the
	// row selected last.
			BRow*			FocusRow() const;
			void			SetFocusRow(int32 index, bool select = false);
			void			SetFocusRow(BRow* row, bool select = false);
			void			SetMouseTrackingEnabled(bool enabled);
			list_view_type	SelectionMode() const;
			void			Deselect(BRow* row);
			void			AddToSelection(BRow* row);
			void			DeselectAll();
			BRow*			CurrentSelection(BRow* lastSelected = NULL) const;
	virtual	void			SetSelectionMode(list_view_type type);

	// Sorting
			void			SetSortingEnabled(bool enabled);
			bool			SortingEnabled() const;
			void			SetSortColumn(BColumn* column, bool add,
								bool ascending);
			void			ClearSortColumns();

	// Status view (shown left of the horizontal scroll bar)
			void			AddStatusView(BView* view);
			BView*			RemoveStatusView();

	// Columns
			void			AddColumn(BColumn* column,
								int32 logicalFieldIndex);
			void			MoveColumn(BColumn* column, int32 index);
			void			RemoveColumn(BColumn* column);
			int32			CountColumns() const;
			BColumn*		ColumnAt(int32 index) const;
			BColumn*		ColumnAt(BPoint point) const;
			void			SetColumnVisible(BColumn* column, bool visible);
			void			SetColumnVisible(int32 index, bool visible);
			bool			IsColumnVisible(int32 index) const;
			void			SetColumnFlags(column_flags flags);
			void			ResizeColumnToPreferred(int32 index);
			void			ResizeAllColumnsToPreferred();

	// Rows
			const BRow*		RowAt(int32 index, BRow* parent = NULL) const;
			BRow*			RowAt(int32 index, BRow* parent = NULL);
			const BRow*		RowAt(BPoint point) const;
			BRow*			RowAt(BPoint point);
			bool			GetRowRect(const BRow* row, BRect* rect) const;
			bool			FindParent(BRow* row, BRow** parent,
								bool* isVisible) const;
			int32			IndexOf(BRow* row);
			int32			CountRows(BRow* parent = NULL) const;
			void			AddRow(BRow* row, BRow* parent = NULL);
			void			AddRow(BRow* row, int32 index,
								BRow* parent = NULL);
			void			ScrollTo(const BRow* row);
	virtual	void			ScrollTo(BPoint point) override;
			using BView::ScrollTo;
			void			RemoveRow(BRow* row);
			void			UpdateRow(BRow* row);
			void			SwapRows(int32 index1, int32 index2,
								BRow* parent1 = NULL, BRow* parent2 = NULL);
			void			Clear();
			void			InvalidateRow(BRow* row);

	// State
			void			SaveState(BMessage* archive);
			void			LoadState(BMessage* archive);

	// Appearance
			void			SetEditMode(bool state);
			void			Refresh();

			void			SetFont(ColumnListViewFont fontIndex,
								const BFont* font,
								uint32 mask = B_FONT_ALL);
			void			GetFont(ColumnListViewFont fontIndex,
								BFont* font) const;
			using BView::SetFont;
			using BView::GetFont;

			void			SetColor(ColumnListViewColor colorIndex,
								rgb_color color);
			rgb_color		Color(ColumnListViewColor colorIndex) const;
			void			SetSelectionColor(rgb_color color);
			void			SetBackgroundColor(rgb_color color);
			void			SetEditColor(rgb_color color);
			rgb_color		SelectionColor() const;
			rgb_color		BackgroundColor() const;
			rgb_color		EditColor() const;

	// The pen position where a cell's text starts, on its baseline, in
	// row-area coordinates; the outline level is not taken into account.
			BPoint			SuggestTextPosition(const BRow* row,
								const BColumn* column = NULL) const;

			void			SetLatchWidth(float width);
			float			LatchWidth() const;
	virtual	void			DrawLatch(BView* view, BRect frame,
								LatchType type, BRow* row);

	// The keyboard focus of the list is its row area's: Tab stops there,
	// and so IsFocus() is the row area's, not the list's.
	virtual	void			MakeFocus(bool focus = true) override;

	// The inner view that draws the rows and takes the row input.
			BView*			ScrollView() const;

protected:
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	// Presses in the row area arrive here first, in the list's
	// coordinates; a subclass that takes one need not pass it on.
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			AttachedToWindow() override;
	virtual	void			WindowActivated(bool active) override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			FrameResized(float width, float height)
								override;

private:
	friend class BRow;
	friend class BColumn;
	friend class BPrivate::OutlineView;
	friend class BPrivate::TitleView;

							BColumnListView(const BColumnListView&) = delete;
			BColumnListView& operator=(const BColumnListView&) = delete;

			void			_Build(bool showHorizontalScrollbar);
			void			_ColumnsChanged();
			void			_FocusChanged();
			void			_TitleClicked(BColumn* column, bool add);
			void			_Resort();
			void			_PlaceStatusView();
	static	float			_Clamped(const BColumn* column, float width);

			BPrivate::TitleView* fTitleView = NULL;
			BPrivate::OutlineView* fOutlineView = NULL;
			BScrollBar*		fVerticalScrollBar = NULL;
			BScrollBar*		fHorizontalScrollBar = NULL;
			BView*			fStatusView = NULL;
			BMessage*		fSelectionMessage = NULL;
			std::vector<BColumn*> fColumns;
			std::vector<BColumn*> fSortColumns;
			rgb_color		fColors[B_COLOR_TOTAL];
			border_style	fBorderStyle;
			float			fLatchWidth = 15.0f;
			column_flags	fColumnFlags = (column_flags)(B_ALLOW_COLUMN_MOVE
								| B_ALLOW_COLUMN_RESIZE | B_ALLOW_COLUMN_POPUP
								| B_ALLOW_COLUMN_REMOVE);
			bool			fSortingEnabled = true;
			bool			fShowHorizontalScrollbar;
			bool			fEditMode = false;
};
// clang-format on

#endif // _COLUMN_LIST_VIEW_H
