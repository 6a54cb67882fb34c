// SPDX-License-Identifier: MIT
#ifndef _COLUMN_TYPES_H
#define _COLUMN_TYPES_H

#include <ColumnListView.h>
#include <String.h>

// A column that draws a title in the header and offers its subclasses a
// helper that places text in a cell by the column's alignment.
// clang-format off
class BTitledColumn : public BColumn {
public:
							BTitledColumn(const char* title, float width,
								float minWidth, float maxWidth,
								alignment align = B_ALIGN_LEFT);

	virtual	void			DrawTitle(BRect rect, BView* parent) override;
	virtual	void			GetColumnName(BString* into) const override;

			void			DrawString(const char* string, BView* parent,
								BRect rect);
			void			SetTitle(const char* title);
			void			Title(BString* forTitle) const;
			float			FontHeight() const;
	virtual	float			GetPreferredWidth(BField* field,
								BView* parent) const override;

private:
			BString			fTitle;
			float			fFontHeight;
};
// clang-format on


// A cell holding text, with a cache of the text as last truncated to fit
// a width.
// clang-format off
class BStringField : public BField {
public:
							BStringField(const char* string);

			void			SetString(const char* string);
			const char*		String() const;
			void			SetClippedString(const char* string);
			bool			HasClippedString() const;
			const char*		ClippedString();
			void			SetWidth(float width);
			float			Width();

private:
			BString			fString;
			BString			fClippedString;
			float			fWidth = 0;
};
// clang-format on


// A column of BStringField cells, drawn truncated when they are wider
// than the cell and compared without regard to case.
// clang-format off
class BStringColumn : public BTitledColumn {
public:
							BStringColumn(const char* title, float width,
								float minWidth, float maxWidth,
								uint32 truncate,
								alignment align = B_ALIGN_LEFT);

	virtual	void			DrawField(BField* field, BRect rect,
								BView* parent) override;
	virtual	int				CompareFields(BField* field1, BField* field2)
								override;
	virtual	float			GetPreferredWidth(BField* field,
								BView* parent) const override;
	virtual	bool			AcceptsField(const BField* field) const override;

private:
			uint32			fTruncate;
};
// clang-format on


// A cell holding a 32-bit integer.
// clang-format off
class BIntegerField : public BField {
public:
							BIntegerField(int32 number);

			void			SetValue(int32 value);
			int32			Value();

private:
			int32			fInteger;
};
// clang-format on


// A column of BIntegerField cells, drawn in decimal and compared by value.
// clang-format off
class BIntegerColumn : public BTitledColumn {
public:
							BIntegerColumn(const char* title, float width,
								float minWidth, float maxWidth,
								alignment align = B_ALIGN_LEFT);

	virtual	void			DrawField(BField* field, BRect rect,
								BView* parent) override;
	virtual	int				CompareFields(BField* field1, BField* field2)
								override;
	virtual	bool			AcceptsField(const BField* field) const override;
};
// clang-format on

#endif // _COLUMN_TYPES_H
