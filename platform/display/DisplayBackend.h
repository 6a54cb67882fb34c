// SPDX-License-Identifier: MIT
#ifndef DISPLAY_BACKEND_H
#define DISPLAY_BACKEND_H

#include <Rect.h>
#include <SupportDefs.h>

#include "DisplayEvent.h"
#include "DisplayFrame.h"
#include "DisplayWindowOptions.h"

namespace BPrivate {

// Where the windows of the process are shown and where their input
// comes from. A platform window is known to its display by an id that
// the caller chooses; the display makes one native window for it.
//
// Threads: the display belongs to the thread that opened it, the
// application's main thread, and every call is made there, except
// these, which any thread may make:
//   PresentFrame  - a window thread hands over its finished frame; the
//                   display copies it and shows it from the main thread,
//   WriteFramePNG - writes the copy,
//   Wake          - ends a WaitEvents() on the main thread,
//   Modifiers     - the modifier state as of the last event read.
// Close() comes last, on the main thread, once no other thread presents
// any more. (The offscreen display takes every call from any thread.)
//
// Locks: a backend guards with locks of its own just what those calls
// share with the main thread (see each backend). They are the innermost
// locks of the process: a backend calls nothing outside itself while it
// holds one. Around PresentFrame() a caller holds the window's lock and
// DisplayEventSource's lock, taken in that order; around DestroyWindow()
// DisplayEventSource's lock only. Events are only queued: NextEvent()
// hands them to the caller, which delivers them to the windows with no
// lock of the display held.
//
// Errors: B_NO_INIT before Open(), B_BAD_VALUE for an unknown window
// id or an unusable argument, B_ERROR when the system refuses.
// clang-format off
class DisplayBackend {
public:
	virtual						~DisplayBackend();

	virtual	const char*			Name() const = 0;
	virtual	status_t			Open() = 0;
	virtual	void				Close() = 0;

	// The screen in screen coordinates, right and bottom inclusive.
	virtual	BRect				ScreenFrame() const = 0;

	// Windows. The frame of the options is the content area; the window is
	// shown at once when the options says it is visible. Showing a window
	// activates it unless its flags ask it to avoid the focus.
	virtual	status_t			CreateWindow(int32 id,
									const DisplayWindowOptions& options) = 0;
	virtual	status_t			DestroyWindow(int32 id) = 0;
	virtual	status_t			SetWindowTitle(int32 id,
									const char* title) = 0;
	virtual	status_t			MoveWindow(int32 id, BPoint leftTop) = 0;
	virtual	status_t			ResizeWindow(int32 id, int32 width,
									int32 height) = 0;
	virtual	status_t			ShowWindow(int32 id) = 0;
	virtual	status_t			HideWindow(int32 id) = 0;
	virtual	status_t			ActivateWindow(int32 id) = 0;

	// Frames: the frame is copied before the call returns.
	virtual	status_t			PresentFrame(int32 id,
									const DisplayFrame& frame) = 0;
	virtual	status_t			WriteFramePNG(int32 id,
									const char* path) = 0;

	// Events. WaitEvents() returns B_OK when NextEvent() has an event,
	// B_INTERRUPTED after Wake() (a Wake() before the wait ends the next
	// wait at once), B_TIMED_OUT when the time-out passed. A time-out of
	// 0 only looks, B_INFINITE_TIMEOUT waits for as long as it takes.
	virtual	status_t			WaitEvents(bigtime_t timeout) = 0;
	virtual	bool				NextEvent(DisplayEvent& event) = 0;
	virtual	void				Wake() = 0;
	virtual	uint32				Modifiers() const = 0;
};
// clang-format on

} // namespace BPrivate

#endif // DISPLAY_BACKEND_H
