// SPDX-License-Identifier: MIT
#ifndef DISPLAY_CHOOSER_H
#define DISPLAY_CHOOSER_H

#include "DisplayBackend.h"

namespace BPrivate {

enum display_choice {
	kDisplayAuto = 0,
	kDisplayScreen,
	kDisplayOffscreen
};

// The environment variable that forces a display for the process:
// "offscreen" or "sdl" ("auto" or unset lets the process decide).
extern const char* const kDisplayVariable;

// One lock of its own guards the display of the process and the kind it
// was opened as; it is held only while the display is opened, looked up
// or closed, never while it is used, so the pointer Display() returns is
// for the caller to use under the display's own thread rules.

// Starts setting the screen up on a thread of its own, when the process
// would choose it (the environment does not ask for the offscreen
// display and names a display server), so that loading the screen
// module and connecting to the window system overlap with whatever the
// caller does until it opens the display. A window calls it when it is
// made. Does nothing once the display is open or while a set-up runs;
// OpenDisplay() waits for the set-up and takes it, or gives it up when
// another display is chosen. Meanwhile the calling thread keeps the
// process's locale as it was (SDL switches it while it sets up), until
// it opens the display or makes a window once the set-up is over.
void PrepareDisplay();

// Opens the display of the process, once. An explicit choice wins over
// the environment variable; with neither the screen is used when one
// can be opened, else the offscreen display. A display that DISPLAY or
// WAYLAND_DISPLAY names and that cannot be opened is B_ERROR, with the
// reason in OpenFailure(), unless the offscreen display was asked for; a
// screen asked for where none is named gives the offscreen display, with
// a note on standard error. B_NOT_ALLOWED when a display of another kind
// than the one asked for is already open. Call it from the main thread.
status_t OpenDisplay(display_choice choice = kDisplayAuto);

// "cannot open the display NAME: why", after OpenDisplay() failed.
const char* OpenFailure();

// The display of the process, opened on first use; never null. Any
// thread may ask; the first use opens it, which for the screen has to be
// on the main thread (DisplayEventSource opens it there). A named
// display that cannot be opened ends the process with status 1 and
// OpenFailure() on standard error, before any window shows.
DisplayBackend* Display();

// Closes and deletes it; the next Display() chooses again. Only when no
// other thread uses the display any more: nothing keeps a pointer that
// Display() returned from dangling. Without it the display lives on to
// the very end of the process, past its exit handlers, as window threads
// still ending then tell it that they go.
void CloseDisplay();

} // namespace BPrivate

#endif // DISPLAY_CHOOSER_H
