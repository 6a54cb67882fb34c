#include "AttributeRow.h"

#include <InterfaceDefs.h>

#include "AttributeView.h"


// Every other row is a shade darker so that rows of different heights read
// as rows; the views copy these colours when they are attached.
AttributeRow::AttributeRow(BRect frame, const char* name, bool shaded)
	:
	BView(frame, name, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW)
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
	// The row first: the view follows its parent's size changes.
	ResizeTo(width, height);
	fView->MoveTo(0, 0);
	fView->ResizeTo(width, height);
	return height;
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
