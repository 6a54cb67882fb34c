// SPDX-License-Identifier: MIT
#include "WestonSession.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TestEnvironment.h"


bool
WestonSession::StartHeadless()
{
	return _Start("headless-backend.so", "");
}


bool
WestonSession::StartOnX(const std::string& xDisplay)
{
	return _Start("x11-backend.so", xDisplay);
}


// weston tells a service manager that it is ready, on the datagram
// socket NOTIFY_SOCKET names (its systemd-notify module), once it has
// set up and listens: the test waits for that.
bool
WestonSession::_Start(const char* backend, const std::string& xDisplay)
{
	fRuntimeDir = TestEnvironment::MakeScratchDir("wayland");
	chmod(fRuntimeDir.c_str(), 0700);
	// A name of its own: a program's single-launch key holds the display's
	// name, so a compositor of the same name elsewhere (the other session
	// of this test, another run of the tests on this machine) would hand
	// this one's programs to a copy running there.
	static int sSessions = 0;
	fName = "tarnix-wayland-" + std::to_string(getpid()) + "-"
		+ std::to_string(++sSessions);
	std::string notifyPath = fRuntimeDir + "/notify";

	int notify = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	if (notify < 0 || notifyPath.size() >= sizeof(address.sun_path))
		return false;
	memcpy(address.sun_path, notifyPath.c_str(), notifyPath.size());
	if (bind(notify, (const sockaddr*)&address, sizeof(address)) != 0) {
		close(notify);
		return false;
	}

	std::string backendOption = std::string("--backend=") + backend;
	std::string socketOption = "--socket=" + fName;
	std::string log = "--log=" + fRuntimeDir + "/weston.log";
	fPid = fork();
	if (fPid == 0) {
		setenv("XDG_RUNTIME_DIR", fRuntimeDir.c_str(), 1);
		setenv("NOTIFY_SOCKET", notifyPath.c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		if (xDisplay.empty())
			unsetenv("DISPLAY");
		else
			setenv("DISPLAY", xDisplay.c_str(), 1);
		execlp("weston", "weston", backendOption.c_str(), socketOption.c_str(),
			"--modules=systemd-notify.so", "--use-pixman", "--idle-time=0",
			"--width=800", "--height=600", log.c_str(), (char*)nullptr);
		_exit(127);
	}

	bool ready = false;
	char message[256];
	struct pollfd wait = {notify, POLLIN, 0};
	while (fPid > 0 && !ready && poll(&wait, 1, 20000) == 1) {
		ssize_t got = recv(notify, message, sizeof(message) - 1, 0);
		if (got <= 0)
			break;
		message[got] = '\0';
		ready = strstr(message, "READY=1") != nullptr;
	}
	close(notify);
	if (!ready)
		Stop();
	return ready;
}


void
WestonSession::Stop()
{
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	waitpid(fPid, nullptr, 0);
	fPid = -1;
}
