// SPDX-License-Identifier: MIT
#include "OutlineView.h"

#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include <algorithm>
#include <math.h>

#include "ShownRowIterator.h"
#include "TitleView.h"
#include "interface/ControlLook.h"


namespace BPrivate {

// Nested rows move right by this much per level.
static const float kIndent = 15.0f;
// The first column never starts closer to the left edge than this.
static const float kMinimumCellLeft = 15.0f;
// How far the pointer moves with a button held before a drag is offered.
static const float kDragThreshold = 5.0f;
// A double click counts while the pointer stays closer than this.
static const float kDoubleClickSlop = 4.0f;
// What the arrow keys scroll sideways.
static const float kHorizontalStep = 10.0f;


OutlineView::OutlineView(BRect frame, BColumnListView* master) :
	BView(frame, "outline_view", B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE),
	fMaster(master)
{
	SetViewColor(master->Color(B_COLOR_BACKGROUND));
	SetLowColor(master->Color(B_COLOR_BACKGROUND));
}


OutlineView::~OutlineView()
{
	DeleteAllRows();
}


// #pragma mark - Hooks


// A request to set the bars, or to draw the rows again, may have been
// lost with an earlier window.
void
OutlineView::AttachedToWindow()
{
	BView::AttachedToWindow();
	fFixPosted = false;
	fRowsInvalid = false;
	FixScrollBars();
}


// Rows paint their whole width, so only what lies below the last one is
// filled with the background.
void
OutlineView::Draw(BRect updateRect)
{
	fRowsInvalid = false;
	float drawn = updateRect.top - 1;
	for (ShownRowIterator rows(fTree, updateRect.top);
		 rows.Row() != NULL && rows.Top() <= updateRect.bottom; rows.Next()) {
		_DrawRow(rows.Row(), rows.Top(), rows.Level(), updateRect);
		drawn = (float)rows.Top() + rows.Row()->Height();
	}

	if (drawn < updateRect.bottom) {
		SetLowColor(fMaster->Color(B_COLOR_BACKGROUND));
		FillRect(BRect(updateRect.left, std::max(drawn + 1, updateRect.top),
					 updateRect.right, updateRect.bottom),
			B_SOLID_LOW);
	}

	// A list with a border shows the focus there.
	if (IsFocus() && fMaster->fBorderStyle == B_NO_BORDER) {
		PushState();
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		StrokeRect(Bounds());
		PopState();
	}
}


void
OutlineView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	FixScrollBars();
	Invalidate();
}


// Every dropped message is the list's to judge, at the point where it was
// dropped; nothing else of the view's own sees it.
void
OutlineView::MessageReceived(BMessage* message)
{
	if (message->WasDropped()) {
		BPoint point = message->DropPoint();
		ConvertFromScreen(&point);
		fMaster->MessageDropped(message, point);
		return;
	}

	switch (message->what) {
		case kMsgFixScrollBars:
			fFixPosted = false;
			if (fScrollBarsDirty)
				FixScrollBars();
			break;

		case B_MOUSE_WHEEL_CHANGED:
			if (fScrollBarsDirty)
				FixScrollBars();
			BView::MessageReceived(message);
			break;

		default:
			BView::MessageReceived(message);
			break;
	}
}


// The list sees the press first, so that a subclass can act on it; the
// list hands it back to Press().
void
OutlineView::MouseDown(BPoint where)
{
	fMaster->MouseDown(ConvertToParent(where));
}


void
OutlineView::Press(BPoint where)
{
	BMessage* current = Window() != NULL ? Window()->CurrentMessage() : NULL;
	int32 clicks = current != NULL ? current->GetInt32("clicks", 1) : 1;
	uint32 buttons = current != NULL
		? (uint32)current->GetInt32("buttons", (int32)B_PRIMARY_MOUSE_BUTTON)
		: (uint32)B_PRIMARY_MOUSE_BUTTON;
	uint32 modifiers = ControlLook::InputModifiers(this);

	if (!IsFocus())
		fMaster->MakeFocus(true);

	fTracking = false;
	fDragOffered = false;
	fLatchRow = NULL;
	fEventColumn = NULL;
	fEventRow = NULL;

	double top;
	BRow* row = fTree.RowAtY(where.y, &top);
	if (row == NULL) {
		// Below the rows: nothing is focused, and without Control nothing
		// stays selected.
		fLastPressRow = NULL;
		bool changed = fFocusRow != NULL;
		if ((modifiers & B_CONTROL_KEY) == 0 && fSelection != NULL) {
			DeselectAll();
			changed = true;
		}
		SetFocusRow(NULL);
		if (changed)
			fMaster->SelectionChanged();
		return;
	}

	if (row->HasLatch()
		&& _LatchRect(row, top, RowTree::LevelOf(row)).Contains(where)) {
		fLatchRow = row;
		fLatchPressed = true;
		InvalidateRow(row);
		SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
		return;
	}

	if (_PressColumn(row, where, buttons))
		return;

	_PressRow(row, where, modifiers, clicks);
}


void
OutlineView::MouseUp(BPoint where)
{
	if (fEventColumn != NULL) {
		BColumn* column = fEventColumn;
		BRow* row = fEventRow;
		fEventColumn = NULL;
		fEventRow = NULL;
		if (_Owns(row))
			column->MouseUp(fMaster, row, row->GetField(column->fFieldID));
		return;
	}

	if (fLatchRow != NULL) {
		BRow* row = fLatchRow;
		fLatchRow = NULL;
		double top;
		if (!fTree.TopOf(row, &top))
			return;
		InvalidateRow(row);
		if (_LatchRect(row, top, RowTree::LevelOf(row)).Contains(where))
			fMaster->ExpandOrCollapse(row, !row->fIsExpanded);
		return;
	}

	bool invoke = fTracking && !fDragOffered && fPressClicks > 1
		&& _Owns(fPressRow) && fabsf(where.x - fPressPoint.x) < kDoubleClickSlop
		&& fabsf(where.y - fPressPoint.y) < kDoubleClickSlop;
	fTracking = false;
	fPressRow = NULL;
	if (invoke)
		fMaster->ItemInvoked();
}


void
OutlineView::MouseMoved(BPoint where, uint32 transit, const BMessage*)
{
	BMessage* current = Window() != NULL ? Window()->CurrentMessage() : NULL;
	uint32 buttons
		= current != NULL ? (uint32)current->GetInt32("buttons", 0) : 0;

	if (fEventColumn != NULL) {
		BRect rect;
		if (_Owns(fEventRow) && GetRowRect(fEventRow, &rect)) {
			fEventColumn->MouseMoved(fMaster, fEventRow,
				fEventRow->GetField(fEventColumn->fFieldID), rect, where,
				buttons, (int32)transit);
		}
		return;
	}

	if (fLatchRow != NULL) {
		double top;
		if (!fTree.TopOf(fLatchRow, &top))
			return;
		bool inside = _LatchRect(fLatchRow, top, RowTree::LevelOf(fLatchRow))
						  .Contains(where);
		if (inside != fLatchPressed) {
			fLatchPressed = inside;
			InvalidateRow(fLatchRow);
		}
		return;
	}

	if (!fTracking || fDragOffered)
		return;
	if (buttons == 0) {
		fTracking = false;
		return;
	}
	if (fabsf(where.x - fPressPoint.x) <= kDragThreshold
		&& fabsf(where.y - fPressPoint.y) <= kDragThreshold) {
		return;
	}

	// One offer per press.
	fDragOffered = true;
	if (_Owns(fPressRow))
		fMaster->InitiateDrag(fPressPoint, fPressRow->IsSelected());
}


// Keys belong to the list, which a subclass may have taught more.
void
OutlineView::KeyDown(const char* bytes, int32 numBytes)
{
	fMaster->KeyDown(bytes, numBytes);
}


// The row area holds the list's keyboard focus: Tab stops here, and the
// list's own MakeFocus() hands the focus on to it. The selection changes
// colour and the list's border shows the mark of the focus.
void
OutlineView::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BView::MakeFocus(focus);
	if (focus != IsFocus())
		return;
	Invalidate();
	fMaster->_FocusChanged();
}


// The header shows the same columns, so it scrolls sideways with the rows.
void
OutlineView::ScrollTo(BPoint where)
{
	BView::ScrollTo(where);
	TitleView* title = fMaster->fTitleView;
	if (title != NULL && title->Bounds().left != where.x)
		title->ScrollTo(BPoint(where.x, 0));
}


// #pragma mark - Rows


void
OutlineView::AddRow(BRow* row, int32 index, BRow* parent)
{
	if (row == NULL || row == parent)
		return;

	// A row added again leaves its old place first.
	if (_Owns(row))
		RemoveRow(row);
	else
		RowTree::Remove(row);
	if (parent != NULL && !_Owns(parent))
		return;

	row->fList = fMaster;
	row->fIsSelected = false;
	row->fNextSelected = NULL;
	row->fPreviousSelected = NULL;

	fTree.Add(row, index, parent, _IsSorted() ? &_Order() : NULL);
	_RowsChanged();
}


// Rows waiting for their places are placed first: a branch that leaves
// the list takes none with it.
void
OutlineView::RemoveRow(BRow* row)
{
	if (!_Owns(row))
		return;
	fTree.Settle();

	std::vector<BRow*> branch = RowTree::Branch(row);
	BRow* parent = row->fParent;
	RowTree::Remove(row);

	bool selectionChanged = false;
	for (BRow* removed : branch) {
		if (removed->fIsSelected) {
			_Unselect(removed);
			selectionChanged = true;
		}
		removed->fList = NULL;
	}
	_Forget(branch, parent);

	_RowsChanged();
	if (selectionChanged)
		fMaster->SelectionChanged();
}


void
OutlineView::UpdateRow(BRow* row)
{
	if (!_Owns(row))
		return;
	if (_IsSorted() && fTree.Resort(row, _Order()))
		_RowsChanged();
	else
		InvalidateRow(row);
}


void
OutlineView::SwapRows(BRow* first, BRow* second)
{
	if (!_Owns(first) || !_Owns(second))
		return;
	fTree.Swap(first, second);
	_RowsChanged();
}


void
OutlineView::Clear()
{
	bool selectionChanged = fSelection != NULL;
	DeleteAllRows();
	_RowsChanged();
	if (selectionChanged)
		fMaster->SelectionChanged();
}


void
OutlineView::DeleteAllRows()
{
	fSelection = NULL;
	fFocusRow = NULL;
	fAnchor = NULL;
	fPressRow = NULL;
	fLastPressRow = NULL;
	fLatchRow = NULL;
	fEventRow = NULL;
	fEventColumn = NULL;
	fTracking = false;
	fTree.DeleteAll();
}


// Rows that a collapse hides leave the selection, and the focus moves up
// to the row whose branch closed.
void
OutlineView::ExpandOrCollapse(BRow* row, bool expand)
{
	if (!_Owns(row) || !fTree.SetExpanded(row, expand))
		return;

	bool selectionChanged = false;
	if (!expand && row->fChildList != NULL) {
		std::vector<BRow*> hidden = RowTree::Branch(row);
		hidden.erase(hidden.begin());
		for (BRow* child : hidden) {
			if (child->fIsSelected) {
				_Unselect(child);
				selectionChanged = true;
			}
		}
		_Forget(hidden, row);
	}

	_RowsChanged();
	if (selectionChanged)
		fMaster->SelectionChanged();
}


void
OutlineView::ForgetOrder()
{
	fTree.Settle();
	fOrder = RowComparison();
}


void
OutlineView::SortAll()
{
	if (!_IsSorted())
		return;
	fTree.SortAll(_Order());
	Invalidate();
}


BRow*
OutlineView::RowAt(BPoint point) const
{
	return fTree.RowAtY(point.y, NULL);
}


bool
OutlineView::GetRowRect(const BRow* row, BRect* rect) const
{
	double top;
	if (!_Owns(row) || !fTree.TopOf(row, &top))
		return false;
	if (rect != NULL) {
		BRect bounds = Bounds();
		*rect = BRect(bounds.left, top, bounds.right, top + row->fHeight);
	}
	return true;
}


void
OutlineView::InvalidateRow(const BRow* row)
{
	BRect rect;
	if (Window() != NULL && GetRowRect(row, &rect))
		Invalidate(rect);
}


void
OutlineView::ScrollToRow(const BRow* row)
{
	BRect rect;
	if (!GetRowRect(row, &rect))
		return;
	if (fScrollBarsDirty)
		FixScrollBars();

	BRect bounds = Bounds();
	if (rect.top < bounds.top)
		ScrollTo(BPoint(bounds.left, rect.top));
	else if (rect.bottom > bounds.bottom) {
		ScrollTo(BPoint(bounds.left,
			std::min(rect.top, rect.bottom - bounds.Height())));
	}
}


// #pragma mark - Selection and focus


void
OutlineView::SetFocusRow(BRow* row)
{
	if (row != NULL && !_Owns(row))
		return;
	if (row == fFocusRow)
		return;
	BRow* old = fFocusRow;
	fFocusRow = row;
	InvalidateRow(old);
	InvalidateRow(row);
}


void
OutlineView::AddToSelection(BRow* row)
{
	if (!_Owns(row))
		return;
	if (fSelectionMode == B_SINGLE_SELECTION_LIST)
		DeselectAll();
	if (row->fIsSelected)
		return;
	_Select(row);
	InvalidateRow(row);
}


void
OutlineView::Deselect(BRow* row)
{
	if (!_Owns(row) || !row->fIsSelected)
		return;
	_Unselect(row);
	InvalidateRow(row);
}


void
OutlineView::DeselectAll()
{
	if (fSelection == NULL)
		return;
	while (fSelection != NULL)
		_Unselect(fSelection);
	Invalidate();
}


BRow*
OutlineView::CurrentSelection(BRow* lastSelected) const
{
	if (lastSelected == NULL)
		return fSelection;
	if (!_Owns(lastSelected) || !lastSelected->fIsSelected)
		return NULL;
	return lastSelected->fNextSelected;
}


void
OutlineView::SetSelectionMode(list_view_type mode)
{
	DeselectAll();
	fSelectionMode = mode;
}


bool
OutlineView::HandleKey(char key, uint32 modifiers)
{
	BRow* focus = _Owns(fFocusRow) ? fFocusRow : NULL;
	switch (key) {
		case B_UP_ARROW:
			_MoveFocus(focus != NULL ? _PreviousShown(focus) : _LastShown(),
				modifiers);
			return true;
		case B_DOWN_ARROW:
			_MoveFocus(focus != NULL ? _NextShown(focus) : _FirstShown(),
				modifiers);
			return true;
		case B_HOME:
			_MoveFocus(_FirstShown(), modifiers);
			return true;
		case B_END:
			_MoveFocus(_LastShown(), modifiers);
			return true;
		case B_PAGE_UP:
			_MoveFocus(_PageFrom(focus, false), modifiers);
			return true;
		case B_PAGE_DOWN:
			_MoveFocus(_PageFrom(focus, true), modifiers);
			return true;

		case B_LEFT_ARROW:
			if (focus != NULL && focus->HasLatch() && focus->fIsExpanded)
				fMaster->ExpandOrCollapse(focus, false);
			else if (focus != NULL && focus->fParent != NULL)
				_MoveFocus(focus->fParent, modifiers);
			else
				_ScrollHorizontally(-kHorizontalStep);
			return true;
		case B_RIGHT_ARROW:
			if (focus != NULL && focus->HasLatch() && !focus->fIsExpanded)
				fMaster->ExpandOrCollapse(focus, true);
			else if (focus != NULL && focus->HasLatch())
				_MoveFocus(focus->fChildList->First(), modifiers);
			else
				_ScrollHorizontally(kHorizontalStep);
			return true;

		case B_SPACE:
			if (focus == NULL)
				return false;
			_ToggleSelection(focus, modifiers);
			return true;
		case '+':
			if (focus == NULL || !focus->HasLatch())
				return false;
			fMaster->ExpandOrCollapse(focus, !focus->fIsExpanded);
			return true;

		default:
			return false;
	}
}


// #pragma mark - Geometry


float
OutlineView::CellLeft() const
{
	return std::max(kMinimumCellLeft, fMaster->LatchWidth());
}


float
OutlineView::DataWidth() const
{
	float width = CellLeft();
	for (const BColumn* column : fMaster->fColumns) {
		if (column->IsVisible())
			width += column->Width() + 1;
	}
	return width;
}


void
OutlineView::ColumnsChanged()
{
	Invalidate();
	_ScrollBarsChanged();
}


// The bars' range is the part that does not fit, their proportion the
// part that does; setting the range scrolls back what lies past its end.
void
OutlineView::FixScrollBars()
{
	fScrollBarsDirty = false;
	BRect bounds = Bounds();

	if (BScrollBar* bar = fMaster->fVerticalScrollBar) {
		float total = (float)fTree.Height();
		float visible = bounds.Height() + 1;
		float step = 17.0f;
		if (BRow* first = fTree.Top().First())
			step = first->fHeight + 1;
		bar->SetRange(0, std::max(0.0f, total - visible));
		bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1.0f);
		bar->SetSteps(step, std::max(step, visible - step));
	}

	if (BScrollBar* bar = fMaster->fHorizontalScrollBar) {
		float total = DataWidth();
		float visible = bounds.Width() + 1;
		bar->SetRange(0, std::max(0.0f, total - visible));
		bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1.0f);
		bar->SetSteps(kHorizontalStep,
			std::max(kHorizontalStep, visible - kHorizontalStep));
	}
}


// #pragma mark - Drawing


// The first visible column is indented by the level, with the latch just
// left of it; every cell starts one pixel after the one before, and the
// pixel line below the row divides it from the next.
void
OutlineView::_DrawRow(BRow* row, double top, int32 level, BRect updateRect)
{
	BRect bounds = Bounds();
	BRect rect(bounds.left, top, bounds.right, top + row->fHeight);

	rgb_color background = fMaster->Color(B_COLOR_BACKGROUND);
	rgb_color text = fMaster->Color(B_COLOR_TEXT);
	if (row->fIsSelected) {
		background = fMaster->Color(
			IsFocus() ? B_COLOR_SELECTION : B_COLOR_NON_FOCUS_SELECTION);
		text = fMaster->Color(B_COLOR_SELECTION_TEXT);
	}

	PushState();
	SetHighColor(background);
	FillRect(BRect(rect.left, rect.top, rect.right, rect.bottom - 1));
	SetHighColor(fMaster->Color(B_COLOR_ROW_DIVIDER));
	StrokeLine(BPoint(rect.left, rect.bottom), BPoint(rect.right, rect.bottom));

	float x = CellLeft();
	bool first = true;
	for (BColumn* column : fMaster->fColumns) {
		if (!column->IsVisible())
			continue;
		BRect cell(x, rect.top, x + column->Width(), rect.bottom);
		x += column->Width() + 1;
		if (first) {
			first = false;
			cell.left += level * kIndent;
			if (row->HasLatch()) {
				BRect latch = _LatchRect(row, top, level);
				fMaster->DrawLatch(this, latch, _LatchTypeOf(row), row);
			}
		}
		if (cell.right < updateRect.left || cell.left > updateRect.right)
			continue;

		BField* field = row->GetField(column->fFieldID);
		if (field == NULL || !column->AcceptsField(field))
			continue;
		// A cell that runs past the row area's edge is drawn as far as it
		// shows, so that its text is shortened where it is seen to end.
		cell.right = std::min(cell.right, bounds.right);
		SetHighColor(text);
		SetLowColor(background);
		column->DrawField(field, cell, this);
	}

	if (row == fFocusRow && IsFocus()) {
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		StrokeRect(BRect(rect.left, rect.top, rect.right, rect.bottom - 1));
	}
	PopState();
}


LatchType
OutlineView::_LatchTypeOf(const BRow* row) const
{
	if (row == fLatchRow && fLatchPressed)
		return B_PRESSED_LATCH;
	return row->fIsExpanded ? B_OPEN_LATCH : B_CLOSED_LATCH;
}


BRect
OutlineView::_LatchRect(const BRow* row, double top, int32 level) const
{
	float right = CellLeft() + level * kIndent;
	return BRect(right - fMaster->LatchWidth(), top, right, top + row->fHeight);
}


// #pragma mark - Input


void
OutlineView::_PressRow(BRow* row, BPoint where, uint32 modifiers, int32 clicks)
{
	bool again = clicks > 1 && row == fLastPressRow;
	fLastPressRow = row;

	_ClickSelect(row, modifiers);

	fTracking = true;
	fPressRow = row;
	fPressPoint = where;
	fPressClicks = again ? clicks : 1;
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}


// Without Control the selection starts anew; with Shift it spans from
// the anchor to the row, otherwise the row's selection flips.
void
OutlineView::_ClickSelect(BRow* row, uint32 modifiers)
{
	bool extend = (modifiers & B_SHIFT_KEY) != 0
		&& fSelectionMode == B_MULTIPLE_SELECTION_LIST;
	BRow* anchor = _Owns(fAnchor) ? fAnchor : fFocusRow;

	if ((modifiers & B_CONTROL_KEY) == 0)
		DeselectAll();
	if (extend && anchor != NULL)
		_SelectRange(anchor, row);
	else {
		if (row->fIsSelected)
			Deselect(row);
		else
			AddToSelection(row);
		fAnchor = row;
	}
	SetFocusRow(row);
	fMaster->SelectionChanged();
}


// A column that wants the mouse gets the press over its cell instead of
// the list.
bool
OutlineView::_PressColumn(BRow* row, BPoint where, uint32 buttons)
{
	BColumn* column = fMaster->ColumnAt(where);
	if (column == NULL || !column->WantsEvents())
		return false;

	BRect rect;
	GetRowRect(row, &rect);
	fEventColumn = column;
	fEventRow = row;
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
	column->MouseDown(fMaster, row, row->GetField(column->fFieldID), rect,
		where, buttons);
	return true;
}


// Without Control the selection follows the focus: to the row alone, or
// with Shift over the range from the anchor.
void
OutlineView::_MoveFocus(BRow* row, uint32 modifiers)
{
	if (row == NULL)
		return;

	if ((modifiers & B_CONTROL_KEY) == 0) {
		bool extend = (modifiers & B_SHIFT_KEY) != 0
			&& fSelectionMode == B_MULTIPLE_SELECTION_LIST;
		BRow* anchor = _Owns(fAnchor) ? fAnchor : fFocusRow;
		DeselectAll();
		if (extend && anchor != NULL)
			_SelectRange(anchor, row);
		else {
			AddToSelection(row);
			fAnchor = row;
		}
	}
	SetFocusRow(row);
	ScrollToRow(row);
	fMaster->SelectionChanged();
}


// Selects the shown rows from one row to the other, both included, in
// that order, so the one reached last is the most recent selection.
void
OutlineView::_SelectRange(BRow* from, BRow* to)
{
	double fromTop;
	double toTop;
	if (!fTree.TopOf(from, &fromTop) || !fTree.TopOf(to, &toTop)) {
		AddToSelection(to);
		return;
	}

	std::vector<BRow*> rows;
	double start = std::min(fromTop, toTop);
	BRow* last = fromTop <= toTop ? to : from;
	for (ShownRowIterator shown(fTree, start); shown.Row() != NULL;
		 shown.Next()) {
		rows.push_back(shown.Row());
		if (shown.Row() == last)
			break;
	}
	if (fromTop > toTop)
		std::reverse(rows.begin(), rows.end());
	for (BRow* row : rows)
		_Select(row);
	Invalidate();
}


void
OutlineView::_ToggleSelection(BRow* row, uint32 modifiers)
{
	BRow* anchor = _Owns(fAnchor) ? fAnchor : NULL;
	if ((modifiers & B_SHIFT_KEY) != 0 && anchor != NULL
		&& fSelectionMode == B_MULTIPLE_SELECTION_LIST) {
		_SelectRange(anchor, row);
	} else {
		if (row->fIsSelected)
			Deselect(row);
		else
			AddToSelection(row);
		fAnchor = row;
	}
	fMaster->SelectionChanged();
}


void
OutlineView::_ScrollHorizontally(float delta)
{
	if (fScrollBarsDirty)
		FixScrollBars();
	BRect bounds = Bounds();
	float left = std::max(0.0f, bounds.left + delta);
	if (BScrollBar* bar = fMaster->fHorizontalScrollBar) {
		float min;
		float max;
		bar->GetRange(&min, &max);
		left = std::min(left, max);
	}
	ScrollTo(BPoint(left, bounds.top));
}


BRow*
OutlineView::_NextShown(const BRow* row) const
{
	double top;
	if (!fTree.TopOf(row, &top))
		return NULL;
	return fTree.RowAtY(top + row->fHeight + 1, NULL);
}


// The line just above a row's top belongs to the row shown before it.
BRow*
OutlineView::_PreviousShown(const BRow* row) const
{
	double top;
	if (!fTree.TopOf(row, &top) || top <= 0)
		return NULL;
	return fTree.RowAtY(top - 1, NULL);
}


BRow*
OutlineView::_FirstShown() const
{
	return fTree.Top().First();
}


BRow*
OutlineView::_LastShown() const
{
	if (fTree.Height() <= 0)
		return NULL;
	return fTree.RowAtY(fTree.Height() - 1, NULL);
}


// The row a page further in either direction, at least the next one.
BRow*
OutlineView::_PageFrom(const BRow* row, bool down) const
{
	double top;
	if (row == NULL || !fTree.TopOf(row, &top))
		return down ? _FirstShown() : _LastShown();

	double page = Bounds().Height();
	double y = down ? top + page : top - page;
	BRow* target = NULL;
	if (y < 0)
		target = _FirstShown();
	else
		target = ShownRowIterator(fTree, y).Row();
	if (target == NULL)
		target = _LastShown();
	if (target == row)
		target = down ? _NextShown(row) : _PreviousShown(row);
	return target;
}


// #pragma mark - Bookkeeping


// The selection is a list through the rows, the latest selection first.
void
OutlineView::_Select(BRow* row)
{
	if (row->fIsSelected)
		return;
	row->fIsSelected = true;
	row->fPreviousSelected = NULL;
	row->fNextSelected = fSelection;
	if (fSelection != NULL)
		fSelection->fPreviousSelected = row;
	fSelection = row;
}


void
OutlineView::_Unselect(BRow* row)
{
	if (!row->fIsSelected)
		return;
	if (row->fPreviousSelected != NULL)
		row->fPreviousSelected->fNextSelected = row->fNextSelected;
	else
		fSelection = row->fNextSelected;
	if (row->fNextSelected != NULL)
		row->fNextSelected->fPreviousSelected = row->fPreviousSelected;
	row->fNextSelected = NULL;
	row->fPreviousSelected = NULL;
	row->fIsSelected = false;
}


// Rows that leave the list or the view: nothing keeps pointing at them,
// and the focus goes to focusTo.
void
OutlineView::_Forget(const std::vector<BRow*>& rows, BRow* focusTo)
{
	for (BRow* row : rows) {
		if (row == fFocusRow)
			fFocusRow = _Owns(focusTo) ? focusTo : NULL;
		if (row == fAnchor)
			fAnchor = NULL;
		if (row == fPressRow) {
			fPressRow = NULL;
			fTracking = false;
		}
		if (row == fLastPressRow)
			fLastPressRow = NULL;
		if (row == fLatchRow)
			fLatchRow = NULL;
		if (row == fEventRow) {
			fEventRow = NULL;
			fEventColumn = NULL;
		}
	}
}


// Made again when the sort columns, or their directions, change; rows
// that still wait for their places are placed first, by the order they
// were added in.
const RowComparison&
OutlineView::_Order()
{
	if (!fOrder.Matches(fMaster->fSortColumns)) {
		fTree.Settle();
		fOrder = RowComparison(fMaster->fSortColumns);
	}
	return fOrder;
}


bool
OutlineView::_IsSorted() const
{
	return fMaster->fSortingEnabled && !fMaster->fSortColumns.empty();
}


// Every row may have moved, so all are drawn again; once that is asked
// for, further changes before the drawing need not ask again.
void
OutlineView::_RowsChanged()
{
	if (!fRowsInvalid && Window() != NULL) {
		Invalidate();
		fRowsInvalid = true;
	}
	_ScrollBarsChanged();
}


// The bars are set once the window gets to it, not for every row added.
void
OutlineView::_ScrollBarsChanged()
{
	fScrollBarsDirty = true;
	if (Window() != NULL && !fFixPosted) {
		fFixPosted = true;
		if (Window()->PostMessage(kMsgFixScrollBars, this) != B_OK)
			fFixPosted = false;
	}
}


bool
OutlineView::_Owns(const BRow* row) const
{
	return row != NULL && row->fList == fMaster;
}

} // namespace BPrivate
