// SPDX-License-Identifier: MIT
#include <ColumnTypes.h>

#include <View.h>

#include <strings.h>


// Text is cut when it would come closer than this to the cell's edges
// together.
static const float kTextMargins = 16.0f;


BStringColumn::BStringColumn(const char* title, float width, float minWidth,
	float maxWidth, uint32 truncate, alignment align) :
	BTitledColumn(title, width, minWidth, maxWidth, align),
	fTruncate(truncate)
{
}


// The truncated text is kept in the field for the width it was cut for,
// so rows drawn again at the same width are not measured again.
void
BStringColumn::DrawField(BField* field, BRect rect, BView* parent)
{
	BStringField* stringField = dynamic_cast<BStringField*>(field);
	if (stringField == NULL || parent == NULL)
		return;

	float width = rect.Width() - kTextMargins;
	if (width != stringField->Width() || !stringField->HasClippedString()) {
		BString text(stringField->String());
		if (parent->StringWidth(text.String()) > width) {
			BFont font;
			parent->GetFont(&font);
			font.TruncateString(&text, fTruncate, width);
		}
		stringField->SetClippedString(text.String());
		stringField->SetWidth(width);
	}
	DrawString(stringField->ClippedString(), parent, rect);
}


int
BStringColumn::CompareFields(BField* field1, BField* field2)
{
	BStringField* first = dynamic_cast<BStringField*>(field1);
	BStringField* second = dynamic_cast<BStringField*>(field2);
	if (first == NULL || second == NULL)
		return (first != NULL) - (second != NULL);
	return strcasecmp(first->String(), second->String());
}


float
BStringColumn::GetPreferredWidth(BField* field, BView* parent) const
{
	BStringField* stringField = dynamic_cast<BStringField*>(field);
	if (stringField == NULL)
		return BTitledColumn::GetPreferredWidth(field, parent);
	float width = parent != NULL
		? parent->StringWidth(stringField->String())
		: be_plain_font->StringWidth(stringField->String());
	return width + kTextMargins;
}


bool
BStringColumn::AcceptsField(const BField* field) const
{
	return dynamic_cast<const BStringField*>(field) != NULL;
}
