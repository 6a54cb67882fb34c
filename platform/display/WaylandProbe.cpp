// SPDX-License-Identifier: MIT
#include "WaylandProbe.h"

#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <wayland-client.h>


namespace BPrivate {


namespace {

struct Globals {
	bool seat = false;
	bool listed = false;
};


void
AddGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
	if (strcmp(interface, "wl_seat") == 0)
		((Globals*)data)->seat = true;
}


void
RemoveGlobal(void*, wl_registry*, uint32_t)
{
}


const wl_registry_listener kRegistryListener = {AddGlobal, RemoveGlobal};


void
ListingDone(void* data, wl_callback*, uint32_t)
{
	((Globals*)data)->listed = true;
}


const wl_callback_listener kDoneListener = {ListingDone};


int64_t
NowMilliseconds()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (int64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}


// Serves the connection's events until the listing is done, the
// compositor fails the connection or the time is up. A round trip of
// libwayland's own would wait for a compositor that never answers.
bool
WaitForListing(wl_display* display, Globals& globals, int timeout)
{
	int64_t deadline = NowMilliseconds() + timeout;
	while (!globals.listed) {
		while (wl_display_prepare_read(display) != 0) {
			if (wl_display_dispatch_pending(display) < 0)
				return false;
		}
		if (globals.listed) {
			wl_display_cancel_read(display);
			break;
		}
		wl_display_flush(display);
		int left = (int)(deadline - NowMilliseconds());
		struct pollfd wait = {wl_display_get_fd(display), POLLIN, 0};
		if (left <= 0 || poll(&wait, 1, left) != 1) {
			wl_display_cancel_read(display);
			return false;
		}
		if (wl_display_read_events(display) != 0
			|| wl_display_dispatch_pending(display) < 0)
			return false;
	}
	return true;
}

} // namespace


BString
WaylandProbe::SocketPath()
{
	const char* name = getenv("WAYLAND_DISPLAY");
	if (name == NULL || name[0] == '\0')
		name = "wayland-0";
	if (name[0] == '/')
		return name;
	const char* folder = getenv("XDG_RUNTIME_DIR");
	BString path;
	path.SetToFormat("%s/%s", folder != NULL ? folder : "$XDG_RUNTIME_DIR",
		name);
	return path;
}


WaylandProbe::result
WaylandProbe::Probe(BString* why, int timeout)
{
	BString path = SocketPath();
	const char* name = getenv("WAYLAND_DISPLAY");
	const char* folder = getenv("XDG_RUNTIME_DIR");
	if ((name == NULL || name[0] != '/')
		&& (folder == NULL || folder[0] == 0)) {
		why->SetTo("XDG_RUNTIME_DIR is not set, so the Wayland compositor's "
				   "socket cannot be found");
		return kUnreachable;
	}

	wl_display* display = wl_display_connect(NULL);
	if (display == NULL) {
		why->SetToFormat("no Wayland compositor answers at %s (%s)",
			path.String(), strerror(errno));
		return kUnreachable;
	}
	Globals globals;
	wl_registry* registry = wl_display_get_registry(display);
	wl_registry_add_listener(registry, &kRegistryListener, &globals);
	wl_callback* done = wl_display_sync(display);
	wl_callback_add_listener(done, &kDoneListener, &globals);
	bool listed = WaitForListing(display, globals, timeout);
	wl_callback_destroy(done);
	wl_registry_destroy(registry);
	wl_display_disconnect(display);

	if (!listed) {
		why->SetToFormat("the Wayland compositor at %s does not answer",
			path.String());
		return kUnreachable;
	}
	if (!globals.seat) {
		why->SetToFormat("the Wayland compositor at %s offers no seat (no "
						 "keyboard or pointer)",
			path.String());
		return kNoSeat;
	}
	return kServes;
}


} // namespace BPrivate
