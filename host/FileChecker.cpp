// SPDX-License-Identifier: MIT
#include "FileChecker.h"

#include <Entry.h>
#include <Errors.h>
#include <Node.h>

#include "StatusText.h"


// What a name leads to when it is no regular file, in the words of the
// error line.
static const char*
KindOf(mode_t mode)
{
	if (S_ISDIR(mode))
		return "is a folder, not a file";
	if (S_ISFIFO(mode))
		return "is a FIFO (named pipe), not a file";
	if (S_ISCHR(mode) || S_ISBLK(mode))
		return "is a device, not a file";
	if (S_ISSOCK(mode))
		return "is a socket, not a file";
	return "is not a regular file";
}


status_t
FileChecker::Check(const char* path, BString* reason)
{
	if (path == NULL || path[0] == '\0') {
		reason->SetTo("no such file");
		return B_ENTRY_NOT_FOUND;
	}

	BEntry entry(path, true);
	status_t status = entry.InitCheck();
	struct stat st;
	if (status == B_OK && !entry.Exists())
		status = B_ENTRY_NOT_FOUND;
	if (status == B_OK)
		status = entry.GetStat(&st);
	if (status == B_ENTRY_NOT_FOUND) {
		reason->SetTo("no such file");
		return status;
	}
	if (status != B_OK) {
		reason->SetTo(StatusText(status));
		return status;
	}
	if (!S_ISREG(st.st_mode)) {
		reason->SetTo(KindOf(st.st_mode));
		return S_ISDIR(st.st_mode) ? (status_t)B_IS_A_DIRECTORY
								   : (status_t)B_BAD_TYPE;
	}

	BNode node(path);
	status = node.InitCheck();
	if (status != B_OK) {
		reason->SetTo(StatusText(status));
		return status;
	}
	return B_OK;
}
