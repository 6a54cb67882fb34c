// SPDX-License-Identifier: MIT
#ifndef SDL_DISPLAY_SET_UP_H
#define SDL_DISPLAY_SET_UP_H

#include <SupportDefs.h>

#include <string>

namespace BPrivate {

// What the screen display checks around the start of SDL's video, so
// that a display that is named but cannot serve the process is said in
// words instead of shown as nothing or as a crash. The choice of driver
// stays SDL's, and SDL_VIDEODRIVER's where it is set; this only keeps
// SDL away from what is known to fail:
//   - before: where SDL may try Wayland, the compositor is asked first
//     (WaylandProbe). One SDL cannot use is left out of SDL's choice when
//     another driver remains (X11, where DISPLAY names a server), else
//     the set-up fails with the reason;
//   - after: SDL falls back to drivers that show nothing (offscreen,
//     dummy) when the named display does not answer; unless
//     SDL_VIDEODRIVER names such a driver, that is a failure too.
// clang-format off
class SdlDisplaySetUp {
public:
	// B_OK to go on and start SDL's video, else B_ERROR and why.
	// `aside` keeps what was learnt of a Wayland compositor left out, for
	// the reason should the rest fail too.
	static	status_t		BeforeVideo(std::string& why, std::string& aside);

	// Whether the driver SDL started (when `started`) shows windows; when
	// not, why, with what BeforeVideo() kept aside.
	static	status_t		AfterVideo(bool started, const std::string& aside,
								std::string& why);
};
// clang-format on

} // namespace BPrivate

#endif // SDL_DISPLAY_SET_UP_H
