// SPDX-License-Identifier: MIT
#include "ImageView.h"

#include <Bitmap.h>
#include <Window.h>

#include <math.h>


ImageView::ImageView(const char* name, const char* label, uint32 /*type*/,
	const char* value, uint32 length) :
	AttributeView(BRect(0, 0, 100, 20), name, label, NULL, B_FOLLOW_LEFT,
		B_WILL_DRAW),
	fLabel(label),
	fName(name)
{
	SetValue(value, length);
}


ImageView::~ImageView()
{
	delete fBitmap;
}


void
ImageView::AttachedToWindow()
{
	// Without an icon the view keeps one line for its label.
	float height = fBitmap != NULL ? _IconHeight() : fLayout.FontHeight();
	ResizeTo(_ParentBounds().Width(), height);
	if (BView* parent = Parent()) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->LowColor());
		SetHighColor(parent->HighColor());
	}

	fLayout.MeasureLabel(fLabel.String());
	SetDivider(AttributeLayout::kAttachedDivider);
	SetAlignment(AttributeLayout::kAttachedLabelAlign,
		AttributeLayout::kAttachedValueAlign);
}


void
ImageView::Draw(BRect /*updateRect*/)
{
	PushState();
	SetHighColor(0, 0, 0, 255);
	DrawString(fLabel.String(), fLayout.LabelPoint());
	if (fBitmap != NULL) {
		// The icon's transparent index leaves the row's background.
		SetDrawingMode(B_OP_ALPHA);
		DrawBitmap(fBitmap, BPoint(fValueX, 0));
	}
	PopState();
}


void
ImageView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = _ParentBounds().Width();
	if (height != NULL)
		*height = fmaxf(_IconHeight(), fLayout.FontHeight()) + 4;
}


void
ImageView::SetEnabled(bool /*enabled*/)
{
	// Nothing to edit.
}


// Unlike the other views, the value x takes the icon's width into account
// so that a right-aligned icon ends at the view's right edge.
void
ImageView::SetAlignment(alignment label, alignment value)
{
	fLayout.SetAlignment(label, value);
	fLayout.CalculateOffsets(Bounds());

	float width = Bounds().Width();
	switch (fLayout.ValueAlignment()) {
		case B_ALIGN_RIGHT:
			fValueX = width - _IconWidth();
			break;
		case B_ALIGN_CENTER:
			fValueX = (width - 2) - 0.5f * _IconWidth();
			break;
		default:
			fValueX = fLayout.Divider();
			break;
	}
	Invalidate();
}


void
ImageView::GetAlignment(alignment* label, alignment* value)
{
	fLayout.GetAlignment(label, value);
}


// Only stored: label and icon move at the next SetAlignment().
void
ImageView::SetDivider(float divider)
{
	fLayout.SetDivider(divider);
}


float
ImageView::Divider() const
{
	return fLayout.Divider();
}


uint32
ImageView::Length()
{
	return fBitmap != NULL ? (uint32)fBitmap->BitsLength() : 0;
}


const char*
ImageView::Value()
{
	return fBitmap != NULL ? (const char*)fBitmap->Bits() : "";
}


bool
ImageView::HasChanged()
{
	return false;
}


// The side of the square comes from the byte count; a count that is not a
// square gives the bitmap the platform makes of the fractional bounds,
// filled from the first bytes.
status_t
ImageView::SetValue(const char* value, uint32 length)
{
	float side = sqrtf((float)length) - 1;

	delete fBitmap;
	fBitmap = new BBitmap(BRect(0, 0, side, side), B_CMAP8);
	fBitmap->SetBits(value, (int32)length, 0, B_CMAP8);
	if (fBitmap->InitCheck() != B_OK) {
		delete fBitmap;
		fBitmap = NULL;
	}

	Invalidate();
	return B_OK;
}


// An icon's width and height are those of its bounds, one less than its
// pixel counts; without an icon both are 0.
float
ImageView::_IconWidth() const
{
	return fBitmap != NULL ? fBitmap->Bounds().Width() : 0;
}


float
ImageView::_IconHeight() const
{
	return fBitmap != NULL ? fBitmap->Bounds().Height() : 0;
}


BRect
ImageView::_ParentBounds() const
{
	if (BView* parent = Parent())
		return parent->Bounds();
	if (BWindow* window = Window())
		return window->Bounds();
	return Bounds();
}
