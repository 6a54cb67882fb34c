// SPDX-License-Identifier: MIT
#ifndef _HANDLER_H
#define _HANDLER_H

#include <SupportDefs.h>
#include <OS.h>

class BLooper;
class BMessage;
class BMessenger;

// Receives messages on the thread of the looper it belongs to. What it
// does not understand goes to its next handler; with none left, a sender
// that waits for a reply is told B_MESSAGE_NOT_UNDERSTOOD.
// clang-format off
class BHandler {
public:
							BHandler(const char* name = NULL);
	virtual					~BHandler();

	virtual	void			MessageReceived(BMessage* message);

			BLooper*		Looper() const;

			void			SetName(const char* name);
			const char*		Name() const;

	virtual	void			SetNextHandler(BHandler* handler);
			BHandler*		NextHandler() const;

	// Lock the looper the handler belongs to; false (or an error) when it
	// has none, or when the handler moved to another looper meanwhile.
			bool			LockLooper();
			status_t		LockLooperWithTimeout(bigtime_t timeout);
			void			UnlockLooper();

private:
	friend class BLooper;
	friend class BMessenger;

							BHandler(const BHandler&) = delete;
			BHandler&		operator=(const BHandler&) = delete;

			void			_SetLooper(BLooper* looper);

			char*			fName = NULL;
			BLooper*		fLooper = NULL;
			BHandler*		fNextHandler = NULL;
			// Names the handler to messengers; never reused.
			int32			fToken = -1;
};
// clang-format on

#endif // _HANDLER_H
