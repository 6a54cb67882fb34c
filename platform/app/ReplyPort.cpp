// SPDX-License-Identifier: MIT
#include "ReplyPort.h"

#include <Message.h>

#include <chrono>

#include "MessageDelivery.h"
#include "TokenRegistry.h"


namespace BPrivate {


// Passes one answer from the thread that delivers it to the thread that waits. Create registers
// the port, and the registry keeps a share of it until WaitForReply or Abandon closes it. Deliver
// owns the message it gets, whatever it returns.
static const bigtime_t kEndlessTimeout = 1000000000000000LL;


std::shared_ptr<ReplyPort>
ReplyPort::Create()
{
	TokenRegistry& registry = TokenRegistry::Default();
	std::shared_ptr<ReplyPort> port(new ReplyPort(registry.NewToken()));
	registry.AddPort(port->Token(), port);
	return port;
}


ReplyPort::ReplyPort(int32 token) :
	fToken(token)
{
}


ReplyPort::~ReplyPort()
{
	delete fReply;
}


status_t
ReplyPort::Deliver(BMessage* message, bigtime_t /*timeout*/)
{
	std::unique_lock<std::mutex> lock(fLock);
	// Tested before fClosed, since collecting an answer also closes the port: a second reply is
	// then still reported as a duplicate.
	if (fHasReply) {
		lock.unlock();
		delete message;
		return B_DUPLICATE_REPLY;
	}
	if (fClosed) {
		lock.unlock();
		delete message;
		return B_BAD_PORT_ID;
	}

	fReply = message;
	fHasReply = true;
	fAnswered.notify_all();
	return B_OK;
}


bool
ReplyPort::IsOpen() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return !fHasReply && !fClosed;
}


bool
ReplyPort::IsAnswered() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fHasReply;
}


status_t
ReplyPort::WaitForReply(bigtime_t timeout, BMessage* reply)
{
	std::unique_lock<std::mutex> lock(fLock);
	auto answered = [this] { return fHasReply; };
	// Waits without a deadline, because a huge time-out could overflow the clock's arithmetic:
	// 10^15 microseconds still fit in 64-bit nanoseconds, the largest bigtime_t does not.
	if (timeout >= kEndlessTimeout)
		fAnswered.wait(lock, answered);
	else if (!fAnswered.wait_for(lock,
				 std::chrono::microseconds(timeout > 0 ? timeout : 0),
				 answered)) {
		_Close(lock);
		return B_TIMED_OUT;
	}

	BMessage* answer = fReply;
	fReply = NULL;
	// Drops the lock, so the copy and the delete below run without it.
	_Close(lock);

	*reply = *answer;
	delete answer;
	return B_OK;
}


void
ReplyPort::Abandon()
{
	std::unique_lock<std::mutex> lock(fLock);
	_Close(lock);
}


void
ReplyPort::AddHolder()
{
	std::lock_guard<std::mutex> lock(fLock);
	fHolders++;
}


void
ReplyPort::RemoveHolder()
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		// With one AddHolder the count is 2, and only the second removal reaches 0. The lock ends
		// with this block because Deliver takes it again; a real reply that slips in between wins,
		// and Deliver deletes this one.
		if (--fHolders > 0 || fHasReply || fClosed)
			return;
	}

	BMessage* noReply = new BMessage(B_NO_REPLY);
	MessageDelivery* delivery = new MessageDelivery;
	delivery->delivered = true;
	delivery->isReply = true;
	MessageDelivery::Set(noReply, delivery);
	Deliver(noReply, 0);
}


void
ReplyPort::_Close(std::unique_lock<std::mutex>& lock)
{
	fClosed = true;
	lock.unlock();
	TokenRegistry::Default().RemovePort(fToken);
}


} // namespace BPrivate
