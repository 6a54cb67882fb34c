// SPDX-License-Identifier: MIT
#include "PanelItem.h"

#include <View.h>


static const float kMarkRadius = 2.5;
static const float kMarkInset = 8;


PanelItem::PanelItem(const char* name) :
	BStringItem(name)
{
}


void
PanelItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	BStringItem::DrawItem(owner, frame, complete);
	if (!fMarked || owner == NULL)
		return;

	rgb_color color = owner->HighColor();
	owner->SetHighColor(0, 0, 0);
	BPoint centre(frame.right - kMarkInset, (frame.top + frame.bottom) / 2);
	owner->FillEllipse(BRect(centre.x - kMarkRadius, centre.y - kMarkRadius,
		centre.x + kMarkRadius, centre.y + kMarkRadius));
	owner->SetHighColor(color);
}
