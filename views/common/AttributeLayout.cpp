// SPDX-License-Identifier: MIT
#include "AttributeLayout.h"

#include <Font.h>
#include <View.h>


// Turns the divider, the alignments and the label width into the x positions of label and value.
// The setters and MeasureLabel() only store their result, so CalculateOffsets() has to run after
// them before PlaceControl(), ControlFrame() or LabelPoint() reflect the change.
AttributeLayout::AttributeLayout(const char* label) :
	fFontHeight(PlainFontHeight())
{
	if (label != NULL)
		fLabelWidth = be_plain_font->StringWidth(label);
}


void
AttributeLayout::SetAlignment(alignment label, alignment value)
{
	fLabelAlign = static_cast<int32>(label);
	fValueAlign = static_cast<int32>(value);
}


void
AttributeLayout::GetAlignment(alignment* label, alignment* value) const
{
	if (label != NULL)
		*label = LabelAlignment();
	if (value != NULL)
		*value = ValueAlignment();
}


alignment
AttributeLayout::LabelAlignment() const
{
	return static_cast<alignment>(fLabelAlign);
}


alignment
AttributeLayout::ValueAlignment() const
{
	return static_cast<alignment>(fValueAlign);
}


void
AttributeLayout::SetDivider(float divider)
{
	fDivider = divider;
}


void
AttributeLayout::MeasureLabel(const char* label)
{
	// Replaces the constructor's width, which lacks the gap; a null label measures as empty text
	// and leaves just the gap.
	fLabelWidth
		= be_plain_font->StringWidth(label != NULL ? label : "") + kLabelGap;
}


void
AttributeLayout::CalculateOffsets(BRect viewBounds)
{
	switch (fLabelAlign) {
		case B_ALIGN_RIGHT:
			// A label 40 wide is stored as 48, so with the divider at 100 its text starts at 52
			// and ends at 92.
			fLabelX = fDivider - fLabelWidth;
			break;
		case B_ALIGN_CENTER:
			fLabelX = 0.5f * fDivider - 0.5f * fLabelWidth;
			break;
		default:
			fLabelX = 0;
			break;
	}

	float width = viewBounds.Width();
	switch (fValueAlign) {
		case B_ALIGN_RIGHT:
			fValueX = width;
			break;
		case B_ALIGN_CENTER:
			fValueX = width - 2;
			break;
		default:
			fValueX = fDivider;
			break;
	}
}


void
AttributeLayout::PlaceControl(BView* control, BRect parentBounds) const
{
	if (control == NULL)
		return;

	control->MoveTo(fValueX, 0);
	// With the parent's right edge at 300 and the value at 100, the control becomes 196 wide.
	control->ResizeTo(parentBounds.right - fValueX - kRightMargin, RowHeight());
}


BRect
AttributeLayout::ControlFrame(BRect viewBounds) const
{
	return BRect(fValueX, viewBounds.top, viewBounds.right, fFontHeight);
}


BPoint
AttributeLayout::LabelPoint() const
{
	return BPoint(fLabelX, fFontHeight);
}


float
AttributeLayout::RowHeight() const
{
	return fFontHeight + kRowPadding;
}


float
AttributeLayout::PlainFontHeight()
{
	font_height height;
	be_plain_font->GetHeight(&height);
	return height.ascent + height.descent + height.leading;
}
