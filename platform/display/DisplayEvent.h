// SPDX-License-Identifier: MIT
#ifndef DISPLAY_EVENT_H
#define DISPLAY_EVENT_H

#include <Rect.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

enum display_event_kind {
	kDisplayNoEvent = 0,
	kDisplayKeyDown,
	kDisplayKeyUp,
	kDisplayModifiersChanged,
	kDisplayMouseDown,
	kDisplayMouseUp,
	kDisplayMouseMoved,
	kDisplayMouseWheel,
	kDisplayCloseRequested,
	kDisplayWindowActivated,
	kDisplayWindowDeactivated,
	kDisplayWindowMoved,
	kDisplayWindowResized,
	kDisplayFilesDropped,
	kDisplayQuit
};

// One input or window event from a display, already in the platform's
// terms: key bytes and codes, modifier bits, mouse buttons and clicks.
// Plain values, so that it can be queued, copied and injected by tests
// without any message class, and handed from the display's queue to the
// thread that delivers it by value.
// clang-format off
struct DisplayEvent {
	display_event_kind	kind = kDisplayNoEvent;
	// The platform window the event belongs to; -1 for none (quit, or
	// a key typed while no window of ours had the focus).
	int32				window = -1;
	// Microseconds on the system_time() clock.
	bigtime_t			when = 0;
	// Modifier bits in effect (key, modifier and mouse events).
	uint32				modifiers = 0;

	// Key events: "bytes" as a NUL-terminated UTF-8 string (one
	// character, or one of the platform's one-byte key codes), the
	// physical "key" code, "raw_char" (the character with no modifiers
	// applied) and the auto-repeat count (0 for the first key-down).
	char				bytes[8] = {};
	int32				key = 0;
	int32				rawChar = 0;
	int32				repeat = 0;

	// Mouse events: the pointer in window content coordinates, the
	// buttons held (after the change for down and up), the click count
	// of a mouse-down, and the wheel deltas (positive y scrolls down,
	// positive x scrolls right, in notches).
	BPoint				where;
	uint32				buttons = 0;
	int32				clicks = 0;
	float				wheelX = 0.0f;
	float				wheelY = 0.0f;

	// Window moved or resized: the content frame in screen coordinates,
	// right and bottom inclusive.
	BRect				frame;

	// Files dropped on a window from another program: their paths, all
	// those of one drop.
	std::vector<std::string> paths;
};
// clang-format on

} // namespace BPrivate

#endif // DISPLAY_EVENT_H
