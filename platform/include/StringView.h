// SPDX-License-Identifier: MIT
#ifndef _STRING_VIEW_H
#define _STRING_VIEW_H

#include <View.h>

// One line of text that the user cannot change, drawn on its parent's
// background with the view's font and high colour.
// clang-format off
class BStringView : public BView {
public:
							BStringView(BRect frame, const char* name,
								const char* text,
								uint32 resizingMode
									= B_FOLLOW_LEFT | B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW);
	virtual					~BStringView();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			ResizeToPreferred() override;

			void			SetText(const char* text);
			const char*		Text() const;
			void			SetAlignment(alignment flag);
			alignment		Alignment() const;

private:
			char*			fText = NULL;
			alignment		fAlignment = B_ALIGN_LEFT;
};
// clang-format on

#endif // _STRING_VIEW_H
