// SPDX-License-Identifier: MIT
#ifndef TAG_CONTROL_H
#define TAG_CONTROL_H

#include <Control.h>

// One tag, shown as a small raised face holding the tag's text and a cross
// at its right end. A click on the cross, or Delete or Backspace while the
// tag has the focus, invokes the control: its target then removes the
// tag. The label is the tag itself.
// clang-format off
class TagControl : public BControl {
public:
							TagControl(BRect frame, const char* tag,
								BMessage* message);
	virtual					~TagControl();

	virtual	void			Draw(BRect updateRect) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;

			const char*		Tag() const { return Label(); }

	// The width a tag's face needs for its whole text and the cross, in
	// the plain font; known before the control is made.
	static	float			WidthFor(const char* tag);
	// The narrowest face: the cross and a little of the text.
	static	float			MinimumWidth();

	// Where a click removes the tag, in the control's coordinates.
			BRect			RemoveFrame() const;

private:
			BRect			_CrossFrame() const;
			float			_Baseline() const;
			void			_DrawFace(BRect& rect);
			void			_DrawText(BRect rect);
			void			_DrawCross(BRect cross);

			// The pointer went down on the cross and has not been
			// released yet; the cross shows pressed while it is over it.
			bool			fPressed = false;
};
// clang-format on

#endif // TAG_CONTROL_H
