// SPDX-License-Identifier: MIT
#ifndef LAUNCH_ROSTER_H
#define LAUNCH_ROSTER_H

#include <Messenger.h>

namespace BPrivate {

// Keeps single and exclusive launch on Linux: the first instance of a
// program listens on a local socket named after the user, the display and
// the program (its signature for exclusive launch, its file for single
// launch); a
// later instance finds it there, asks it to come to the front and is told
// to end. Only peers of the same user are heard.
// clang-format off
class LaunchRoster {
public:
	// Returns true when another instance runs and has been asked to come
	// forward; the caller then ends. `application` receives
	// B_SILENT_RELAUNCH when a later instance starts.
	static	bool			Register(const char* signature, uint32 launchFlags,
								BMessenger application);
	static	void			Unregister();
};
// clang-format on

} // namespace BPrivate

#endif // LAUNCH_ROSTER_H
