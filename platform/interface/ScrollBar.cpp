// SPDX-License-Identifier: MIT
#include <ScrollBar.h>

#include <Window.h>

#include "interface/ControlLook.h"

#include <algorithm>
#include <math.h>


// The thumb never gets shorter than this, so that it can be grabbed.
static const float kMinThumbLength = 12.0f;


// Searches depth first and counts root itself as a match. Only addresses are compared, so wanted
// may point to a view that no longer exists, while root must be a live view.
static bool
contains_view(const BView* root, const BView* wanted)
{
	if (root == wanted)
		return true;
	for (int32 i = 0; i < root->CountChildren(); i++) {
		if (contains_view(root->ChildAt(i), wanted))
			return true;
	}
	return false;
}


// A max below min is raised to min, which leaves an empty range and a disabled bar. The target is
// only stored here and isn't scrolled until the value first changes.
BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min,
	float max, orientation direction) :
	BView(frame, name,
		direction == B_VERTICAL ? B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT
								: B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_FRAME_EVENTS),
	fTarget(target),
	fOrientation(direction),
	fMin(min),
	fMax(std::max(min, max))
{
	// The bar starts at zero, or at the end of the range nearest to it: a range of 10 to 50 starts
	// at 10, one of -50 to -10 at -10.
	fValue = std::clamp(0.0f, fMin, fMax);
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ViewColor());
}


BScrollBar::~BScrollBar()
{
}


void
BScrollBar::AttachedToWindow()
{
	BView::AttachedToWindow();
	// A target given by name before the bar had a window couldn't be looked up then, so the search
	// happens here. A target that is already set is kept.
	if (fTarget == NULL && fTargetName.Length() > 0 && Window() != NULL)
		fTarget = Window()->FindView(fTargetName.String());
}


void
BScrollBar::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	Invalidate();
}


// #pragma mark - Value


void
BScrollBar::SetValue(float value)
{
	// std::clamp() needs fMin <= fMax, which the constructor and SetRange() both ensure. Callers
	// can therefore pass values beyond the ends, as the arrow and page steps in MouseDown() do.
	value = std::clamp(value, fMin, fMax);
	if (value == fValue)
		return;

	// The new value must be stored before ValueChanged() runs, because the target may call back
	// into SetValue() and has to find it already in place.
	fValue = value;
	if (Window() != NULL)
		Invalidate();
	ValueChanged(value);
}


float
BScrollBar::Value() const
{
	return fValue;
}


// The target's ScrollTo() sets the bar's value in turn; that call finds
// the value unchanged and stops there.
void
BScrollBar::ValueChanged(float newValue)
{
	BView* target = _LiveTarget();
	if (target == NULL)
		return;

	// The left top of the target's bounds is its scroll position. Just the coordinate along this
	// bar is replaced, so the position on the other axis survives.
	BPoint offset = target->Bounds().LeftTop();
	if (fOrientation == B_VERTICAL) {
		if (offset.y == newValue)
			return;
		offset.y = newValue;
	} else {
		if (offset.x == newValue)
			return;
		offset.x = newValue;
	}
	target->ScrollTo(offset);
}


void
BScrollBar::SetProportion(float proportion)
{
	proportion = std::clamp(proportion, 0.0f, 1.0f);
	if (proportion == fProportion)
		return;
	fProportion = proportion;
	if (Window() != NULL)
		Invalidate();
}


float
BScrollBar::Proportion() const
{
	return fProportion;
}


void
BScrollBar::SetRange(float min, float max)
{
	// An inverted range collapses to the single value min, which keeps fMin <= fMax for the clamp
	// in SetValue().
	if (max < min)
		max = min;
	fMin = min;
	fMax = max;
	// The thumb moves when the range changes even if the value doesn't, and SetValue() returns
	// early in that case, so the redraw is requested here.
	if (Window() != NULL)
		Invalidate();
	// Brings the old value into the new range and scrolls the target if that changes it: 80
	// becomes 50 when the range shrinks to 0 to 50.
	SetValue(fValue);
}


void
BScrollBar::GetRange(float* min, float* max) const
{
	if (min != NULL)
		*min = fMin;
	if (max != NULL)
		*max = fMax;
}


void
BScrollBar::SetSteps(float smallStep, float largeStep)
{
	fSmallStep = smallStep;
	fLargeStep = largeStep;
}


void
BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
	if (smallStep != NULL)
		*smallStep = fSmallStep;
	if (largeStep != NULL)
		*largeStep = fLargeStep;
}


void
BScrollBar::SetTarget(BView* target)
{
	fTarget = target;
	// Forgetting the name keeps AttachedToWindow() from looking up an earlier target after this
	// one was set to NULL.
	fTargetName = "";
}


void
BScrollBar::SetTarget(const char* targetName)
{
	// The old target is dropped even when the name isn't found. Without a window the target stays
	// NULL until AttachedToWindow() resolves the stored name.
	fTarget = NULL;
	fTargetName = targetName != NULL ? targetName : "";
	if (Window() != NULL && fTargetName.Length() > 0)
		fTarget = Window()->FindView(fTargetName.String());
}


BView*
BScrollBar::Target() const
{
	return fTarget;
}


orientation
BScrollBar::Orientation() const
{
	return fOrientation;
}


// #pragma mark - Input


void
BScrollBar::MouseDown(BPoint where)
{
	if (!_IsEnabled())
		return;

	// The part is remembered until MouseUp(): MouseMoved() checks it to see whether a drag is on,
	// and Draw() to show a pressed arrow.
	fPressedPart = _PartAt(where);
	switch (fPressedPart) {
		case kDecrementArrow:
			SetValue(fValue - fSmallStep);
			break;
		case kIncrementArrow:
			SetValue(fValue + fSmallStep);
			break;
		case kPageBefore:
			SetValue(fValue - fLargeStep);
			break;
		case kPageAfter:
			SetValue(fValue + fLargeStep);
			break;
		case kThumb: {
			// Remembers how far into the thumb the click fell, so that the thumb doesn't jump to
			// the pointer. With the thumb starting at 40 and a click at 46, the grab is 6, and
			// moving to 56 asks for a thumb start of 50.
			BRect thumb = _ThumbFrame();
			fThumbGrab = _Along(where)
				- (fOrientation == B_VERTICAL ? thumb.top : thumb.left);
			break;
		}
		case kNoPart:
			return;
	}

	// Pointer events keep coming while the button is held, even outside the bar, so a drag can go
	// on there and MouseUp() still clears the pressed part.
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
	Invalidate();
}


void
BScrollBar::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fPressedPart != kThumb)
		return;
	// Dragging yields whole values. SetValue() clamps once more, since rounding can step past an
	// end that isn't a whole number.
	SetValue(roundf(_ValueForThumbStart(_Along(where) - fThumbGrab)));
}


void
BScrollBar::MouseUp(BPoint)
{
	if (fPressedPart == kNoPart)
		return;
	fPressedPart = kNoPart;
	Invalidate();
}


// #pragma mark - Geometry


float
BScrollBar::_Along(BPoint point) const
{
	return fOrientation == B_VERTICAL ? point.y : point.x;
}


// The arrows are squares at both ends, as thick as the bar, unless the
// bar is too short for that.
BRect
BScrollBar::_DecrementArrowFrame() const
{
	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL) {
		// A BRect's width is one less than its pixel count, hence the + 1. A bar 15 pixels wide
		// and 200 high gets arrows of 15; at 20 high each arrow is cut to 10.
		float size
			= std::min(bounds.Width() + 1, floorf((bounds.Height() + 1) / 2));
		return BRect(bounds.left, bounds.top, bounds.right,
			bounds.top + size - 1);
	}
	float size
		= std::min(bounds.Height() + 1, floorf((bounds.Width() + 1) / 2));
	return BRect(bounds.left, bounds.top, bounds.left + size - 1,
		bounds.bottom);
}


BRect
BScrollBar::_IncrementArrowFrame() const
{
	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL) {
		// Must use the same size as _DecrementArrowFrame(). Rounding the half down keeps the
		// arrows from overlapping: a bar 21 pixels high has two of 10 and one pixel between them.
		float size
			= std::min(bounds.Width() + 1, floorf((bounds.Height() + 1) / 2));
		return BRect(bounds.left, bounds.bottom - size + 1, bounds.right,
			bounds.bottom);
	}
	float size
		= std::min(bounds.Height() + 1, floorf((bounds.Width() + 1) / 2));
	return BRect(bounds.right - size + 1, bounds.top, bounds.right,
		bounds.bottom);
}


// Pixels between the arrows, where the thumb moves.
float
BScrollBar::_TrackLength() const
{
	BRect before = _DecrementArrowFrame();
	BRect after = _IncrementArrowFrame();
	// Both edges belong to the arrows, so one more pixel comes off: with the first arrow ending at
	// 14 and the second starting at 185, the track is 170 pixels.
	if (fOrientation == B_VERTICAL)
		return std::max(0.0f, after.top - before.bottom - 1);
	return std::max(0.0f, after.left - before.right - 1);
}


float
BScrollBar::_ThumbLength() const
{
	float track = _TrackLength();
	// A track of 170 with a proportion of 0.5 gives a thumb of 85. A proportion of zero gives the
	// minimum, and a track shorter than the minimum is filled completely.
	float length
		= fProportion > 0 ? roundf(track * fProportion) : kMinThumbLength;
	return std::min(track, std::max(length, kMinThumbLength));
}


BRect
BScrollBar::_ThumbFrame() const
{
	float track = _TrackLength();
	float length = _ThumbLength();
	// The thumb's start can travel only over the track less its own length. With a track of 170, a
	// thumb of 85 and value 50 in 0 to 200, it starts round(85 * 0.25) = 21 pixels into the track.
	// An empty range puts it at the start and avoids dividing by zero.
	float room = track - length;
	float fraction = fMax > fMin ? (fValue - fMin) / (fMax - fMin) : 0;
	float start = roundf(room * fraction);

	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL) {
		float top = _DecrementArrowFrame().bottom + 1 + start;
		return BRect(bounds.left, top, bounds.right, top + length - 1);
	}
	float left = _DecrementArrowFrame().right + 1 + start;
	return BRect(left, bounds.top, left + length - 1, bounds.bottom);
}


BScrollBar::part
BScrollBar::_PartAt(BPoint where) const
{
	if (!Bounds().Contains(where))
		return kNoPart;
	// The arrows are tested before the thumb, and a bar without a track has no parts besides them.
	if (_DecrementArrowFrame().Contains(where))
		return kDecrementArrow;
	if (_IncrementArrowFrame().Contains(where))
		return kIncrementArrow;

	BRect thumb = _ThumbFrame();
	if (_TrackLength() <= 0)
		return kNoPart;
	if (thumb.Contains(where))
		return kThumb;
	// Whatever remains lies on the track beside the thumb, so comparing with the thumb's start is
	// enough to tell the two page areas apart.
	float along = _Along(where);
	float thumbStart = fOrientation == B_VERTICAL ? thumb.top : thumb.left;
	return along < thumbStart ? kPageBefore : kPageAfter;
}


// The reverse of _ThumbFrame(), without rounding. With the track starting at 15, 85 pixels of room
// and a range of 0 to 200, position 32 gives 17 / 85 = 0.2 and so the value 40.
float
BScrollBar::_ValueForThumbStart(float position) const
{
	float trackStart
		= (fOrientation == B_VERTICAL ? _DecrementArrowFrame().bottom
									  : _DecrementArrowFrame().right)
		+ 1;
	float room = _TrackLength() - _ThumbLength();
	// A thumb that fills the track can't move, and dividing by its room would be a division by
	// zero.
	if (room <= 0)
		return fMin;
	// Positions beyond the track give the nearest end of the range, so a drag past an arrow stops
	// at fMin or fMax.
	float fraction = std::clamp((position - trackStart) / room, 0.0f, 1.0f);
	return fMin + fraction * (fMax - fMin);
}


// A bar whose target fits has nothing to scroll.
bool
BScrollBar::_IsEnabled() const
{
	return fMax > fMin;
}


// The target, when it still exists: a scroll view's target may be deleted
// before the bars, so the pointer is only compared, never followed, until
// the view tree shows it is alive.
BView*
BScrollBar::_LiveTarget() const
{
	if (fTarget == NULL)
		return NULL;

	const BView* root = this;
	while (root->Parent() != NULL)
		root = root->Parent();

	// In a window, every top-level view is searched, because the target needn't share a parent
	// with the bar. A target that isn't found counts as gone.
	if (Window() != NULL) {
		for (int32 i = 0; i < Window()->CountChildren(); i++) {
			if (contains_view(Window()->ChildAt(i), fTarget))
				return fTarget;
		}
		return NULL;
	}
	if (root != this)
		return contains_view(root, fTarget) ? fTarget : NULL;
	return fTarget;
}


// #pragma mark - Drawing


void
BScrollBar::Draw(BRect)
{
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	BRect bounds = Bounds();
	bool enabled = _IsEnabled();

	SetHighColor(enabled ? tint_color(panel, B_DARKEN_1_TINT) : panel);
	FillRect(bounds);

	_DrawArrow(_DecrementArrowFrame(), true, fPressedPart == kDecrementArrow);
	_DrawArrow(_IncrementArrowFrame(), false, fPressedPart == kIncrementArrow);
	if (enabled && _TrackLength() > 0)
		_DrawThumb(_ThumbFrame());

	// The outline comes last, since the arrows and the thumb reach the edges of the bar and would
	// paint over it.
	SetHighColor(tint_color(panel, B_DARKEN_3_TINT));
	StrokeRect(bounds);
}


// A raised square with a triangle pointing away from the thumb; sunken
// while pressed.
void
BScrollBar::_DrawArrow(BRect frame, bool decrement, bool pressed)
{
	// A bar too small for arrows gives them a size of zero, which makes a rect whose far edge lies
	// before its near one.
	if (!frame.IsValid())
		return;

	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	bool enabled = _IsEnabled();

	SetHighColor(pressed ? tint_color(panel, B_DARKEN_1_TINT) : panel);
	FillRect(frame);

	rgb_color light = tint_color(panel, B_LIGHTEN_MAX_TINT);
	rgb_color dark = tint_color(panel, B_DARKEN_2_TINT);
	// Swapping the light and dark edges is what makes a pressed arrow look sunken.
	BPrivate::ControlLook::StrokeBevel(this, frame.InsetByCopy(1, 1),
		pressed ? dark : light, pressed ? light : dark);

	SetHighColor(tint_color(panel, B_DARKEN_3_TINT));
	StrokeRect(frame);

	float cx = floorf((frame.left + frame.right) / 2);
	float cy = floorf((frame.top + frame.bottom) / 2);
	// A quarter of the frame's shorter side, but at least one pixel: a 15 pixel square has a width
	// of 14, so the tip and the base each lie 3 pixels from the centre.
	float size
		= std::max(1.0f, floorf(std::min(frame.Width(), frame.Height()) / 4));
	BPoint a, b, c;
	if (fOrientation == B_VERTICAL) {
		float tip = decrement ? cy - size : cy + size;
		float base = decrement ? cy + size : cy - size;
		a = BPoint(cx, tip);
		b = BPoint(cx - size, base);
		c = BPoint(cx + size, base);
	} else {
		float tip = decrement ? cx - size : cx + size;
		float base = decrement ? cx + size : cx - size;
		a = BPoint(tip, cy);
		b = BPoint(base, cy - size);
		c = BPoint(base, cy + size);
	}
	SetHighColor(enabled ? rgb_color{0, 0, 0, 255}
						 : tint_color(panel, B_DISABLED_LABEL_TINT));
	FillTriangle(a, b, c);
}


void
BScrollBar::_DrawThumb(BRect frame)
{
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);

	SetHighColor(panel);
	FillRect(frame);

	BPrivate::ControlLook::StrokeBevel(this, frame.InsetByCopy(1, 1),
		tint_color(panel, B_LIGHTEN_MAX_TINT),
		tint_color(panel, B_DARKEN_2_TINT));

	SetHighColor(tint_color(panel, B_DARKEN_3_TINT));
	StrokeRect(frame);

	// Three grip lines across the middle of a thumb that has room.
	float length = fOrientation == B_VERTICAL ? frame.Height() : frame.Width();
	// This length is one less than the pixel count, so a thumb of 15 pixels gets the lines and one
	// of the minimum 12 doesn't.
	if (length < 14)
		return;
	SetHighColor(tint_color(panel, B_DARKEN_2_TINT));
	float cx = floorf((frame.left + frame.right) / 2);
	float cy = floorf((frame.top + frame.bottom) / 2);
	for (int32 i = -1; i <= 1; i++) {
		if (fOrientation == B_VERTICAL)
			StrokeLine(BPoint(frame.left + 3, cy + i * 3),
				BPoint(frame.right - 3, cy + i * 3));
		else
			StrokeLine(BPoint(cx + i * 3, frame.top + 3),
				BPoint(cx + i * 3, frame.bottom - 3));
	}
}
