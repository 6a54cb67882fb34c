// SPDX-License-Identifier: MIT
#include "DragPicture.h"

#include <Bitmap.h>
#include <ColumnListView.h>
#include <View.h>


// Everything in the picture is drawn at this opacity, over a fully
// transparent start, so the list shows through it.
static const uint8 kPictureAlpha = 128;
// The vertical scroll bar of the list, which the picture leaves out.
static const float kScrollBarWidth = 14;


BBitmap*
DragPicture::Make(BColumnListView* list, BRow* row, const BBitmap* badge)
{
	int32 childCount = list->CountRows(row);
	float height = row->Height();
	BRect bounds(0, 0, list->Bounds().Width() - kScrollBarWidth,
		height * (childCount + 1));

	BBitmap* picture = new BBitmap(bounds, B_RGBA32, true);
	BView* view = new BView(bounds, NULL, 0, B_WILL_DRAW);
	picture->AddChild(view);
	picture->Lock();

	BFont font;
	list->GetFont(B_FONT_ROW, &font);
	view->SetFont(&font);

	view->SetHighColor(B_TRANSPARENT_COLOR);
	view->FillRect(bounds);

	// From here on everything is blended with the alpha of the high
	// colour, and the alpha channel is composited, so the picture stays
	// translucent.
	view->SetDrawingMode(B_OP_ALPHA);
	view->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_COMPOSITE);
	_SetTranslucentHigh(view, list->Color(B_COLOR_BACKGROUND));
	view->FillRect(bounds);
	_SetTranslucentHigh(view, list->Color(B_COLOR_ROW_DIVIDER));
	view->StrokeRect(bounds);
	_SetTranslucentHigh(view, list->Color(B_COLOR_TEXT));

	float latchWidth = list->LatchWidth();
	list->DrawLatch(view, BRect(0, 0, latchWidth, height),
		childCount > 0 ? B_OPEN_LATCH : B_NO_LATCH, row);
	_SetTranslucentHigh(view, list->Color(B_COLOR_TEXT));
	_DrawCells(list, row, view, latchWidth, 0, bounds.right);

	float top = height;
	for (int32 i = 0; i < childCount; i++) {
		BRow* child = list->RowAt(i, row);
		if (child == NULL)
			break;
		_DrawCells(list, child, view, 2 * latchWidth, top, bounds.right);
		_SetTranslucentHigh(view, list->Color(B_COLOR_ROW_DIVIDER));
		view->StrokeLine(BPoint(0, top), BPoint(bounds.right, top));
		_SetTranslucentHigh(view, list->Color(B_COLOR_TEXT));
		top += child->Height();
	}

	if (badge != NULL)
		view->DrawBitmap(badge, BPoint(bounds.right - 15, bounds.bottom - 15));

	view->Sync();
	picture->Unlock();
	return picture;
}


// One line of the picture: the visible columns side by side from left,
// each drawing the row's cell of its index.
void
DragPicture::_DrawCells(BColumnListView* list, BRow* row, BView* view,
	float left, float top, float right)
{
	float bottom = top + row->Height();
	float x = left;
	for (int32 i = 0; i < list->CountColumns(); i++) {
		BColumn* column = list->ColumnAt(i);
		if (!column->IsVisible())
			continue;
		BField* field = row->GetField(i);
		if (field != NULL)
			column->DrawField(field, BRect(x, top, right, bottom), view);
		x += column->Width();
	}
}


void
DragPicture::_SetTranslucentHigh(BView* view, rgb_color color)
{
	color.alpha = kPictureAlpha;
	view->SetHighColor(color);
}
