// SPDX-License-Identifier: MIT
#ifndef _OS_H
#define _OS_H

#include <SupportDefs.h>

typedef int32 thread_id;
typedef int32 team_id;
typedef int32 port_id;
typedef int32 sem_id;
typedef int32 area_id;

typedef status_t (*thread_func)(void* data);
#define thread_entry thread_func

#define B_OS_NAME_LENGTH 32
#define B_INFINITE_TIMEOUT (9223372036854775807LL)

// clang-format off
enum {
	B_SYSTEM_TIMEBASE	= 0
};
// clang-format on

// clang-format off
enum {
	B_TIMEOUT			= 8,
	B_RELATIVE_TIMEOUT	= 8,
	B_ABSOLUTE_TIMEOUT	= 16
};
// clang-format on

// clang-format off
enum {
	B_IDLE_PRIORITY					= 0,
	B_LOWEST_ACTIVE_PRIORITY		= 1,
	B_LOW_PRIORITY					= 5,
	B_NORMAL_PRIORITY				= 10,
	B_DISPLAY_PRIORITY				= 15,
	B_URGENT_DISPLAY_PRIORITY		= 20,
	B_REAL_TIME_DISPLAY_PRIORITY	= 100,
	B_URGENT_PRIORITY				= 110,
	B_REAL_TIME_PRIORITY			= 120
};
// clang-format on

typedef enum {
	B_THREAD_RUNNING = 1,
	B_THREAD_READY,
	B_THREAD_RECEIVING,
	B_THREAD_ASLEEP,
	B_THREAD_SUSPENDED,
	B_THREAD_WAITING
} thread_state;

typedef struct {
	thread_id thread;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	thread_state state;
	int32 priority;
} thread_info;

#ifdef __cplusplus
extern "C" {
#endif

// Threads start suspended; resume_thread() lets them run. Waiting on a
// thread that was never resumed resumes it. Every thread of the process,
// including the main thread and threads not started here, gets an id the
// first time it asks for one with find_thread(NULL).
thread_id spawn_thread(thread_func function, const char* name, int32 priority,
	void* data);
status_t resume_thread(thread_id thread);
status_t wait_for_thread(thread_id thread, status_t* returnValue);
// A thread can only be killed before it was resumed (it then ends without
// running, its result B_INTERRUPTED) or by itself; any other running thread
// answers B_NOT_ALLOWED, since Linux cannot stop a thread safely.
status_t kill_thread(thread_id thread);
void exit_thread(status_t status);
// NULL names the calling thread.
thread_id find_thread(const char* name);
status_t rename_thread(thread_id thread, const char* newName);
status_t get_thread_info(thread_id thread, thread_info* info);
status_t snooze(bigtime_t microseconds);
// time is on the system_time() clock; B_SYSTEM_TIMEBASE is the only base.
status_t snooze_until(bigtime_t time, int timeBase);
// Microseconds on a monotonic clock.
bigtime_t system_time(void);
team_id current_team(void);

#ifdef __cplusplus
}
#endif

#endif // _OS_H
