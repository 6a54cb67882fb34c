// SPDX-License-Identifier: MIT
#ifndef ERRNO_STATUS_H
#define ERRNO_STATUS_H

#include <SupportDefs.h>

namespace BPrivate {

// The one place where a Linux errno value becomes a platform status code.
status_t StatusFromErrno(int error);

// The same for the errno of the last failed call.
status_t LastErrorStatus();

} // namespace BPrivate

#endif // ERRNO_STATUS_H
