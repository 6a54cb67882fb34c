// SPDX-License-Identifier: MIT
#include <ListItem.h>

#include <Font.h>
#include <InterfaceDefs.h>
#include <View.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>


// The text starts a little right of the row's edge, and each outline
// level indents it further.
static const float kTextInset = 4.0f;
static const float kLevelIndent = 10.0f;
// One pixel of air above and below the text line.
static const float kRowPadding = 1.0f;


// The item keeps its own copy. NULL becomes an empty string, so measuring and drawing can use the
// text without a check.
BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded) :
	BListItem(outlineLevel, expanded),
	fText(strdup(text != NULL ? text : ""))
{
}


BStringItem::~BStringItem()
{
	free(fText);
}


// The item's width still belongs to the old text until Update() measures again.
void
BStringItem::SetText(const char* text)
{
	free(fText);
	fText = strdup(text != NULL ? text : "");
}


const char*
BStringItem::Text() const
{
	return fText;
}


float
BStringItem::BaselineOffset() const
{
	return fBaselineOffset;
}


void
BStringItem::Update(BView* owner, const BFont* font)
{
	BListItem::Update(owner, font);

	font_height height;
	font->GetHeight(&height);
	// An ascent of 9.3, descent of 2.4 and leading of 0.6 make a line of 13 and a row of 15.
	float line = ceilf(height.ascent + height.descent + height.leading);
	SetHeight(line + 2 * kRowPadding);
	SetWidth(kTextInset + OutlineLevel() * kLevelIndent
		+ font->StringWidth(fText) + kTextInset);
	// Measured from the top of the row. DrawItem() relies on it, so Update() has to run first.
	fBaselineOffset = kRowPadding + ceilf(height.ascent + height.leading / 2);
}


void
BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	rgb_color background = owner->ViewColor();
	if (IsSelected()) {
		owner->SetLowColor(tint_color(background, B_HIGHLIGHT_BACKGROUND_TINT));
		owner->FillRect(frame, B_SOLID_LOW);
	} else {
		owner->SetLowColor(background);
		// An unselected row is cleared only on a complete redraw, while a selected one is always
		// filled.
		if (complete)
			owner->FillRect(frame, B_SOLID_LOW);
	}

	if (IsEnabled())
		owner->SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
	else
		owner->SetHighColor(tint_color(background, B_DISABLED_LABEL_TINT));

	// A row at outline level 2 starts its text 4 + 2 * 10 = 24 pixels in.
	owner->DrawString(fText,
		BPoint(frame.left + kTextInset + OutlineLevel() * kLevelIndent,
			frame.top + fBaselineOffset));
}
