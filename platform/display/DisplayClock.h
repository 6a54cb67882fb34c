#ifndef DISPLAY_CLOCK_H
#define DISPLAY_CLOCK_H

#include <SupportDefs.h>

namespace BPrivate {

// The time stamp of display events, in microseconds: system_time() when
// the library has it, else the same monotonic clock read directly.
bigtime_t	DisplayTime();

}	// namespace BPrivate

#endif	// DISPLAY_CLOCK_H
