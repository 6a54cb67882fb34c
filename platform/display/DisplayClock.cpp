#include "DisplayClock.h"

#include <OS.h>

#include <time.h>

// A weak reference: the display layer keeps working in a library that
// does not have system_time() yet, and uses it as soon as it does.
#pragma weak system_time


namespace BPrivate {


bigtime_t
DisplayTime()
{
	if (&system_time != nullptr)
		return system_time();

	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}


}	// namespace BPrivate
