// SPDX-License-Identifier: MIT
#include "FallbackView.h"

#include <TextControl.h>
#include <TypeConstants.h>

#include <string.h>


FallbackView::FallbackView(const char* name, const char* label, uint32 type,
	const char* value, uint32 length) :
	ControlAttributeView(name, label),
	fType(type)
{
	SetValue(value, length);
}


void
FallbackView::AttachedToWindow()
{
	ResizeToPreferred();
	AttachLayout();

	AddControl(new BTextControl(ControlFrame(), ControlName(), NULL,
		fValue.data(), NULL, B_FOLLOW_RIGHT, B_WILL_DRAW | B_NAVIGABLE));
	_Field()->SetEnabled(IsTextType(fType));
}


void
FallbackView::SetEnabled(bool enabled)
{
	// A value of another type is only shown, so its field stays disabled.
	if (IsTextType(fType))
		ControlAttributeView::SetEnabled(enabled);
}


uint32
FallbackView::Length()
{
	return strlen(_Text());
}


const char*
FallbackView::Value()
{
	return _Text();
}


bool
FallbackView::HasChanged()
{
	if (_Field() == NULL || !IsTextType(fType))
		return false;
	return strcmp(fValue.data(), _Field()->Text()) != 0;
}


status_t
FallbackView::SetValue(const char* value, uint32 length)
{
	if (value == NULL)
		length = 0;
	fValueLength = length;

	// The field shows the bytes up to the first zero byte, for text types
	// and others alike; a terminating zero counted in the length is not
	// part of the text.
	fValue.assign(value, value + length);
	fValue.push_back('\0');

	if (_Field() != NULL)
		_Field()->SetText(fValue.data());
	return B_OK;
}


bool
FallbackView::IsTextType(uint32 type)
{
	return type == B_STRING_TYPE || type == B_MIME_STRING_TYPE;
}


BTextControl*
FallbackView::_Field() const
{
	return static_cast<BTextControl*>(ValueControl());
}


const char*
FallbackView::_Text() const
{
	return _Field() != NULL ? _Field()->Text() : fValue.data();
}


// #pragma mark - add-on exports


extern "C" AttributeView*
instantiate_view(const char* name, const char* label, uint32 type,
	const char* value, uint32 length)
{
	return new FallbackView(name, label, type, value, length);
}


extern "C" bool
supports(uint32, const char*)
{
	return true;
}
