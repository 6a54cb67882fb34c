// SPDX-License-Identifier: MIT
#include "MessageDelivery.h"

#include "ReplyPort.h"


namespace BPrivate {


// Manages the delivery record that a message owns, and keeps the reply port's count of holders in
// step with it: copying a record adds a holder, deleting one removes it. Set() disposes of the old
// record through DeleteMessageDelivery(), so replacing or clearing a delivery also gives up its
// hold.
MessageDelivery*
MessageDelivery::Of(const BMessage* message)
{
	return message->fDelivery;
}


void
MessageDelivery::Set(BMessage* message, MessageDelivery* delivery)
{
	MessageDelivery* old = message->fDelivery;
	message->fDelivery = delivery;
	DeleteMessageDelivery(old);
}


std::shared_ptr<const BMessage>
MessageDelivery::BareCopy(const BMessage& message)
{
	std::shared_ptr<BMessage> copy = std::make_shared<BMessage>(message);
	Set(copy.get(), NULL);
	return copy;
}


MessageDelivery*
CopyMessageDelivery(const MessageDelivery* delivery)
{
	if (delivery == NULL)
		return NULL;

	MessageDelivery* copy = new MessageDelivery(*delivery);
	if (copy->replyPort)
		copy->replyPort->AddHolder();
	return copy;
}


void
DeleteMessageDelivery(MessageDelivery* delivery)
{
	if (delivery == NULL)
		return;

	// Taken out first, so that the port outlives the record and RemoveHolder() runs when the
	// record is gone.
	std::shared_ptr<ReplyPort> replyPort = std::move(delivery->replyPort);
	delete delivery;
	if (replyPort)
		replyPort->RemoveHolder();
}


void
MarkMessageDropped(BMessage* message)
{
	MessageDelivery* delivery = MessageDelivery::Of(message);
	if (delivery == NULL) {
		delivery = new MessageDelivery;
		MessageDelivery::Set(message, delivery);
	}
	delivery->dropped = true;
}


} // namespace BPrivate
