// SPDX-License-Identifier: MIT
#ifndef CONTROL_ATTRIBUTE_VIEW_H
#define CONTROL_ATTRIBUTE_VIEW_H

#include <String.h>

#include "AttributeLayout.h"
#include "AttributeView.h"

// An attribute view whose value is edited in one control right of the
// divider: a text field or a check box. It owns the layout, the label and
// the control, and does everything such views do alike: drawing the
// label, the one-line preferred size, passing on the enabled state and
// placing the control whenever the divider or an alignment changes.
//
// A view derived from it still writes its own AttachedToWindow(), because
// the size it starts with and the control it makes differ; it runs the
// shared steps through AttachLayout() and AddControl().
// clang-format off
class ControlAttributeView : public AttributeView {
public:
	// A B_FOLLOW_ALL control of frame (0, 0, 100, 20) that draws; name and
	// label are copied, the name also naming the value control.
							ControlAttributeView(const char* name,
								const char* label);
	virtual					~ControlAttributeView();

	virtual	void			Draw(BRect updateRect) override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			SetEnabled(bool enabled) override;

	virtual	void			SetAlignment(alignment label,
								alignment value) override;
	virtual	void			GetAlignment(alignment* label,
								alignment* value) override;
	virtual	void			SetDivider(float divider) override;
	virtual	float			Divider() const override;

protected:
	// Takes over the parent's colours, measures the label and sets the
	// divider and alignments every view starts with once attached.
			void			AttachLayout();

	// Frame and name the value control is made with.
			BRect			ControlFrame() const;
			const char*		ControlName() const { return fName.String(); }

	// Adds the value control as a child; the view owns it from then on.
			void			AddControl(BControl* control);

	// Null until the view is attached.
			BControl*		ValueControl() const { return fControl; }

			float			FontHeight() const
								{ return fLayout.FontHeight(); }

	// The parent's bounds, or the view's own while it has no parent.
			BRect			ParentBounds() const;

private:
			void			_Layout();

			BControl*		fControl = NULL;
			AttributeLayout	fLayout;
			BString			fLabel;
			BString			fName;
};
// clang-format on

#endif // CONTROL_ATTRIBUTE_VIEW_H
