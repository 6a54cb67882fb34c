// SPDX-License-Identifier: MIT
#ifndef STATUS_TEXT_H
#define STATUS_TEXT_H

#include <StatusWords.h>
#include <String.h>
#include <SupportDefs.h>

// The words the host shows for a status, from the platform's one table
// of them, never the number.
BString StatusText(status_t status, status_activity activity = B_STATUS_ANY);

#endif // STATUS_TEXT_H
