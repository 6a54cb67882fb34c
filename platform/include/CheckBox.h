// SPDX-License-Identifier: MIT
#ifndef _CHECK_BOX_H
#define _CHECK_BOX_H

#include <Control.h>

// A small box with a label to its right; a click (released over it) or
// Space while it has the focus toggles its value between B_CONTROL_OFF
// and B_CONTROL_ON and invokes it. The box shows a cross when on.
// clang-format off
class BCheckBox : public BControl {
public:
							BCheckBox(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode
									= B_FOLLOW_LEFT | B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BCheckBox();

	virtual	void			Draw(BRect updateRect) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			ResizeToPreferred() override;

private:
			BRect			_BoxFrame() const;
			void			_DrawBox(BRect box);
			void			_DrawLabel(BRect box, rgb_color color);

			// The pointer is over the control during a click.
			bool			fPressedInside = false;
};
// clang-format on

#endif // _CHECK_BOX_H
