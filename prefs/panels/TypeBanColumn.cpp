// SPDX-License-Identifier: MIT
#include "TypeBanColumn.h"

#include <View.h>

#include <math.h>

#include "TypeBanField.h"


const char* TypeBanColumn::kHint = "needs four characters";

static const rgb_color kHintColor = {176, 0, 0, 255};
static const float kHintMargin = 8;


TypeBanColumn::TypeBanColumn(const char* title, float width, float minWidth,
	float maxWidth, uint32 truncate, alignment align) :
	BStringColumn(title, width, minWidth, maxWidth, truncate, align)
{
}


// The hint stands at the cell's right end, where the short text leaves
// room, on the text's baseline.
void
TypeBanColumn::DrawField(BField* field, BRect rect, BView* parent)
{
	BStringColumn::DrawField(field, rect, parent);
	if (parent == NULL || !TypeBanField::IsTooShort(field))
		return;

	font_height height;
	parent->GetFontHeight(&height);
	float x = rect.right - kHintMargin - parent->StringWidth(kHint);
	float y = floorf(rect.top + height.ascent
		+ (rect.Height() + 1 - (height.ascent + height.descent)) / 2);

	rgb_color color = parent->HighColor();
	parent->SetHighColor(kHintColor);
	parent->DrawString(kHint, BPoint(x, y));
	parent->SetHighColor(color);
}
