// SPDX-License-Identifier: MIT
// The part of BMessage that knows how a message travelled: its delivery
// state and the replies to its sender.

#include <Message.h>

#include <Application.h>
#include <Handler.h>
#include <Messenger.h>

#include "MessageDelivery.h"
#include "MessageSender.h"
#include "MessengerAccess.h"
#include "ReplyPort.h"
#include "TokenRegistry.h"


using BPrivate::MessageDelivery;


namespace {


// Where an answer to the message goes, and how it is marked.
// clang-format off
struct ReplyRoute {
	std::shared_ptr<BPrivate::MessagePort>	port;
	BMessenger								target;
	BPrivate::Envelope						envelope;
};
// clang-format on


status_t
RouteReply(const BMessage& message, BMessenger replyTo, ReplyRoute& route)
{
	MessageDelivery* delivery = MessageDelivery::Of(&message);
	if (delivery == NULL || !delivery->delivered)
		return B_BAD_REPLY;

	if (delivery->replyPort) {
		// Straight to the waiting sender's slot, so that a second answer
		// is told apart from an answer to a sender who gave up.
		if (delivery->replyPort->IsAnswered())
			return B_DUPLICATE_REPLY;
		route.port = delivery->replyPort;
		route.target
			= BPrivate::MessengerAccess::ToPort(delivery->replyPort->Token());
	} else {
		route.target = delivery->returnAddress;
		route.port = BPrivate::TokenRegistry::Default().PortFor(
			BPrivate::MessengerAccess::LooperToken(route.target));
	}

	route.envelope.replyTo = replyTo.IsValid() ? replyTo : be_app_messenger;
	route.envelope.isReply = true;
	route.envelope.previous = MessageDelivery::BareCopy(message);
	return B_OK;
}


BMessenger
MessengerFor(BHandler* handler)
{
	BMessenger messenger;
	if (handler != NULL)
		messenger.SetTo(handler);
	return messenger;
}


} // namespace


bool
BMessage::WasDelivered() const
{
	return fDelivery != NULL && fDelivery->delivered;
}


bool
BMessage::IsSourceWaiting() const
{
	return fDelivery != NULL && fDelivery->replyPort
		&& fDelivery->replyPort->IsOpen();
}


bool
BMessage::IsSourceRemote() const
{
	return false;
}


BMessenger
BMessage::ReturnAddress() const
{
	if (fDelivery == NULL)
		return BMessenger();
	if (fDelivery->replyPort)
		return BPrivate::MessengerAccess::ToPort(fDelivery->replyPort->Token());
	return fDelivery->returnAddress;
}


const BMessage*
BMessage::Previous() const
{
	return fDelivery != NULL ? fDelivery->previous.get() : NULL;
}


bool
BMessage::WasDropped() const
{
	return fDelivery != NULL && fDelivery->dropped;
}


BPoint
BMessage::DropPoint(BPoint* offset) const
{
	if (offset != NULL)
		*offset = GetPoint("_drop_offset_", BPoint());
	return GetPoint("_drop_point_", BPoint());
}


status_t
BMessage::SendReply(uint32 command, BHandler* replyTo)
{
	BMessage reply(command);
	return SendReply(&reply, replyTo);
}


status_t
BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
	return SendReply(reply, MessengerFor(replyTo), timeout);
}


status_t
BMessage::SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout)
{
	if (reply == NULL)
		return B_BAD_VALUE;

	ReplyRoute route;
	status_t status = RouteReply(*this, replyTo, route);
	if (status != B_OK)
		return status;
	return BPrivate::SendCopy(route.port, route.target, *reply, route.envelope,
		NULL, timeout);
}


status_t
BMessage::SendReply(uint32 command, BMessage* replyToReply)
{
	BMessage reply(command);
	return SendReply(&reply, replyToReply);
}


status_t
BMessage::SendReply(BMessage* reply, BMessage* replyToReply,
	bigtime_t sendTimeout, bigtime_t replyTimeout)
{
	if (reply == NULL || replyToReply == NULL)
		return B_BAD_VALUE;

	ReplyRoute route;
	status_t status = RouteReply(*this, BMessenger(), route);
	if (status != B_OK)
		return status;
	// The answer to this reply comes back to us, not to the application.
	route.envelope.replyTo = BMessenger();
	return BPrivate::SendAndWait(route.port, route.target, *reply,
		route.envelope, replyToReply, sendTimeout, replyTimeout);
}
