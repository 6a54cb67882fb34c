#ifndef FLAG_VIEW_H
#define FLAG_VIEW_H

#include <String.h>

#include <memory>

#include "AttributeView.h"

class BCheckBox;

// Shows a one-byte truth value as a check box right of the divider. Only a
// first byte of 1 reads as true; the box writes back 1 or 0.
class FlagView : public AttributeView {
public:
							FlagView(const char* name, const char* label,
								const char* value, uint32 length);
	virtual					~FlagView();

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

	using					AttributeView::SetValue;

private:
			BRect			_ParentBounds() const;
			void			_Layout();
			bool			_IsChecked() const;

			BCheckBox*		fControl = nullptr;
			AttributeLayout	fLayout;
			BString			fLabel;
			BString			fName;

			// The byte last handed out by Value().
			std::unique_ptr<char[]> fValue;
			bool			fFlag = false;
};

#endif	// FLAG_VIEW_H
