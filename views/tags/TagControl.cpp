// SPDX-License-Identifier: MIT
#include "TagControl.h"

#include <Font.h>
#include <String.h>
#include <Window.h>

#include <math.h>


namespace {

// Left of the text, between the text and the cross, right of the cross.
const float kTextInset = 6;
const float kCrossGap = 5;
const float kCrossInset = 5;
// The text hangs from the top below the two-pixel frame and a pixel of
// air, as in a text field, so a tag and the field beside it share their
// baseline.
const float kTextTop = 3;
// The least text a face keeps room for before it truncates.
const float kMinimumText = 12;


float
CrossSide(const font_height& height)
{
	return floorf(height.ascent * 0.6f);
}


float
PlainCrossSide()
{
	font_height height;
	be_plain_font->GetHeight(&height);
	return CrossSide(height);
}


// The background the face is drawn on: the view colour, or the panel grey
// when it is transparent.
rgb_color
Background(const BView* view)
{
	rgb_color color = view->ViewColor();
	if (color == B_TRANSPARENT_COLOR)
		return ui_color(B_PANEL_BACKGROUND_COLOR);
	return color;
}


// The classic bevel: top and left edge in one colour, bottom and right
// in the other.
void
StrokeBevel(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight)
{
	view->SetHighColor(topLeft);
	view->StrokeLine(rect.LeftBottom(), rect.LeftTop());
	view->StrokeLine(rect.LeftTop(), rect.RightTop());
	view->SetHighColor(bottomRight);
	view->StrokeLine(BPoint(rect.right, rect.top + 1), rect.RightBottom());
	view->StrokeLine(rect.RightBottom(), BPoint(rect.left + 1, rect.bottom));
}

} // namespace


TagControl::TagControl(BRect frame, const char* tag, BMessage* message) :
	BControl(frame, tag, tag, message, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE)
{
}


TagControl::~TagControl()
{
}


void
TagControl::Draw(BRect)
{
	PushState();
	rgb_color labelColor = IsEnabled()
		? HighColor()
		: tint_color(Background(this), B_DISABLED_LABEL_TINT);

	BRect rect = Bounds();
	_DrawFace(rect);
	SetHighColor(labelColor);
	_DrawText(rect);
	SetHighColor(labelColor);
	_DrawCross(_CrossFrame());
	PopState();
}


void
TagControl::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;

	if (!RemoveFrame().Contains(where)) {
		MakeFocus(true);
		return;
	}

	// As a button: the cross follows the pointer until the release, and
	// only a release over it removes the tag.
	SetTracking(true);
	fPressed = true;
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
	Invalidate();
}


void
TagControl::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!IsTracking())
		return;
	bool over = RemoveFrame().Contains(where);
	if (over != fPressed) {
		fPressed = over;
		Invalidate();
	}
}


void
TagControl::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;

	SetTracking(false);
	fPressed = false;
	Invalidate();
	if (IsEnabled() && RemoveFrame().Contains(where))
		Invoke();
}


void
TagControl::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_DELETE || bytes[0] == B_BACKSPACE)) {
		if (IsEnabled())
			Invoke();
		return;
	}
	// Space and Enter would toggle a control's value; a tag has none.
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER))
		return;
	BControl::KeyDown(bytes, numBytes);
}


void
TagControl::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = WidthFor(Tag());
	if (height != NULL)
		*height = Bounds().Height();
}


float
TagControl::WidthFor(const char* tag)
{
	float text = ceilf(be_plain_font->StringWidth(tag != NULL ? tag : ""));
	return kTextInset + text + kCrossGap + PlainCrossSide() + kCrossInset;
}


float
TagControl::MinimumWidth()
{
	return kTextInset + kMinimumText + kCrossGap + PlainCrossSide()
		+ kCrossInset;
}


// The cross and the room around it up to the face's right end, over the
// face's whole height: a target easier to hit than the cross alone.
BRect
TagControl::RemoveFrame() const
{
	BRect bounds = Bounds();
	BRect cross = _CrossFrame();
	return BRect(cross.left - kCrossGap / 2, bounds.top, bounds.right,
		bounds.bottom);
}


// The cross stands on the text's baseline, as a small letter would.
BRect
TagControl::_CrossFrame() const
{
	font_height height;
	GetFontHeight(&height);
	float side = CrossSide(height);
	BRect bounds = Bounds();
	float bottom = _Baseline() - 1;
	float right = bounds.right - kCrossInset;
	return BRect(right - side, bottom - side, right, bottom);
}


float
TagControl::_Baseline() const
{
	font_height height;
	GetFontHeight(&height);
	return floorf(Bounds().top + kTextTop + height.ascent + 0.5f);
}


// The face of a push button: a dark frame, a light bevel and a face a
// shade lighter than the background; leaves rect as the face.
void
TagControl::_DrawFace(BRect& rect)
{
	rgb_color base = Background(this);
	SetHighColor(
		tint_color(base, IsEnabled() ? B_DARKEN_4_TINT : B_DARKEN_2_TINT));
	StrokeRect(rect);
	rect.InsetBy(1, 1);

	if (IsEnabled()) {
		StrokeBevel(this, rect, tint_color(base, B_LIGHTEN_MAX_TINT),
			tint_color(base, B_DARKEN_2_TINT));
	} else {
		StrokeBevel(this, rect, tint_color(base, B_LIGHTEN_2_TINT),
			tint_color(base, B_DARKEN_1_TINT));
	}
	rect.InsetBy(1, 1);

	rgb_color face = IsEnabled() ? tint_color(base, B_LIGHTEN_1_TINT) : base;
	SetHighColor(face);
	FillRect(rect);
	SetLowColor(face);
}


// The tag's text, shortened with an ellipsis when the face is too narrow
// for it, and the focus mark under it.
void
TagControl::_DrawText(BRect rect)
{
	BRect bounds = Bounds();
	float room = _CrossFrame().left - kCrossGap - kTextInset;
	BString text(Tag());
	BFont font;
	GetFont(&font);
	font.TruncateString(&text, B_TRUNCATE_END, room);

	float baseline = _Baseline();
	float x = bounds.left + kTextInset;
	SetDrawingMode(B_OP_OVER);
	DrawString(text.String(), BPoint(x, baseline));

	if (IsFocus() && IsEnabled()) {
		float width = StringWidth(text.String());
		float y = fminf(baseline + 2, rect.bottom);
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		StrokeLine(BPoint(x, y), BPoint(x + width - 1, y));
	}
}


// A pressed cross sits in a small sunken square, as a pressed button.
void
TagControl::_DrawCross(BRect cross)
{
	rgb_color color = HighColor();
	if (fPressed) {
		rgb_color base = Background(this);
		BRect well = cross.InsetByCopy(-2, -2);
		SetHighColor(tint_color(base, B_DARKEN_1_TINT));
		FillRect(well);
		StrokeBevel(this, well, tint_color(base, B_DARKEN_2_TINT), base);
		SetHighColor(color);
	}
	StrokeLine(cross.LeftTop(), cross.RightBottom());
	StrokeLine(cross.LeftBottom(), cross.RightTop());
}
