// SPDX-License-Identifier: MIT
#include <Box.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "interface/ControlLook.h"

using namespace BPrivate;


namespace {

// Where the label starts, and the gap kept clear of the border line on
// each side of a string label.
const float kLabelLeft = 10;
const float kLabelGap = 3;


float
BoldLineHeight()
{
	font_height height;
	be_bold_font->GetHeight(&height);
	return height.ascent + height.descent + height.leading;
}

} // namespace


BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags,
	border_style border) :
	BView(frame, name, resizingMode, flags),
	fBorder(border)
{
}


BBox::~BBox()
{
	free(fLabel);
}


void
BBox::AttachedToWindow()
{
	if (BView* parent = Parent()) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->ViewColor());
	}
	BView::AttachedToWindow();
}


void
BBox::Draw(BRect)
{
	PushState();
	rgb_color labelColor = HighColor();
	BRect frame = Bounds();
	frame.top = _TopLine();
	_DrawBorder(frame);
	_DrawLabel(labelColor);
	PopState();
}


void
BBox::FrameResized(float, float)
{
	// The border runs along every edge, so all of it moves.
	Invalidate();
}


void
BBox::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	Invalidate();
}


border_style
BBox::Border() const
{
	return fBorder;
}


void
BBox::SetLabel(const char* string)
{
	_ClearLabel();
	fLabel = string != NULL ? strdup(string) : NULL;
	Invalidate();
}


status_t
BBox::SetLabel(BView* viewLabel)
{
	_ClearLabel();
	if (viewLabel != NULL) {
		fLabelView = viewLabel;
		fLabelView->MoveTo(kLabelLeft, 0);
		AddChild(fLabelView);
	}
	Invalidate();
	return B_OK;
}


const char*
BBox::Label() const
{
	return fLabel;
}


BView*
BBox::LabelView() const
{
	return fLabelView;
}


void
BBox::_ClearLabel()
{
	free(fLabel);
	fLabel = NULL;
	if (fLabelView != NULL) {
		fLabelView->RemoveSelf();
		delete fLabelView;
		fLabelView = NULL;
	}
}


// The y of the top line: through the middle of the label, or the top
// edge when there is none.
float
BBox::_TopLine() const
{
	if (fLabelView != NULL)
		return floorf(fLabelView->Frame().Height() / 2);
	if (fLabel != NULL)
		return floorf(BoldLineHeight() / 2);
	return Bounds().top;
}


void
BBox::_DrawBorder(BRect frame)
{
	rgb_color base = ControlLook::Background(this);
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	rgb_color dark = tint_color(base, B_DARKEN_2_TINT);

	switch (fBorder) {
		case B_FANCY_BORDER:
			// An etched frame: a dark line with a light one below and to
			// its right.
			SetHighColor(light);
			StrokeRect(BRect(frame.left + 1, frame.top + 1, frame.right,
				frame.bottom));
			SetHighColor(dark);
			StrokeRect(BRect(frame.left, frame.top, frame.right - 1,
				frame.bottom - 1));
			break;

		case B_PLAIN_BORDER:
			ControlLook::StrokeBevel(this, frame, light, dark);
			break;

		case B_NO_BORDER:
		default:
			break;
	}
}


void
BBox::_DrawLabel(rgb_color color)
{
	if (fLabel == NULL || fLabel[0] == '\0')
		return;

	font_height height;
	be_bold_font->GetHeight(&height);
	float width = be_bold_font->StringWidth(fLabel);

	// Clear the border behind the label, then write it over the gap.
	rgb_color base = ControlLook::Background(this);
	SetHighColor(base);
	FillRect(BRect(kLabelLeft - kLabelGap, 0,
		ceilf(kLabelLeft + width + kLabelGap - 1),
		ceilf(height.ascent + height.descent)));

	SetFont(be_bold_font);
	SetHighColor(color);
	SetDrawingMode(B_OP_OVER);
	DrawString(fLabel, BPoint(kLabelLeft, ceilf(height.ascent)));
}
