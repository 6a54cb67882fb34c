// SPDX-License-Identifier: MIT
#ifndef _ROSTER_H
#define _ROSTER_H

#include <OS.h>
#include <StorageDefs.h>

// Launch modes and flags of an application (its resources).
// clang-format off
enum {
	B_SINGLE_LAUNCH		= 0x0,
	B_MULTIPLE_LAUNCH	= 0x1,
	B_EXCLUSIVE_LAUNCH	= 0x2,
	B_LAUNCH_MASK		= 0x3,
	B_BACKGROUND_APP	= 0x4,
	B_ARGV_ONLY			= 0x8
};
// clang-format on

// What is known about a running application.
// clang-format off
struct app_info {
	thread_id	thread;
	team_id		team;
	port_id		port;
	uint32		flags;
	char		signature[B_MIME_TYPE_LENGTH];
};
// clang-format on

#endif // _ROSTER_H
