// SPDX-License-Identifier: MIT
#ifndef WINDOW_SETTLE_H
#define WINDOW_SETTLE_H

#include <SupportDefs.h>

class BMessenger;
class BWindow;

// Waits until the window has handled every message sent to it so far and
// whatever those posted in turn, and has drawn what is due; with draw,
// it also draws that before each look.
//
// One look at an empty queue proves nothing: the window's thread takes
// the next message out of its queue before it gets the window's lock,
// so a message can be neither queued nor handled yet while the test
// holds the lock. It is handled before the next round trip returns, so
// the window counts as settled only when it is idle in two looks in a
// row with a round trip between them.
//
// Returns false when the window is gone (or goes), which for a window
// that closes itself is a way to settle too; a window that never comes
// to rest is reported as a test failure.
bool SettleWindow(const BMessenger& window, bool draw = false);
// For a window that is known to be there when this is called.
bool SettleWindow(BWindow* window, bool draw = false);

#endif // WINDOW_SETTLE_H
