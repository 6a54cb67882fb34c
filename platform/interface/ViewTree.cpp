// SPDX-License-Identifier: MIT
#include "ViewTree.h"

#include <algorithm>

#include "WindowDrawing.h"
#include "WindowInput.h"


namespace BPrivate {


// Works in two passes: AttachedToWindow() runs from the top down, then AllAttached() from the
// bottom up, for the views this call entered in `attached`. The handle tells whether a hook took
// the root away; the second pass is then left out.
void
ViewTree::Attach(BView* view, BWindow* window)
{
	ViewHandle<> root(view);
	std::vector<BView*> attached;
	_AttachOne(view, window, attached);
	if (root.Get() != NULL)
		_AllAttached(view, attached);
}


void
ViewTree::_AttachOne(BView* view, BWindow* window,
	std::vector<BView*>& attached)
{
	BView::Data& data = Of(view);
	// A child added by its parent's hook was attached by its own AddChild() call; this keeps its
	// hooks from running twice.
	if (data.attached && data.window == window)
		return;

	// Set before the hook, so that Window() already answers inside it.
	data.window = window;
	data.attached = true;
	window->AddHandler(view);
	if (data.parent != NULL && !Of(data.parent).isTopView)
		view->SetNextHandler(data.parent);
	else
		view->SetNextHandler(window);
	attached.push_back(view);

	WindowInput::UpdateListener(window, view);
	if ((data.flags & B_PULSE_NEEDED) != 0)
		window->_StartPulse();

	// The hook may take the view away again, or add children, which are
	// attached with it then; a child it took away is left alone.
	ViewHandle<> self(view);
	if (!data.isTopView)
		view->AttachedToWindow();
	if (self.Get() == NULL)
		return;

	for (const ViewHandle<>& handle : Children(view)) {
		BView* child = handle.Get();
		if (child != NULL && Of(child).parent == view)
			_AttachOne(child, window, attached);
	}
}


void
ViewTree::_AllAttached(BView* view, std::vector<BView*>& attached)
{
	for (const ViewHandle<>& handle : Children(view)) {
		if (BView* child = handle.Get())
			_AllAttached(child, attached);
	}

	// Taken off the list before the hook runs, so a view gets AllAttached() once. A view attached
	// by a nested Attach() is on that call's list instead.
	auto found = std::find(attached.begin(), attached.end(), view);
	if (found == attached.end())
		return;
	attached.erase(found);
	if (!Of(view).isTopView && Of(view).window != NULL)
		view->AllAttached();
}


// Both rounds of hooks run while the views still have their window and handles; only then does
// _Release() cut them loose. A view that is not attached gets no hooks.
void
ViewTree::Detach(BView* view)
{
	if (!Of(view).attached)
		return;
	_DetachedFromWindow(view);
	_AllDetached(view);
	_Release(view);
}


void
ViewTree::_DetachedFromWindow(BView* view)
{
	if (!Of(view).isTopView)
		view->DetachedFromWindow();
	for (const ViewHandle<>& handle : Children(view)) {
		if (BView* child = handle.Get())
			_DetachedFromWindow(child);
	}
}


void
ViewTree::_AllDetached(BView* view)
{
	for (const ViewHandle<>& handle : Children(view)) {
		if (BView* child = handle.Get())
			_AllDetached(child);
	}
	if (!Of(view).isTopView)
		view->AllDetached();
}


// The one place where the window lets go of a view: it leaves the
// window's handlers, and every handle to it reads NULL from now on,
// whatever kind of reference it was.
void
ViewTree::_Release(BView* view)
{
	BView::Data& data = Of(view);
	for (BView* child : data.children)
		_Release(child);

	if (data.window != NULL)
		data.window->RemoveHandler(view);
	ForgetHandles(view);

	// eventMask stays, so attaching again takes it up, while the mouse mask goes. With `attached`
	// false the hooks run again next time.
	data.window = NULL;
	data.attached = false;
	data.pointerInside = false;
	data.mouseEventMask = 0;
}


// Adds up left top minus origin as far as the root: a view at (10, 5) in a parent at (50, 40)
// scrolled to (0, 15) gets (60, 30) with the root at (0, 0).
BPoint
ViewTree::WindowOffset(const BView* view)
{
	BPoint offset;
	for (const BView* current = view; current != NULL;
		 current = Of(current).parent) {
		const BView::Data& data = Of(current);
		offset += data.frame.LeftTop() - data.origin;
	}
	return offset;
}


bool
ViewTree::IsShownInTree(const BView* view)
{
	for (const BView* current = view; current != NULL;
		 current = Of(current).parent) {
		if (Of(current).hideLevel > 0)
			return false;
	}
	return true;
}


// Gives the frame in window coordinates, cut down by each ancestor: with an unscrolled parent
// covering (0, 0, 99, 99) of the window, a child at (80, 10, 149, 29) leaves (80, 10, 99, 29).
// Siblings lying on top are not subtracted.
BRect
ViewTree::VisibleRect(const BView* view)
{
	if (!IsShownInTree(view))
		return BRect();

	const BView::Data& data = Of(view);
	BRect rect = data.frame;
	if (data.parent != NULL)
		rect.OffsetBy(WindowOffset(data.parent));

	for (const BView* ancestor = data.parent; ancestor != NULL;
		 ancestor = Of(ancestor).parent) {
		const BView::Data& ancestorData = Of(ancestor);
		BRect frame = ancestorData.frame;
		if (ancestorData.parent != NULL)
			frame.OffsetBy(WindowOffset(ancestorData.parent));
		rect = rect & frame;
		if (!rect.IsValid())
			return BRect();
	}
	return rect;
}


BView*
ViewTree::ViewAt(BView* root, BPoint where)
{
	return _ViewAt(root, where, BPoint(), Of(root).frame);
}


// `offset` is where the parent's coordinates begin, `clip` the parent's visible part, so a child
// is not hit where it sticks out of its parent. The view itself is the answer when no child is
// hit.
BView*
ViewTree::_ViewAt(BView* view, BPoint where, BPoint offset, BRect clip)
{
	const BView::Data& data = Of(view);
	if (data.hideLevel > 0)
		return NULL;

	BRect frame = data.frame.OffsetByCopy(offset) & clip;
	if (!frame.IsValid() || !frame.Contains(where))
		return NULL;

	// Later children are drawn over earlier ones, so they are hit first.
	BPoint childOffset = offset + data.frame.LeftTop() - data.origin;
	for (auto child = data.children.rbegin(); child != data.children.rend();
		 ++child) {
		BView* hit = _ViewAt(*child, where, childOffset, frame);
		if (hit != NULL)
			return hit;
	}
	return view;
}


// Parents come before their children, and a hidden view leaves out everything below it.
void
ViewTree::CollectShown(BView* root, std::vector<BView*>& views)
{
	if (Of(root).hideLevel > 0)
		return;
	views.push_back(root);
	for (BView* child : Of(root).children)
		CollectShown(child, views);
}


// Returns a snapshot, so hooks may add or remove children while a caller walks it.
std::vector<ViewHandle<>>
ViewTree::Children(const BView* view)
{
	const std::vector<BView*>& children = Of(view).children;
	return std::vector<ViewHandle<>>(children.begin(), children.end());
}


static float
EdgeShift(uint32 rule, uint32 farEdge, float delta)
{
	if (rule == farEdge)
		return delta;
	if (rule == _VIEW_CENTER_)
		return delta / 2;
	return 0.0f;
}


BRect
ViewTree::ResizedFrame(BRect frame, uint32 mode, float dx, float dy)
{
	// Four bits per edge name the parent's edge it follows. With left on _VIEW_LEFT_ and right on
	// _VIEW_RIGHT_, a dx of 20 widens the frame by 20; with both on _VIEW_CENTER_ it moves by 10.
	uint32 top = (mode >> 12) & 0xf;
	uint32 left = (mode >> 8) & 0xf;
	uint32 bottom = (mode >> 4) & 0xf;
	uint32 right = mode & 0xf;

	frame.left += EdgeShift(left, _VIEW_RIGHT_, dx);
	frame.right += EdgeShift(right, _VIEW_RIGHT_, dx);
	frame.top += EdgeShift(top, _VIEW_BOTTOM_, dy);
	frame.bottom += EdgeShift(bottom, _VIEW_BOTTOM_, dy);
	return frame;
}


void
ViewTree::SetFrame(BView* view, BRect frame)
{
	BView::Data& data = Of(view);
	BRect old = data.frame;
	if (old == frame)
		return;

	bool moved = old.LeftTop() != frame.LeftTop();
	float dx = frame.Width() - old.Width();
	float dy = frame.Height() - old.Height();

	// Invalidates the old area, and the call below the new one; VisibleRect() reads data.frame, so
	// this must come before the assignment.
	if (data.window != NULL)
		InvalidateWindow(data.window, VisibleRect(view));
	data.frame = frame;
	if (dx != 0 || dy != 0)
		ParentResized(view, dx, dy);
	if (data.window != NULL)
		InvalidateWindow(data.window, VisibleRect(view));

	if (data.window == NULL || (data.flags & B_FRAME_EVENTS) == 0
		|| data.isTopView)
		return;
	if (moved)
		view->FrameMoved(frame.LeftTop());
	if (dx != 0 || dy != 0)
		view->FrameResized(frame.Width(), frame.Height());
}


void
ViewTree::ParentResized(BView* parent, float dx, float dy)
{
	// SetFrame() calls back here for the child's own children; the descent stops at a child whose
	// size comes out unchanged.
	for (const ViewHandle<>& handle : Children(parent)) {
		BView* child = handle.Get();
		if (child == NULL)
			continue;
		const BView::Data& data = Of(child);
		SetFrame(child, ResizedFrame(data.frame, data.resizingMode, dx, dy));
	}
}


void
ViewTree::InvalidateWindow(BWindow* window, BRect rect)
{
	WindowDrawing::Invalidate(window, rect);
}


void
ViewTree::InvalidateView(BView* view, BRect rect)
{
	BWindow* window = Of(view).window;
	if (window == NULL)
		return;
	rect.OffsetBy(WindowOffset(view));
	InvalidateWindow(window, rect & VisibleRect(view));
}


BView*
ViewTree::Public(BView* view)
{
	if (view == NULL || Of(view).isTopView)
		return NULL;
	return view;
}


} // namespace BPrivate
