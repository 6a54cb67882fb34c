#ifndef FALLBACK_VIEW_H
#define FALLBACK_VIEW_H

#include <String.h>

#include <vector>

#include "AttributeView.h"

class BTextControl;

// The view for every attribute no other add-on takes. Values of the two
// text types are shown in a one-line field and written back as the field's
// text; any other value is shown as the text its bytes spell, up to the
// first zero byte, in a field that stays disabled and never reports a
// change.
class FallbackView : public AttributeView {
public:
							FallbackView(const char* name, const char* label,
								uint32 type, const char* value,
								uint32 length);
	virtual					~FallbackView();

	virtual	void			AttachedToWindow() override;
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

	virtual	uint32			Length() override;
	virtual	const char*		Value() override;
	virtual	bool			HasChanged() override;
	virtual	status_t		SetValue(const char* value, uint32 length)
								override;

	// Whether values of this type are text the user may edit.
	static	bool			IsTextType(uint32 type);

	using					AttributeView::SetValue;

private:
			BRect			_ParentBounds() const;
			void			_Layout();
			const char*		_Text() const;

			BTextControl*	fControl = nullptr;
			AttributeLayout	fLayout;
			BString			fLabel;
			BString			fName;

			// The value last set, zero-terminated: the field's text is
			// what comes before its first zero byte.
			std::vector<char> fValue{'\0'};
			uint32			fValueLength = 0;
			uint32			fType;
};

#endif	// FALLBACK_VIEW_H
