// SPDX-License-Identifier: MIT
#ifndef WESTON_SESSION_H
#define WESTON_SESSION_H

#include <string>

#include <sys/types.h>

// A weston compositor of the test's own, stopped with the object; Start()
// returns once it listens on its socket. Headless, it has no input
// devices and so offers no seat; on the X11 back-end it shows its output
// as a window of the given X server, with that server's keyboard and
// pointer as its seat.
// clang-format off
class WestonSession {
public:
						~WestonSession() { Stop(); }

			bool		StartHeadless();
			bool		StartOnX(const std::string& xDisplay);
			void		Stop();

			// For XDG_RUNTIME_DIR and WAYLAND_DISPLAY.
			const std::string& RuntimeDir() const { return fRuntimeDir; }
			const std::string& Name() const { return fName; }

private:
			bool		_Start(const char* backend,
							const std::string& xDisplay);

			pid_t		fPid = -1;
			std::string	fRuntimeDir;
			std::string	fName;
};
// clang-format on

#endif // WESTON_SESSION_H
