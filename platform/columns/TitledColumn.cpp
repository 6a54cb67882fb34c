// SPDX-License-Identifier: MIT
#include <ColumnTypes.h>

#include <View.h>

#include <math.h>


// Text in a cell starts this far inside its edges.
static const float kTextMargin = 8.0f;


BTitledColumn::BTitledColumn(const char* title, float width, float minWidth,
	float maxWidth, alignment align) :
	BColumn(width, minWidth, maxWidth, align),
	fTitle(title)
{
	font_height height;
	be_plain_font->GetHeight(&height);
	fFontHeight = height.descent + height.leading;
}


// A title that does not fit is shortened at its end, as cells are.
void
BTitledColumn::DrawTitle(BRect rect, BView* parent)
{
	if (parent == NULL)
		return;
	BString title(fTitle);
	float width = rect.Width() - 2 * kTextMargin;
	if (parent->StringWidth(title.String()) > width) {
		BFont font;
		parent->GetFont(&font);
		font.TruncateString(&title, B_TRUNCATE_END, width);
	}
	DrawString(title.String(), parent, rect);
}


void
BTitledColumn::GetColumnName(BString* into) const
{
	if (into != NULL)
		*into = fTitle;
}


// Placed by the alignment inside the margins, on a baseline that centres
// the font's height in the rectangle.
void
BTitledColumn::DrawString(const char* string, BView* parent, BRect rect)
{
	if (string == NULL || parent == NULL)
		return;

	font_height height;
	parent->GetFontHeight(&height);
	float width = parent->StringWidth(string);

	float x;
	switch (Alignment()) {
		case B_ALIGN_RIGHT:
			x = rect.right - kTextMargin - width;
			break;
		case B_ALIGN_CENTER:
			x = rect.left + kTextMargin
				+ (rect.Width() - 2 * kTextMargin - width) / 2;
			break;
		default:
			x = rect.left + kTextMargin;
			break;
	}
	float y = floorf(rect.top + height.ascent
		+ (rect.Height() + 1 - (height.ascent + height.descent)) / 2);
	parent->DrawString(string, BPoint(x, y));
}


void
BTitledColumn::SetTitle(const char* title)
{
	fTitle = title;
}


void
BTitledColumn::Title(BString* forTitle) const
{
	if (forTitle != NULL)
		*forTitle = fTitle;
}


float
BTitledColumn::FontHeight() const
{
	return fFontHeight;
}


float
BTitledColumn::GetPreferredWidth(BField*, BView* parent) const
{
	float width = parent != NULL ? parent->StringWidth(fTitle.String())
								 : be_plain_font->StringWidth(fTitle.String());
	return width + 2 * kTextMargin;
}
