// SPDX-License-Identifier: MIT
// A later start of a program that runs once at a time: registers under
// the signature in TARNIX_LAUNCH_SIGNATURE and tells by its exit code
// whether a running copy took its arguments (0) or it runs on its own (3).
#include <Roster.h>

#include <stdlib.h>

#include "app/LaunchRoster.h"


int
main()
{
	const char* signature = getenv("TARNIX_LAUNCH_SIGNATURE");
	if (signature == NULL)
		return 4;
	return BPrivate::LaunchRoster::Register(signature, B_EXCLUSIVE_LAUNCH,
			   BMessenger())
		? 0
		: 3;
}
