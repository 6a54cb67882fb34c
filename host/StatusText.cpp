// SPDX-License-Identifier: MIT
#include "StatusText.h"

#include <Errors.h>

#include <cstdio>


// clang-format off
struct StatusName {
	status_t	status;
	const char*	text;
};
// clang-format on


// clang-format off
static const StatusName kStatusNames[] = {
	{ B_OK, "no error" },
	{ B_ERROR, "general error" },
	{ B_NO_MEMORY, "out of memory" },
	{ B_BAD_VALUE, "bad value" },
	{ B_NO_INIT, "not initialised" },
	{ B_ENTRY_NOT_FOUND, "no such file or folder" },
	{ B_FILE_EXISTS, "file exists" },
	{ B_PERMISSION_DENIED, "permission denied" },
	{ B_NOT_A_DIRECTORY, "not a folder" },
	{ B_IS_A_DIRECTORY, "is a folder" },
	{ B_NAME_TOO_LONG, "name too long" },
	{ B_DEVICE_FULL, "no space left" },
	{ B_READ_ONLY_DEVICE, "read-only file system" },
	{ B_BAD_IMAGE_ID, "bad image id" },
	{ B_NOT_AN_EXECUTABLE, "not a loadable library" },
	{ B_MISSING_LIBRARY, "a library it needs is missing" },
	{ B_MISSING_SYMBOL, "export missing" },
};
// clang-format on


BString
StatusText(status_t status)
{
	for (const StatusName& name : kStatusNames) {
		if (name.status == status)
			return BString(name.text);
	}
	// The longest result, "error 0xffffffff", takes 16 characters and a terminator, and the
	// returned BString holds its own copy once this buffer is gone.
	char text[32];
	// status_t is a signed 32-bit type, so going through uint32 first keeps a negative code at
	// eight digits: -1 prints as 0xffffffff, where a direct cast to a 64-bit unsigned long would
	// print sixteen.
	snprintf(text, sizeof(text), "error %#lx", (unsigned long)(uint32)status);
	return BString(text);
}
