// SPDX-License-Identifier: MIT
#ifndef _BUTTON_H
#define _BUTTON_H

#include <Control.h>

// A push button: a bevelled face with its label in the middle. A click
// released over the button invokes it, as do Space and Enter while it has
// the focus; the window's default button also takes Enter for the window
// and is drawn with a heavier frame. Its value is B_CONTROL_ON while the
// mouse holds it down.
// clang-format off
class BButton : public BControl {
public:
							BButton(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode
									= B_FOLLOW_LEFT | B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BButton();

	virtual	void			AttachedToWindow() override;
	virtual	void			DetachedFromWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			ResizeToPreferred() override;

	virtual	void			MakeDefault(bool isDefault);
			bool			IsDefault() const;

private:
			void			_DrawFrame(BRect& rect, bool pressed);
			void			_DrawLabel(BRect rect, rgb_color color);

			bool			fIsDefault = false;
};
// clang-format on

#endif // _BUTTON_H
