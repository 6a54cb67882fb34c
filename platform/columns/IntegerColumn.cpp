// SPDX-License-Identifier: MIT
#include <ColumnTypes.h>

#include <View.h>


// Draws integer fields as decimal text and orders them by value, casting each field first so that
// other kinds are not drawn.
BIntegerColumn::BIntegerColumn(const char* title, float width, float minWidth,
	float maxWidth, alignment align) :
	BTitledColumn(title, width, minWidth, maxWidth, align)
{
}


void
BIntegerColumn::DrawField(BField* field, BRect rect, BView* parent)
{
	BIntegerField* integerField = dynamic_cast<BIntegerField*>(field);
	if (integerField == NULL)
		return;
	BString text;
	text << integerField->Value();
	DrawString(text.String(), parent, rect);
}


int
BIntegerColumn::CompareFields(BField* field1, BField* field2)
{
	BIntegerField* first = dynamic_cast<BIntegerField*>(field1);
	BIntegerField* second = dynamic_cast<BIntegerField*>(field2);
	// A NULL or non-integer field comes before a number: 0 - 1 gives -1.
	if (first == NULL || second == NULL)
		return (first != NULL) - (second != NULL);
	int32 a = first->Value();
	int32 b = second->Value();
	// Comparing avoids the overflow that a - b could cause; 3 against 5 gives 0 - 1 = -1.
	return (a > b) - (a < b);
}


bool
BIntegerColumn::AcceptsField(const BField* field) const
{
	return dynamic_cast<const BIntegerField*>(field) != NULL;
}
