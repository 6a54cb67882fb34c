#include "MessageDelivery.h"


namespace BPrivate {


MessageDelivery*
CopyMessageDelivery(const MessageDelivery* delivery)
{
	if (delivery == nullptr)
		return nullptr;
	return new MessageDelivery(*delivery);
}


void
DeleteMessageDelivery(MessageDelivery* delivery)
{
	delete delivery;
}


}	// namespace BPrivate
