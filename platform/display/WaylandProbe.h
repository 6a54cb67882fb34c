// SPDX-License-Identifier: MIT
#ifndef WAYLAND_PROBE_H
#define WAYLAND_PROBE_H

#include <String.h>

namespace BPrivate {

// Asks the Wayland compositor of WAYLAND_DISPLAY what SDL's Wayland
// driver will need of it, before SDL does: SDL 2.26 takes the
// compositor's seat (its keyboard and pointer) for granted while it sets
// up, and a compositor that offers none, such as weston's headless
// back-end, crashes it. A real desktop session always offers a seat.
// clang-format off
class WaylandProbe {
public:
			enum result {
				kServes,
				kUnreachable,
				kNoSeat
			};

	// Connects, lists the compositor's globals and disconnects, waiting
	// for it no longer than `timeout` milliseconds; `why` says what is
	// missing when it is not kServes.
	static	result			Probe(BString* why, int timeout = 2000);

	// Where the compositor's socket is: WAYLAND_DISPLAY, under
	// XDG_RUNTIME_DIR when it is not a full path.
	static	BString			SocketPath();
};
// clang-format on

} // namespace BPrivate

#endif // WAYLAND_PROBE_H
