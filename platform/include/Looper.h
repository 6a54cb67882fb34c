// SPDX-License-Identifier: MIT
#ifndef _LOOPER_H
#define _LOOPER_H

#include <SupportDefs.h>
#include <OS.h>
#include <Handler.h>

class BMessage;
class BMessageQueue;

namespace BPrivate {
class LooperPort;
}

#define B_LOOPER_PORT_DEFAULT_CAPACITY 200

// A message loop on a thread of its own, started by Run(). The looper is
// locked by the thread that creates it until Run(); afterwards its thread
// holds the lock while it dispatches each message. A looper ends by
// Quit(), which also deletes it.
// clang-format off
class BLooper : public BHandler {
public:
							BLooper(const char* name = NULL,
								int32 priority = B_NORMAL_PRIORITY,
								int32 portCapacity
									= B_LOOPER_PORT_DEFAULT_CAPACITY);
	virtual					~BLooper();

	// Posting copies the message. Without a handler argument the message
	// is for the looper itself; a NULL handler means the preferred handler.
	// A full queue answers B_WOULD_BLOCK: posting never waits.
			status_t		PostMessage(uint32 command);
			status_t		PostMessage(BMessage* message);
			status_t		PostMessage(uint32 command, BHandler* handler,
								BHandler* replyTo = NULL);
			status_t		PostMessage(BMessage* message, BHandler* handler,
								BHandler* replyTo = NULL);

	virtual	void			DispatchMessage(BMessage* message,
								BHandler* handler);
	virtual	void			MessageReceived(BMessage* message) override;

			BMessage*		CurrentMessage() const;
			// The caller owns the message from now on.
			BMessage*		DetachCurrentMessage();
			BMessageQueue*	MessageQueue() const;
			bool			IsMessageWaiting() const;

	// Handlers (the caller holds the lock). The looper is its own first
	// handler.
			void			AddHandler(BHandler* handler);
			bool			RemoveHandler(BHandler* handler);
			int32			CountHandlers() const;
			BHandler*		HandlerAt(int32 index) const;
			int32			IndexOf(BHandler* handler) const;

			BHandler*		PreferredHandler() const;
			void			SetPreferredHandler(BHandler* handler);

	// Starts the thread and gives up the creator's lock. B_ALREADY_RUNNING
	// the second time.
	virtual	thread_id		Run();
	// From the looper's thread: ends after the current message. From
	// another thread (which should hold the lock): waits until the looper
	// is gone. Never run: deletes it at once.
	virtual	void			Quit();
	virtual	bool			QuitRequested();

	// Lock() and LockWithTimeout() look the looper up before they touch
	// it, so on a looper that was deleted they fail instead of reading
	// freed memory. B_TIMED_OUT when the time-out runs out.
			bool			Lock();
			void			Unlock();
			bool			IsLocked() const;
			status_t		LockWithTimeout(bigtime_t timeout);
			thread_id		LockingThread() const;
			int32			CountLocks() const;

			thread_id		Thread() const;
			team_id			Team() const;
	static	BLooper*		LooperForThread(thread_id thread);

private:
	friend class BApplication;
	friend class BMessenger;

	static	status_t		_LooperThread(void* looper);
			status_t		_PostMessage(BMessage* message, BHandler* handler,
								BHandler* replyTo);
			void			_Loop();
			void			_DispatchNext(BMessage* message);
			BHandler*		_TargetOf(BMessage* message);
			void			_QuitRequested(BMessage* message);

			struct Data;

			// Shared with messengers and lockers through the token
			// registry, so it outlives the looper.
			BPrivate::LooperPort* fPort = NULL;
			// The handlers, and the shared port kept alive.
			Data*			fData = NULL;
			BHandler*		fPreferred = NULL;
			BMessage*		fCurrentMessage = NULL;
			thread_id		fThread = -1;
			int32			fPriority;
			bool			fRunCalled = false;
			bool			fTerminating = false;
};
// clang-format on

#endif // _LOOPER_H
