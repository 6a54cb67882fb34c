// SPDX-License-Identifier: MIT
#ifndef WINDOW_INPUT_H
#define WINDOW_INPUT_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <vector>

#include "ViewHandle.h"

class BBitmap;
class BHandler;
class BMessage;
class BView;
class BWindow;

namespace BPrivate {

// How a window hands its input to its views: keys to the focus view,
// mouse messages to the view under the pointer (or the view that holds
// the pointer), keyboard navigation, and drag and drop.
// clang-format off
class WindowInput {
public:
	// The input messages, as the window's DispatchMessage() gets them.
	// A key message aimed at one of the window's views goes to that view,
	// otherwise to the focus view.
	static	void				KeyDown(BWindow* window, BMessage* message,
									BHandler* target);
	static	void				KeyUp(BWindow* window, BMessage* message,
									BHandler* target);
	static	void				MouseDown(BWindow* window, BMessage* message);
	static	void				MouseUp(BWindow* window, BMessage* message);
	static	void				MouseMoved(BWindow* window,
									BMessage* message);
	static	void				MouseWheel(BWindow* window,
									BMessage* message);

	// What the window does with keys no view took: Tab navigates, Enter
	// presses the default button, Escape ends a drag.
	static	void				UnhandledKey(BWindow* window,
									const char* bytes, int32 numBytes);
	// Moves the focus to the next (or previous) navigable view in tree
	// order, round the end.
	static	void				Navigate(BWindow* window, bool forward);

	static	status_t			SetMouseEventMask(BWindow* window,
									BView* view, uint32 mask,
									uint32 options);
	// Adds the view to the views that asked for every pointer or
	// keyboard event, or takes it out, as its event mask says.
	static	void				UpdateListener(BWindow* window, BView* view);
	// The view (or an ancestor) went hidden: it gives up the focus and
	// the pointer.
	static	void				ViewHidden(BWindow* window, BView* view);
	// Catches up with mouse messages waiting in the queue, for GetMouse().
	static	void				TakeQueuedMouse(BWindow* window);
	// The default reaction of a view to the wheel: its scroll bar moves.
	static	bool				ScrollByWheel(BView* view, BMessage* message);

	static	void				StartDrag(BView* view, BMessage* message,
									BBitmap* bitmap, drawing_mode mode,
									BRect outline, bool useOutline,
									BPoint offset, BHandler* replyTo);
	static	void				CancelDrag(BWindow* window);

private:
	static	void				_Track(BWindow* window, BMessage* message);
	static	void				_SendMoved(BWindow* window, BMessage* message,
									BView* under);
	static	void				_TellMoved(BWindow* window, BView* view,
									BMessage* message, bool inside);
	static	void				_Drop(BWindow* window, BMessage* message);
	static	BView*				_FocusTarget(BWindow* window,
									BHandler* target);
	// The views whose event mask asks for these events, a copy to go
	// through while their hooks run.
	static	std::vector<ViewHandle<>> _Listeners(BWindow* window,
									uint32 mask);
	// The view holding the pointer lets go of it.
	static	void				_ReleaseCapture(BWindow* window);
	static	bool				_IsNavigable(BView* view);
	static	void				_PressDefaultButton(BWindow* window);
};
// clang-format on

} // namespace BPrivate

#endif // WINDOW_INPUT_H
