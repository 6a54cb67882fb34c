// SPDX-License-Identifier: MIT
#ifndef LAUNCH_ROSTER_H
#define LAUNCH_ROSTER_H

#include <Messenger.h>
#include <String.h>

namespace BPrivate {

// Keeps single and exclusive launch on Linux: the first instance of a
// program listens on a local socket named after the user, the display and
// the program (its signature for exclusive launch, its file for single
// launch); a later instance finds it there and hands over what it was
// started with: B_ARGV_RECEIVED ("argc", "argv", "cwd") when it has
// arguments, else B_SILENT_RELAUNCH. Both sides check that the other is
// of the same user: a listener of another user is not a running copy,
// and the later instance then runs on its own, without single launch.
// clang-format off
class LaunchRoster {
public:
	// Returns true when another instance runs and took this start's
	// message; the caller then ends. `application` receives the messages
	// of later starts.
	static	bool			Register(const char* signature, uint32 launchFlags,
								BMessenger application);
	static	void			Unregister();

	// The socket name (without its leading nul) the first instance of
	// such a program listens on: never longer than kMostNameLength, so
	// that the socket address holds all of it.
	static constexpr int32 kMostNameLength = 100;
	static	BString			NameFor(const char* signature, uint32 launchFlags);

	// The message a later start hands over: its command line as read from
	// /proc/self/cmdline, and the folder it runs in.
	static	void			MakeHandOver(BMessage* message);

	// True for what a running instance accepts from a later start: the
	// two above, and B_REFS_RECEIVED with "refs" entries.
	static	bool			IsValidHandOver(const BMessage& message);

private:
	static	BString			DisplayKey();
};
// clang-format on

} // namespace BPrivate

#endif // LAUNCH_ROSTER_H
