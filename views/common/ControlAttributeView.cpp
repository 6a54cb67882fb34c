// SPDX-License-Identifier: MIT
#include "ControlAttributeView.h"


// Keeps a label and one value control laid out together. Divider and alignment changes are stored
// in fLayout and then pass through _Layout(), which recomputes the offsets and moves the control.
// A derived class calls AttachLayout() first, then makes its control from ControlFrame() and hands
// it to AddControl(); until then fControl is null and the shared steps skip it.
ControlAttributeView::ControlAttributeView(const char* name,
	const char* label) :
	AttributeView(BRect(0, 0, 100, 20), name, label, NULL, B_FOLLOW_ALL,
		B_WILL_DRAW),
	fLayout(label),
	fLabel(label),
	fName(name)
{
}


ControlAttributeView::~ControlAttributeView()
{
	if (fControl != NULL) {
		// Detached first, because a view must not be deleted while it still belongs to a window.
		fControl->RemoveSelf();
		delete fControl;
	}
}


void
ControlAttributeView::Draw(BRect)
{
	DrawString(fLabel.String(), fLayout.LabelPoint());
}


void
ControlAttributeView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = ParentBounds().Width();
	if (height != NULL)
		*height = fLayout.RowHeight();
}


void
ControlAttributeView::SetEnabled(bool enabled)
{
	if (fControl != NULL)
		fControl->SetEnabled(enabled);
}


void
ControlAttributeView::SetAlignment(alignment label, alignment value)
{
	fLayout.SetAlignment(label, value);
	_Layout();
}


void
ControlAttributeView::GetAlignment(alignment* label, alignment* value)
{
	fLayout.GetAlignment(label, value);
}


void
ControlAttributeView::SetDivider(float divider)
{
	fLayout.SetDivider(divider);
	_Layout();
}


float
ControlAttributeView::Divider() const
{
	return fLayout.Divider();
}


void
ControlAttributeView::AttachLayout()
{
	BView* parent = Parent();
	if (parent != NULL) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->LowColor());
		SetHighColor(parent->HighColor());
	}

	// Has to precede the two setters below, since the right-aligned label position depends on this
	// width.
	fLayout.MeasureLabel(fLabel.String());
	// Called through the virtual table, so that a view overriding either
	// one lays itself out here as it does for the host.
	SetDivider(AttributeLayout::kAttachedDivider);
	SetAlignment(AttributeLayout::kAttachedLabelAlign,
		AttributeLayout::kAttachedValueAlign);
}


BRect
ControlAttributeView::ControlFrame() const
{
	return fLayout.ControlFrame(Bounds());
}


void
ControlAttributeView::AddControl(BControl* control)
{
	fControl = control;
	AddChild(fControl);
}


BRect
ControlAttributeView::ParentBounds() const
{
	BView* parent = Parent();
	return parent != NULL ? parent->Bounds() : Bounds();
}


void
ControlAttributeView::_Layout()
{
	// The offsets come first, since PlaceControl() reads the value position they set.
	fLayout.CalculateOffsets(Bounds());
	fLayout.PlaceControl(fControl, ParentBounds());
}
