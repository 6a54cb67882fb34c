// SPDX-License-Identifier: MIT
#include <OS.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>


namespace {


// Tests the kernel kit's thread and time calls against real threads. Small entry functions count
// their runs, report their own id, exit early or block at a gate, and each test passes its data to
// one of them through the void pointer. That data lives mostly on the test's stack, so a test
// waits for its thread before the data goes away. This counter is shared by the tests, which
// therefore compare it with a value taken beforehand and not with zero.
std::atomic<int> sRuns{0};


// The data may be null, which gives B_OK; otherwise it points to the status to return, and must
// stay valid until the thread has been waited for.
status_t
CountRun(void* data)
{
	sRuns++;
	return data != nullptr ? *static_cast<status_t*>(data) : B_OK;
}


status_t
ReportOwnId(void* data)
{
	*static_cast<thread_id*>(data) = find_thread(nullptr);
	return B_OK;
}


// Shows whether the stack was unwound: the flag turns true only when the destructor runs. It holds
// a reference, so the flag must outlive it.
struct SetOnDestruction {
	bool& flag;
	~SetOnDestruction() { flag = true; }
};


void
ExitFromDeepInside(bool& unwound)
{
	SetOnDestruction guard{unwound};
	// Called one frame below the entry function, so that ending the thread has to pass through a
	// frame with a live destructor.
	exit_thread(7);
}


status_t
ExitEarly(void* data)
{
	ExitFromDeepInside(*static_cast<bool*>(data));
	// Reached only if exit_thread returned; the waiter would then see B_ERROR in place of 7.
	return B_ERROR;
}


// Blocks until the test opens the gate.
// clang-format off
struct Gate {
	std::mutex				lock;
	std::condition_variable	changed;
	// Both flags are read and written under the lock. This one tells the test that the thread is
	// running, the other lets the thread finish.
	bool					entered = false;
	bool					open = false;
};
// clang-format on


status_t
WaitAtGate(void* data)
{
	Gate& gate = *static_cast<Gate*>(data);
	std::unique_lock<std::mutex> lock(gate.lock);
	gate.entered = true;
	gate.changed.notify_all();
	// The predicate is checked before sleeping, so a gate opened before the thread got here does
	// not block it.
	gate.changed.wait(lock, [&] { return gate.open; });
	return B_OK;
}


} // namespace


TEST(ThreadTest, StartsSuspendedAndWaitReturnsTheResult)
{
	status_t result = 42;
	int runsBefore = sRuns;
	thread_id thread
		= spawn_thread(CountRun, "suspended", B_NORMAL_PRIORITY, &result);
	ASSERT_GT(thread, 0);

	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
	EXPECT_STREQ(info.name, "suspended");
	EXPECT_EQ(info.team, current_team());
	// Spawning alone must not run the function; the count moves only after resume_thread.
	EXPECT_EQ(sRuns, runsBefore);

	EXPECT_EQ(resume_thread(thread), B_OK);
	status_t returned = B_ERROR;
	EXPECT_EQ(wait_for_thread(thread, &returned), B_OK);
	EXPECT_EQ(returned, 42);
	EXPECT_EQ(sRuns, runsBefore + 1);
}


TEST(ThreadTest, WaitingResumesAThreadThatWasNeverResumed)
{
	status_t result = 5;
	thread_id thread
		= spawn_thread(CountRun, "never resumed", B_NORMAL_PRIORITY, &result);
	ASSERT_GT(thread, 0);

	status_t returned = B_ERROR;
	// There is no resume_thread call before this, so the wait itself has to start the thread or it
	// would never return.
	EXPECT_EQ(wait_for_thread(thread, &returned), B_OK);
	EXPECT_EQ(returned, 5);
}


TEST(ThreadTest, IdsAreDistinctAndKnownToTheirThreads)
{
	thread_id mainThread = find_thread(nullptr);
	EXPECT_GT(mainThread, 0);
	EXPECT_EQ(find_thread(nullptr), mainThread);

	thread_id reported = -1;
	thread_id thread
		= spawn_thread(ReportOwnId, "reporter", B_NORMAL_PRIORITY, &reported);
	ASSERT_GT(thread, 0);
	EXPECT_NE(thread, mainThread);
	// The thread writes its id while it runs, so the value may be read only after this wait.
	wait_for_thread(thread, nullptr);
	EXPECT_EQ(reported, thread);

	// A thread not started through spawn_thread gets an id of its own.
	thread_id foreign = -1;
	std::thread([&] { foreign = find_thread(nullptr); }).join();
	EXPECT_GT(foreign, 0);
	EXPECT_NE(foreign, mainThread);
	EXPECT_NE(foreign, thread);
}


TEST(ThreadTest, FindsAndRenamesThreadsByName)
{
	thread_id thread
		= spawn_thread(CountRun, "finder test", B_LOW_PRIORITY, nullptr);
	ASSERT_GT(thread, 0);
	// The thread is still suspended, so it cannot end and take its name away during these checks.
	EXPECT_EQ(find_thread("finder test"), thread);

	EXPECT_EQ(rename_thread(thread, "renamed finder"), B_OK);
	EXPECT_EQ(find_thread("renamed finder"), thread);
	EXPECT_EQ(find_thread("finder test"), B_NAME_NOT_FOUND);
	// A null name is refused and leaves the old one in place, as the info read below shows.
	EXPECT_EQ(rename_thread(thread, nullptr), B_BAD_VALUE);

	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_STREQ(info.name, "renamed finder");
	EXPECT_EQ(info.priority, B_LOW_PRIORITY);

	// Names are cut to fit B_OS_NAME_LENGTH.
	char longName[100];
	memset(longName, 'x', sizeof(longName) - 1);
	longName[sizeof(longName) - 1] = '\0';
	EXPECT_EQ(rename_thread(thread, longName), B_OK);
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	// The 99 characters are cut to leave room for the terminating null within B_OS_NAME_LENGTH.
	EXPECT_EQ(strlen(info.name), (size_t)B_OS_NAME_LENGTH - 1);

	wait_for_thread(thread, nullptr);
	// Waiting has run and collected the thread, so its name, here the shortened one, is no longer
	// found.
	EXPECT_EQ(find_thread(info.name), B_NAME_NOT_FOUND);
}


// Threads are renamed and looked at while they start, and threads not
// started here get their records while others read the registry. Run
// under ThreadSanitizer, this finds any field of a thread's record that
// is touched outside the registry's lock.
TEST(ThreadTest, RecordsCanBeReadWhileThreadsStartAndAreRenamed)
{
	const int kRounds = 20;
	std::atomic<bool> stop{false};
	// Starts from this thread's own id, so the reader has a valid id to look up before the first
	// spawn.
	std::atomic<thread_id> newest{find_thread(nullptr)};
	std::thread reader([&] {
		thread_info info;
		while (!stop) {
			// The ids just past the newest known one are the threads being
			// made right now.
			for (thread_id id = newest; id < newest + 4; id++)
				get_thread_info(id, &info);
			find_thread("no such thread");
		}
	});

	for (int round = 0; round < kRounds; round++) {
		thread_id thread
			= spawn_thread(CountRun, "starting", B_NORMAL_PRIORITY, nullptr);
		ASSERT_GT(thread, 0);
		newest = thread;
		resume_thread(thread);
		rename_thread(thread, "renamed while starting");
		// Asking for its own id is what gives a thread not made by spawn_thread a record, so this
		// adds to the registry while the reader looks through it.
		std::thread([] { find_thread(nullptr); }).join();
		wait_for_thread(thread, nullptr);
	}
	stop = true;
	reader.join();
}


TEST(ThreadTest, UnknownAndCollectedIdsAreRefused)
{
	thread_id collected
		= spawn_thread(CountRun, "collected", B_NORMAL_PRIORITY, nullptr);
	ASSERT_GT(collected, 0);
	// A successful wait collects the thread, after which its id is treated like one that never
	// existed.
	ASSERT_EQ(wait_for_thread(collected, nullptr), B_OK);

	thread_info info;
	for (thread_id id :
		{(thread_id)-3, (thread_id)0, (thread_id)999999, collected}) {
		SCOPED_TRACE(id);
		EXPECT_EQ(wait_for_thread(id, nullptr), B_BAD_THREAD_ID);
		EXPECT_EQ(resume_thread(id), B_BAD_THREAD_ID);
		EXPECT_EQ(kill_thread(id), B_BAD_THREAD_ID);
		EXPECT_EQ(rename_thread(id, "x"), B_BAD_THREAD_ID);
		EXPECT_EQ(get_thread_info(id, &info), B_BAD_THREAD_ID);
	}
	EXPECT_EQ(spawn_thread(nullptr, "no function", B_NORMAL_PRIORITY, nullptr),
		B_BAD_VALUE);
	// A thread waiting for itself would never wake, so the call is refused at once.
	EXPECT_EQ(wait_for_thread(find_thread(nullptr), nullptr), B_NOT_ALLOWED);
}


TEST(ThreadTest, ResumingARunningThreadIsABadState)
{
	Gate gate;
	thread_id thread
		= spawn_thread(WaitAtGate, "gated", B_NORMAL_PRIORITY, &gate);
	ASSERT_EQ(resume_thread(thread), B_OK);
	// The gate is still closed, so the thread cannot have finished, whether or not it has reached
	// the gate yet.
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_STATE);

	{
		std::unique_lock<std::mutex> lock(gate.lock);
		gate.changed.wait(lock, [&] { return gate.entered; });
		gate.open = true;
		gate.changed.notify_all();
	}
	EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
}


TEST(ThreadTest, ExitThreadUnwindsAndSetsTheResult)
{
	bool unwound = false;
	thread_id thread
		= spawn_thread(ExitEarly, "exiting", B_NORMAL_PRIORITY, &unwound);
	ASSERT_GT(thread, 0);

	status_t returned = B_OK;
	EXPECT_EQ(wait_for_thread(thread, &returned), B_OK);
	// The 7 given to exit_thread, not the B_ERROR at the end of the entry function.
	EXPECT_EQ(returned, 7);
	EXPECT_TRUE(unwound);
}


TEST(ThreadTest, KillWorksOnlyBeforeTheThreadRuns)
{
	int runsBefore = sRuns;
	thread_id suspended
		= spawn_thread(CountRun, "killed", B_NORMAL_PRIORITY, nullptr);
	EXPECT_EQ(kill_thread(suspended), B_OK);
	status_t returned = B_OK;
	// A killed thread can still be waited for once; it reports B_INTERRUPTED, and its function
	// never ran.
	EXPECT_EQ(wait_for_thread(suspended, &returned), B_OK);
	EXPECT_EQ(returned, B_INTERRUPTED);
	EXPECT_EQ(sRuns, runsBefore);

	Gate gate;
	thread_id running
		= spawn_thread(WaitAtGate, "running", B_NORMAL_PRIORITY, &gate);
	resume_thread(running);
	// The closed gate keeps the thread alive here, so the refusal is about a started thread and
	// not one already gone.
	EXPECT_EQ(kill_thread(running), B_NOT_ALLOWED);
	{
		std::lock_guard<std::mutex> lock(gate.lock);
		gate.open = true;
		gate.changed.notify_all();
	}
	EXPECT_EQ(wait_for_thread(running, nullptr), B_OK);
}


TEST(TimeTest, ClockIsMonotonicAndSnoozeWaitsAtLeastAsAsked)
{
	bigtime_t start = system_time();
	EXPECT_GT(start, 0);

	EXPECT_EQ(snooze(2000), B_OK);
	bigtime_t afterSnooze = system_time();
	EXPECT_GE(afterSnooze - start, 2000);

	// snooze_until takes a point in time and not a duration, so the target is built from the
	// clock.
	bigtime_t until = afterSnooze + 2000;
	EXPECT_EQ(snooze_until(until, B_SYSTEM_TIMEBASE), B_OK);
	EXPECT_GE(system_time(), until);

	// Zero, negative and already past times are not errors; only the unknown timebase below is
	// refused.
	EXPECT_EQ(snooze(0), B_OK);
	EXPECT_EQ(snooze(-5), B_OK);
	EXPECT_EQ(snooze_until(0, B_SYSTEM_TIMEBASE), B_OK);
	EXPECT_EQ(snooze_until(until, 1), B_BAD_VALUE);
}


TEST(TimeTest, TeamIsTheProcess)
{
	EXPECT_EQ(current_team(), getpid());
}
