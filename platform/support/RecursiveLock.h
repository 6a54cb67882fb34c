// SPDX-License-Identifier: MIT
#ifndef RECURSIVE_LOCK_H
#define RECURSIVE_LOCK_H

#include <OS.h>

#include <condition_variable>
#include <mutex>

namespace BPrivate {

// A lock that its holder may take again, counted by thread id. Closing it
// wakes every waiter with an error and refuses new ones, which is how an
// object that is being deleted turns away threads still queued for it;
// whoever may wait must keep the lock itself alive (a shared pointer).
// clang-format off
class RecursiveLock {
public:
						RecursiveLock() = default;
						RecursiveLock(const RecursiveLock&) = delete;
			RecursiveLock& operator=(const RecursiveLock&) = delete;

			// B_OK, B_TIMED_OUT when the time-out (relative, in µs; 0
			// only tries) runs out, B_BAD_VALUE once the lock is closed.
			status_t	Lock(bigtime_t timeout = B_INFINITE_TIMEOUT);
			// False when the caller does not hold the lock.
			bool		Unlock();
			// Gives up every hold of the caller at once; returns how many.
			int32		UnlockFully();
			void		Close();

			thread_id	Owner() const;
			bool		IsLockedByCaller() const;
			int32		CountLocks() const;
			bool		IsClosed() const;

private:
	mutable	std::mutex	fMutex;
			std::condition_variable fReleased;
			thread_id	fOwner = -1;
			int32		fCount = 0;
			bool		fClosed = false;
};
// clang-format on

} // namespace BPrivate

#endif // RECURSIVE_LOCK_H
