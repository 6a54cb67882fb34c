// SPDX-License-Identifier: MIT
#include "LaunchRoster.h"

#include <AppDefs.h>
#include <Message.h>
#include <Roster.h>
#include <TypeConstants.h>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace BPrivate {

namespace {

// A hand-over is a four-byte length, in the machine's order, and that
// many bytes of a flattened message; the listener answers one byte.
const uint32 kLargestHandOver = 4 << 20;
const char kTaken = 'y';
const char kRefused = 'n';
// How long either side waits for the other before it gives up: a peer
// that stalls holds up neither the running copy nor the new start.
const int kPeerWait = 2000;

std::mutex sLock;
bool sRegistered = false;
int sStopWriter = -1;


// The socket lives in the abstract namespace, so nothing is left on disk
// when a program dies; the name holds the user id so users do not meet.
socklen_t
MakeAddress(const char* signature, uint32 launchFlags, sockaddr_un* address)
{
	BString name = LaunchRoster::NameFor(signature, launchFlags);
	memset(address, 0, sizeof(*address));
	address->sun_family = AF_UNIX;
	size_t length = min_c((size_t)name.Length(), sizeof(address->sun_path) - 1);
	memcpy(address->sun_path + 1, name.String(), length);
	return (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + length);
}


// The user id of the process at the other end of a connected socket:
// for the one that connected, the listener's when it began to listen.
bool
PeerIsSameUser(int connection, uid_t* peer = NULL)
{
	struct ucred credentials;
	socklen_t size = sizeof(credentials);
	if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &size)
		!= 0)
		return false;
	if (peer != NULL)
		*peer = credentials.uid;
	return credentials.uid == getuid();
}


int64
NowMilliseconds()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (int64)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}


// Reads exactly `size` bytes before the deadline; false on an early end,
// an error or when the time is up.
bool
ReadFully(int fd, void* buffer, size_t size, int64 deadline)
{
	char* bytes = (char*)buffer;
	while (size > 0) {
		int left = (int)(deadline - NowMilliseconds());
		struct pollfd wait = {fd, POLLIN, 0};
		if (left <= 0 || poll(&wait, 1, left) != 1)
			return false;
		ssize_t got = read(fd, bytes, size);
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			return false;
		bytes += got;
		size -= got;
	}
	return true;
}


bool
WriteFully(int fd, const void* buffer, size_t size)
{
	const char* bytes = (const char*)buffer;
	while (size > 0) {
		ssize_t written = send(fd, bytes, size, MSG_NOSIGNAL);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return false;
		bytes += written;
		size -= written;
	}
	return true;
}


bool
ReadHandOver(int connection, BMessage* message)
{
	int64 deadline = NowMilliseconds() + kPeerWait;
	uint32 size = 0;
	if (!ReadFully(connection, &size, sizeof(size), deadline) || size == 0
		|| size > kLargestHandOver)
		return false;
	std::vector<char> bytes(size);
	return ReadFully(connection, bytes.data(), size, deadline)
		&& message->Unflatten(bytes.data(), size) == B_OK
		&& LaunchRoster::IsValidHandOver(*message);
}


void
HandleConnection(int connection, BMessenger application)
{
	BMessage message;
	bool taken = PeerIsSameUser(connection)
		&& ReadHandOver(connection, &message)
		&& application.SendMessage(&message) == B_OK;
	char answer = taken ? kTaken : kRefused;
	WriteFully(connection, &answer, 1);
	close(connection);
}


// Runs detached, so a program that ends without deleting its application
// object is not held up; it owns both descriptors and closes them.
void
Serve(int listener, int stopFD, BMessenger application)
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


enum hand_over_result {
	kHandedOver,
	kNoListener,
	kForeignListener,
	kNotTaken
};


hand_over_result
SendHandOver(int fd)
{
	BMessage message;
	LaunchRoster::MakeHandOver(&message);
	ssize_t size = message.FlattenedSize();
	if (size <= 0 || (size_t)size > kLargestHandOver)
		return kNotTaken;
	std::vector<char> bytes(sizeof(uint32) + size);
	uint32 length = (uint32)size;
	memcpy(bytes.data(), &length, sizeof(length));
	if (message.Flatten(bytes.data() + sizeof(length), size) != B_OK
		|| !WriteFully(fd, bytes.data(), bytes.size()))
		return kNotTaken;

	char answer = 0;
	bool answered = ReadFully(fd, &answer, 1, NowMilliseconds() + kPeerWait);
	return answered && answer == kTaken ? kHandedOver : kNotTaken;
}


// Nothing is written to a listener of another user: it learns neither
// the arguments nor the folder of this start.
hand_over_result
HandOver(const sockaddr_un& address, socklen_t length, uid_t* listenerUser)
{
	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return kNotTaken;
	hand_over_result result;
	if (connect(fd, (const sockaddr*)&address, length) != 0)
		result = kNoListener;
	else if (!PeerIsSameUser(fd, listenerUser))
		result = kForeignListener;
	else
		result = SendHandOver(fd);
	close(fd);
	return result;
}


void
NoteRunningAlone(const char* why)
{
	fprintf(stderr,
		"%s: %s; this start runs on its own, without single "
		"launch\n",
		program_invocation_short_name, why);
}


// Listens under the name; false when the name is taken (errno
// EADDRINUSE) or the socket cannot be made.
bool
Listen(const sockaddr_un& address, socklen_t length, BMessenger application)
{
	int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (listener < 0)
		return false;
	int stopPipe[2];
	if (bind(listener, (const sockaddr*)&address, length) != 0
		|| listen(listener, 8) != 0) {
		int error = errno;
		close(listener);
		errno = error;
		return false;
	}
	if (pipe2(stopPipe, O_CLOEXEC) != 0) {
		close(listener);
		errno = 0;
		return false;
	}

	std::thread(Serve, listener, stopPipe[0], application).detach();
	sStopWriter = stopPipe[1];
	sRegistered = true;
	return true;
}

} // namespace


BString
LaunchRoster::NameFor(const char* signature, uint32 launchFlags)
{
	BString key;
	if ((launchFlags & B_LAUNCH_MASK) == B_SINGLE_LAUNCH) {
		char path[PATH_MAX];
		ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
		key.SetTo(path, length > 0 ? (int32)length : 0);
	} else
		key = signature;

	BString name;
	name.SetToFormat("be-launch/%u/%s/%s", (unsigned)getuid(),
		DisplayKey().String(), key.String());
	if (name.Length() <= kMostNameLength)
		return name;

	// A name the socket address would cut short could meet another
	// program's or display's: a long one is known by its hash.
	uint64 hash = 14695981039346656037ull;
	for (int32 i = 0; i < name.Length(); i++)
		hash = (hash ^ (uint8)name[i]) * 1099511628211ull;
	BString hashed;
	hashed.SetToFormat("be-launch/%u/%016llx", (unsigned)getuid(),
		(unsigned long long)hash);
	return hashed;
}


// One instance per user and display: a session on another display
// (another seat, a virtual display of a test) runs its own. A Wayland
// display's name is a socket in the user's runtime folder, so two
// compositors of one name in two runtime folders are two displays.
BString
LaunchRoster::DisplayKey()
{
	const char* display = getenv("DISPLAY");
	if (display != NULL)
		return display;
	const char* wayland = getenv("WAYLAND_DISPLAY");
	if (wayland == NULL)
		return "";
	const char* runtime = getenv("XDG_RUNTIME_DIR");
	if (wayland[0] == '/' || runtime == NULL)
		return wayland;
	BString socket;
	socket.SetToFormat("%s/%s", runtime, wayland);
	return socket;
}


void
LaunchRoster::MakeHandOver(BMessage* message)
{
	std::string line;
	FILE* file = fopen("/proc/self/cmdline", "re");
	if (file != NULL) {
		char buffer[4096];
		size_t got;
		while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
			line.append(buffer, got);
		fclose(file);
	}
	std::vector<std::string> arguments;
	for (size_t start = 0; start < line.size();) {
		size_t end = line.find('\0', start);
		if (end == std::string::npos)
			end = line.size();
		arguments.push_back(line.substr(start, end - start));
		start = end + 1;
	}

	message->MakeEmpty();
	if (arguments.size() < 2) {
		message->what = B_SILENT_RELAUNCH;
		return;
	}
	message->what = B_ARGV_RECEIVED;
	message->AddInt32("argc", (int32)arguments.size());
	for (const std::string& argument : arguments)
		message->AddString("argv", argument.c_str());
	char folder[PATH_MAX];
	if (getcwd(folder, sizeof(folder)) != NULL)
		message->AddString("cwd", folder);
}


bool
LaunchRoster::IsValidHandOver(const BMessage& message)
{
	type_code type;
	int32 count;
	switch (message.what) {
		case B_SILENT_RELAUNCH:
			return true;
		case B_ARGV_RECEIVED:
			return message.GetInfo("argv", &type, &count) == B_OK
				&& type == B_STRING_TYPE && count >= 1
				&& message.GetInt32("argc", -1) == count;
		case B_REFS_RECEIVED:
			return message.GetInfo("refs", &type, &count) == B_OK
				&& type == B_REF_TYPE;
		default:
			return false;
	}
}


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
	// A copy that ends between a taken name and the connection leaves
	// the name free again: take it then.
	for (int attempt = 0; attempt < 3; attempt++) {
		if (Listen(address, length, application))
			return false;
		if (errno != EADDRINUSE)
			return false;

		uid_t listenerUser = 0;
		switch (HandOver(address, length, &listenerUser)) {
			case kHandedOver:
				return true;
			case kNoListener:
				continue;
			case kForeignListener: {
				BString why;
				why.SetToFormat("the name it runs once under is held by "
								"another user (uid %u)",
					(unsigned)listenerUser);
				NoteRunningAlone(why.String());
				return false;
			}
			case kNotTaken:
				NoteRunningAlone("the running copy did not take this start");
				return false;
		}
	}
	NoteRunningAlone("the name it runs once under cannot be taken");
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
