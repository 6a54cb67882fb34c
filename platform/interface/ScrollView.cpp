// SPDX-License-Identifier: MIT
#include <ScrollView.h>

#include <ListView.h>

#include "interface/ControlLook.h"

#include <algorithm>


// Bars get this range until their target sets its own.
static const float kDefaultRange = 1000.0f;


// The frame is computed from the target's frame before the target is moved, so the scroll view
// takes its place and grows around it.
BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode,
	uint32 flags, bool horizontal, bool vertical, border_style border) :
	BView(_ComputeFrame(target, horizontal, vertical, border), name,
		resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS),
	fTarget(target),
	fBorder(border)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ViewColor());

	if (target != NULL) {
		// A view can have only one parent, so the target must leave its old one before AddChild().
		// Its old frame has already been used by then.
		if (target->Parent() != NULL)
			target->RemoveSelf();
		float size = BorderSize(border);
		// Only the position changes. The target keeps its size because _ComputeFrame() added the
		// border and the bars around it.
		target->MoveTo(size, size);
		AddChild(target);
	}

	// The overload with parameters is needed here: the other one reads the bar members to see
	// which bars exist, and neither has been created yet.
	BRect targetFrame = _TargetFrame(Bounds(), border, horizontal, vertical);
	if (vertical) {
		fVerticalBar = new BScrollBar(_VerticalBarFrame(targetFrame), "_VSB_",
			target, 0, kDefaultRange, B_VERTICAL);
		AddChild(fVerticalBar);
	}
	if (horizontal) {
		fHorizontalBar = new BScrollBar(_HorizontalBarFrame(targetFrame),
			"_HSB_", target, 0, kDefaultRange, B_HORIZONTAL);
		AddChild(fHorizontalBar);
	}

	// The list is told last, when ScrollBar() can already return the bars.
	if (BListView* list = dynamic_cast<BListView*>(target))
		list->TargetedByScrollView(this);
}


BScrollView::~BScrollView()
{
}


void
BScrollView::AttachedToWindow()
{
	BView::AttachedToWindow();
	// The parent's colour is known only once the view is attached, and it then replaces the panel
	// colour from the constructor.
	if (Parent() != NULL) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(ViewColor());
	}
}


void
BScrollView::Draw(BRect)
{
	BRect bounds = Bounds();
	if (fBorder == B_PLAIN_BORDER)
		_DrawPlainBorder(bounds);
	else if (fBorder == B_FANCY_BORDER)
		_DrawFancyBorder(bounds);
	_DrawCorner();
}


void
BScrollView::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	Invalidate();
}


void
BScrollView::GetPreferredSize(float* width, float* height)
{
	float targetWidth = 0.0f;
	float targetHeight = 0.0f;
	// A target that isn't a child of this view counts as zero, so only the border and the bars
	// remain.
	if (_OwnsTarget())
		fTarget->GetPreferredSize(&targetWidth, &targetHeight);

	float size = BorderSize(fBorder);
	// The border counts on both sides: a target that prefers a width of 100 inside a fancy border
	// needs 104, plus the vertical bar if there is one.
	if (width != NULL) {
		*width = targetWidth + 2 * size
			+ (fVerticalBar != NULL ? B_V_SCROLL_BAR_WIDTH : 0);
	}
	if (height != NULL) {
		*height = targetHeight + 2 * size
			+ (fHorizontalBar != NULL ? B_H_SCROLL_BAR_HEIGHT : 0);
	}
}


BScrollBar*
BScrollView::ScrollBar(orientation direction) const
{
	return direction == B_VERTICAL ? fVerticalBar : fHorizontalBar;
}


void
BScrollView::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	// Only the fancy border can show a highlight. Clearing it keeps IsBorderHighlighted() truthful
	// and makes a later fancy border start without one.
	if (border != B_FANCY_BORDER)
		fHighlighted = false;
	// Border styles differ in thickness, so the target and the bars have to move and resize with
	// them.
	_Layout();
	Invalidate();
}


border_style
BScrollView::Border() const
{
	return fBorder;
}


status_t
BScrollView::SetBorderHighlighted(bool highlighted)
{
	// Other borders refuse even a request to turn the highlight off, and nothing changes.
	if (fBorder != B_FANCY_BORDER)
		return B_ERROR;
	if (highlighted != fHighlighted) {
		fHighlighted = highlighted;
		Invalidate();
	}
	return B_OK;
}


bool
BScrollView::IsBorderHighlighted() const
{
	return fHighlighted;
}


// Changes what the bars scroll, but doesn't touch the view tree: the new target isn't added as a
// child and the old one isn't removed. _Layout() leaves a target elsewhere alone.
void
BScrollView::SetTarget(BView* target)
{
	if (target == fTarget)
		return;
	// The old target may have been deleted, so it is followed only if it is still among the
	// children. Otherwise the cast gets NULL and yields NULL.
	if (BListView* list
		= dynamic_cast<BListView*>(_OwnsTarget() ? fTarget : NULL))
		list->TargetedByScrollView(NULL);

	fTarget = target;
	if (fVerticalBar != NULL)
		fVerticalBar->SetTarget(target);
	if (fHorizontalBar != NULL)
		fHorizontalBar->SetTarget(target);
	if (BListView* list = dynamic_cast<BListView*>(target))
		list->TargetedByScrollView(this);
}


BView*
BScrollView::Target() const
{
	return fTarget;
}


float
BScrollView::BorderSize(border_style border)
{
	switch (border) {
		case B_PLAIN_BORDER:
			return 1.0f;
		case B_FANCY_BORDER:
			return 2.0f;
		default:
			return 0.0f;
	}
}


// #pragma mark - Private


// The target's frame grown by the border on every side and by the bars
// on the right and at the bottom.
BRect
BScrollView::_ComputeFrame(BView* target, bool horizontal, bool vertical,
	border_style border)
{
	// Without a target the frame is laid out around an area of 16 by 16 pixels.
	BRect frame = target != NULL ? target->Frame() : BRect(0, 0, 15, 15);
	float size = BorderSize(border);
	// A negative inset grows the rect: with a plain border, 10 to 109 becomes 9 to 110.
	frame.InsetBy(-size, -size);
	if (vertical)
		frame.right += B_V_SCROLL_BAR_WIDTH;
	if (horizontal)
		frame.bottom += B_H_SCROLL_BAR_HEIGHT;
	return frame;
}


BRect
BScrollView::_TargetFrame() const
{
	return _TargetFrame(Bounds(), fBorder, fHorizontalBar != NULL,
		fVerticalBar != NULL);
}


// Inside the border, less the bars.
BRect
BScrollView::_TargetFrame(BRect bounds, border_style border, bool horizontal,
	bool vertical)
{
	// Undoes _ComputeFrame(), so the two must treat the border and the bars alike or the target
	// would change size in the constructor's layout.
	float size = BorderSize(border);
	bounds.InsetBy(size, size);
	if (vertical)
		bounds.right -= B_V_SCROLL_BAR_WIDTH;
	if (horizontal)
		bounds.bottom -= B_H_SCROLL_BAR_HEIGHT;
	return bounds;
}


// The bars lie right of and below the target, as long as its side.
BRect
BScrollView::_VerticalBarFrame(BRect target)
{
	// Rect edges are inclusive, so running from right + 1 to right + B_V_SCROLL_BAR_WIDTH makes
	// the bar exactly that many pixels wide and leaves no gap.
	return BRect(target.right + 1, target.top,
		target.right + B_V_SCROLL_BAR_WIDTH, target.bottom);
}


BRect
BScrollView::_HorizontalBarFrame(BRect target)
{
	return BRect(target.left, target.bottom + 1, target.right,
		target.bottom + B_H_SCROLL_BAR_HEIGHT);
}


bool
BScrollView::_OwnsTarget() const
{
	// Compares pointers without following fTarget, so the answer is also right for a target that
	// has been deleted. A NULL target gives false.
	for (int32 i = 0; fTarget != NULL && i < CountChildren(); i++) {
		if (ChildAt(i) == fTarget)
			return true;
	}
	return false;
}


void
BScrollView::_Layout()
{
	if (_OwnsTarget()) {
		BRect frame = _TargetFrame();
		fTarget->MoveTo(frame.LeftTop());
		fTarget->ResizeTo(frame.Width(), frame.Height());
	}
	// The bars are placed from the computed target area, not from the target's real frame, so they
	// stay in place when the target is missing or lives elsewhere.
	if (fVerticalBar != NULL) {
		BRect frame = _VerticalBarFrame(_TargetFrame());
		fVerticalBar->MoveTo(frame.LeftTop());
		fVerticalBar->ResizeTo(frame.Width(), frame.Height());
	}
	if (fHorizontalBar != NULL) {
		BRect frame = _HorizontalBarFrame(_TargetFrame());
		fHorizontalBar->MoveTo(frame.LeftTop());
		fHorizontalBar->ResizeTo(frame.Width(), frame.Height());
	}
}


void
BScrollView::_DrawPlainBorder(BRect bounds)
{
	SetHighColor(
		tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_3_TINT));
	StrokeRect(bounds);
}


// Two rings sunk into the panel: the outer one shades the top and left
// and lights the bottom and right; the inner one is dark, or the keyboard
// navigation colour while the target has the focus.
void
BScrollView::_DrawFancyBorder(BRect bounds)
{
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);

	BPrivate::ControlLook::StrokeBevel(this, bounds,
		tint_color(panel, B_DARKEN_1_TINT),
		tint_color(panel, B_LIGHTEN_MAX_TINT));

	BRect inner = bounds.InsetByCopy(1, 1);
	// The focus colour replaces the whole inner ring, while the outer one stays the same.
	if (fHighlighted) {
		SetHighColor(BPrivate::ControlLook::FocusColor());
		StrokeRect(inner);
		return;
	}
	BPrivate::ControlLook::StrokeBevel(this, inner,
		tint_color(panel, B_DARKEN_4_TINT), panel);
}


// The square between two bars.
void
BScrollView::_DrawCorner()
{
	// With a single bar, that bar runs along the full side and leaves no corner to fill.
	if (fVerticalBar == NULL || fHorizontalBar == NULL)
		return;
	BRect target = _TargetFrame();
	SetHighColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	FillRect(BRect(target.right + 1, target.bottom + 1,
		target.right + B_V_SCROLL_BAR_WIDTH,
		target.bottom + B_H_SCROLL_BAR_HEIGHT));
}
