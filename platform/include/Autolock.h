// SPDX-License-Identifier: MIT
#ifndef _AUTOLOCK_H
#define _AUTOLOCK_H

#include <Locker.h>
#include <Looper.h>

// Takes a lock for the length of a scope.
class BAutolock {
public:
	BAutolock(BLocker* locker) :
		fLocker(locker),
		fLooper(NULL)
	{
		fLocked = fLocker != NULL && fLocker->Lock();
	}
	BAutolock(BLocker& locker) :
		BAutolock(&locker)
	{
	}
	BAutolock(BLooper* looper) :
		fLocker(NULL),
		fLooper(looper)
	{
		fLocked = fLooper != NULL && fLooper->Lock();
	}
	~BAutolock() { Unlock(); }

	bool IsLocked() const { return fLocked; }
	bool Lock()
	{
		// A lock already held is not taken again, so one Unlock() always balances it.
		if (fLocked)
			return true;
		if (fLocker != NULL)
			fLocked = fLocker->Lock();
		else if (fLooper != NULL)
			fLocked = fLooper->Lock();
		return fLocked;
	}
	void Unlock()
	{
		if (!fLocked)
			return;
		// Cleared first, so that the destructor does not release the lock again after an explicit
		// Unlock().
		fLocked = false;
		if (fLocker != NULL)
			fLocker->Unlock();
		else
			fLooper->Unlock();
	}

	// clang-format off
private:
	// A copy would release the same lock a second time.
	BAutolock(const BAutolock&) = delete;
	BAutolock& operator=(const BAutolock&) = delete;

	BLocker*	fLocker;
	BLooper*	fLooper;
	bool		fLocked;
};
// clang-format on

#endif // _AUTOLOCK_H
