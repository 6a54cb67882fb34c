// SPDX-License-Identifier: MIT
#include <Autolock.h>
#include <Locker.h>

#include <gtest/gtest.h>

#include <thread>


// Checks BLocker's rules from the holding thread and from others: the holder may nest locks and
// must release each one, other threads wait or time out, and BAutolock ties a lock to a scope.
TEST(LockerTest, HolderMayLockAgainAndCountsItsLocks)
{
	BLocker locker("recursive");
	EXPECT_EQ(locker.InitCheck(), B_OK);
	EXPECT_FALSE(locker.IsLocked());
	// A negative id means that no thread holds the lock.
	EXPECT_LT(locker.LockingThread(), 0);

	ASSERT_TRUE(locker.Lock());
	ASSERT_TRUE(locker.Lock());
	// Even a zero timeout succeeds, since the holder never waits for itself.
	EXPECT_EQ(locker.LockWithTimeout(0), B_OK);
	EXPECT_TRUE(locker.IsLocked());
	EXPECT_EQ(locker.CountLocks(), 3);
	EXPECT_EQ(locker.LockingThread(), find_thread(nullptr));

	locker.Unlock();
	locker.Unlock();
	EXPECT_TRUE(locker.IsLocked());
	locker.Unlock();
	EXPECT_FALSE(locker.IsLocked());
	EXPECT_EQ(locker.CountLocks(), 0);
	EXPECT_LT(locker.LockingThread(), 0);
}


TEST(LockerTest, OtherThreadsTimeOutWhileItIsHeld)
{
	BLocker locker;
	ASSERT_TRUE(locker.Lock());
	thread_id holder = find_thread(nullptr);

	std::thread([&] {
		EXPECT_EQ(locker.LockWithTimeout(0), B_TIMED_OUT);
		EXPECT_EQ(locker.LockWithTimeout(2000), B_TIMED_OUT);
		// IsLocked asks about the calling thread, so it is false here although LockingThread names
		// a holder.
		EXPECT_FALSE(locker.IsLocked());
		EXPECT_EQ(locker.LockingThread(), holder);
		// Only the holder can unlock.
		locker.Unlock();
	}).join();
	EXPECT_TRUE(locker.IsLocked());
	EXPECT_EQ(locker.CountLocks(), 1);

	locker.Unlock();
	std::thread([&] {
		EXPECT_EQ(locker.LockWithTimeout(2000), B_OK);
		EXPECT_TRUE(locker.IsLocked());
		locker.Unlock();
	}).join();
}


TEST(LockerTest, WaiterGetsTheLockWhenReleased)
{
	BLocker locker;
	ASSERT_TRUE(locker.Lock());

	thread_id waiter = -1;
	std::thread other([&] {
		// Blocks until the test thread lets go.
		EXPECT_TRUE(locker.Lock());
		waiter = find_thread(nullptr);
		locker.Unlock();
	});
	// The other thread may reach Lock before or after this; the test holds in either order.
	locker.Unlock();
	// Joining first makes it valid to read the waiter's id here.
	other.join();
	EXPECT_GT(waiter, 0);
	EXPECT_NE(waiter, find_thread(nullptr));
}


TEST(LockerTest, AutolockHoldsForItsScope)
{
	BLocker locker;
	{
		BAutolock lock(locker);
		EXPECT_TRUE(lock.IsLocked());
		EXPECT_TRUE(locker.IsLocked());
	}
	EXPECT_FALSE(locker.IsLocked());
}
