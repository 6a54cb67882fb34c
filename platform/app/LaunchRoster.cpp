// SPDX-License-Identifier: MIT
#include "LaunchRoster.h"

#include <AppDefs.h>
#include <Roster.h>
#include <String.h>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <mutex>
#include <thread>


namespace BPrivate {

namespace {

const char kActivateRequest[] = "activate\n";

std::mutex sLock;
bool sRegistered = false;
int sStopWriter = -1;


// The socket lives in the abstract namespace, so nothing is left on disk
// when a program dies; the name holds the user id so users do not meet.
socklen_t
MakeAddress(const char* signature, uint32 launchFlags, sockaddr_un* address)
{
	BString key;
	if ((launchFlags & B_LAUNCH_MASK) == B_SINGLE_LAUNCH) {
		char path[PATH_MAX];
		ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
		key.SetTo(path, length > 0 ? (int32)length : 0);
	} else
		key = signature;

	// One instance per user and display: a session on another display
	// (another seat, a virtual display of a test) runs its own.
	const char* display = getenv("DISPLAY");
	if (display == NULL)
		display = getenv("WAYLAND_DISPLAY");

	BString name;
	name.SetToFormat("be-launch/%u/%s/%s", (unsigned)getuid(),
		display != NULL ? display : "", key.String());

	memset(address, 0, sizeof(*address));
	address->sun_family = AF_UNIX;
	size_t length = min_c((size_t)name.Length(), sizeof(address->sun_path) - 1);
	memcpy(address->sun_path + 1, name.String(), length);
	return (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + length);
}


bool
PeerIsSameUser(int connection)
{
	struct ucred credentials;
	socklen_t size = sizeof(credentials);
	return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &size)
		== 0
		&& credentials.uid == getuid();
}


void
HandleConnection(int connection, BMessenger application)
{
	char request[sizeof(kActivateRequest)] = {};
	struct pollfd wait = {connection, POLLIN, 0};
	if (PeerIsSameUser(connection) && poll(&wait, 1, 1000) == 1
		&& read(connection, request, sizeof(request) - 1)
			== (ssize_t)strlen(kActivateRequest)
		&& strcmp(request, kActivateRequest) == 0)
		application.SendMessage(B_SILENT_RELAUNCH);
	close(connection);
}


// Runs detached, so a program that ends without deleting its application
// object is not held up; it owns both descriptors and closes them.
void
Listen(int listener, int stopFD, BMessenger application)
{
	while (true) {
		struct pollfd waits[2] = {{listener, POLLIN, 0}, {stopFD, POLLIN, 0}};
		if (poll(waits, 2, -1) < 0) {
			if (errno == EINTR)
				continue;
			break;
		}
		if (waits[1].revents != 0)
			break;
		int connection = accept4(listener, NULL, NULL, SOCK_CLOEXEC);
		if (connection >= 0)
			HandleConnection(connection, application);
	}
	close(listener);
	close(stopFD);
}


bool
AskRunningInstance(const sockaddr_un& address, socklen_t length)
{
	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return false;
	bool asked = connect(fd, (const sockaddr*)&address, length) == 0
		&& write(fd, kActivateRequest, strlen(kActivateRequest))
			== (ssize_t)strlen(kActivateRequest);
	close(fd);
	return asked;
}

} // namespace


bool
LaunchRoster::Register(const char* signature, uint32 launchFlags,
	BMessenger application)
{
	if ((launchFlags & B_LAUNCH_MASK) == B_MULTIPLE_LAUNCH || signature == NULL)
		return false;

	std::lock_guard<std::mutex> guard(sLock);
	if (sRegistered)
		return false;

	sockaddr_un address;
	socklen_t length = MakeAddress(signature, launchFlags, &address);
	int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (listener < 0)
		return false;

	if (bind(listener, (const sockaddr*)&address, length) != 0) {
		close(listener);
		// Someone holds the name: ask that instance to come forward. If it
		// cannot be reached this instance simply runs.
		return errno == EADDRINUSE && AskRunningInstance(address, length);
	}
	int stopPipe[2];
	if (listen(listener, 4) != 0 || pipe2(stopPipe, O_CLOEXEC) != 0) {
		close(listener);
		return false;
	}

	std::thread(Listen, listener, stopPipe[0], application).detach();
	sStopWriter = stopPipe[1];
	sRegistered = true;
	return false;
}


void
LaunchRoster::Unregister()
{
	std::lock_guard<std::mutex> guard(sLock);
	if (!sRegistered)
		return;

	// Closing the writer wakes the listener, which then gives up the name.
	close(sStopWriter);
	sStopWriter = -1;
	sRegistered = false;
}


} // namespace BPrivate
