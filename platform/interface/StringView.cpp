// SPDX-License-Identifier: MIT
#include <StringView.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "interface/ControlLook.h"

using namespace BPrivate;


BStringView::BStringView(BRect frame, const char* name, const char* text,
	uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	// NULL is kept as NULL, so Text() can return it, and drawing and measuring have to check for
	// it.
	fText = text != NULL ? strdup(text) : NULL;
}


BStringView::~BStringView()
{
	free(fText);
}


void
BStringView::AttachedToWindow()
{
	// The text stands on its parent's background.
	if (BView* parent = Parent()) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->ViewColor());
	}
	BView::AttachedToWindow();
}


void
BStringView::Draw(BRect)
{
	if (fText == NULL || fText[0] == '\0')
		return;

	BRect bounds = Bounds();
	float width = StringWidth(fText);
	float x = bounds.left;
	// In bounds from 0 to 99, text 40 wide starts at 59 when right aligned and at 29 when centred,
	// after rounding down. Wider text then begins left of the view.
	switch (fAlignment) {
		case B_ALIGN_RIGHT:
			x = bounds.right - width;
			break;
		case B_ALIGN_CENTER:
			x = bounds.left + (bounds.Width() - width) / 2;
			break;
		default:
			break;
	}

	PushState();
	// Draws only the glyphs and leaves the background alone. The saved state keeps this mode from
	// affecting later drawing.
	SetDrawingMode(B_OP_OVER);
	DrawString(fText,
		BPoint(floorf(x), ControlLook::CenteredBaseline(this, bounds)));
	PopState();
}


void
BStringView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fText != NULL ? ceilf(StringWidth(fText)) : 0;
	if (height != NULL)
		*height = ceilf(ControlLook::LineHeight(this));
}


void
BStringView::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


void
BStringView::SetText(const char* text)
{
	// Equal text needs no redraw. The check also covers a caller passing back the pointer from
	// Text(), which would otherwise be freed before being copied.
	if (text != NULL && fText != NULL && strcmp(text, fText) == 0)
		return;
	free(fText);
	fText = text != NULL ? strdup(text) : NULL;
	Invalidate();
}


const char*
BStringView::Text() const
{
	return fText;
}


void
BStringView::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	Invalidate();
}


alignment
BStringView::Alignment() const
{
	return fAlignment;
}
