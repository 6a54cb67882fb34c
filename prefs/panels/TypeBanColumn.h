// SPDX-License-Identifier: MIT
#ifndef TYPE_BAN_COLUMN_H
#define TYPE_BAN_COLUMN_H

#include <ColumnTypes.h>

// The column of the type bans list: a type ban that Save would leave out
// for being shorter than four characters says so in its row, beside its
// text, as soon as it is in the list.
// clang-format off
class TypeBanColumn : public BStringColumn {
public:
							TypeBanColumn(const char* title, float width,
								float minWidth, float maxWidth,
								uint32 truncate,
								alignment align = B_ALIGN_LEFT);

	virtual	void			DrawField(BField* field, BRect rect,
								BView* parent) override;

	static	const char*		kHint;
};
// clang-format on

#endif // TYPE_BAN_COLUMN_H
