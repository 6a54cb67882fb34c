// SPDX-License-Identifier: MIT
#include "AttributeRow.h"

#include <InterfaceDefs.h>

#include <math.h>

#include "AttributeView.h"


// The views copy these colours when they are attached, so the shade runs
// on under the view's label and around its value.
AttributeRow::AttributeRow(BRect frame, const char* name, bool shaded) :
	BView(frame, name, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW),
	fShaded(shaded)
{
	rgb_color background = ui_color(B_PANEL_BACKGROUND_COLOR);
	if (shaded)
		background = tint_color(background, 1.05f);
	SetViewColor(background);
	SetLowColor(background);
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
}


AttributeRow::~AttributeRow()
{
	DeleteView();
}


void
AttributeRow::Attach(AttributeView* view)
{
	DeleteView();
	fView = view;
	if (fView != NULL)
		AddChild(fView);
}


void
AttributeRow::LineUp(float divider)
{
	if (fView == NULL)
		return;
	fView->SetDivider(divider);
	fView->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_LEFT);
}


float
AttributeRow::FitToView()
{
	float width = Bounds().Width();
	float height = Bounds().Height();
	if (fView == NULL)
		return height;

	float preferredWidth;
	fView->GetPreferredSize(&preferredWidth, &height);
	// The row first: the view follows its parent's size changes. Rows are
	// whole pixels high, so that every row starts on a whole pixel and the
	// texts in it land on the same pixel rows, row after row.
	ResizeTo(width, ceilf(height + 2 * kPadding));
	fView->MoveTo(0, kPadding);
	fView->ResizeTo(width, height);
	return Bounds().Height();
}


void
AttributeRow::DeleteView()
{
	if (fView == NULL)
		return;
	fView->RemoveSelf();
	delete fView;
	fView = NULL;
}


AttributeView*
AttributeRow::TakeView()
{
	AttributeView* view = fView;
	if (view != NULL)
		view->RemoveSelf();
	fView = NULL;
	return view;
}
