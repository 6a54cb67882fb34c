// SPDX-License-Identifier: MIT
#ifndef FALLBACK_VIEW_H
#define FALLBACK_VIEW_H

#include <vector>

#include "ControlAttributeView.h"

class BTextControl;

// The view for every attribute no other add-on takes. Values of the two
// text types are shown in a one-line field and written back as the field's
// text; any other value is shown as the text its bytes spell, up to the
// first zero byte, in a field that stays disabled and never reports a
// change.
// clang-format off
class FallbackView : public ControlAttributeView {
public:
							FallbackView(const char* name, const char* label,
								uint32 type, const char* value,
								uint32 length);

	virtual	void			AttachedToWindow() override;
	virtual	void			SetEnabled(bool enabled) override;

	virtual	uint32			Length() override;
	virtual	const char*		Value() override;
	virtual	bool			HasChanged() override;
	virtual	status_t		SetValue(const char* value, uint32 length)
								override;

	// Whether values of this type are text the user may edit.
	static	bool			IsTextType(uint32 type);

	using					AttributeView::SetValue;

private:
			BTextControl*	_Field() const;
			const char*		_Text() const;

			// The value last set, zero-terminated: the field's text is
			// what comes before its first zero byte.
			std::vector<char> fValue{'\0'};
			uint32			fValueLength = 0;
			uint32			fType;
};
// clang-format on

#endif // FALLBACK_VIEW_H
