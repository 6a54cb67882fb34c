#ifndef MESSAGE_DELIVERY_H
#define MESSAGE_DELIVERY_H

#include <Message.h>

namespace BPrivate {

// What a message carries while it travels between loopers: owned by the
// message and copied with it; flattening never writes it.
struct MessageDelivery {
	bool		delivered = false;
	bool		dropped = false;
	BPoint		dropPoint;
	BPoint		dropOffset;
};

MessageDelivery*	CopyMessageDelivery(const MessageDelivery* delivery);
void				DeleteMessageDelivery(MessageDelivery* delivery);

}	// namespace BPrivate

#endif	// MESSAGE_DELIVERY_H
