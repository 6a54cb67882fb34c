// SPDX-License-Identifier: MIT
#ifndef SCREEN_MODULE_H
#define SCREEN_MODULE_H

#include "DisplayBackend.h"

namespace BPrivate {

// The screen display is built into a module of its own, beside the
// platform library, which links SDL; the platform loads it when the
// process makes its first window for the screen. A program that never
// makes a window (one that only reads and writes messages and files) so
// never loads SDL and the audio, input and session libraries SDL brings
// along.
const char* const kScreenModuleName = "libbe_screen.so";

// The module's one entry point, with C linkage. It sets the screen up as
// far as any thread may (see SdlDisplay::Prepare()) and hands it over,
// to be opened on the thread that is to own it; or it returns null and
// writes why it could not into the reason's buffer of the given size.
typedef DisplayBackend* (*prepare_screen_function)(char* reason, size_t size);
const char* const kPrepareScreenSymbol = "tarnix_prepare_screen";

} // namespace BPrivate

#endif // SCREEN_MODULE_H
