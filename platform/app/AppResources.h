// SPDX-License-Identifier: MIT
#ifndef APP_RESOURCES_H
#define APP_RESOURCES_H

#include <Message.h>

namespace BPrivate {

// The running program's resources: the flattened message that the build
// attached to the program file as the ELF section ".be_resources". Read
// once; an empty message when the program has none.
const BMessage& AppResources();

// The program's launch flags; B_MULTIPLE_LAUNCH when it declares none.
uint32 AppLaunchFlags();

// Reads the resources of any program file (for tools and tests).
status_t ReadResourcesOfFile(const char* path, BMessage* resources);

} // namespace BPrivate

#endif // APP_RESOURCES_H
