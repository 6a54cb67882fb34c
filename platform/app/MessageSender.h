// SPDX-License-Identifier: MIT
#ifndef MESSAGE_SENDER_H
#define MESSAGE_SENDER_H

#include <Messenger.h>

#include <memory>

class BMessage;

namespace BPrivate {

class MessagePort;
class ReplyPort;

// How a message is sent, beyond its target.
// clang-format off
struct Envelope {
	// Where replies go when nobody waits for them.
	BMessenger		replyTo;
	bool			isReply = false;
	std::shared_ptr<const BMessage> previous;
};
// clang-format on

// Delivers a copy of the message to the target's port (the one path every
// send takes). B_BAD_PORT_ID when the target is gone.
status_t SendCopy(const BMessenger& target, const BMessage& message,
	const Envelope& envelope, bigtime_t timeout);
status_t SendCopy(const std::shared_ptr<MessagePort>& port,
	const BMessenger& target, const BMessage& message, const Envelope& envelope,
	const std::shared_ptr<ReplyPort>& replyPort, bigtime_t timeout);

// Sends a copy and waits for the answer. B_MESSAGE_TO_SELF when the
// target is the caller's own looper, which could never answer.
status_t SendAndWait(const BMessenger& target, const BMessage& message,
	const Envelope& envelope, BMessage* reply, bigtime_t deliveryTimeout,
	bigtime_t replyTimeout);
status_t SendAndWait(const std::shared_ptr<MessagePort>& port,
	const BMessenger& target, const BMessage& message, const Envelope& envelope,
	BMessage* reply, bigtime_t deliveryTimeout, bigtime_t replyTimeout);

} // namespace BPrivate

#endif // MESSAGE_SENDER_H
