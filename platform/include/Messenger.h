// SPDX-License-Identifier: MIT
#ifndef _MESSENGER_H
#define _MESSENGER_H

#include <OS.h>

class BHandler;
class BLooper;
class BMessage;

namespace BPrivate {
class MessengerAccess;
}

// Sends messages to one handler of one looper. It holds only tokens, never
// pointers, so a messenger to a looper that has quit stays safe to use and
// simply fails (B_BAD_PORT_ID); it is trivially copyable and can travel
// inside a message. With no handler it targets the looper's preferred
// handler. Replies to a message sent without a reply target go to
// be_app_messenger. A full queue makes a send wait up to its (delivery)
// time-out: B_WOULD_BLOCK for 0, B_TIMED_OUT after that. Sending
// synchronously to the looper of the calling thread would wait forever
// and answers B_MESSAGE_TO_SELF instead.
// clang-format off
class BMessenger {
public:
						BMessenger();
						BMessenger(const BHandler* handler,
							const BLooper* looper = NULL,
							status_t* result = NULL);
						BMessenger(const BMessenger& other) = default;
			BMessenger&	operator=(const BMessenger& other) = default;
						~BMessenger() = default;

			bool		IsTargetLocal() const;
			BHandler*	Target(BLooper** looper) const;
			bool		LockTarget() const;
			status_t	LockTargetWithTimeout(bigtime_t timeout) const;

			status_t	SendMessage(uint32 command,
							BHandler* replyTo = NULL) const;
			status_t	SendMessage(BMessage* message,
							BHandler* replyTo = NULL,
							bigtime_t timeout = B_INFINITE_TIMEOUT) const;
			status_t	SendMessage(BMessage* message, BMessenger replyTo,
							bigtime_t timeout = B_INFINITE_TIMEOUT) const;
			status_t	SendMessage(uint32 command, BMessage* reply) const;
			status_t	SendMessage(BMessage* message, BMessage* reply,
							bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
							bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

			status_t	SetTo(const BHandler* handler,
							const BLooper* looper = NULL);
			bool		IsValid() const;
			team_id		Team() const;

			bool		operator==(const BMessenger& other) const;
			bool		operator!=(const BMessenger& other) const;
			bool		operator<(const BMessenger& other) const;

private:
	friend class BLooper;
	friend class BApplication;
	friend class BPrivate::MessengerAccess;

			int32		fLooperToken = -1;
			int32		fHandlerToken = -1;
			// The looper's preferred handler is the target.
			bool		fPreferredTarget = false;
			team_id		fTeam = -1;
};
// clang-format on

#endif // _MESSENGER_H
