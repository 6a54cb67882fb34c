// SPDX-License-Identifier: MIT
#include "TypeBanField.h"

#include <string.h>


static const size_t kCodeLength = 4;


TypeBanField::TypeBanField(const char* text) :
	BStringField(text),
	fStoredText(text)
{
}


bool
TypeBanField::IsUnedited() const
{
	return fStoredText == String();
}


bool
TypeBanField::IsTooShort(const BField* field)
{
	const BStringField* text = dynamic_cast<const BStringField*>(field);
	if (text == NULL || strlen(text->String()) >= kCodeLength)
		return false;
	const TypeBanField* stored = dynamic_cast<const TypeBanField*>(field);
	return stored == NULL || !stored->IsUnedited();
}
