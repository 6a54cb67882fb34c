// SPDX-License-Identifier: MIT
#ifndef MESSAGE_DELIVERY_H
#define MESSAGE_DELIVERY_H

#include <Message.h>
#include <Messenger.h>

#include <memory>

namespace BPrivate {

class ReplyPort;

// What a message carries while it travels between loopers: owned by the
// message and copied with it; flattening never writes it.
// clang-format off
struct MessageDelivery {
	bool		delivered = false;
	bool		dropped = false;
	bool		isReply = false;
	// The handler token the message is for, unless it is for the
	// preferred handler of the looper that receives it.
	int32		target = -1;
	bool		preferredTarget = false;
	// Where replies go when the sender does not wait for one.
	BMessenger	returnAddress;
	// Set while a sender waits for the reply. Every copy of the message
	// counts as a holder; the last one to go unanswered answers
	// B_NO_REPLY.
	std::shared_ptr<ReplyPort> replyPort;
	// The message this one answers, without a delivery of its own.
	std::shared_ptr<const BMessage> previous;

	static	MessageDelivery*	Of(const BMessage* message);
	// Gives the message this delivery (deleting the one it had).
	static	void				Set(BMessage* message,
									MessageDelivery* delivery);
	// A copy of the message that does not travel: no delivery.
	static	std::shared_ptr<const BMessage> BareCopy(const BMessage& message);
};
// clang-format on

MessageDelivery* CopyMessageDelivery(const MessageDelivery* delivery);
void DeleteMessageDelivery(MessageDelivery* delivery);

// Marks a message as delivered by drag and drop (WasDropped() then says
// so); the window adds "_drop_point_" and "_drop_offset_" itself. The flag
// stays with the message when it is posted on.
void MarkMessageDropped(BMessage* message);

} // namespace BPrivate

#endif // MESSAGE_DELIVERY_H
