// SPDX-License-Identifier: MIT
#ifndef IMAGE_VIEW_H
#define IMAGE_VIEW_H

#include <String.h>

#include "AttributeLayout.h"
#include "AttributeView.h"

class BBitmap;

// Shows a mini or large icon attribute: the label, and the icon right of
// the divider. The byte count alone decides the icon's size (256 bytes
// make 16 x 16, 1024 make 32 x 32), one B_CMAP8 byte per pixel. The view is
// display-only and never reports a change.
//
// A value that makes no bitmap (no bytes at all, or too many) leaves the
// view without an icon: it then counts as an icon of no size, so the view
// is one label line high, and Value() gives an empty text of Length() 0.
// clang-format off
class ImageView : public AttributeView {
public:
							ImageView(const char* name, const char* label,
								uint32 type, const char* value,
								uint32 length);
	virtual					~ImageView();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			SetEnabled(bool enabled) override;

	virtual	void			SetAlignment(alignment label, alignment value)
								override;
	virtual	void			GetAlignment(alignment* label, alignment* value)
								override;
	virtual	void			SetDivider(float divider) override;
	virtual	float			Divider() const override;

	virtual	uint32			Length() override;
	virtual	const char*		Value() override;
	virtual	bool			HasChanged() override;
	virtual	status_t		SetValue(const char* value, uint32 length)
								override;

private:
			float			_IconWidth() const;
			float			_IconHeight() const;
			BRect			_ParentBounds() const;

			AttributeLayout	fLayout;
			BBitmap*		fBitmap = NULL;
			BString			fLabel;
			BString			fName;
			float			fValueX = 0;
};
// clang-format on

#endif // IMAGE_VIEW_H
