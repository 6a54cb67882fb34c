// SPDX-License-Identifier: MIT
#ifndef MESSAGE_PORT_H
#define MESSAGE_PORT_H

#include <SupportDefs.h>

class BMessage;

namespace BPrivate {

// Somewhere a messenger can deliver to: a looper's queue, or the reply
// slot of a thread that waits for an answer. Ports are shared objects that
// outlive their owners; once closed they refuse messages.
// clang-format off
class MessagePort {
public:
	virtual					~MessagePort() = default;

	// Takes the message whatever the outcome. B_BAD_PORT_ID once closed.
	virtual	status_t		Deliver(BMessage* message, bigtime_t timeout) = 0;
	virtual	bool			IsOpen() const = 0;
};
// clang-format on

} // namespace BPrivate

#endif // MESSAGE_PORT_H
