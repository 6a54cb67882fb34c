// SPDX-License-Identifier: MIT
#include "TypeBanRow.h"

#include "TypeBanField.h"


TypeBanRow::TypeBanRow(type_code code, float height) :
	BRow(height),
	fCode(code)
{
	SetField(new TypeBanField(TextOf(code).String()), 0);
}


bool
TypeBanRow::IsUnedited() const
{
	const TypeBanField* field = dynamic_cast<const TypeBanField*>(GetField(0));
	return field != NULL && field->IsUnedited();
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
