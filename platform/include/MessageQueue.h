// SPDX-License-Identifier: MIT
#ifndef _MESSAGE_QUEUE_H
#define _MESSAGE_QUEUE_H

#include <SupportDefs.h>

class BMessage;

namespace BPrivate {
class LooperPort;
}

// The messages waiting for a looper, oldest first. The queue owns them
// until they are taken out. Lock() keeps other threads (posters included)
// out while the holder looks through the queue.
// clang-format off
class BMessageQueue {
public:
							BMessageQueue();
	virtual					~BMessageQueue();

			void			AddMessage(BMessage* message);
			void			RemoveMessage(BMessage* message);

			int32			CountMessages() const;
			bool			IsEmpty() const;

			BMessage*		FindMessage(int32 index) const;
			BMessage*		FindMessage(uint32 what, int32 index = 0) const;

			bool			Lock();
			void			Unlock();
			bool			IsLocked() const;

			// Takes the oldest message out; NULL when empty.
			BMessage*		NextMessage();
			bool			IsNextMessage(const BMessage* message) const;

private:
	friend class BPrivate::LooperPort;

							BMessageQueue(const BMessageQueue&) = delete;
			BMessageQueue&	operator=(const BMessageQueue&) = delete;

			status_t		_Push(BMessage* message, int32 capacity,
								bigtime_t timeout);
			BMessage*		_Pop(bigtime_t timeout);
			void			_Wake();
			void			_Close();

			struct Impl;
			Impl*			fImpl;
};
// clang-format on

#endif // _MESSAGE_QUEUE_H
