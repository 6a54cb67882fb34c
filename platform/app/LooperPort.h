// SPDX-License-Identifier: MIT
#ifndef LOOPER_PORT_H
#define LOOPER_PORT_H

#include <MessageQueue.h>
#include <OS.h>

#include <atomic>

#include "MessagePort.h"
#include "support/RecursiveLock.h"

class BLooper;

namespace BPrivate {

// The part of a looper that others reach through its token: the queue
// and the lock. It outlives the looper, so a thread that still holds it
// after the looper is deleted gets B_BAD_PORT_ID (or a failed lock)
// rather than touching freed memory.
// clang-format off
class LooperPort : public MessagePort {
public:
							LooperPort(BLooper* looper, int32 token,
								int32 capacity);

	// Waits for room up to the time-out (B_WOULD_BLOCK for 0) when the
	// queue is full; never waits when the caller is the looper's own
	// thread, which would wait for itself.
	virtual	status_t		Deliver(BMessage* message,
								bigtime_t timeout) override;
	virtual	bool			IsOpen() const override;

	// Posts regardless of the queue's capacity.
			void			DeliverAlways(BMessage* message);

	// The next message for the looper's thread, waiting as long as it
	// takes; the application's port serves the display meanwhile. NULL
	// when woken without a message.
			BMessage*		WaitForMessage();

	// Refuses further messages and deletes those still queued.
			void			Close();

			BMessageQueue*	Queue() { return &fQueue; }
			RecursiveLock&	Lock() { return fLock; }
			BLooper*		Looper() const { return fLooper; }
			int32			Token() const { return fToken; }

			thread_id		Thread() const { return fThread; }
			void			SetThread(thread_id thread) { fThread = thread; }

	// The application's port wakes the display event source on delivery.
			void			SetServesEvents(bool serves)
								{ fServesEvents = serves; }
			void			WakeWaiter();

private:
			BMessage*		_PumpUntilMessage();

			BLooper*		fLooper;
			int32			fToken;
			int32			fCapacity;
			BMessageQueue	fQueue;
			RecursiveLock	fLock;
			std::atomic<thread_id> fThread{-1};
			std::atomic<bool> fServesEvents{false};
			std::atomic<bool> fClosed{false};
			bigtime_t		fNextPumpWait = B_INFINITE_TIMEOUT;
};
// clang-format on

} // namespace BPrivate

#endif // LOOPER_PORT_H
