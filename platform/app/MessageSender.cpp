// SPDX-License-Identifier: MIT
#include "MessageSender.h"

#include <Message.h>

#include "LooperPort.h"
#include "MessageDelivery.h"
#include "MessengerAccess.h"
#include "ReplyPort.h"
#include "TokenRegistry.h"


namespace BPrivate {


// Sends a message by handing a copy of it, marked with delivery details, to the target's port. The
// forms without a port look it up by the target's looper token and pass it on to the forms that
// take one. A send that waits creates a reply port first, travels the same way as a plain one, and
// then blocks on that port; the copy's delivery carries it, so the receiver's answer finds the
// waiting thread.
static MessageDelivery*
MakeDelivery(const BMessenger& target, const BMessage& message,
	const Envelope& envelope, const std::shared_ptr<ReplyPort>& replyPort)
{
	MessageDelivery* delivery = new MessageDelivery;
	MessageDelivery* old = MessageDelivery::Of(&message);
	delivery->delivered = true;
	// The one detail taken over from an earlier delivery of the message; the others come from this
	// send.
	delivery->dropped = old != NULL && old->dropped;
	delivery->isReply = envelope.isReply;
	delivery->target = MessengerAccess::HandlerToken(target);
	delivery->preferredTarget = MessengerAccess::IsPreferred(target);
	delivery->returnAddress = envelope.replyTo;
	delivery->replyPort = replyPort;
	delivery->previous = envelope.previous;
	return delivery;
}


static bool
TargetExists(const BMessenger& target)
{
	int32 handler = MessengerAccess::HandlerToken(target);
	// A target without a handler of its own, or with the preferred one, names no particular
	// handler to check.
	if (handler < 0 || MessengerAccess::IsPreferred(target))
		return true;
	return TokenRegistry::Default().HandlerBelongsTo(handler,
		MessengerAccess::LooperToken(target));
}


status_t
SendCopy(const BMessenger& target, const BMessage& message,
	const Envelope& envelope, bigtime_t timeout)
{
	std::shared_ptr<MessagePort> port = TokenRegistry::Default().PortFor(
		MessengerAccess::LooperToken(target));
	return SendCopy(port, target, message, envelope, NULL, timeout);
}


status_t
SendCopy(const std::shared_ptr<MessagePort>& port, const BMessenger& target,
	const BMessage& message, const Envelope& envelope,
	const std::shared_ptr<ReplyPort>& replyPort, bigtime_t timeout)
{
	if (!port || !port->IsOpen())
		return B_BAD_PORT_ID;
	if (!TargetExists(target))
		return B_BAD_HANDLER;

	// The caller keeps its message. Deliver() takes the copy whatever the outcome, so it must not
	// be deleted here on failure.
	BMessage* copy = new BMessage(message);
	MessageDelivery::Set(copy,
		MakeDelivery(target, message, envelope, replyPort));
	return port->Deliver(copy, timeout);
}


status_t
SendAndWait(const BMessenger& target, const BMessage& message,
	const Envelope& envelope, BMessage* reply, bigtime_t deliveryTimeout,
	bigtime_t replyTimeout)
{
	std::shared_ptr<MessagePort> port = TokenRegistry::Default().PortFor(
		MessengerAccess::LooperToken(target));
	return SendAndWait(port, target, message, envelope, reply, deliveryTimeout,
		replyTimeout);
}


status_t
SendAndWait(const std::shared_ptr<MessagePort>& port, const BMessenger& target,
	const BMessage& message, const Envelope& envelope, BMessage* reply,
	bigtime_t deliveryTimeout, bigtime_t replyTimeout)
{
	// Another kind of port, or none, gives NULL here and goes on; SendCopy() refuses an empty one.
	LooperPort* looperPort = dynamic_cast<LooperPort*>(port.get());
	if (looperPort != NULL && looperPort->Thread() == find_thread(NULL))
		return B_MESSAGE_TO_SELF;

	std::shared_ptr<ReplyPort> replyPort = ReplyPort::Create();
	status_t status
		= SendCopy(port, target, message, envelope, replyPort, deliveryTimeout);
	if (status != B_OK) {
		replyPort->Abandon();
		return status;
	}
	return replyPort->WaitForReply(replyTimeout, reply);
}


} // namespace BPrivate
