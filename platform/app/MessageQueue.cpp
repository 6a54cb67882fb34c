// SPDX-License-Identifier: MIT
#include <MessageQueue.h>

#include <Message.h>
#include <OS.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>


// Time-outs beyond this (about 30 years) wait forever.
static const bigtime_t kEndlessTimeout = 1000000000000000LL;


// One mutex guards the messages; Lock() on top of it is a recursive
// owner mark that every other thread waits out before it touches them.
// clang-format off
struct BMessageQueue::Impl {
	std::mutex				mutex;
	// Threads that wait for different things share this condition, so changes are told with
	// notify_all(); waking just one could pick a thread whose predicate is still false.
	std::condition_variable	changed;
	std::deque<BMessage*>	messages;
	thread_id				owner = -1;
	int32					ownerCount = 0;
	bool					closed = false;
	bool					woken = false;
	// clang-format on

	bool IsFreeFor(thread_id caller) const
	{
		return owner < 0 || owner == caller;
	}

	// Waits until no other thread holds Lock().
	std::unique_lock<std::mutex> Access()
	{
		std::unique_lock<std::mutex> lock(mutex);
		if (owner >= 0) {
			thread_id caller = find_thread(NULL);
			changed.wait(lock, [&] { return IsFreeFor(caller); });
		}
		return lock;
	}

	// Returns what the predicate gives in the end; a time-out of zero or less tests it without
	// waiting.
	template<typename Predicate>
	bool WaitFor(std::unique_lock<std::mutex>& lock, bigtime_t timeout,
		Predicate predicate)
	{
		if (timeout >= kEndlessTimeout) {
			changed.wait(lock, predicate);
			return true;
		}
		return changed.wait_for(lock,
			std::chrono::microseconds(timeout > 0 ? timeout : 0), predicate);
	}
};


BMessageQueue::BMessageQueue() :
	fImpl(new Impl)
{
}


// Takes no lock, so no other thread may still use the queue. Messages left in it are owned by it
// and go with it.
BMessageQueue::~BMessageQueue()
{
	for (BMessage* message : fImpl->messages)
		delete message;
	delete fImpl;
}


void
BMessageQueue::AddMessage(BMessage* message)
{
	if (message == NULL)
		return;

	auto lock = fImpl->Access();
	fImpl->messages.push_back(message);
	fImpl->changed.notify_all();
}


// The message is taken out but not deleted, so it is the caller's again.
void
BMessageQueue::RemoveMessage(BMessage* message)
{
	auto lock = fImpl->Access();
	auto& messages = fImpl->messages;
	auto found = std::find(messages.begin(), messages.end(), message);
	if (found != messages.end()) {
		messages.erase(found);
		fImpl->changed.notify_all();
	}
}


int32
BMessageQueue::CountMessages() const
{
	auto lock = fImpl->Access();
	return (int32)fImpl->messages.size();
}


bool
BMessageQueue::IsEmpty() const
{
	auto lock = fImpl->Access();
	return fImpl->messages.empty();
}


// The message stays in the queue. A caller that goes on using it needs Lock() around both, or
// another thread may take it out meanwhile.
BMessage*
BMessageQueue::FindMessage(int32 index) const
{
	auto lock = fImpl->Access();
	if (index < 0 || index >= (int32)fImpl->messages.size())
		return NULL;
	return fImpl->messages[index];
}


BMessage*
BMessageQueue::FindMessage(uint32 what, int32 index) const
{
	auto lock = fImpl->Access();
	for (BMessage* message : fImpl->messages) {
		// The index drops only on a match: with the codes A, B, A, asking for A at index 1 passes
		// the first and returns the third message.
		if (message->what == what && index-- == 0)
			return message;
	}
	return NULL;
}


bool
BMessageQueue::Lock()
{
	thread_id caller = find_thread(NULL);
	std::unique_lock<std::mutex> lock(fImpl->mutex);
	if (fImpl->owner != caller) {
		fImpl->changed.wait(lock, [&] { return fImpl->owner < 0; });
		fImpl->owner = caller;
	}
	// Nested calls by the owner just count up, and it takes as many Unlock() calls before another
	// thread gets in.
	fImpl->ownerCount++;
	return true;
}


void
BMessageQueue::Unlock()
{
	std::lock_guard<std::mutex> lock(fImpl->mutex);
	if (fImpl->owner != find_thread(NULL))
		return;
	if (--fImpl->ownerCount == 0) {
		fImpl->owner = -1;
		fImpl->changed.notify_all();
	}
}


bool
BMessageQueue::IsLocked() const
{
	// Goes to the mutex directly, as Access() would wait until another thread's lock is gone and
	// so could not report it.
	std::lock_guard<std::mutex> lock(fImpl->mutex);
	return fImpl->owner >= 0;
}


BMessage*
BMessageQueue::NextMessage()
{
	auto lock = fImpl->Access();
	if (fImpl->messages.empty())
		return NULL;

	BMessage* message = fImpl->messages.front();
	fImpl->messages.pop_front();
	fImpl->changed.notify_all();
	return message;
}


bool
BMessageQueue::IsNextMessage(const BMessage* message) const
{
	auto lock = fImpl->Access();
	return !fImpl->messages.empty() && fImpl->messages.front() == message;
}


// Owns the message from the call on: it ends up in the queue or is deleted here, so the caller
// must not touch it after a failure.
status_t
BMessageQueue::_Push(BMessage* message, int32 capacity, bigtime_t timeout)
{
	thread_id caller = find_thread(NULL);
	auto lock = fImpl->Access();
	auto hasRoom = [&] {
		// A closed queue counts as having room, so that a sender waiting at a full one wakes up
		// and gets B_BAD_PORT_ID.
		return fImpl->closed || capacity <= 0
			|| (int32)fImpl->messages.size() < capacity;
	};
	if (!hasRoom()) {
		bool roomMade = timeout > 0 && fImpl->WaitFor(lock, timeout, [&] {
			// Another thread may have taken Lock() during the wait, so room alone is not enough.
			return hasRoom() && fImpl->IsFreeFor(caller);
		});
		if (!roomMade) {
			lock.unlock();
			delete message;
			return timeout > 0 ? B_TIMED_OUT : B_WOULD_BLOCK;
		}
	}
	if (fImpl->closed) {
		lock.unlock();
		delete message;
		return B_BAD_PORT_ID;
	}

	fImpl->messages.push_back(message);
	fImpl->changed.notify_all();
	return B_OK;
}


BMessage*
BMessageQueue::_Pop(bigtime_t timeout)
{
	thread_id caller = find_thread(NULL);
	auto lock = fImpl->Access();
	fImpl->WaitFor(lock, timeout, [&] {
		return fImpl->closed || fImpl->woken
			|| (!fImpl->messages.empty() && fImpl->IsFreeFor(caller));
	});
	// One wake ends one wait. As it is a flag, a _Wake() that comes before the wait is not lost.
	fImpl->woken = false;
	// Closing or waking can end the wait with nothing to take, or while another thread holds
	// Lock().
	if (fImpl->messages.empty() || !fImpl->IsFreeFor(caller))
		return NULL;

	BMessage* message = fImpl->messages.front();
	fImpl->messages.pop_front();
	fImpl->changed.notify_all();
	return message;
}


void
BMessageQueue::_Wake()
{
	std::lock_guard<std::mutex> lock(fImpl->mutex);
	fImpl->woken = true;
	fImpl->changed.notify_all();
}


void
BMessageQueue::_Close()
{
	// Filled under the lock and emptied after it, so that the messages' destructors run without
	// the mutex held.
	std::deque<BMessage*> left;
	{
		auto lock = fImpl->Access();
		fImpl->closed = true;
		left.swap(fImpl->messages);
		fImpl->changed.notify_all();
	}

	// Deleting them answers any sender that still waits.
	for (BMessage* message : left)
		delete message;
}
