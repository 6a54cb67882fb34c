// SPDX-License-Identifier: MIT
#ifndef TYPE_BAN_FIELD_H
#define TYPE_BAN_FIELD_H

#include <ColumnTypes.h>
#include <String.h>

// The cell of a type ban filled from the document: it remembers the text
// it was filled with, since a stored code with a zero byte shows fewer
// than four characters and yet is saved, by its code, while unedited.
// clang-format off
class TypeBanField : public BStringField {
public:
	explicit				TypeBanField(const char* text);

			bool			IsUnedited() const;

	// Whether Save leaves the cell's type ban out of the document: a text
	// of fewer than four bytes that is not a stored code left unedited.
	static	bool			IsTooShort(const BField* field);

private:
			BString			fStoredText;
};
// clang-format on

#endif // TYPE_BAN_FIELD_H
