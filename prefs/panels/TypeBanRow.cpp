// SPDX-License-Identifier: MIT
#include "TypeBanRow.h"

#include <ColumnTypes.h>


TypeBanRow::TypeBanRow(type_code code, float height) :
	BRow(height),
	fCode(code),
	fText(TextOf(code))
{
	SetField(new BStringField(fText.String()), 0);
}


bool
TypeBanRow::IsUnedited() const
{
	const BStringField* field = dynamic_cast<const BStringField*>(GetField(0));
	// Compares content, so an edit typed back to the original text counts as unedited.
	return field != NULL && fText == field->String();
}


BString
TypeBanRow::TextOf(type_code code)
{
	// Shifts give the same order on either endianness; 0x41420043 yields "AB", cut at its zero
	// byte.
	char bytes[5] = {(char)(code >> 24), (char)(code >> 16), (char)(code >> 8),
		(char)code, '\0'};
	return BString(bytes);
}
