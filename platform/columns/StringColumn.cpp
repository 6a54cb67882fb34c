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


// Text that fits is drawn as it is, measured once. A cut text is kept in
// the field for the width it was cut for, so rows drawn again at the same
// width are not cut again; text that fits keeps nothing, so that a list
// of many rows holds one copy of each text.
void
BStringColumn::DrawField(BField* field, BRect rect, BView* parent)
{
	BStringField* stringField = dynamic_cast<BStringField*>(field);
	if (stringField == NULL || parent == NULL)
		return;

	float width = rect.Width() - kTextMargins;
	if (stringField->HasClippedString() && stringField->Width() == width) {
		DrawString(stringField->ClippedString(), parent, rect);
		return;
	}

	const char* text = stringField->String();
	float textWidth = parent->StringWidth(text);
	if (textWidth <= width) {
		DrawString(text, textWidth, parent, rect);
		return;
	}

	BString clipped(text);
	BFont font;
	parent->GetFont(&font);
	font.TruncateString(&clipped, fTruncate, width);
	stringField->SetClippedString(clipped.String());
	stringField->SetWidth(width);
	DrawString(clipped.String(), parent, rect);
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
