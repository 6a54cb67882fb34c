// SPDX-License-Identifier: MIT
#include "TitleView.h"

#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <math.h>

#include "OutlineView.h"
#include "interface/ControlLook.h"


namespace BPrivate {

// How close to a column's right edge a press grabs the edge.
static const float kEdgeSlop = 2.0f;
// A press on a title that moves further than this is no click.
static const float kClickSlop = 4.0f;
// The sort mark: a triangle this wide, this far from the title's right
// edge, shown in titles at least kMinimumMarkedWidth wide; a title's text
// ends at least kSortMarkGap before it.
static const float kSortMarkWidth = 6.0f;
static const float kSortMarkInset = 4.0f;
static const float kMinimumMarkedWidth = 16.0f;
static const float kSortMarkGap = 3.0f;
// Titles keep this far from their frame's edges.
static const float kTitleMargin = 8.0f;


TitleView::TitleView(BRect frame, BColumnListView* master) :
	BView(frame, "title_view", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS),
	fMaster(master)
{
	SetViewColor(master->Color(B_COLOR_HEADER_BACKGROUND));
	SetLowColor(master->Color(B_COLOR_HEADER_BACKGROUND));
}


void
TitleView::Draw(BRect updateRect)
{
	BRect bounds = Bounds();
	rgb_color background = fMaster->Color(B_COLOR_HEADER_BACKGROUND);
	SetLowColor(background);
	FillRect(updateRect, B_SOLID_LOW);

	float x = fMaster->fOutlineView->CellLeft();
	for (BColumn* column : fMaster->fColumns) {
		if (!column->IsVisible())
			continue;
		BRect frame(x, bounds.top, x + column->Width(), bounds.bottom - 1);
		x += column->Width() + 1;
		if (frame.right < updateRect.left || frame.left > updateRect.right)
			continue;

		PushState();
		if (column->ShowHeading()) {
			SetHighColor(fMaster->Color(B_COLOR_HEADER_TEXT));
			SetLowColor(background);
			column->DrawTitle(_TitleRect(column, frame), this);
		}
		PopState();
		_DrawSortMark(column, frame);

		SetHighColor(fMaster->Color(B_COLOR_SEPARATOR_LINE));
		StrokeLine(BPoint(frame.right, frame.top),
			BPoint(frame.right, frame.bottom));
	}

	SetHighColor(fMaster->Color(B_COLOR_SEPARATOR_BORDER));
	StrokeLine(BPoint(bounds.left, bounds.bottom),
		BPoint(bounds.right, bounds.bottom));
}


// The wheel over the header scrolls the rows.
void
TitleView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		fMaster->fOutlineView->MessageReceived(message);
		return;
	}
	BView::MessageReceived(message);
}


void
TitleView::MouseDown(BPoint where)
{
	fResizeColumn = NULL;
	fPressColumn = NULL;

	float left;
	BColumn* edge = _EdgeAt(where.x, &left);
	if (edge != NULL && (fMaster->fColumnFlags & B_ALLOW_COLUMN_RESIZE) != 0) {
		fResizeColumn = edge;
		fResizeLeft = left;
		SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
		return;
	}

	fPressColumn = _ColumnAt(where.x, NULL);
	if (fPressColumn == NULL)
		return;
	fPressPoint = where;
	fPressAdds = (ControlLook::InputModifiers(this) & B_CONTROL_KEY) != 0;
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}


void
TitleView::MouseUp(BPoint where)
{
	if (fResizeColumn != NULL) {
		fResizeColumn = NULL;
		return;
	}

	BColumn* column = fPressColumn;
	fPressColumn = NULL;
	if (column == NULL || fabsf(where.x - fPressPoint.x) > kClickSlop
		|| fabsf(where.y - fPressPoint.y) > kClickSlop) {
		return;
	}
	// The column may have gone while the button was held.
	if (std::find(fMaster->fColumns.begin(), fMaster->fColumns.end(), column)
		!= fMaster->fColumns.end()) {
		fMaster->_TitleClicked(column, fPressAdds);
	}
}


void
TitleView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fResizeColumn == NULL)
		return;

	float width
		= BColumnListView::_Clamped(fResizeColumn, where.x - fResizeLeft);
	if (width != fResizeColumn->Width())
		fResizeColumn->SetWidth(width);
}


void
TitleView::ScrollTo(BPoint where)
{
	where.y = 0;
	BView::ScrollTo(where);
	OutlineView* outline = fMaster->fOutlineView;
	if (outline != NULL && outline->Bounds().left != where.x)
		outline->ScrollTo(BPoint(where.x, outline->Bounds().top));
}


BColumn*
TitleView::_ColumnAt(float x, BRect* frame) const
{
	float left = fMaster->fOutlineView->CellLeft();
	for (BColumn* column : fMaster->fColumns) {
		if (!column->IsVisible())
			continue;
		float right = left + column->Width();
		if (x >= left && x <= right) {
			if (frame != NULL)
				*frame = BRect(left, Bounds().top, right, Bounds().bottom);
			return column;
		}
		left = right + 1;
	}
	return NULL;
}


// The column whose right edge lies at x; its left edge in left.
BColumn*
TitleView::_EdgeAt(float x, float* left) const
{
	float start = fMaster->fOutlineView->CellLeft();
	for (BColumn* column : fMaster->fColumns) {
		if (!column->IsVisible())
			continue;
		float right = start + column->Width();
		if (fabsf(x - right) <= kEdgeSlop) {
			*left = start;
			return column;
		}
		start = right + 1;
	}
	return NULL;
}


// What a title may cover: its column's frame as far as the header shows
// it, and short of the sort mark, which sits in the title's right margin;
// the title keeps its margin from the mark.
BRect
TitleView::_TitleRect(BColumn* column, BRect frame) const
{
	BRect rect = frame;
	if (_HasSortMark(column, frame))
		rect.right = _SortMarkLeft(frame) - kSortMarkGap + kTitleMargin;
	rect.right = std::min(rect.right, Bounds().right);
	return rect;
}


bool
TitleView::_HasSortMark(BColumn* column, BRect frame) const
{
	const std::vector<BColumn*>& sortColumns = fMaster->fSortColumns;
	return fMaster->fSortingEnabled && frame.Width() >= kMinimumMarkedWidth
		&& std::find(sortColumns.begin(), sortColumns.end(), column)
		!= sortColumns.end();
}


float
TitleView::_SortMarkLeft(BRect frame)
{
	return frame.right - kSortMarkInset - kSortMarkWidth;
}


// A triangle near the title's right end, pointing up for ascending and
// down for descending; the first sort column's is black, the others'
// grey.
void
TitleView::_DrawSortMark(BColumn* column, BRect frame)
{
	if (!_HasSortMark(column, frame))
		return;
	const std::vector<BColumn*>& sortColumns = fMaster->fSortColumns;
	auto found = std::find(sortColumns.begin(), sortColumns.end(), column);

	float left = _SortMarkLeft(frame);
	float right = left + kSortMarkWidth;
	float middle = floorf((frame.top + frame.bottom) / 2);
	float center = (left + right) / 2;
	PushState();
	SetHighColor(found == sortColumns.begin()
			? fMaster->Color(B_COLOR_HEADER_TEXT)
			: tint_color(fMaster->Color(B_COLOR_HEADER_BACKGROUND),
				B_DARKEN_3_TINT));
	if (column->fSortAscending) {
		FillTriangle(BPoint(center, middle - 2), BPoint(left, middle + 2),
			BPoint(right, middle + 2));
	} else {
		FillTriangle(BPoint(left, middle - 2), BPoint(right, middle - 2),
			BPoint(center, middle + 2));
	}
	PopState();
}

} // namespace BPrivate
