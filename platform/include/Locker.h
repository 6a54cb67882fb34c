// SPDX-License-Identifier: MIT
#ifndef _LOCKER_H
#define _LOCKER_H

#include <SupportDefs.h>
#include <OS.h>

// A recursive lock: the thread that holds it may take it again.
// clang-format off
class BLocker {
public:
						BLocker();
						BLocker(const char* name);
						BLocker(bool benaphoreStyle);
						BLocker(const char* name, bool benaphoreStyle);
	virtual				~BLocker();

			status_t	InitCheck() const;
			bool		Lock();
			// B_TIMED_OUT when the time-out (relative, µs) runs out; 0
			// only tries. Deleting the locker fails those still waiting.
			status_t	LockWithTimeout(bigtime_t timeout);
			void		Unlock();

			thread_id	LockingThread() const;
			// Whether the calling thread holds the lock.
			bool		IsLocked() const;
			int32		CountLocks() const;

private:
						BLocker(const BLocker&) = delete;
			BLocker&	operator=(const BLocker&) = delete;

			struct Impl;
			Impl*		fImpl;
};
// clang-format on

#endif // _LOCKER_H
