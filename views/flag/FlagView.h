// SPDX-License-Identifier: MIT
#ifndef FLAG_VIEW_H
#define FLAG_VIEW_H

#include <memory>

#include "ControlAttributeView.h"

// Shows a one-byte truth value as a check box right of the divider. Only a
// first byte of 1 reads as true; the box writes back 1 or 0.
// clang-format off
class FlagView : public ControlAttributeView {
public:
							FlagView(const char* name, const char* label,
								const char* value, uint32 length);

	virtual	void			AttachedToWindow() override;

	virtual	uint32			Length() override;
	virtual	const char*		Value() override;
	virtual	bool			HasChanged() override;
	virtual	status_t		SetValue(const char* value, uint32 length)
								override;

	using					AttributeView::SetValue;

private:
			bool			_IsChecked() const;

			// The byte last handed out by Value().
			std::unique_ptr<char[]> fValue;
			bool			fFlag = false;
};
// clang-format on

#endif // FLAG_VIEW_H
