// SPDX-License-Identifier: MIT
#ifndef DISPLAY_EVENT_SOURCE_H
#define DISPLAY_EVENT_SOURCE_H

#include <Messenger.h>
#include <Rect.h>
#include <String.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "app/AppEventSource.h"
#include "display/DisplayEvent.h"
#include "display/DisplayFrame.h"
#include "display/DisplayWindowOptions.h"
#include "display/FrameBuffer.h"

class BMessage;
class BWindow;

namespace BPrivate {

class DisplayBackend;

// Joins the windows to the display. The application's thread pumps the
// display through this source: it carries out what windows asked of the
// display (make, show, move, resize ...), turns the display's events into
// the platform's messages and posts them to the window they belong to.
// Window threads only queue requests and hand over finished frames.
//
// Threads:
//   the application's thread - PumpEvents() only; it opens the display
//       there on its first round and is the one thread that calls the
//       display (but for the calls DisplayBackend lets any thread make);
//   a thread that makes or deletes a window - AddWindow(), RemoveWindow();
//   the thread holding a window's lock - the requests (Show ... Activate,
//       also ActivateWindow() for another window, as a closing window
//       hands the activation back) and PresentFrame();
//   any thread - Wake(), MessageFor(), OpenedDisplay(), and Deliver(),
//       which tests use to hand in events of their own.
//
// Lock: one mutex guards the windows' messengers by id, the queue of
// requests, the ids the display has made a window for, the frames kept
// for windows not made yet and the id counter. It is also held around
// the display's PresentFrame() and DestroyWindow(), so a frame never
// reaches a window being destroyed. The last frame of a window that the
// display has not made yet is kept, and handed over when the display
// makes it, before it is shown: the window's first showing is its own
// picture, not an empty one. A frame for a destroyed window is dropped. It
// is never held while a message is sent or a window is locked; a window
// thread may hold its window's lock when it takes it. The application's
// thread takes no window's lock in here: it waits a short time at most for
// room in a window's queue (not at all for mouse moves) and drops the
// event when the queue stays full. The display pointer is atomic,
// written once by the application's thread; a Wake() that comes before
// the display is open is kept and ends the first wait.
//
// Order: requests are carried out in the order they were queued, on
// each round before and after the display's events are delivered. A
// request queued during a round and a message sent to the application
// right after it may be served in either order; a second round trip to
// the application comes after the request.
// clang-format off
class DisplayEventSource : public AppEventSource {
public:
	static	DisplayEventSource&	Default();

	// A window joins and gets its display id; the first one installs the
	// source with the application, and starts setting up the screen
	// (PrepareDisplay()). The window speaks in units, the display in
	// device pixels, `scale` of them a unit: what the window asks of the
	// display and what the display tells of the window is turned from one
	// into the other here, and only here.
			int32				AddWindow(BWindow* window,
									float scale = 1.0f);
			void				RemoveWindow(int32 id);

	// Requests of window threads, carried out on the application's
	// thread.
			void				ShowWindow(int32 id,
									const DisplayWindowOptions& options);
			void				HideWindow(int32 id);
			void				MoveWindow(int32 id, BPoint leftTop);
			void				ResizeWindow(int32 id, int32 width,
									int32 height);
			void				SetWindowTitle(int32 id, const char* title);
			void				ActivateWindow(int32 id);

	// From any thread; kept until the display made the window.
			void				PresentFrame(int32 id,
									const DisplayFrame& frame);

	// The platform's message for a display event; NULL when there is
	// none. The caller owns it.
	static	BMessage*			MessageFor(const DisplayEvent& event);
	// Posts the message of a display event (in device pixels) to its
	// window, as the application's thread does for every event it reads;
	// dropped files go to the application.
			status_t			Deliver(const DisplayEvent& event);

	// The display, once the application's thread opened it; NULL before.
			DisplayBackend*		OpenedDisplay() const
									{ return fDisplay.load(); }

	virtual	bigtime_t			PumpEvents(bigtime_t maxWait) override;
	virtual	void				Wake() override;

private:
			enum request_kind {
				kShow,
				kHide,
				kMove,
				kResize,
				kTitle,
				kActivate,
				kDestroy
			};
	// clang-format on

	struct Request {
		Request(request_kind kind, int32 id) :
			kind(kind),
			id(id)
		{
		}

		// clang-format off
				request_kind		kind;
				int32				id;
				DisplayWindowOptions	options;
				BPoint				point;
				int32				width = 0;
				int32				height = 0;
			};

			struct WindowEntry {
				BMessenger			messenger;
				float				scale = 1.0f;
			};

								DisplayEventSource() = default;

			void				_Queue(const Request& request);
			void				_RunRequests(DisplayBackend* display);
			void				_Run(DisplayBackend* display,
									const Request& request);
			void				_Make(DisplayBackend* display,
									const Request& request);
			BMessenger			_MessengerFor(int32 id);
			float				_ScaleOf(int32 id);
			DisplayEvent		_InUnits(const DisplayEvent& event);
	static	BMessage*			_RefsMessageFor(const DisplayEvent& event);

			std::mutex			fLock;
			std::map<int32, WindowEntry> fWindows;
			std::vector<Request> fRequests;
			// Windows the display has made, by id.
			std::map<int32, bool> fMade;
			// The last frame of each window the display has not made yet.
			std::map<int32, FrameBuffer> fEarlyFrames;
			int32				fNextId = 1;
			bool				fInstalled = false;
			std::atomic<DisplayBackend*> fDisplay{NULL};
			std::atomic<bool>	fWakePending{false};
};
// clang-format on

} // namespace BPrivate

#endif // DISPLAY_EVENT_SOURCE_H
