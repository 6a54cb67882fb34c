// SPDX-License-Identifier: MIT
#include "AttributeView.h"


// Hands its arguments on to BControl unchanged; the attribute operations are left to derived
// classes.
AttributeView::AttributeView(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags)
{
}


AttributeView::~AttributeView()
{
}
