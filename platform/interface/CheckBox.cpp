// SPDX-License-Identifier: MIT
#include <CheckBox.h>

#include <math.h>

#include "interface/ControlLook.h"

using namespace BPrivate;


namespace {

// Space between the box and its label.
const float kLabelGap = 6;

} // namespace


BCheckBox::BCheckBox(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags)
{
}


BCheckBox::~BCheckBox()
{
}


void
BCheckBox::Draw(BRect)
{
	PushState();
	// Read before _DrawBox(), which changes the high colour that an enabled label is drawn in.
	rgb_color labelColor = ControlLook::LabelColor(this, IsEnabled());
	BRect box = _BoxFrame();
	_DrawBox(box);
	_DrawLabel(box, labelColor);
	PopState();
}


void
BCheckBox::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;

	SetTracking(true);
	// Pressing only shades the box; the value stays as it is until MouseUp(), so the user can
	// still back out by releasing elsewhere.
	fPressedInside = true;
	// Keeps moves and the release coming while the pointer is outside the view; without it
	// tracking could stay on.
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
	Invalidate();
}


void
BCheckBox::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!IsTracking())
		return;
	bool inside = Bounds().Contains(where);
	// Redraws only when the pointer crosses the edge, not on every move.
	if (inside != fPressedInside) {
		fPressedInside = inside;
		Invalidate();
	}
}


void
BCheckBox::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;

	SetTracking(false);
	fPressedInside = false;
	Invalidate();
	if (IsEnabled() && Bounds().Contains(where)) {
		// The new value is set before Invoke(), so a target that reads the control on receiving
		// the message finds the new state.
		SetValue(Value() != B_CONTROL_OFF ? B_CONTROL_OFF : B_CONTROL_ON);
		Invoke();
	}
}


void
BCheckBox::GetPreferredSize(float* width, float* height)
{
	float lineHeight = ceilf(ControlLook::LineHeight(this));
	BRect box = _BoxFrame();
	if (width != NULL) {
		*width = box.Width() + 3;
		// A box 12 wide with a label measuring 39.2 gives 12 + 3 + 6 + 40 = 61.
		if (Label() != NULL && Label()[0] != '\0')
			*width += kLabelGap + ceilf(StringWidth(Label()));
	}
	if (height != NULL)
		*height = lineHeight + 4;
}


void
BCheckBox::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


// The box stands on the control's line of text at its left edge, as tall
// as the font's ascent and descent, so that it lines up with its label and
// with the text of the fields beside it.
BRect
BCheckBox::_BoxFrame() const
{
	font_height height;
	GetFontHeight(&height);
	BRect bounds = Bounds();
	float side = floorf(height.ascent + height.descent);
	// With ascent 12, descent 3 and a control 20 high at the origin, side is 15, the baseline 15
	// and top 3, so the box runs from (1, 3) to (16, 18). A control only 10 high limits side to 9,
	// and side never drops below 5.
	side = fminf(side, bounds.Height() - 1);
	if (side < 5)
		side = 5;
	float baseline = ControlLook::TextBaseline(this, bounds);
	float top = fmaxf(bounds.top, roundf(baseline - height.ascent));
	return BRect(bounds.left + 1, top, bounds.left + 1 + side, top + side);
}


void
BCheckBox::_DrawBox(BRect box)
{
	rgb_color base = ControlLook::Background(this);
	bool enabled = IsEnabled();

	ControlLook::StrokeBevel(this, box, tint_color(base, B_DARKEN_1_TINT),
		tint_color(base, B_LIGHTEN_MAX_TINT));
	// box is a copy, so shrinking it to the face leaves the caller's outer frame intact for
	// placing the label.
	box.InsetBy(1, 1);
	ControlLook::StrokeBevel(this, box,
		tint_color(base, enabled ? B_DARKEN_4_TINT : B_DARKEN_2_TINT), base);
	box.InsetBy(1, 1);

	rgb_color face = tint_color(base, B_LIGHTEN_MAX_TINT);
	if (!enabled)
		face = tint_color(base, B_LIGHTEN_1_TINT);
	else if (IsTracking() && fPressedInside)
		face = tint_color(base, B_DARKEN_1_TINT);
	SetHighColor(face);
	FillRect(box);

	if (Value() != B_CONTROL_OFF) {
		// A cross two pixels thick, one pixel inside the face.
		BRect mark = box.InsetByCopy(1, 1);
		SetHighColor(enabled ? rgb_color{0, 0, 0, 255}
							 : tint_color(base, B_DARKEN_2_TINT));
		// Each diagonal is stroked twice, the second time one pixel over and cut short to stay
		// inside mark. For a mark from (3, 3) to (12, 12) the second stroke runs from (4, 3) to
		// (12, 11).
		StrokeLine(mark.LeftTop(), mark.RightBottom());
		StrokeLine(BPoint(mark.left + 1, mark.top),
			BPoint(mark.right, mark.bottom - 1));
		StrokeLine(mark.LeftBottom(), mark.RightTop());
		StrokeLine(BPoint(mark.left + 1, mark.bottom),
			BPoint(mark.right, mark.top + 1));
	}
}


void
BCheckBox::_DrawLabel(BRect box, rgb_color color)
{
	bool hasLabel = Label() != NULL && Label()[0] != '\0';
	bool focused = IsFocus() && IsEnabled();

	if (!hasLabel) {
		// Without a label the focus frames the box.
		if (focused) {
			SetHighColor(ControlLook::FocusColor());
			StrokeRect(box.InsetByCopy(1, 1));
		}
		return;
	}

	float x = box.right + kLabelGap;
	float baseline = ControlLook::TextBaseline(this, Bounds());
	SetDrawingMode(B_OP_OVER);
	SetHighColor(color);
	DrawString(Label(), BPoint(x, baseline));

	if (focused) {
		float width = StringWidth(Label());
		// Holds the focus line inside the view when the control is too short for it.
		float y = fminf(baseline + 2, Bounds().bottom);
		SetHighColor(ControlLook::FocusColor());
		StrokeLine(BPoint(x, y), BPoint(x + width - 1, y));
	}
}
