#include "FallbackView.h"

#include <TextControl.h>
#include <TypeConstants.h>

#include <string.h>


FallbackView::FallbackView(const char* name, const char* label, uint32 type,
	const char* value, uint32 length)
	:
	AttributeView(BRect(0, 0, 100, 20), name, label, NULL, B_FOLLOW_ALL,
		B_WILL_DRAW),
	fLayout(label),
	fLabel(label),
	fName(name),
	fType(type)
{
	SetValue(value, length);
}


FallbackView::~FallbackView()
{
	if (fControl != nullptr) {
		fControl->RemoveSelf();
		delete fControl;
	}
}


void
FallbackView::AttachedToWindow()
{
	ResizeToPreferred();

	BView* parent = Parent();
	if (parent != NULL) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->LowColor());
		SetHighColor(parent->HighColor());
	}

	fLayout.MeasureLabel(fLabel.String());
	SetDivider(AttributeLayout::kAttachedDivider);
	SetAlignment(AttributeLayout::kAttachedLabelAlign,
		AttributeLayout::kAttachedValueAlign);

	fControl = new BTextControl(fLayout.ControlFrame(Bounds()),
		fName.String(), NULL, fValue.data(), NULL, B_FOLLOW_RIGHT,
		B_WILL_DRAW | B_NAVIGABLE);
	AddChild(fControl);
	fControl->SetEnabled(IsTextType(fType));
}


void
FallbackView::Draw(BRect)
{
	DrawString(fLabel.String(), fLayout.LabelPoint());
}


void
FallbackView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = _ParentBounds().Width();
	if (height != NULL)
		*height = fLayout.RowHeight();
}


void
FallbackView::SetEnabled(bool enabled)
{
	// A value of another type is only shown, so its field stays disabled.
	if (fControl != nullptr && IsTextType(fType))
		fControl->SetEnabled(enabled);
}


void
FallbackView::SetAlignment(alignment label, alignment value)
{
	fLayout.SetAlignment(label, value);
	_Layout();
}


void
FallbackView::GetAlignment(alignment* label, alignment* value)
{
	fLayout.GetAlignment(label, value);
}


void
FallbackView::SetDivider(float divider)
{
	fLayout.SetDivider(divider);
	_Layout();
}


float
FallbackView::Divider() const
{
	return fLayout.Divider();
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
	if (fControl == nullptr || !IsTextType(fType))
		return false;
	return strcmp(fValue.data(), fControl->Text()) != 0;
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

	if (fControl != nullptr)
		fControl->SetText(fValue.data());
	return B_OK;
}


bool
FallbackView::IsTextType(uint32 type)
{
	return type == B_STRING_TYPE || type == B_MIME_STRING_TYPE;
}


BRect
FallbackView::_ParentBounds() const
{
	BView* parent = Parent();
	return parent != NULL ? parent->Bounds() : Bounds();
}


void
FallbackView::_Layout()
{
	fLayout.CalculateOffsets(Bounds());
	fLayout.PlaceControl(fControl, _ParentBounds());
}


const char*
FallbackView::_Text() const
{
	return fControl != nullptr ? fControl->Text() : fValue.data();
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
