// SPDX-License-Identifier: MIT
#ifndef TYPE_BAN_ROW_H
#define TYPE_BAN_ROW_H

#include <ColumnListView.h>
#include <String.h>

// A row of the type bans list filled from the document: it shows the
// type code as four characters and remembers the code itself, since a
// code with a zero byte cannot be told back from its shorter text. While
// the text is as it was filled (its TypeBanField tells), Save writes the
// remembered code.
// clang-format off
class TypeBanRow : public BRow {
public:
							TypeBanRow(type_code code, float height);

			type_code		Code() const { return fCode; }
			// The text the row was filled with, still unedited.
			bool			IsUnedited() const;

	// The four bytes of the code, most significant first, up to the
	// first zero byte.
	static	BString			TextOf(type_code code);

private:
			type_code		fCode;
};
// clang-format on

#endif // TYPE_BAN_ROW_H
