// SPDX-License-Identifier: MIT
#include "RecursiveLock.h"

#include <chrono>


namespace BPrivate {


// Time-outs beyond this (about 30 years) wait forever; it also keeps the
// conversion to a clock duration from overflowing.
static const bigtime_t kEndlessTimeout = 1000000000000000LL;


status_t
RecursiveLock::Lock(bigtime_t timeout)
{
	thread_id caller = find_thread(NULL);

	std::unique_lock<std::mutex> lock(fMutex);
	// This comes before the owner check, so even the holder cannot take the lock again once it is
	// closed.
	if (fClosed)
		return B_BAD_VALUE;
	if (fOwner == caller) {
		fCount++;
		return B_OK;
	}

	// Both waits recheck this under fMutex, so a spurious wake-up does not hand out the lock.
	auto available = [this] { return fOwner < 0 || fClosed; };
	if (timeout >= kEndlessTimeout)
		fReleased.wait(lock, available);
	else if (!fReleased.wait_for(lock,
				 std::chrono::microseconds(timeout > 0 ? timeout : 0),
				 available))
		return B_TIMED_OUT;

	// Closing also ends the wait, and it takes precedence even if the lock was released at the
	// same time.
	if (fClosed)
		return B_BAD_VALUE;
	fOwner = caller;
	fCount = 1;
	return B_OK;
}


bool
RecursiveLock::Unlock()
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fOwner != find_thread(NULL) || fCount <= 0)
		return false;
	if (--fCount == 0) {
		fOwner = -1;
		// One waiter is enough, as only one can become the owner.
		fReleased.notify_one();
	}
	return true;
}


int32
RecursiveLock::UnlockFully()
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fOwner != find_thread(NULL))
		return 0;
	int32 count = fCount;
	fCount = 0;
	fOwner = -1;
	fReleased.notify_one();
	return count;
}


void
RecursiveLock::Close()
{
	std::lock_guard<std::mutex> lock(fMutex);
	// The owner and count stay as they are, so the current holder can still unlock; all waiters
	// must wake to see the flag.
	fClosed = true;
	fReleased.notify_all();
}


thread_id
RecursiveLock::Owner() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner;
}


bool
RecursiveLock::IsLockedByCaller() const
{
	thread_id caller = find_thread(NULL);
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner == caller;
}


int32
RecursiveLock::CountLocks() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fCount;
}


bool
RecursiveLock::IsClosed() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fClosed;
}


} // namespace BPrivate
