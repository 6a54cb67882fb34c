// SPDX-License-Identifier: MIT
#include <ColumnListView.h>

#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include <algorithm>
#include <math.h>

#include "OutlineView.h"
#include "TitleView.h"
#include "interface/ControlLook.h"

using BPrivate::OutlineView;
using BPrivate::RowTree;
using BPrivate::TitleView;


// clang-format off
static const rgb_color kDefaultColors[B_COLOR_TOTAL] = {
	{255, 255, 255, 255},	// B_COLOR_BACKGROUND
	{0, 0, 0, 255},			// B_COLOR_TEXT
	{148, 148, 148, 255},	// B_COLOR_ROW_DIVIDER
	{190, 190, 190, 255},	// B_COLOR_SELECTION
	{0, 0, 0, 255},			// B_COLOR_SELECTION_TEXT
	{200, 200, 200, 255},	// B_COLOR_NON_FOCUS_SELECTION
	{180, 180, 180, 180},	// B_COLOR_EDIT_BACKGROUND
	{0, 0, 0, 255},			// B_COLOR_EDIT_TEXT
	{215, 215, 215, 255},	// B_COLOR_HEADER_BACKGROUND
	{0, 0, 0, 255},			// B_COLOR_HEADER_TEXT
	{0, 0, 0, 255},			// B_COLOR_SEPARATOR_LINE
	{0, 0, 0, 255}			// B_COLOR_SEPARATOR_BORDER
};
// clang-format on

static const float kTitleHeight = 16.0f;
// Text in a cell starts this far right of the cell's left edge.
static const float kTextMargin = 8.0f;


static ColumnListViewColor
ClampedColor(ColumnListViewColor index)
{
	if (index < 0)
		return B_COLOR_BACKGROUND;
	if (index >= B_COLOR_TOTAL)
		return (ColumnListViewColor)(B_COLOR_TOTAL - 1);
	return index;
}


BColumnListView::BColumnListView(BRect frame, const char* name,
	uint32 resizingMode, uint32 flags, border_style border,
	bool showHorizontalScrollbar) :
	BView(frame, name, resizingMode,
		flags | B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fBorderStyle(border),
	fShowHorizontalScrollbar(showHorizontalScrollbar)
{
	std::copy(kDefaultColors, kDefaultColors + B_COLOR_TOTAL, fColors);
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ViewColor());
	_Build(showHorizontalScrollbar);
}


// The rows go before the columns: nothing may draw or compare a row
// whose columns are gone.
BColumnListView::~BColumnListView()
{
	fOutlineView->DeleteAllRows();
	for (BColumn* column : fColumns)
		delete column;
	fColumns.clear();
	fSortColumns.clear();
	delete fSelectionMessage;
}


// #pragma mark - Hooks for subclasses


bool
BColumnListView::InitiateDrag(BPoint, bool)
{
	return false;
}


void
BColumnListView::MessageDropped(BMessage*, BPoint)
{
}


void
BColumnListView::ExpandOrCollapse(BRow* row, bool expand)
{
	fOutlineView->ExpandOrCollapse(row, expand);
}


status_t
BColumnListView::Invoke(BMessage* message)
{
	return BInvoker::Invoke(message);
}


void
BColumnListView::ItemInvoked()
{
	Invoke();
}


void
BColumnListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}


BMessage*
BColumnListView::InvocationMessage() const
{
	return Message();
}


uint32
BColumnListView::InvocationCommand() const
{
	return Command();
}


void
BColumnListView::SelectionChanged()
{
	if (fSelectionMessage != NULL)
		Invoke(fSelectionMessage);
}


void
BColumnListView::SetSelectionMessage(BMessage* message)
{
	if (message == fSelectionMessage)
		return;
	delete fSelectionMessage;
	fSelectionMessage = message;
}


BMessage*
BColumnListView::SelectionMessage()
{
	return fSelectionMessage;
}


uint32
BColumnListView::SelectionCommand() const
{
	return fSelectionMessage != NULL ? fSelectionMessage->what : 0;
}


// #pragma mark - Selection and focus


BRow*
BColumnListView::FocusRow() const
{
	return fOutlineView->FocusRow();
}


void
BColumnListView::SetFocusRow(int32 index, bool select)
{
	BRow* row = RowAt(index);
	if (row != NULL)
		SetFocusRow(row, select);
}


// A new focus row is scrolled into view and reported as a change of the
// selection, even when select is false.
void
BColumnListView::SetFocusRow(BRow* row, bool select)
{
	if (row != NULL && row->fList != this)
		return;
	if (select && row != NULL)
		AddToSelection(row);
	if (row == FocusRow())
		return;

	fOutlineView->SetFocusRow(row);
	fOutlineView->ScrollToRow(row);
	SelectionChanged();
}


void
BColumnListView::SetMouseTrackingEnabled(bool)
{
}


list_view_type
BColumnListView::SelectionMode() const
{
	return fOutlineView->SelectionMode();
}


void
BColumnListView::Deselect(BRow* row)
{
	fOutlineView->Deselect(row);
}


void
BColumnListView::AddToSelection(BRow* row)
{
	fOutlineView->AddToSelection(row);
}


void
BColumnListView::DeselectAll()
{
	fOutlineView->DeselectAll();
}


BRow*
BColumnListView::CurrentSelection(BRow* lastSelected) const
{
	return fOutlineView->CurrentSelection(lastSelected);
}


void
BColumnListView::SetSelectionMode(list_view_type type)
{
	fOutlineView->SetSelectionMode(type);
}


// #pragma mark - Sorting


void
BColumnListView::SetSortingEnabled(bool enabled)
{
	fSortingEnabled = enabled;
	fSortColumns.clear();
	fTitleView->Invalidate();
}


bool
BColumnListView::SortingEnabled() const
{
	return fSortingEnabled;
}


void
BColumnListView::SetSortColumn(BColumn* column, bool add, bool ascending)
{
	if (!fSortingEnabled || column == NULL || column->fList != this)
		return;

	if (!add)
		fSortColumns.clear();
	if (std::find(fSortColumns.begin(), fSortColumns.end(), column)
		== fSortColumns.end()) {
		fSortColumns.push_back(column);
	}
	column->fSortAscending = ascending;
	_Resort();
}


void
BColumnListView::ClearSortColumns()
{
	fSortColumns.clear();
	fTitleView->Invalidate();
}


// #pragma mark - Status view


void
BColumnListView::AddStatusView(BView* view)
{
	if (view == NULL || view == fStatusView)
		return;
	delete RemoveStatusView();
	fStatusView = view;
	AddChild(view);
	_PlaceStatusView();
}


BView*
BColumnListView::RemoveStatusView()
{
	BView* view = fStatusView;
	if (view == NULL)
		return NULL;
	fStatusView = NULL;
	view->RemoveSelf();
	_PlaceStatusView();
	return view;
}


// #pragma mark - Columns


void
BColumnListView::AddColumn(BColumn* column, int32 logicalFieldIndex)
{
	if (column == NULL)
		return;
	if (column->fList == this)
		RemoveColumn(column);

	// One column per field: one already showing it leaves the list.
	for (BColumn* other : fColumns) {
		if (other->fFieldID == logicalFieldIndex) {
			RemoveColumn(other);
			break;
		}
	}

	column->fFieldID = logicalFieldIndex;
	column->fList = this;
	column->fWidth = _Clamped(column, column->fWidth);
	fColumns.push_back(column);
	_ColumnsChanged();
}


void
BColumnListView::MoveColumn(BColumn* column, int32 index)
{
	auto found = std::find(fColumns.begin(), fColumns.end(), column);
	if (found == fColumns.end())
		return;
	fColumns.erase(found);
	index = std::clamp(index, (int32)0, (int32)fColumns.size());
	fColumns.insert(fColumns.begin() + index, column);
	_ColumnsChanged();
}


// Rows waiting for their places are placed while the column that may
// sort them is still there, and the order made with it is let go.
void
BColumnListView::RemoveColumn(BColumn* column)
{
	auto found = std::find(fColumns.begin(), fColumns.end(), column);
	if (found == fColumns.end())
		return;
	fOutlineView->ForgetOrder();
	fColumns.erase(found);
	fSortColumns.erase(std::remove(fSortColumns.begin(), fSortColumns.end(),
						   column),
		fSortColumns.end());
	column->fList = NULL;
	_ColumnsChanged();
}


int32
BColumnListView::CountColumns() const
{
	return (int32)fColumns.size();
}


BColumn*
BColumnListView::ColumnAt(int32 index) const
{
	if (index < 0 || index >= CountColumns())
		return NULL;
	return fColumns[index];
}


BColumn*
BColumnListView::ColumnAt(BPoint point) const
{
	float left = fOutlineView->CellLeft();
	for (BColumn* column : fColumns) {
		if (!column->IsVisible())
			continue;
		float right = left + column->Width();
		if (point.x >= left && point.x <= right)
			return column;
		left = right + 1;
	}
	return NULL;
}


void
BColumnListView::SetColumnVisible(BColumn* column, bool visible)
{
	if (column == NULL || column->fVisible == visible)
		return;
	column->fVisible = visible;
	if (column->fList == this)
		_ColumnsChanged();
}


void
BColumnListView::SetColumnVisible(int32 index, bool visible)
{
	SetColumnVisible(ColumnAt(index), visible);
}


bool
BColumnListView::IsColumnVisible(int32 index) const
{
	BColumn* column = ColumnAt(index);
	return column != NULL && column->IsVisible();
}


void
BColumnListView::SetColumnFlags(column_flags flags)
{
	fColumnFlags = flags;
}


// As wide as its title or its widest cell needs, within its limits.
void
BColumnListView::ResizeColumnToPreferred(int32 index)
{
	BColumn* column = ColumnAt(index);
	if (column == NULL)
		return;

	float width = column->GetPreferredWidth(NULL, fTitleView);
	for (BRow* top : fOutlineView->Tree().Top().Rows()) {
		for (BRow* row : RowTree::Branch(top)) {
			BField* field = row->GetField(column->fFieldID);
			if (field != NULL && column->AcceptsField(field)) {
				width = std::max(width,
					column->GetPreferredWidth(field, fOutlineView));
			}
		}
	}
	column->SetWidth(_Clamped(column, width));
}


void
BColumnListView::ResizeAllColumnsToPreferred()
{
	for (int32 index = 0; index < CountColumns(); index++)
		ResizeColumnToPreferred(index);
}


// #pragma mark - Rows


const BRow*
BColumnListView::RowAt(int32 index, BRow* parent) const
{
	return fOutlineView->Tree().RowAt(index, parent);
}


BRow*
BColumnListView::RowAt(int32 index, BRow* parent)
{
	return fOutlineView->Tree().RowAt(index, parent);
}


const BRow*
BColumnListView::RowAt(BPoint point) const
{
	return fOutlineView->RowAt(point);
}


BRow*
BColumnListView::RowAt(BPoint point)
{
	return fOutlineView->RowAt(point);
}


bool
BColumnListView::GetRowRect(const BRow* row, BRect* rect) const
{
	return fOutlineView->GetRowRect(row, rect);
}


bool
BColumnListView::FindParent(BRow* row, BRow** parent, bool* isVisible) const
{
	if (row == NULL)
		return false;
	if (parent != NULL)
		*parent = row->fParent;
	if (isVisible != NULL)
		*isVisible = RowTree::IsShown(row);
	return row->fParent != NULL;
}


int32
BColumnListView::IndexOf(BRow* row)
{
	if (row == NULL || row->fOwnerList == NULL)
		return B_ERROR;
	return row->fOwnerList->IndexOf(row);
}


int32
BColumnListView::CountRows(BRow* parent) const
{
	return fOutlineView->Tree().CountRows(parent);
}


void
BColumnListView::AddRow(BRow* row, BRow* parent)
{
	AddRow(row, -1, parent);
}


void
BColumnListView::AddRow(BRow* row, int32 index, BRow* parent)
{
	fOutlineView->AddRow(row, index, parent);
}


void
BColumnListView::ScrollTo(const BRow* row)
{
	fOutlineView->ScrollToRow(row);
}


void
BColumnListView::ScrollTo(BPoint point)
{
	fOutlineView->FixScrollBars();
	fOutlineView->ScrollTo(point);
}


void
BColumnListView::RemoveRow(BRow* row)
{
	fOutlineView->RemoveRow(row);
}


void
BColumnListView::UpdateRow(BRow* row)
{
	fOutlineView->UpdateRow(row);
}


void
BColumnListView::SwapRows(int32 index1, int32 index2, BRow* parent1,
	BRow* parent2)
{
	BRow* first = RowAt(index1, parent1);
	BRow* second = RowAt(index2, parent2);
	if (first != NULL && second != NULL)
		fOutlineView->SwapRows(first, second);
}


void
BColumnListView::Clear()
{
	fOutlineView->Clear();
}


void
BColumnListView::InvalidateRow(BRow* row)
{
	fOutlineView->InvalidateRow(row);
}


// #pragma mark - State


// Columns by field index in display order with their widths and
// visibility, then the sort columns with their directions.
void
BColumnListView::SaveState(BMessage* archive)
{
	if (archive == NULL)
		return;
	for (BColumn* column : fColumns) {
		archive->AddInt32("ColumnID", column->fFieldID);
		archive->AddFloat("ColumnWidth", column->fWidth);
		archive->AddBool("ColumnVisible", column->fVisible);
	}
	archive->AddBool("SortingEnabled", fSortingEnabled);
	for (BColumn* column : fSortColumns) {
		archive->AddInt32("SortID", column->fFieldID);
		archive->AddBool("SortAscending", column->fSortAscending);
	}
}


void
BColumnListView::LoadState(BMessage* archive)
{
	if (archive == NULL)
		return;

	auto columnFor = [this](int32 fieldID) -> BColumn* {
		for (BColumn* column : fColumns) {
			if (column->fFieldID == fieldID)
				return column;
		}
		return NULL;
	};

	int32 fieldID;
	int32 position = 0;
	for (int32 i = 0; archive->FindInt32("ColumnID", i, &fieldID) == B_OK;
		 i++) {
		BColumn* column = columnFor(fieldID);
		if (column == NULL)
			continue;
		float width;
		if (archive->FindFloat("ColumnWidth", i, &width) == B_OK)
			column->fWidth = _Clamped(column, width);
		bool visible;
		if (archive->FindBool("ColumnVisible", i, &visible) == B_OK)
			column->fVisible = visible;
		fColumns.erase(std::find(fColumns.begin(), fColumns.end(), column));
		fColumns.insert(fColumns.begin() + position++, column);
	}

	bool enabled;
	if (archive->FindBool("SortingEnabled", &enabled) == B_OK)
		fSortingEnabled = enabled;
	fSortColumns.clear();
	for (int32 i = 0; archive->FindInt32("SortID", i, &fieldID) == B_OK; i++) {
		BColumn* column = columnFor(fieldID);
		if (column == NULL)
			continue;
		bool ascending;
		if (archive->FindBool("SortAscending", i, &ascending) == B_OK)
			column->fSortAscending = ascending;
		fSortColumns.push_back(column);
	}
	if (!fSortingEnabled)
		fSortColumns.clear();

	_ColumnsChanged();
	_Resort();
}


// #pragma mark - Appearance


void
BColumnListView::SetEditMode(bool state)
{
	fEditMode = state;
}


void
BColumnListView::Refresh()
{
	Invalidate();
	fTitleView->Invalidate();
	fOutlineView->Invalidate();
}


void
BColumnListView::SetFont(ColumnListViewFont fontIndex, const BFont* font,
	uint32 mask)
{
	switch (fontIndex) {
		case B_FONT_ROW:
			fOutlineView->SetFont(font, mask);
			fOutlineView->Invalidate();
			break;
		case B_FONT_HEADER:
			fTitleView->SetFont(font, mask);
			fTitleView->Invalidate();
			break;
		default:
			break;
	}
}


void
BColumnListView::GetFont(ColumnListViewFont fontIndex, BFont* font) const
{
	if (font == NULL)
		return;
	if (fontIndex == B_FONT_HEADER)
		fTitleView->GetFont(font);
	else
		fOutlineView->GetFont(font);
}


void
BColumnListView::SetColor(ColumnListViewColor colorIndex, rgb_color color)
{
	colorIndex = ClampedColor(colorIndex);
	fColors[colorIndex] = color;
	if (colorIndex == B_COLOR_BACKGROUND) {
		fOutlineView->SetViewColor(color);
		fOutlineView->SetLowColor(color);
	} else if (colorIndex == B_COLOR_HEADER_BACKGROUND) {
		fTitleView->SetViewColor(color);
		fTitleView->SetLowColor(color);
	}
	Refresh();
}


rgb_color
BColumnListView::Color(ColumnListViewColor colorIndex) const
{
	return fColors[ClampedColor(colorIndex)];
}


void
BColumnListView::SetSelectionColor(rgb_color color)
{
	SetColor(B_COLOR_SELECTION, color);
}


void
BColumnListView::SetBackgroundColor(rgb_color color)
{
	SetColor(B_COLOR_BACKGROUND, color);
}


void
BColumnListView::SetEditColor(rgb_color color)
{
	SetColor(B_COLOR_EDIT_BACKGROUND, color);
}


rgb_color
BColumnListView::SelectionColor() const
{
	return Color(B_COLOR_SELECTION);
}


rgb_color
BColumnListView::BackgroundColor() const
{
	return Color(B_COLOR_BACKGROUND);
}


rgb_color
BColumnListView::EditColor() const
{
	return Color(B_COLOR_EDIT_BACKGROUND);
}


// The cell's left edge: the first column's margin plus the visible
// columns before it, each one pixel apart; the baseline centres the row
// font's height in the row.
BPoint
BColumnListView::SuggestTextPosition(const BRow* row,
	const BColumn* column) const
{
	float x;
	if (column == NULL)
		x = fOutlineView->Bounds().left;
	else {
		x = fOutlineView->CellLeft();
		for (const BColumn* other : fColumns) {
			if (other == column)
				break;
			if (other->IsVisible())
				x += other->Width() + 1;
		}
	}

	float top = 0;
	float height = 16.0f;
	if (row != NULL) {
		BRect rect;
		if (GetRowRect(row, &rect))
			top = rect.top;
		height = row->Height();
	}
	font_height fontHeight;
	fOutlineView->GetFontHeight(&fontHeight);
	float y = floorf(top + fontHeight.ascent
		+ (height + 1 - (fontHeight.ascent + fontHeight.descent)) / 2);
	return BPoint(x + kTextMargin, y);
}


void
BColumnListView::SetLatchWidth(float width)
{
	fLatchWidth = width;
	_ColumnsChanged();
}


float
BColumnListView::LatchWidth() const
{
	return fLatchWidth;
}


// A square inset 4 pixels in the frame with a minus when open and a plus
// when closed, in black with the alpha of the view's high colour; pressed,
// the square is filled and its plus cut out.
void
BColumnListView::DrawLatch(BView* view, BRect frame, LatchType type, BRow*)
{
	if (view == NULL || type == B_NO_LATCH)
		return;

	float side
		= std::max(4.0f, floorf(std::min(frame.Width(), frame.Height())) - 8);
	float half = floorf(side / 2);
	float centerX = floorf((frame.left + frame.right) / 2);
	float centerY = floorf((frame.top + frame.bottom) / 2);
	BRect box(centerX - half, centerY - half, centerX + half, centerY + half);

	view->PushState();
	rgb_color ink = {0, 0, 0, view->HighColor().alpha};
	rgb_color cut = {255, 255, 255, ink.alpha};
	bool pressed = type == B_PRESSED_LATCH;
	view->SetHighColor(ink);
	if (pressed)
		view->FillRect(box);
	else
		view->StrokeRect(box);

	view->SetHighColor(pressed ? cut : ink);
	view->StrokeLine(BPoint(box.left + 2, centerY),
		BPoint(box.right - 2, centerY));
	if (type != B_OPEN_LATCH) {
		view->StrokeLine(BPoint(centerX, box.top + 2),
			BPoint(centerX, box.bottom - 2));
	}
	view->PopState();
}


// The focus lives in the row area, as a text control's lives in its
// text: that is where keys arrive and where Tab stops.
void
BColumnListView::MakeFocus(bool focus)
{
	fOutlineView->MakeFocus(focus);
}


BView*
BColumnListView::ScrollView() const
{
	return fOutlineView;
}


// #pragma mark - Protected hooks


void
BColumnListView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		fOutlineView->MessageReceived(message);
		return;
	}
	BView::MessageReceived(message);
}


// Enter invokes when there is something to send; otherwise it is the
// window's, as are the keys the rows do not take.
void
BColumnListView::KeyDown(const char* bytes, int32 numBytes)
{
	if (bytes == NULL || numBytes < 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}

	if (bytes[0] == B_ENTER && numBytes == 1) {
		if (InvocationMessage() != NULL)
			ItemInvoked();
		else
			BView::KeyDown(bytes, numBytes);
		return;
	}

	uint32 modifiers = BPrivate::ControlLook::InputModifiers(this);
	if (numBytes == 1 && fOutlineView->HandleKey(bytes[0], modifiers))
		return;
	BView::KeyDown(bytes, numBytes);
}


// A press in the row area comes here first, in the list's coordinates,
// so that a subclass sees it before the rows do; a subclass passes it on
// to this for the list's own handling. Presses on the border do nothing.
void
BColumnListView::MouseDown(BPoint where)
{
	if (!fOutlineView->Frame().Contains(where)) {
		BView::MouseDown(where);
		return;
	}
	fOutlineView->Press(fOutlineView->ConvertFromParent(where));
}


void
BColumnListView::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (!Messenger().IsValid())
		SetTarget(Window());
}


void
BColumnListView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	fOutlineView->Invalidate();
}


// While the rows hold the keyboard focus the border, or its inner ring,
// is drawn in the navigation colour, as a scroll view's is around a
// focused list; a list without a border is framed by its row area.
void
BColumnListView::Draw(BRect updateRect)
{
	BView::Draw(updateRect);
	BRect bounds = Bounds();
	bool focused = fOutlineView->IsFocus();
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	switch (fBorderStyle) {
		case B_PLAIN_BORDER:
			SetHighColor(focused ? BPrivate::ControlLook::FocusColor()
								 : tint_color(panel, B_DARKEN_2_TINT));
			StrokeRect(bounds);
			break;

		case B_FANCY_BORDER:
			BPrivate::ControlLook::StrokeBevel(this, bounds,
				tint_color(panel, B_DARKEN_1_TINT),
				tint_color(panel, B_LIGHTEN_MAX_TINT));
			bounds.InsetBy(1, 1);
			if (focused) {
				SetHighColor(BPrivate::ControlLook::FocusColor());
				StrokeRect(bounds);
			} else {
				BPrivate::ControlLook::StrokeBevel(this, bounds,
					tint_color(panel, B_DARKEN_4_TINT),
					tint_color(panel, B_NO_TINT));
			}
			break;

		default:
			break;
	}
}


void
BColumnListView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	Invalidate();
}


// #pragma mark - Private


// The header along the top left of the vertical bar, the rows below it,
// and the horizontal bar along the bottom, all inside the border.
void
BColumnListView::_Build(bool showHorizontalScrollbar)
{
	BRect bounds = Bounds();
	float inset = fBorderStyle == B_FANCY_BORDER ? 2 : 1;
	float right = bounds.right - inset;
	float bottom = bounds.bottom - inset;
	float barLeft = right - B_V_SCROLL_BAR_WIDTH;
	float barTop = bottom - B_H_SCROLL_BAR_HEIGHT;
	float rowsBottom = showHorizontalScrollbar ? barTop - 1 : bottom;

	BRect titleFrame(inset, inset, barLeft - 1, inset + kTitleHeight);
	BRect rowsFrame(inset, titleFrame.bottom + 1, barLeft - 1, rowsBottom);
	fTitleView = new TitleView(titleFrame, this);
	fOutlineView = new OutlineView(rowsFrame, this);
	fVerticalScrollBar
		= new BScrollBar(BRect(barLeft, inset, right, rowsBottom),
			"vertical_scroll_bar", fOutlineView, 0, 0, B_VERTICAL);
	fHorizontalScrollBar
		= new BScrollBar(BRect(inset, barTop, barLeft - 1, bottom),
			"horizontal_scroll_bar", fTitleView, 0, 0, B_HORIZONTAL);

	AddChild(fTitleView);
	AddChild(fOutlineView);
	AddChild(fVerticalScrollBar);
	AddChild(fHorizontalScrollBar);
	if (!showHorizontalScrollbar)
		fHorizontalScrollBar->Hide();
}


void
BColumnListView::_ColumnsChanged()
{
	fTitleView->Invalidate();
	fOutlineView->ColumnsChanged();
}


// Without Control a click sorts by the column alone, or turns the
// direction round when it is already the first sort column; with Control
// it adds the column, or turns round one that is there.
void
BColumnListView::_TitleClicked(BColumn* column, bool add)
{
	if (!fSortingEnabled)
		return;

	auto found = std::find(fSortColumns.begin(), fSortColumns.end(), column);
	if (add) {
		if (found != fSortColumns.end())
			column->fSortAscending = !column->fSortAscending;
		else {
			column->fSortAscending = true;
			fSortColumns.push_back(column);
		}
	} else if (found == fSortColumns.begin() && found != fSortColumns.end())
		column->fSortAscending = !column->fSortAscending;
	else {
		fSortColumns.clear();
		column->fSortAscending = true;
		fSortColumns.push_back(column);
	}
	_Resort();
}


void
BColumnListView::_Resort()
{
	fOutlineView->SortAll();
	fTitleView->Invalidate();
}


// The border shows whether the rows have the focus; without a border the
// row area frames itself.
void
BColumnListView::_FocusChanged()
{
	if (fBorderStyle == B_NO_BORDER)
		return;
	BRect bounds = Bounds();
	float inset = fBorderStyle == B_FANCY_BORDER ? 1 : 0;
	bounds.InsetBy(inset, inset);
	Invalidate(BRect(bounds.left, bounds.top, bounds.right, bounds.top));
	Invalidate(BRect(bounds.left, bounds.bottom, bounds.right, bounds.bottom));
	Invalidate(BRect(bounds.left, bounds.top, bounds.left, bounds.bottom));
	Invalidate(BRect(bounds.right, bounds.top, bounds.right, bounds.bottom));
}


// The status view takes the left end of the horizontal bar's strip.
void
BColumnListView::_PlaceStatusView()
{
	BRect barFrame = fHorizontalScrollBar->Frame();
	float inset = fBorderStyle == B_FANCY_BORDER ? 2 : 1;
	float left = inset;
	if (fStatusView != NULL) {
		float width = fStatusView->Frame().Width();
		fStatusView->MoveTo(inset, barFrame.top);
		fStatusView->ResizeTo(width, barFrame.Height());
		fStatusView->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_BOTTOM);
		left = inset + width + 1;
	}
	fHorizontalScrollBar->MoveTo(left, barFrame.top);
	fHorizontalScrollBar->ResizeTo(barFrame.right - left, barFrame.Height());
}


float
BColumnListView::_Clamped(const BColumn* column, float width)
{
	width = std::min(width, column->fMaxWidth);
	return std::max(width, column->fMinWidth);
}
