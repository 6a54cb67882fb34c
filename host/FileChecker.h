// SPDX-License-Identifier: MIT
#ifndef FILE_CHECKER_H
#define FILE_CHECKER_H

#include <String.h>
#include <SupportDefs.h>

// Whether the host can show what a name on its command line (or a dropped
// or handed-over name) leads to: a regular file it may open, links
// followed. A folder, FIFO, device or socket is refused from its kind
// alone, before anything opens it, so that nothing ever waits on it.
// clang-format off
class FileChecker {
public:
	// B_OK, or an error with a reason a person can read ("is a folder,
	// not a file", "no such file", "permission denied").
	static	status_t		Check(const char* path, BString* reason);
};
// clang-format on

#endif // FILE_CHECKER_H
