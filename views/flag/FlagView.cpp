#include "FlagView.h"

#include <CheckBox.h>
#include <TypeConstants.h>


FlagView::FlagView(const char* name, const char* label, const char* value,
	uint32 length)
	:
	AttributeView(BRect(0, 0, 100, 20), name, label, NULL, B_FOLLOW_ALL,
		B_WILL_DRAW),
	fLayout(label),
	fLabel(label),
	fName(name)
{
	SetValue(value, length);
}


FlagView::~FlagView()
{
	if (fControl != nullptr) {
		fControl->RemoveSelf();
		delete fControl;
	}
}


void
FlagView::AttachedToWindow()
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

	fControl = new BCheckBox(fLayout.ControlFrame(Bounds()), fName.String(),
		NULL, NULL, B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	AddChild(fControl);
	if (fFlag)
		fControl->SetValue(B_CONTROL_ON);
	fControl->Invalidate();
	Invalidate();
}


void
FlagView::Draw(BRect)
{
	DrawString(fLabel.String(), fLayout.LabelPoint());
}


void
FlagView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = _ParentBounds().Width();
	if (height != NULL)
		*height = fLayout.RowHeight();
}


void
FlagView::SetEnabled(bool enabled)
{
	if (fControl != nullptr)
		fControl->SetEnabled(enabled);
}


void
FlagView::SetAlignment(alignment label, alignment value)
{
	fLayout.SetAlignment(label, value);
	_Layout();
}


void
FlagView::GetAlignment(alignment* label, alignment* value)
{
	fLayout.GetAlignment(label, value);
}


void
FlagView::SetDivider(float divider)
{
	fLayout.SetDivider(divider);
	_Layout();
}


float
FlagView::Divider() const
{
	return fLayout.Divider();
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
	if (fControl == nullptr)
		return false;
	return _IsChecked() != fFlag;
}


status_t
FlagView::SetValue(const char* value, uint32 length)
{
	// Only a first byte of exactly 1 is true: 2 or 0xFF read as false.
	fFlag = value != NULL && length >= 1 && value[0] == 1;

	if (fControl != nullptr)
		fControl->SetValue(fFlag ? B_CONTROL_ON : B_CONTROL_OFF);
	return B_OK;
}


BRect
FlagView::_ParentBounds() const
{
	BView* parent = Parent();
	return parent != NULL ? parent->Bounds() : Bounds();
}


void
FlagView::_Layout()
{
	fLayout.CalculateOffsets(Bounds());
	fLayout.PlaceControl(fControl, _ParentBounds());
}


bool
FlagView::_IsChecked() const
{
	// Before attachment the box's state is the value last set.
	if (fControl == nullptr)
		return fFlag;
	return fControl->Value() == B_CONTROL_ON;
}


// #pragma mark - add-on exports


extern "C" AttributeView*
instantiate_view(const char* name, const char* label, uint32,
	const char* value, uint32 length)
{
	return new FlagView(name, label, value, length);
}


extern "C" bool
supports(uint32 type, const char*)
{
	return type == B_BOOL_TYPE;
}
