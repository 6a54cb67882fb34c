// SPDX-License-Identifier: MIT
#include "WindowInput.h"

#include <Bitmap.h>
#include <Button.h>
#include <Control.h>
#include <Message.h>
#include <MessageQueue.h>
#include <ScrollBar.h>
#include <View.h>
#include <Window.h>

#include <algorithm>
#include <cstring>

#include "DragSession.h"
#include "ViewTree.h"
#include "WindowDrawing.h"
#include "app/AppWindowList.h"


namespace BPrivate {


// How far one notch of the wheel scrolls, in steps of the scroll bar, and
// at least in pixels.
static const float kWheelSteps = 3.0f;
static const float kWheelMinimum = 20.0f;

// How long a drop waits for another window of the program.
static const bigtime_t kDropTimeout = 500000;


// A view counts as inside itself, so hiding a view also covers the case where that very view has
// the focus. A NULL view is inside nothing.
static bool
IsInside(const BView* view, const BView* ancestor)
{
	for (const BView* current = view; current != NULL;
		 current = ViewTree::Of(current).parent) {
		if (current == ancestor)
			return true;
	}
	return false;
}


// Replaces the field where it exists and adds it only when missing. Adding alone would append a
// second value behind the old one, and a plain FindPoint() would go on reading the first.
static void
SetPoint(BMessage* message, const char* name, BPoint point)
{
	if (message->ReplacePoint(name, point) != B_OK)
		message->AddPoint(name, point);
}


static void
SetInt32(BMessage* message, const char* name, int32 value)
{
	if (message->ReplaceInt32(name, value) != B_OK)
		message->AddInt32(name, value);
}


// The returned text belongs to the message and is valid only as long as the message is. Without a
// "bytes" field the result is NULL with length 0, which the callers treat like an unmapped key.
static const char*
KeyBytes(BMessage* message, int32& length)
{
	const char* bytes = NULL;
	if (message->FindString("bytes", &bytes) != B_OK || bytes == NULL) {
		length = 0;
		return NULL;
	}
	length = (int32)strlen(bytes);
	return bytes;
}


// #pragma mark - Keys


BView*
WindowInput::_FocusTarget(BWindow* window, BHandler* target)
{
	// The cast gives NULL for a missing target and for a handler that is no view, so both end at
	// the focus view. So do the top view and a view of another window.
	BView* view = dynamic_cast<BView*>(target);
	if (view != NULL && view->Window() == window
		&& !ViewTree::Of(view).isTopView) {
		return view;
	}
	return ViewTree::Of(window).focus.Get();
}


// The target view hears the key first, then the views listening for keyboard events. With neither
// a target nor a focus view, the key goes straight to the window's own handling of Tab, Enter and
// Escape.
void
WindowInput::KeyDown(BWindow* window, BMessage* message, BHandler* target)
{
	BView* view = _FocusTarget(window, target);
	int32 length;
	const char* bytes = KeyBytes(message, length);

	// A key without text cannot go through the KeyDown() hook, so the view gets the raw message.
	// Listeners are not told of it.
	if (message->what == B_UNMAPPED_KEY_DOWN || bytes == NULL) {
		if (view != NULL)
			view->MessageReceived(message);
		return;
	}
	if (view != NULL)
		view->KeyDown(bytes, length);
	else
		UnhandledKey(window, bytes, length);

	// The list is made after the view's own hook ran, so it reflects changes made there. From here
	// on the view pointer is only compared, never followed, because the hook may have deleted the
	// view.
	for (const ViewHandle<>& handle : _Listeners(window, B_KEYBOARD_EVENTS)) {
		BView* listener = handle.Get();
		if (listener != NULL && listener != view)
			listener->KeyDown(bytes, length);
	}
}


// Takes the same path as KeyDown(), except that a release no view takes is dropped: the window has
// no default reaction to it.
void
WindowInput::KeyUp(BWindow* window, BMessage* message, BHandler* target)
{
	BView* view = _FocusTarget(window, target);
	int32 length;
	const char* bytes = KeyBytes(message, length);
	if (message->what == B_UNMAPPED_KEY_UP || bytes == NULL) {
		if (view != NULL)
			view->MessageReceived(message);
		return;
	}
	if (view != NULL)
		view->KeyUp(bytes, length);

	for (const ViewHandle<>& handle : _Listeners(window, B_KEYBOARD_EVENTS)) {
		BView* listener = handle.Get();
		if (listener != NULL && listener != view)
			listener->KeyUp(bytes, length);
	}
}


// The window keeps one list for pointer and keyboard listeners alike, so each view's mask is
// tested again for the kind wanted here.
std::vector<ViewHandle<>>
WindowInput::_Listeners(BWindow* window, uint32 mask)
{
	std::vector<ViewHandle<>> views;
	for (const ViewHandle<>& handle : ViewTree::Of(window).listeners) {
		BView* view = handle.Get();
		if (view != NULL && (ViewTree::Of(view).eventMask & mask) != 0)
			views.push_back(handle);
	}
	return views;
}


void
WindowInput::UnhandledKey(BWindow* window, const char* bytes, int32 numBytes)
{
	if (bytes == NULL || numBytes < 1)
		return;

	// The modifiers stored in the message being handled are those of the time of the key press.
	// The live state is only the fallback, since it may have changed while the message waited.
	int32 modifierKeys = 0;
	BMessage* current = window->CurrentMessage();
	if (current == NULL
		|| current->FindInt32("modifiers", &modifierKeys) != B_OK) {
		modifierKeys = (int32)modifiers();
	}

	// Only the first byte decides.
	switch (bytes[0]) {
		case B_TAB:
			// Command+Tab belongs to the system, not to the window.
			if ((modifierKeys & B_COMMAND_KEY) == 0)
				Navigate(window, (modifierKeys & B_SHIFT_KEY) == 0);
			break;

		case B_ENTER:
			_PressDefaultButton(window);
			break;

		case B_ESCAPE:
			CancelDrag(window);
			break;

		default:
			break;
	}
}


// The view needs the B_NAVIGABLE flag, and if it is a control it must also be enabled. The top
// view is refused whatever its flags say.
bool
WindowInput::_IsNavigable(BView* view)
{
	const BView::Data& data = ViewTree::Of(view);
	if (data.isTopView || (data.flags & B_NAVIGABLE) == 0)
		return false;
	BControl* control = dynamic_cast<BControl*>(view);
	return control == NULL || control->IsEnabled();
}


// Steps through the shown views in tree order from the focus, round the
// end. Going back never lands on an ancestor of the focus, which would
// only hand the focus down to where it is (a text control to its text).
void
WindowInput::Navigate(BWindow* window, bool forward)
{
	BWindow::Data& data = ViewTree::Of(window);
	std::vector<BView*> views;
	ViewTree::CollectShown(data.topView, views);
	int32 count = (int32)views.size();
	if (count == 0)
		return;

	BView* focus = data.focus.Get();
	auto found = std::find(views.begin(), views.end(), focus);
	// A focus that is missing or not among the shown views starts the walk just outside the list:
	// at -1 going forward, so index 0 is tried first, or at count going back, so the last view is.
	int32 start = found != views.end() ? (int32)(found - views.begin()) : -1;
	if (start < 0 && !forward)
		start = count;

	for (int32 step = 1; step <= count; step++) {
		int32 index = forward ? start + step : start - step;
		// The remainder of a negative number is negative in C++, hence the added count. With 4
		// views and the focus at 0, one step back gives -1, then 3; one step forward from 3 gives
		// 4, then 0.
		index = ((index % count) + count) % count;
		BView* view = views[index];
		// The last step of a full round comes back to the focus itself. Skipping it means that
		// with no other candidate the focus stays put.
		if (view == focus || !_IsNavigable(view))
			continue;
		if (!forward && focus != NULL && IsInside(focus, view))
			continue;
		view->MakeFocus(true);
		return;
	}
}


// Does nothing when there is no default button, or when it is disabled or not shown.
void
WindowInput::_PressDefaultButton(BWindow* window)
{
	BButton* button = ViewTree::Of(window).defaultButton.Get();
	if (button == NULL || !button->IsEnabled()
		|| !ViewTree::IsShownInTree(button)) {
		return;
	}
	button->Invoke();
}


// #pragma mark - Mouse


// Notes where the pointer is and which buttons are held, from a mouse
// message still in window coordinates.
void
WindowInput::_Track(BWindow* window, BMessage* message)
{
	BWindow::Data& data = ViewTree::Of(window);
	// A message without a position leaves the last known one in place.
	BPoint where;
	if (message->FindPoint("where", &where) == B_OK)
		data.mouseWhere = where;

	// The message's own button state wins. Without it a press counts as the primary button and a
	// release as all buttons up, while a move leaves the state unchanged.
	int32 buttons;
	if (message->FindInt32("buttons", &buttons) == B_OK)
		data.mouseButtons = (uint32)buttons;
	else if (message->what == B_MOUSE_DOWN)
		data.mouseButtons = B_PRIMARY_MOUSE_BUTTON;
	else if (message->what == B_MOUSE_UP)
		data.mouseButtons = 0;
}


void
WindowInput::MouseDown(BWindow* window, BMessage* message)
{
	BWindow::Data& data = ViewTree::Of(window);
	// A drag still under way at a new press is dropped first. _Track() has not run yet, so it
	// lands where the pointer was last seen, not where the new press is.
	if (data.drag != NULL)
		_Drop(window, message);
	// A view still holding the pointer from a press whose release never
	// came lets go.
	if (data.mouseButtons == 0)
		_ReleaseCapture(window);
	// This has to follow the test above: it records the new press, after which mouseButtons no
	// longer tells whether a button was held before.
	_Track(window, message);

	BView* view = ViewTree::ViewAt(data.topView, data.mouseWhere);
	if (view == NULL)
		view = data.topView;

	// Hooks get view coordinates. With the pointer at (120, 80) in the window and the view's
	// origin at (100, 50), the view is told (20, 30).
	BPoint where = data.mouseWhere - ViewTree::WindowOffset(view);
	SetPoint(message, "be:view_where", where);
	SetPoint(message, "where", where);
	view->MouseDown(where);
}


void
WindowInput::MouseUp(BWindow* window, BMessage* message)
{
	BWindow::Data& data = ViewTree::Of(window);
	_Track(window, message);
	// Copied because a hook below may catch up with queued mouse messages and so change
	// mouseWhere. Every view is told of the same release point.
	BPoint windowWhere = data.mouseWhere;

	// The view holding the pointer gets the release even when the pointer has left it; otherwise
	// it would never learn that its press ended.
	BView* view = data.mouseCapture.Get();
	if (view == NULL)
		view = ViewTree::ViewAt(data.topView, windowWhere);
	if (view == NULL)
		view = data.topView;

	// Collected before the hook runs, so a view that starts listening during MouseUp() does not
	// hear this release. Views deleted meanwhile read NULL in the loop.
	std::vector<ViewHandle<>> listeners = _Listeners(window, B_POINTER_EVENTS);
	BPoint where = windowWhere - ViewTree::WindowOffset(view);
	SetPoint(message, "be:view_where", where);
	SetPoint(message, "where", where);
	view->MouseUp(where);

	for (const ViewHandle<>& handle : listeners) {
		BView* listener = handle.Get();
		if (listener == NULL || listener == view)
			continue;
		where = windowWhere - ViewTree::WindowOffset(listener);
		// The one message is rewritten for each listener, as each has its own origin.
		SetPoint(message, "be:view_where", where);
		SetPoint(message, "where", where);
		listener->MouseUp(where);
	}

	// With two buttons down, letting go of one leaves the capture and the drag alone; only the
	// last release ends them.
	if (data.mouseButtons != 0)
		return;
	// Released: the view that held the pointer lets go, and a drag drops.
	_ReleaseCapture(window);
	if (data.drag != NULL)
		_Drop(window, message);
}


void
WindowInput::MouseMoved(BWindow* window, BMessage* message)
{
	BWindow::Data& data = ViewTree::Of(window);
	_Track(window, message);
	// The dragged image lies on top of the finished frame, so moving it needs a new presentation
	// but no drawing by the views.
	if (data.drag != NULL) {
		data.drag->MoveTo(data.mouseWhere);
		WindowDrawing::PresentAll(window);
	}

	BView* under = ViewTree::ViewAt(data.topView, data.mouseWhere);
	_SendMoved(window, message, under);
}


// The view the pointer left hears it first, then the one it is over, then
// those that asked for the pointer: each with its own transit.
void
WindowInput::_SendMoved(BWindow* window, BMessage* message, BView* under)
{
	BWindow::Data& data = ViewTree::Of(window);
	// Both views are kept as handles, because the hook of the first may delete the second.
	// mouseView is set before any hook runs, so a hook already finds the new state.
	ViewHandle<> previous = data.mouseView;
	ViewHandle<> current(under);
	data.mouseView = current;

	// Each hook may take views away, those still to be told among them.
	std::vector<BView*> told;
	BView* left = previous.Get();
	if (left != NULL && left != under) {
		_TellMoved(window, left, message, false);
		told.push_back(left);
	}
	if (BView* entered = current.Get()) {
		_TellMoved(window, entered, message, true);
		told.push_back(entered);
	}

	std::vector<ViewHandle<>> others = _Listeners(window, B_POINTER_EVENTS);
	// The view holding the pointer comes ahead of the other listeners. It may also be the one
	// left, the one entered or a listener, and the told list keeps it from hearing the same move
	// twice.
	others.insert(others.begin(), data.mouseCapture);
	for (const ViewHandle<>& handle : others) {
		BView* view = handle.Get();
		if (view == NULL
			|| std::find(told.begin(), told.end(), view) != told.end()) {
			continue;
		}
		_TellMoved(window, view, message, false);
		told.push_back(view);
	}
}


// The transit follows from where the pointer was for this view and where it is now: out then in is
// entered, in then in is inside, in then out is exited, out then out is outside.
void
WindowInput::_TellMoved(BWindow* window, BView* view, BMessage* message,
	bool inside)
{
	BWindow::Data& windowData = ViewTree::Of(window);
	BView::Data& data = ViewTree::Of(view);

	uint32 transit;
	if (inside)
		transit = data.pointerInside ? B_INSIDE_VIEW : B_ENTERED_VIEW;
	else
		transit = data.pointerInside ? B_EXITED_VIEW : B_OUTSIDE_VIEW;
	// Stored before the hook is called, since the view and its data may be gone when the hook
	// returns.
	data.pointerInside = inside;

	BPoint where = windowData.mouseWhere - ViewTree::WindowOffset(view);
	SetPoint(message, "be:view_where", where);
	SetInt32(message, "be:transit", (int32)transit);
	const BMessage* dragMessage
		= windowData.drag != NULL ? windowData.drag->Message() : NULL;
	view->MouseMoved(where, transit, dragMessage);
}


// The target is found from the last tracked position; the wheel message itself is not asked for
// one. Where no public view lies there, the window gets the message.
void
WindowInput::MouseWheel(BWindow* window, BMessage* message)
{
	BWindow::Data& data = ViewTree::Of(window);
	BView* view
		= ViewTree::Public(ViewTree::ViewAt(data.topView, data.mouseWhere));
	if (view != NULL)
		view->MessageReceived(message);
	else
		window->MessageReceived(message);
}


bool
WindowInput::ScrollByWheel(BView* view, BMessage* message)
{
	// A delta the message lacks counts as no movement on that axis.
	float deltaX = 0;
	float deltaY = 0;
	message->FindFloat("be:wheel_delta_x", &deltaX);
	message->FindFloat("be:wheel_delta_y", &deltaY);

	BScrollBar* bar = dynamic_cast<BScrollBar*>(view);
	float delta = 0;
	// A scroll bar under the pointer moves itself. It prefers the delta of its own direction but
	// accepts the other, so an ordinary wheel also moves a horizontal bar.
	if (bar != NULL) {
		delta = bar->Orientation() == B_VERTICAL ? deltaY : deltaX;
		if (delta == 0)
			delta = deltaY != 0 ? deltaY : deltaX;
	} else if (deltaY != 0 && view->ScrollBar(B_VERTICAL) != NULL) {
		bar = view->ScrollBar(B_VERTICAL);
		delta = deltaY;
	} else if (view->ScrollBar(B_HORIZONTAL) != NULL) {
		// Reached when there is no vertical movement or no vertical bar. A view with only a
		// horizontal bar thus scrolls sideways with an ordinary wheel.
		bar = view->ScrollBar(B_HORIZONTAL);
		delta = deltaX != 0 ? deltaX : deltaY;
	}
	if (bar == NULL || delta == 0)
		return false;

	float smallStep;
	float largeStep;
	bar->GetSteps(&smallStep, &largeStep);
	// With a small step of 16 one notch moves 48; with a small step of 1 the product is only 3 and
	// is raised to 20.
	float step = std::max(smallStep * kWheelSteps, kWheelMinimum);
	bar->SetValue(bar->Value() + delta * step);
	return true;
}


status_t
WindowInput::SetMouseEventMask(BWindow* window, BView* view, uint32 mask,
	uint32 options)
{
	BWindow::Data& data = ViewTree::Of(window);
	// Only while a button is held, as in MouseDown(); it lasts until all
	// of them are released.
	if (data.mouseButtons == 0)
		return B_ERROR;

	BView::Data& viewData = ViewTree::Of(view);
	viewData.mouseEventMask = mask;
	viewData.mouseEventOptions = options;
	// One view at a time holds the pointer. A mask without pointer events gives it up, but only if
	// this view was the holder, so another view's hold is not disturbed.
	if ((mask & B_POINTER_EVENTS) != 0)
		data.mouseCapture = view;
	else if (data.mouseCapture.Get() == view)
		data.mouseCapture = NULL;
	return B_OK;
}


void
WindowInput::_ReleaseCapture(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (BView* view = data.mouseCapture.Get())
		ViewTree::Of(view).mouseEventMask = 0;
	data.mouseCapture = NULL;
}


// Views that left the window read NULL and go from the list here.
void
WindowInput::UpdateListener(BWindow* window, BView* view)
{
	// The view is always taken out before it may be added again, so it is never listed twice. A
	// view that changes its mask moves to the end of the order.
	auto& listeners = ViewTree::Of(window).listeners;
	listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
						[view](const ViewHandle<>& listener) {
							return listener.Get() == NULL
								|| listener.Get() == view;
						}),
		listeners.end());
	if ((ViewTree::Of(view).eventMask & (B_POINTER_EVENTS | B_KEYBOARD_EVENTS))
		!= 0) {
		listeners.push_back(view);
	}
}


void
WindowInput::ViewHidden(BWindow* window, BView* view)
{
	BWindow::Data& data = ViewTree::Of(window);
	BView* focus = data.focus.Get();
	if (focus != NULL && IsInside(focus, view))
		focus->MakeFocus(false);
	BView* under = data.mouseView.Get();
	if (under != NULL && IsInside(under, view)) {
		// The view gets no exit call. With the flag cleared, the next move over it after it is
		// shown again reports B_ENTERED_VIEW.
		ViewTree::Of(under).pointerInside = false;
		data.mouseView = NULL;
	}
	BView* capture = data.mouseCapture.Get();
	if (capture != NULL && IsInside(capture, view))
		_ReleaseCapture(window);
}


// Mouse moves that wait in the queue are taken out (only the latest
// position counts); a waiting mouse-up is looked at but left for its
// MouseUp().
void
WindowInput::TakeQueuedMouse(BWindow* window)
{
	BMessageQueue* queue = window->MessageQueue();
	if (queue == NULL || !queue->Lock())
		return;

	// The index does not advance after a removal, because the next message has moved into its
	// place. Given move, key, move, release, move, both moves before the release are taken out,
	// and the key, the release and the last move stay.
	for (int32 index = 0;;) {
		BMessage* message = queue->FindMessage(index);
		if (message == NULL)
			break;
		if (message->what == B_MOUSE_MOVED) {
			queue->RemoveMessage(message);
			// Read before the message is deleted; once out of the queue it is this function's to
			// free.
			_Track(window, message);
			delete message;
			continue;
		}
		if (message->what == B_MOUSE_UP) {
			_Track(window, message);
			break;
		}
		// A waiting press ends the search untracked, so MouseDown() still sees the button state
		// from before it.
		if (message->what == B_MOUSE_DOWN)
			break;
		index++;
	}
	queue->Unlock();
}


// #pragma mark - Drag and drop


void
WindowInput::StartDrag(BView* view, BMessage* message, BBitmap* bitmap,
	drawing_mode mode, BRect outline, bool useOutline, BPoint offset,
	BHandler* replyTo)
{
	BWindow* window = view->Window();
	// The bitmap is handed over with the call, so it is freed even when no drag starts. The
	// message stays the caller's; a drag works on a copy.
	if (message == NULL || window == NULL) {
		delete bitmap;
		return;
	}

	BWindow::Data& data = ViewTree::Of(window);
	BMessage* current = window->CurrentMessage();
	// The offset is the pointer's place within the outline: a pointer at (30, 40) and an outline
	// starting at (10, 25) give (20, 15). The position in the message being handled is preferred,
	// as the tracked one may already be newer.
	if (useOutline) {
		BPoint pointer = data.mouseWhere - ViewTree::WindowOffset(view);
		if (current != NULL)
			current->FindPoint("be:view_where", &pointer);
		offset = pointer - outline.LeftTop();
	}

	BMessage dragged(*message);
	// A "buttons" value set by the caller is kept. Otherwise the buttons come from the message
	// being handled, or from the tracked state.
	if (!dragged.HasInt32("buttons")) {
		int32 buttons = (int32)data.mouseButtons;
		if (current != NULL)
			current->FindInt32("buttons", &buttons);
		dragged.AddInt32("buttons", buttons);
	}

	BMessenger reply(replyTo != NULL ? replyTo : view);
	// An earlier drag that never ended is discarded without a drop.
	delete data.drag;
	data.drag = new DragSession(dragged, bitmap, mode, outline, offset, reply);
	data.drag->MoveTo(data.mouseWhere);
	WindowDrawing::PresentAll(window);
}


// Ends the drag without sending its message to anyone, then presents the frame without the dragged
// image.
void
WindowInput::CancelDrag(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (data.drag == NULL)
		return;
	delete data.drag;
	data.drag = NULL;
	WindowDrawing::PresentAll(window);
}


// The message goes to the view under the pointer: in this window, or in
// another window of the program that lies there.
void
WindowInput::_Drop(BWindow* window, BMessage* message)
{
	(void)message;
	BWindow::Data& data = ViewTree::Of(window);
	DragSession* drag = data.drag;
	// Taken out of the window first, so nothing called below finds the drag still active and the
	// last presentation leaves its image out. The session is now this function's to delete.
	data.drag = NULL;

	BPoint screen = window->ConvertToScreen(data.mouseWhere);
	BMessenger target;
	if (window->Bounds().Contains(data.mouseWhere)) {
		BView* view
			= ViewTree::Public(ViewTree::ViewAt(data.topView, data.mouseWhere));
		target = view != NULL ? BMessenger(view, window)
							  : BMessenger(window, window);
	} else {
		// Each lock is tried for a limited time only. This window may be locked meanwhile, and two
		// windows searching each other could otherwise wait for ever.
		for (BLooper* looper : AppWindowList::Loopers()) {
			BWindow* other = dynamic_cast<BWindow*>(looper);
			if (other == NULL || other == window
				|| other->LockWithTimeout(kDropTimeout) != B_OK) {
				continue;
			}
			if (!other->IsHidden() && other->Frame().Contains(screen)) {
				BView* view = ViewTree::Public(
					ViewTree::ViewAt(ViewTree::Of(other).topView,
						other->ConvertFromScreen(screen)));
				target = view != NULL ? BMessenger(view, other)
									  : BMessenger(other, other);
			}
			// The messenger is all that is needed later, so the other window is unlocked before
			// the message is sent.
			other->Unlock();
			if (target.IsValid())
				break;
		}
	}

	// Outside all windows of the program there is no target, and the drag ends without a message.
	if (target.IsValid()) {
		BMessage* drop = drag->DropMessage(screen);
		target.SendMessage(drop, drag->ReplyTo(), kDropTimeout);
		delete drop;
	}
	delete drag;
	WindowDrawing::PresentAll(window);
}


} // namespace BPrivate
