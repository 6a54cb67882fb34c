// SPDX-License-Identifier: MIT
#ifndef REPLY_PORT_H
#define REPLY_PORT_H

#include "MessagePort.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace BPrivate {

// The slot a synchronous sender waits on. The first message delivered is
// the reply, later ones are duplicates; when the last copy of the message
// that waits goes away unanswered, the sender gets B_NO_REPLY. The port
// is registered under a token of its own, so a message's return address
// can name it; it closes when the sender stops waiting.
// clang-format off
class ReplyPort : public MessagePort {
public:
	// Makes a port with one holder (the message about to be sent) and
	// registers it.
	static	std::shared_ptr<ReplyPort> Create();
	virtual					~ReplyPort();

			int32			Token() const { return fToken; }

	// B_DUPLICATE_REPLY once answered, B_BAD_PORT_ID once abandoned.
	virtual	status_t		Deliver(BMessage* message,
								bigtime_t timeout) override;
	// Still waiting for its answer.
	virtual	bool			IsOpen() const override;
			bool			IsAnswered() const;

	// Waits for the answer and copies it into reply; B_TIMED_OUT when the
	// time-out runs out. Either way the port is closed afterwards.
			status_t		WaitForReply(bigtime_t timeout, BMessage* reply);
	// The sender gives up without waiting (the send failed).
			void			Abandon();

			void			AddHolder();
			void			RemoveHolder();

private:
							ReplyPort(int32 token);
			void			_Close(std::unique_lock<std::mutex>& lock);

	mutable	std::mutex		fLock;
			std::condition_variable fAnswered;
			BMessage*		fReply = NULL;
			int32			fToken;
			int32			fHolders = 1;
			bool			fHasReply = false;
			bool			fClosed = false;
};
// clang-format on

} // namespace BPrivate

#endif // REPLY_PORT_H
