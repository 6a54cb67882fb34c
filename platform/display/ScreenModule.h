// SPDX-License-Identifier: MIT
#ifndef SCREEN_MODULE_H
#define SCREEN_MODULE_H

#include "DisplayBackend.h"

namespace BPrivate {

// The screen display is built into a module of its own, beside the
// platform library, which links SDL; the platform opens it when a window
// first needs the screen. A program that never opens a window (one that
// only reads and writes messages and files) so never loads SDL and the
// audio, input and session libraries SDL brings along.
const char* const kScreenModuleName = "libbe_screen.so";

// The module's one entry point, with C linkage. It opens the screen and
// hands it over, or returns null and points *reason at why it could not.
typedef DisplayBackend* (*open_screen_function)(const char** reason);
const char* const kOpenScreenSymbol = "tarnix_open_screen";

} // namespace BPrivate

#endif // SCREEN_MODULE_H
