// SPDX-License-Identifier: MIT
#include <Locker.h>

#include <memory>

#include "RecursiveLock.h"


// Shared with the threads inside Lock(), so deleting the locker while
// others wait for it wakes them with a failure instead of freeing the lock
// under their feet.
struct BLocker::Impl {
	std::shared_ptr<BPrivate::RecursiveLock> lock
		= std::make_shared<BPrivate::RecursiveLock>();
};


BLocker::BLocker() :
	fImpl(new Impl)
{
}


BLocker::BLocker(const char* /*name*/) :
	BLocker()
{
}


BLocker::BLocker(bool /*benaphoreStyle*/) :
	BLocker()
{
}


BLocker::BLocker(const char* /*name*/, bool /*benaphoreStyle*/) :
	BLocker()
{
}


BLocker::~BLocker()
{
	fImpl->lock->Close();
	delete fImpl;
}


status_t
BLocker::InitCheck() const
{
	return B_OK;
}


bool
BLocker::Lock()
{
	std::shared_ptr<BPrivate::RecursiveLock> lock = fImpl->lock;
	return lock->Lock() == B_OK;
}


status_t
BLocker::LockWithTimeout(bigtime_t timeout)
{
	std::shared_ptr<BPrivate::RecursiveLock> lock = fImpl->lock;
	return lock->Lock(timeout);
}


void
BLocker::Unlock()
{
	fImpl->lock->Unlock();
}


thread_id
BLocker::LockingThread() const
{
	return fImpl->lock->Owner();
}


bool
BLocker::IsLocked() const
{
	return fImpl->lock->IsLockedByCaller();
}


int32
BLocker::CountLocks() const
{
	return fImpl->lock->CountLocks();
}
