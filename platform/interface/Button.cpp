// SPDX-License-Identifier: MIT
#include <Button.h>

#include <Window.h>

#include <math.h>

#include "interface/ControlLook.h"

using namespace BPrivate;


BButton::BButton(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags)
{
}


BButton::~BButton()
{
}


void
BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();

	// MakeDefault() before the button had a window is kept until now.
	if (fIsDefault && Window()->DefaultButton() != this)
		Window()->SetDefaultButton(this);
}


void
BButton::DetachedFromWindow()
{
	if (Window() != NULL && Window()->DefaultButton() == this) {
		Window()->SetDefaultButton(NULL);
		// The button stays the default for the next window it joins.
		fIsDefault = true;
	}
	BControl::DetachedFromWindow();
}


void
BButton::Draw(BRect)
{
	PushState();

	// The label takes the high colour the button had before drawing.
	rgb_color labelColor = ControlLook::LabelColor(this, IsEnabled());
	BRect rect = Bounds();
	bool pressed = Value() != B_CONTROL_OFF;
	_DrawFrame(rect, pressed);
	_DrawLabel(rect, labelColor);

	PopState();
}


void
BButton::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;

	// The button follows the pointer until the release, which may happen
	// outside it; only a release over the button counts.
	SetTracking(true);
	SetValue(B_CONTROL_ON);
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}


void
BButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!IsTracking())
		return;
	SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}


void
BButton::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;

	SetTracking(false);
	SetValue(B_CONTROL_OFF);
	if (IsEnabled() && Bounds().Contains(where))
		Invoke();
}


void
BButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled())
			Invoke();
		return;
	}
	BView::KeyDown(bytes, numBytes);
}


void
BButton::GetPreferredSize(float* width, float* height)
{
	// Room for the frames and a margin on each side of the label.
	if (width != NULL) {
		float labelWidth = Label() != NULL ? StringWidth(Label()) : 0;
		*width = ceilf(labelWidth) + 20;
	}
	if (height != NULL)
		*height = ceilf(ControlLook::LineHeight(this)) + 8;
}


void
BButton::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


void
BButton::MakeDefault(bool isDefault)
{
	if (isDefault == fIsDefault
		&& (Window() == NULL
			|| (Window()->DefaultButton() == this) == isDefault))
		return;

	fIsDefault = isDefault;
	if (BWindow* window = Window()) {
		if (isDefault && window->DefaultButton() != this)
			window->SetDefaultButton(this);
		else if (!isDefault && window->DefaultButton() == this)
			window->SetDefaultButton(NULL);
	}
	Invalidate();
}


bool
BButton::IsDefault() const
{
	return fIsDefault;
}


// Draws the frame, the bevel and the face, and leaves rect as the face.
void
BButton::_DrawFrame(BRect& rect, bool pressed)
{
	rgb_color base = ControlLook::Background(this);
	rgb_color frame
		= tint_color(base, IsEnabled() ? B_DARKEN_4_TINT : B_DARKEN_2_TINT);

	SetHighColor(frame);
	StrokeRect(rect);
	rect.InsetBy(1, 1);
	if (IsDefault()) {
		// The default button's frame is twice as heavy.
		StrokeRect(rect);
		rect.InsetBy(1, 1);
	}

	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	rgb_color dark = tint_color(base, B_DARKEN_2_TINT);
	if (pressed)
		ControlLook::StrokeBevel(this, rect, dark, base);
	else if (IsEnabled())
		ControlLook::StrokeBevel(this, rect, light, dark);
	else
		ControlLook::StrokeBevel(this, rect, tint_color(base, B_LIGHTEN_2_TINT),
			tint_color(base, B_DARKEN_1_TINT));
	rect.InsetBy(1, 1);

	rgb_color face = tint_color(base, B_LIGHTEN_1_TINT);
	if (pressed)
		face = tint_color(base, B_DARKEN_1_TINT);
	else if (!IsEnabled())
		face = base;
	SetHighColor(face);
	FillRect(rect);
	SetLowColor(face);
}


void
BButton::_DrawLabel(BRect rect, rgb_color color)
{
	if (Label() == NULL || Label()[0] == '\0')
		return;

	float width = StringWidth(Label());
	float x = floorf(rect.left + (rect.Width() + 1 - width) / 2);
	float baseline = ControlLook::CenteredBaseline(this, Bounds());

	SetDrawingMode(B_OP_OVER);
	SetHighColor(color);
	DrawString(Label(), BPoint(x, baseline));

	if (IsFocus() && IsEnabled()) {
		float y = fminf(baseline + 2, rect.bottom);
		SetHighColor(ControlLook::FocusColor());
		StrokeLine(BPoint(x, y), BPoint(x + width - 1, y));
	}
}
