// SPDX-License-Identifier: MIT
#ifndef X_ERROR_FILTER_H
#define X_ERROR_FILTER_H

namespace BPrivate {

// SDL wakes a thread that waits for events by sending an X event to one
// of its windows over a connection of its own, from whichever thread
// posts the event. When the main thread destroys that window at the same
// moment, the X server can take the destruction first and answer the
// send with BadWindow, and Xlib's default handler then prints the error
// and ends the process. The filter drops exactly that error (the event
// was only a wake-up, for a window that is gone) and hands every other
// one to the handler that was installed before it.
//
// Called once SDL's video is set up on X11, from any thread; does nothing
// when libX11 is not loaded.
void InstallXErrorFilter();

} // namespace BPrivate

#endif // X_ERROR_FILTER_H
