// SPDX-License-Identifier: MIT
#include <TextView.h>


BTextView::BTextView(BRect frame, const char* name, uint32 resizingMode,
	uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
}


BTextView::~BTextView()
{
}


// Kept as distances from the edges, so that the rect follows the view
// when its control resizes it.
void
BTextView::SetTextRect(BRect rect)
{
	BRect bounds = Bounds();
	fLeftInset = rect.left - bounds.left;
	fTopInset = rect.top - bounds.top;
	fRightInset = bounds.right - rect.right;
	fBottomInset = bounds.bottom - rect.bottom;
	TextRectChanged();
	Invalidate();
}


BRect
BTextView::TextRect() const
{
	BRect bounds = Bounds();
	return BRect(bounds.left + fLeftInset, bounds.top + fTopInset,
		bounds.right - fRightInset, bounds.bottom - fBottomInset);
}


void
BTextView::TextRectChanged()
{
}
