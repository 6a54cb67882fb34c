// SPDX-License-Identifier: MIT
#ifndef _TEXT_CONTROL_H
#define _TEXT_CONTROL_H

#include <Control.h>

class BTextView;

namespace BPrivate {
class LineEditor;
}

// A label and a one-line text field. The label stands left of the
// divider, the field fills the rest of the control. The field takes the
// keyboard focus (and the B_NAVIGABLE flag given to the control); Enter
// in it invokes the control, and every edit by the user sends the
// modification message when one is set.
// clang-format off
class BTextControl : public BControl {
public:
							BTextControl(BRect frame, const char* name,
								const char* label, const char* initialText,
								BMessage* message,
								uint32 resizingMode
									= B_FOLLOW_LEFT | B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BTextControl();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			MakeFocus(bool focus = true) override;
	virtual	void			FrameResized(float width, float height)
								override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			ResizeToPreferred() override;
	virtual	void			SetFont(const BFont* font,
								uint32 mask = B_FONT_ALL) override;
	virtual	void			SetFlags(uint32 flags) override;
	virtual	void			SetEnabled(bool enabled) override;

	virtual	void			SetText(const char* text);
			const char*		Text() const;
	// The field: where its text lies within it is its text rect.
			BTextView*		TextView() const;

	virtual	void			SetModificationMessage(BMessage* message);
			BMessage*		ModificationMessage() const;

	virtual	void			SetAlignment(alignment label, alignment text);
			void			GetAlignment(alignment* label,
								alignment* text) const;

	// The x, in the control's coordinates, where the field starts.
	virtual	void			SetDivider(float dividingLine);
			float			Divider() const;

private:
	friend class BPrivate::LineEditor;

			void			_LayoutEditor();
			void			_TextModified();

			BPrivate::LineEditor* fEditor = NULL;
			BMessage*		fModificationMessage = NULL;
			alignment		fLabelAlignment = B_ALIGN_LEFT;
			float			fDivider = 0;
};
// clang-format on

#endif // _TEXT_CONTROL_H
