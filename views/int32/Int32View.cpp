// SPDX-License-Identifier: MIT
#include "Int32View.h"

#include <TextControl.h>
#include <TypeConstants.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>


namespace {

// The range of text the field reads back: every signed and every unsigned
// 32-bit number.
const long long kLowest = -2147483648LL;
const long long kHighest = 4294967295LL;

} // namespace


Int32View::Int32View(const char* name, const char* label, const char* value,
	uint32 length) :
	ControlAttributeView(name, label)
{
	SetValue(value, length);
}


void
Int32View::AttachedToWindow()
{
	// Unlike the other one-line views this one starts one font line high,
	// not at its preferred height.
	ResizeTo(ParentBounds().Width(), FontHeight());
	AttachLayout();

	AddControl(new BTextControl(ControlFrame(), ControlName(), NULL, fText,
		NULL, B_FOLLOW_RIGHT, B_WILL_DRAW | B_NAVIGABLE));
}


uint32
Int32View::Length()
{
	return 4;
}


const char*
Int32View::Value()
{
	const char* text = _Field() != NULL ? _Field()->Text() : fText;
	// The new buffer replaces the old one, which the host may no longer use.
	fRaw.reset(ToChar(ParseNumber(text)));
	return fRaw.get();
}


bool
Int32View::HasChanged()
{
	if (_Field() == NULL)
		return false;
	return strcmp(_Field()->Text(), fText) != 0;
}


status_t
Int32View::SetValue(const char* value, uint32 length)
{
	fNumber = ToInt32(value, value != NULL ? length : 0);

	snprintf(fText, sizeof(fText), "%u", (unsigned int)(uint32)fNumber);
	fText[100] = '\0';

	if (_Field() != NULL)
		_Field()->SetText(fText);
	return B_OK;
}


int32
Int32View::ToInt32(const char* bytes, uint32 length)
{
	uint32 number = 0;
	for (uint32 i = 0; i < length && i < 4; i++)
		number |= (uint32)(uint8)bytes[i] << (8 * i);
	return (int32)number;
}


char*
Int32View::ToChar(int32 number)
{
	char* bytes = new char[4]();
	for (int i = 0; i < 4; i++)
		bytes[i] = (char)(((uint32)number >> (8 * i)) & 0xFF);
	return bytes;
}


int32
Int32View::ParseNumber(const char* text)
{
	// strtoll saturates far beyond our range, so clamping its result is
	// enough; without digits it gives 0.
	long long number = strtoll(text != NULL ? text : "", NULL, 10);
	if (number < kLowest)
		number = kLowest;
	else if (number > kHighest)
		number = kHighest;
	return (int32)(uint32)(unsigned long long)number;
}


BTextControl*
Int32View::_Field() const
{
	return static_cast<BTextControl*>(ValueControl());
}


// #pragma mark - add-on exports


extern "C" AttributeView*
instantiate_view(const char* name, const char* label, uint32, const char* value,
	uint32 length)
{
	return new Int32View(name, label, value, length);
}


extern "C" bool
supports(uint32 type, const char*)
{
	return type == B_INT32_TYPE;
}
