// SPDX-License-Identifier: MIT
#ifndef APP_EVENT_SOURCE_H
#define APP_EVENT_SOURCE_H

#include <SupportDefs.h>

namespace BPrivate {

// Events that the application's thread has to serve itself between
// messages: the display connection, which wants its events and video on
// one thread. With a source installed, BApplication::Run() waits in
// PumpEvents() instead of on its message queue.
// clang-format off
class AppEventSource {
public:
	virtual					~AppEventSource() = default;

	// Serves the pending events; when there are none, waits for one up to
	// maxWait (µs, B_INFINITE_TIMEOUT: until an event or Wake()). Returns
	// the longest the loop may wait before it calls again
	// (B_INFINITE_TIMEOUT when the source has nothing scheduled). Posting
	// messages from here is fine.
	virtual	bigtime_t		PumpEvents(bigtime_t maxWait) = 0;

	// Called from any thread after a message was posted to the
	// application, so that a PumpEvents() that waits returns. A Wake()
	// that comes before the wait starts must still end it. It must not
	// post messages itself.
	virtual	void			Wake() = 0;
};
// clang-format on

// Installs the source (NULL removes it); the caller keeps ownership. Once
// this returns, no thread calls Wake() on the previous source any more;
// install and remove from the application's thread or while it does not
// run, since that thread may be inside PumpEvents().
void SetAppEventSource(AppEventSource* source);
AppEventSource* CurrentAppEventSource();

// For the application's message port.
void WakeAppEventSource();

} // namespace BPrivate

#endif // APP_EVENT_SOURCE_H
