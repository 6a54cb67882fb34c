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

class BMessage;
class BWindow;

namespace BPrivate {

class DisplayBackend;

// Joins the windows to the display. The application's thread pumps the
// display through this source: it carries out what windows asked of the
// display (make, show, move, resize ...), turns the display's events into
// the platform's messages and posts them to the window they belong to.
// Window threads only queue requests and hand over finished frames.
class DisplayEventSource : public AppEventSource {
public:
	static	DisplayEventSource&	Default();

	// A window joins and gets its display id; the first one installs the
	// source with the application.
			int32				AddWindow(BWindow* window);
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

	// From any thread; dropped until the display made the window.
			void				PresentFrame(int32 id,
									const DisplayFrame& frame);

	// The platform's message for a display event; NULL when there is
	// none. The caller owns it.
	static	BMessage*			MessageFor(const DisplayEvent& event);
	// Posts the message of a display event to its window, as the
	// application's thread does for every event it reads.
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

			struct Request {
									Request(request_kind kind, int32 id)
										: kind(kind), id(id) {}

				request_kind		kind;
				int32				id;
				DisplayWindowOptions	options;
				BPoint				point;
				int32				width = 0;
				int32				height = 0;
			};

			struct WindowEntry {
				BMessenger			messenger;
			};

								DisplayEventSource() = default;

			void				_Queue(const Request& request);
			void				_RunRequests(DisplayBackend* display);
			void				_Run(DisplayBackend* display,
									const Request& request);
			BMessenger			_MessengerFor(int32 id);

			std::mutex			fLock;
			std::map<int32, WindowEntry> fWindows;
			std::vector<Request> fRequests;
			// Windows the display has made, by id.
			std::map<int32, bool> fMade;
			int32				fNextId = 1;
			bool				fInstalled = false;
			std::atomic<DisplayBackend*> fDisplay{nullptr};
			std::atomic<bool>	fWakePending{false};
};

}	// namespace BPrivate

#endif	// DISPLAY_EVENT_SOURCE_H
