// SPDX-License-Identifier: MIT
#include "FlagView.h"

#include <CheckBox.h>
#include <TypeConstants.h>


FlagView::FlagView(const char* name, const char* label, const char* value,
	uint32 length) :
	ControlAttributeView(name, label)
{
	SetValue(value, length);
}


void
FlagView::AttachedToWindow()
{
	ResizeToPreferred();
	AttachLayout();

	AddControl(new BCheckBox(ControlFrame(), ControlName(), NULL, NULL,
		B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE));
	if (fFlag)
		ValueControl()->SetValue(B_CONTROL_ON);
	ValueControl()->Invalidate();
	Invalidate();
}


uint32
FlagView::Length()
{
	return 1;
}


const char*
FlagView::Value()
{
	fValue.reset(new char[Length()]);
	fValue[0] = _IsChecked() ? 1 : 0;
	return fValue.get();
}


bool
FlagView::HasChanged()
{
	if (ValueControl() == NULL)
		return false;
	return _IsChecked() != fFlag;
}


status_t
FlagView::SetValue(const char* value, uint32 length)
{
	// Only a first byte of exactly 1 is true: 2 or 0xFF read as false.
	fFlag = value != NULL && length >= 1 && value[0] == 1;

	if (ValueControl() != NULL)
		ValueControl()->SetValue(fFlag ? B_CONTROL_ON : B_CONTROL_OFF);
	return B_OK;
}


bool
FlagView::_IsChecked() const
{
	// Before attachment the box's state is the value last set.
	if (ValueControl() == NULL)
		return fFlag;
	return ValueControl()->Value() == B_CONTROL_ON;
}


// #pragma mark - add-on exports


extern "C" AttributeView*
instantiate_view(const char* name, const char* label, uint32, const char* value,
	uint32 length)
{
	return new FlagView(name, label, value, length);
}


extern "C" bool
supports(uint32 type, const char*)
{
	return type == B_BOOL_TYPE;
}
