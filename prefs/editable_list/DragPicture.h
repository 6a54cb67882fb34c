// SPDX-License-Identifier: MIT
#ifndef DRAG_PICTURE_H
#define DRAG_PICTURE_H

#include <GraphicsDefs.h>
#include <Rect.h>

class BBitmap;
class BColumnListView;
class BRow;
class BView;

// The translucent picture that follows the pointer while a row is dragged:
// the row on the first line and each of its direct children on a line of
// its own below, indented by one latch width more, drawn as the list
// draws them, with the copy badge in the bottom-right corner when one is
// given.
// clang-format off
class DragPicture {
public:
	// A new B_RGBA32 bitmap, as wide as the list less its scroll bar and
	// as high as the row's height times its lines; the caller owns it.
	static	BBitmap*		Make(BColumnListView* list, BRow* row,
								const BBitmap* badge);

private:
	static	void			_DrawCells(BColumnListView* list, BRow* row,
								BView* view, float left, float top,
								float right);
	static	void			_SetTranslucentHigh(BView* view, rgb_color color);
};
// clang-format on

#endif // DRAG_PICTURE_H
