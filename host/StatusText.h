// SPDX-License-Identifier: MIT
#ifndef STATUS_TEXT_H
#define STATUS_TEXT_H

#include <String.h>
#include <SupportDefs.h>

// A short English text for the status codes the host reports to the user,
// and the number itself for the others.
BString StatusText(status_t status);

#endif // STATUS_TEXT_H
