// SPDX-License-Identifier: MIT
#ifndef INT32_VIEW_H
#define INT32_VIEW_H

#include <memory>

#include "ControlAttributeView.h"

class BTextControl;

// Shows a 32-bit integer attribute as decimal text in a one-line field and
// gives back the number the edited text names, as 4 little-endian bytes.
//
// The number is shown as unsigned, so a stored value with its top bit set
// reads as a decimal above 2147483647. The text is read back over the whole
// range it can show: from -2147483648 to 4294967295 (the numbers above
// 2147483647 being the same 32 bits as their negative twins), clamped to
// that range beyond it.
// clang-format off
class Int32View : public ControlAttributeView {
public:
							Int32View(const char* name, const char* label,
								const char* value, uint32 length);

	virtual	void			AttachedToWindow() override;

	virtual	uint32			Length() override;
	virtual	const char*		Value() override;
	virtual	bool			HasChanged() override;
	virtual	status_t		SetValue(const char* value, uint32 length)
								override;

	// Little-endian bytes to a number; missing high bytes are zero and
	// bytes after the fourth are ignored.
	static	int32			ToInt32(const char* bytes, uint32 length);
	// A number to a new 4-byte little-endian buffer that the caller owns
	// (delete[]).
	static	char*			ToChar(int32 number);
	// Reads decimal text the way the field is read back: leading blanks
	// skipped, an optional sign, digits up to the first other character,
	// 0 without digits, and clamped to -2147483648 .. 4294967295.
	static	int32			ParseNumber(const char* text);

	using					AttributeView::SetValue;

private:
			BTextControl*	_Field() const;

			int32			fNumber = 0;
			// fNumber as shown; byte 100 is always zero.
			char			fText[101] = {};
			// The bytes last handed out by Value().
			std::unique_ptr<char[]> fRaw;
};
// clang-format on

#endif // INT32_VIEW_H
