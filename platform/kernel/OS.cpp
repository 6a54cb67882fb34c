// SPDX-License-Identifier: MIT
#include <OS.h>

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "support/ErrnoStatus.h"


namespace {


// Provides threads with ids, sleeping and a monotonic clock on top of POSIX threads. A spawned
// thread starts at once but waits in ThreadEntry() until its record is marked resumed, then runs
// its function; on the way out FinishOnExit reports its end. One registry holds the records, and
// its lock and each record's condition variable carry every hand-over between threads. A result
// stays there until Wait() collects it or enough later threads have ended. Threads created
// elsewhere get a record when they first ask for their own.
static const char* kUnnamedThread = "unnamed thread";

// Ended threads whose result nobody has collected yet are kept this long
// (by count), so a late wait_for_thread() still finds its result.
static const size_t kMaxUncollectedResults = 4096;


// A record is filled in before the registry publishes it; after that every
// field but function, data and result (the thread's own) is read and
// written under the registry's lock only.
// clang-format off
struct ThreadRecord {
	thread_id				id = -1;
	char					name[B_OS_NAME_LENGTH] = {};
	int32					priority = B_NORMAL_PRIORITY;
	thread_func				function = NULL;
	void*					data = NULL;
	// Set by Resume(), Kill() and Wait() alike; it means the thread need not wait any longer, not
	// that its function runs.
	bool					resumed = false;
	bool					killed = false;
	bool					finished = false;
	// Written by the thread itself before Finish() takes the lock, and read by Wait() only once
	// finished is set, so that lock orders the two.
	status_t				result = B_OK;
	// Guarded by the registry's lock.
	std::condition_variable	changed;
};
// clang-format on

typedef std::shared_ptr<ThreadRecord> ThreadRef;


// Copies as much of the text as fits, always ending it.
void
CopyString(char* to, const char* from, size_t size)
{
	// The size counts the terminator and must be at least 1. With a size of 16, at most 15 bytes
	// of text are copied. The cut is by bytes and may fall inside a multi-byte character.
	size_t length = strnlen(from, size - 1);
	memcpy(to, from, length);
	to[length] = '\0';
}


// All threads of the process that have an id. One lock guards every record;
// the operations here are rare next to the work the threads do.
// clang-format off
class ThreadRegistry {
public:
	static	ThreadRegistry&	Default();

			ThreadRef		Add(thread_func function, const char* name,
								int32 priority, void* data, bool resumed);
			void			Remove(thread_id id);

			status_t		Resume(thread_id id);
			status_t		Kill(thread_id id);
			status_t		Wait(thread_id id, status_t* result);
			bool			WaitUntilResumed(ThreadRecord& record);
			void			Finish(ThreadRecord& record);

			thread_id		FindByName(const char* name);
			status_t		Rename(thread_id id, const char* name);
			status_t		GetInfo(thread_id id, thread_info* info);
			void			CopyName(const ThreadRecord& record,
								char* name, size_t size);

private:
			void			_SetName(ThreadRecord& record, const char* name);

			std::mutex		fLock;
			std::map<thread_id, ThreadRef> fThreads;
			// Ids in the order their threads ended, oldest first, including those whose result was
			// collected since.
			std::deque<thread_id> fUncollected;
			thread_id		fNextId = 1;
};
// clang-format on


// The record of the calling thread. Threads that were not spawned here
// get one on first ask and end it when they exit.
// clang-format off
struct CurrentThread {
	ThreadRef	record;
	// True for a thread not spawned here. A spawned one is ended by FinishOnExit instead, and the
	// flag keeps it from being finished twice.
	bool		foreign = false;
	// clang-format on

	~CurrentThread()
	{
		if (record && foreign)
			ThreadRegistry::Default().Finish(*record);
	}
};

thread_local CurrentThread tCurrentThread;


ThreadRegistry&
ThreadRegistry::Default()
{
	// Never destroyed: threads may still end while the process exits.
	static ThreadRegistry* registry = new ThreadRegistry;
	return *registry;
}


ThreadRef
ThreadRegistry::Add(thread_func function, const char* name, int32 priority,
	void* data, bool resumed)
{
	// Filled in without the lock, as no other thread can see the record before it enters the map.
	ThreadRef record = std::make_shared<ThreadRecord>();
	record->function = function;
	record->data = data;
	record->priority = priority;
	record->resumed = resumed;
	_SetName(*record, name);

	std::lock_guard<std::mutex> lock(fLock);
	record->id = fNextId++;
	fThreads[record->id] = record;
	return record;
}


// Undoes Add() for a thread that could not be created. Threads that ran leave the map through
// Wait() or Finish().
void
ThreadRegistry::Remove(thread_id id)
{
	std::lock_guard<std::mutex> lock(fLock);
	fThreads.erase(id);
}


status_t
ThreadRegistry::Resume(thread_id id)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fThreads.find(id);
	if (found == fThreads.end() || found->second->finished)
		return B_BAD_THREAD_ID;

	ThreadRecord& record = *found->second;
	// A thread can be resumed only once; a second call, or one after Wait() already started it,
	// gets B_BAD_THREAD_STATE.
	if (record.resumed)
		return B_BAD_THREAD_STATE;
	record.resumed = true;
	record.changed.notify_all();
	return B_OK;
}


status_t
ThreadRegistry::Kill(thread_id id)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fThreads.find(id);
	if (found == fThreads.end() || found->second->finished)
		return B_BAD_THREAD_ID;

	ThreadRecord& record = *found->second;
	// Only a thread still waiting for its start can be killed. One that was resumed may be
	// anywhere in its function, so the request is refused.
	if (record.resumed)
		return B_NOT_ALLOWED;
	record.killed = true;
	// The waiting thread checks only this flag, so it must be set for the thread to wake, notice
	// that it was killed and end without running its function.
	record.resumed = true;
	record.changed.notify_all();
	return B_OK;
}


status_t
ThreadRegistry::Wait(thread_id id, status_t* result)
{
	std::unique_lock<std::mutex> lock(fLock);
	auto found = fThreads.find(id);
	if (found == fThreads.end())
		return B_BAD_THREAD_ID;

	// This reference keeps the record alive while the lock is released during the wait, even if
	// Finish() or another waiter removes it from the map.
	ThreadRef record = found->second;
	// A thread waiting for itself would never return.
	if (record == tCurrentThread.record)
		return B_NOT_ALLOWED;

	// A thread nobody resumed would never finish, so waiting for it starts it.
	if (!record->resumed) {
		record->resumed = true;
		record->changed.notify_all();
	}
	record->changed.wait(lock, [&] { return record->finished; });

	// The result can be collected once: later calls with this id find no thread. Callers already
	// waiting hold their own reference and still get it.
	fThreads.erase(id);
	if (result != NULL)
		*result = record->result;
	return B_OK;
}


bool
ThreadRegistry::WaitUntilResumed(ThreadRecord& record)
{
	std::unique_lock<std::mutex> lock(fLock);
	record.changed.wait(lock, [&] { return record.resumed; });
	// False tells ThreadEntry() to skip the thread's function.
	return !record.killed;
}


void
ThreadRegistry::Finish(ThreadRecord& record)
{
	std::lock_guard<std::mutex> lock(fLock);
	record.finished = true;
	// The same condition variable serves waiting for the start and for the end, so all waiters are
	// woken and each checks its own condition.
	record.changed.notify_all();

	fUncollected.push_back(record.id);
	// Once the queue exceeds 4096 ids, the oldest goes, and its record with it unless Wait() has
	// already removed that.
	while (fUncollected.size() > kMaxUncollectedResults) {
		auto found = fThreads.find(fUncollected.front());
		if (found != fThreads.end() && found->second->finished)
			fThreads.erase(found);
		fUncollected.pop_front();
	}
}


thread_id
ThreadRegistry::FindByName(const char* name)
{
	std::lock_guard<std::mutex> lock(fLock);
	// The map is ordered by id, so of several running threads with the same name the one with the
	// lowest id is found. The name must not be NULL; find_thread() handles that case itself.
	for (const auto& [id, record] : fThreads) {
		if (!record->finished && strcmp(record->name, name) == 0)
			return id;
	}
	return B_NAME_NOT_FOUND;
}


status_t
ThreadRegistry::Rename(thread_id id, const char* name)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fThreads.find(id);
	if (found == fThreads.end() || found->second->finished)
		return B_BAD_THREAD_ID;
	_SetName(*found->second, name);
	return B_OK;
}


status_t
ThreadRegistry::GetInfo(thread_id id, thread_info* info)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fThreads.find(id);
	if (found == fThreads.end() || found->second->finished)
		return B_BAD_THREAD_ID;

	const ThreadRecord& record = *found->second;
	info->thread = record.id;
	info->team = getpid();
	memcpy(info->name, record.name, sizeof(info->name));
	// Only two states are told apart: a resumed thread counts as running even while it sleeps or
	// blocks.
	info->state = record.resumed ? B_THREAD_RUNNING : B_THREAD_SUSPENDED;
	info->priority = record.priority;
	return B_OK;
}


void
ThreadRegistry::CopyName(const ThreadRecord& record, char* name, size_t size)
{
	std::lock_guard<std::mutex> lock(fLock);
	CopyString(name, record.name, size);
}


void
ThreadRegistry::_SetName(ThreadRecord& record, const char* name)
{
	CopyString(record.name, name != NULL ? name : kUnnamedThread,
		sizeof(record.name));
}


// Marks the thread ended however it leaves its function: by returning, or
// by exit_thread(), whose unwinding runs this destructor.
// clang-format off
struct FinishOnExit {
	ThreadRecord&	record;
	// clang-format on

	~FinishOnExit() { ThreadRegistry::Default().Finish(record); }
};


void
SetSystemThreadName(const char* name)
{
	// Linux keeps 15 characters; the full name stays in the record.
	char shortName[16];
	CopyString(shortName, name, sizeof(shortName));
	pthread_setname_np(pthread_self(), shortName);
}


void*
ThreadEntry(void* argument)
{
	// The spawner allocated this reference for the new thread, which copies and frees it. The copy
	// keeps the record alive however soon the spawner returns.
	ThreadRef* handOver = static_cast<ThreadRef*>(argument);
	ThreadRef record = *handOver;
	delete handOver;

	tCurrentThread.record = record;
	// Another thread may rename this one at any time.
	char name[B_OS_NAME_LENGTH];
	ThreadRegistry::Default().CopyName(*record, name, sizeof(name));
	SetSystemThreadName(name);

	// Declared before the wait, so the end is recorded for a killed thread too and when
	// exit_thread() unwinds out of the function.
	FinishOnExit finish{*record};
	if (ThreadRegistry::Default().WaitUntilResumed(*record))
		record->result = record->function(record->data);
	else
		record->result = B_INTERRUPTED;
	return NULL;
}


ThreadRef
CurrentThreadRecord()
{
	if (!tCurrentThread.record) {
		// A foreign thread takes over its system name and is entered as already resumed, since it
		// is plainly running. It has no function to call.
		char name[B_OS_NAME_LENGTH] = {};
		if (pthread_getname_np(pthread_self(), name, sizeof(name)) != 0)
			name[0] = '\0';
		ThreadRef record = ThreadRegistry::Default().Add(NULL,
			name[0] != '\0' ? name : kUnnamedThread, B_NORMAL_PRIORITY, NULL,
			true);
		tCurrentThread.record = record;
		tCurrentThread.foreign = true;
	}
	return tCurrentThread.record;
}


struct timespec
TimespecFromMicroseconds(bigtime_t microseconds)
{
	struct timespec time;
	time.tv_sec = microseconds / 1000000;
	// 1500000 microseconds become 1 second and 500000000 nanoseconds, which keeps the nanoseconds
	// below one second as the system call requires.
	time.tv_nsec = (microseconds % 1000000) * 1000;
	return time;
}


} // namespace


thread_id
spawn_thread(thread_func function, const char* name, int32 priority, void* data)
{
	if (function == NULL)
		return B_BAD_VALUE;

	ThreadRegistry& registry = ThreadRegistry::Default();
	// The thread is registered as not resumed, so its function does not run until resume_thread()
	// or wait_for_thread() is called with the returned id.
	ThreadRef record = registry.Add(function, name, priority, data, false);

	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	// Nobody joins the system thread: its result travels through the record, and being detached it
	// frees its own resources when it ends.
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);

	pthread_t thread;
	ThreadRef* handOver = new ThreadRef(record);
	int error = pthread_create(&thread, &attributes, ThreadEntry, handOver);
	pthread_attr_destroy(&attributes);
	// No thread exists to take over the reference or finish the record, so both are cleaned up
	// here.
	if (error != 0) {
		delete handOver;
		registry.Remove(record->id);
		return error == EAGAIN ? B_NO_MORE_THREADS
							   : BPrivate::StatusFromErrno(error);
	}
	return record->id;
}


status_t
resume_thread(thread_id thread)
{
	return ThreadRegistry::Default().Resume(thread);
}


status_t
wait_for_thread(thread_id thread, status_t* returnValue)
{
	return ThreadRegistry::Default().Wait(thread, returnValue);
}


status_t
kill_thread(thread_id thread)
{
	// Killing the calling thread ends it on the spot through exit_thread(), which does not return.
	// Other threads can only be killed before their start.
	if (thread == find_thread(NULL))
		exit_thread(B_INTERRUPTED);
	return ThreadRegistry::Default().Kill(thread);
}


void
exit_thread(status_t status)
{
	// Stored before the unwinding begins, because FinishOnExit publishes the result to waiting
	// threads.
	CurrentThreadRecord()->result = status;
	// Unwinds the stack, so destructors run and FinishOnExit records the end.
	pthread_exit(NULL);
}


thread_id
find_thread(const char* name)
{
	if (name == NULL)
		return CurrentThreadRecord()->id;
	return ThreadRegistry::Default().FindByName(name);
}


status_t
rename_thread(thread_id thread, const char* newName)
{
	if (newName == NULL)
		return B_BAD_VALUE;

	status_t status = ThreadRegistry::Default().Rename(thread, newName);
	// The system name is changed only for the calling thread, as SetSystemThreadName() acts on its
	// caller. For another thread just the record changes.
	if (status == B_OK && thread == find_thread(NULL))
		SetSystemThreadName(newName);
	return status;
}


status_t
get_thread_info(thread_id thread, thread_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	return ThreadRegistry::Default().GetInfo(thread, info);
}


status_t
snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;

	struct timespec remaining = TimespecFromMicroseconds(microseconds);
	int error;
	do {
		struct timespec request = remaining;
		// A signal may cut the sleep short. The time left is then written to remaining and slept
		// next, so signals do not shorten the total. The error is the return value, not errno.
		error = clock_nanosleep(CLOCK_MONOTONIC, 0, &request, &remaining);
	} while (error == EINTR);
	return BPrivate::StatusFromErrno(error);
}


status_t
snooze_until(bigtime_t time, int timeBase)
{
	if (timeBase != B_SYSTEM_TIMEBASE)
		return B_BAD_VALUE;
	if (time <= 0)
		return B_OK;

	struct timespec until = TimespecFromMicroseconds(time);
	int error;
	do {
		// The end is an absolute time on the clock system_time() reads, so after a signal the same
		// request is simply repeated. A time already past returns at once.
		error = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL);
	} while (error == EINTR);
	return BPrivate::StatusFromErrno(error);
}


bigtime_t
system_time(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	// Widened before multiplying so the product has 64 bits. 2 seconds and 345678901 nanoseconds
	// give 2345678; the rest below a microsecond is cut off.
	return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}


team_id
current_team(void)
{
	return getpid();
}
