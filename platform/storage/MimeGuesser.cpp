// SPDX-License-Identifier: MIT
#include "storage/MimeGuesser.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gio/gio.h>

#include <Errors.h>

#include "support/ErrnoStatus.h"


namespace BPrivate {

namespace {

const char* const kGioLibraryName = "libgio-2.0.so.0";

// As much of a file's start as GIO's own file query reads to sniff it.
const size_t kSniffLength = 4096;


// The two functions of GIO that a guess needs, resolved once.
// clang-format off
struct GioLibrary {
	decltype(&g_content_type_guess)	contentTypeGuess = NULL;
	decltype(&g_free)				free = NULL;

	GioLibrary()
	{
		void* library = dlopen(kGioLibraryName, RTLD_LAZY | RTLD_LOCAL);
		if (library == NULL) {
			Complain();
			return;
		}
		contentTypeGuess = (decltype(contentTypeGuess))dlsym(library,
			"g_content_type_guess");
		free = (decltype(free))dlsym(library, "g_free");
		if (contentTypeGuess == NULL || free == NULL) {
			Complain();
			contentTypeGuess = NULL;
		}
	}

	bool IsOpen() const { return contentTypeGuess != NULL; }

	static void Complain()
	{
		const char* error = dlerror();
		fprintf(stderr, "tarnix: cannot guess file types without %s: %s\n",
			kGioLibraryName, error != NULL ? error : "not found");
	}
};
// clang-format on


const GioLibrary&
Gio()
{
	// Made once, by the first thread to guess; the others wait for it.
	static const GioLibrary sLibrary;
	return sLibrary;
}


// The type of a node that is no regular file, as GIO names it; NULL for
// a regular file.
const char*
KindType(mode_t mode)
{
	if (S_ISDIR(mode))
		return "inode/directory";
	if (S_ISCHR(mode))
		return "inode/chardevice";
	if (S_ISBLK(mode))
		return "inode/blockdevice";
	if (S_ISFIFO(mode))
		return "inode/fifo";
	if (S_ISSOCK(mode))
		return "inode/socket";
	return NULL;
}


// Opens a regular file to read its start without changing its access
// time where the process may; -1 when it cannot be read, or is no longer
// a regular file.
int
OpenToSniff(const char* path)
{
	int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
	int fd = open(path, flags | O_NOATIME);
	if (fd < 0 && errno == EPERM)
		fd = open(path, flags);
	if (fd < 0)
		return -1;
	struct stat info;
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
		close(fd);
		return -1;
	}
	return fd;
}


ssize_t
ReadStart(int fd, unsigned char* buffer, size_t length)
{
	size_t got = 0;
	while (got < length) {
		ssize_t result = read(fd, buffer + got, length - got);
		if (result < 0 && errno == EINTR)
			continue;
		if (result < 0)
			return got > 0 ? (ssize_t)got : -1;
		if (result == 0)
			break;
		got += result;
	}
	return got;
}


status_t
GuessWith(const GioLibrary& gio, const char* name, const void* data,
	size_t length, std::string& type, bool* uncertain)
{
	gboolean notSure = FALSE;
	char* guess
		= gio.contentTypeGuess(name, (const guchar*)data, length, &notSure);
	if (guess == NULL)
		return B_ERROR;
	type = guess;
	gio.free(guess);
	if (uncertain != NULL)
		*uncertain = notSure;
	return B_OK;
}

} // namespace


status_t
MimeGuesser::Guess(const char* name, const void* data, size_t length,
	std::string& type)
{
	if (name == NULL && data == NULL)
		return B_BAD_VALUE;
	const GioLibrary& gio = Gio();
	if (!gio.IsOpen())
		return B_NOT_SUPPORTED;
	return GuessWith(gio, name, data, length, type, NULL);
}


status_t
MimeGuesser::GuessFile(const char* path, std::string& type)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	struct stat info;
	if (stat(path, &info) != 0) {
		status_t status = LastErrorStatus();
		// A link that leads nowhere is a link.
		if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) {
			type = "inode/symlink";
			return B_OK;
		}
		return status;
	}
	if (const char* kind = KindType(info.st_mode)) {
		type = kind;
		return B_OK;
	}

	const GioLibrary& gio = Gio();
	if (!gio.IsOpen())
		return B_NOT_SUPPORTED;
	const char* slash = strrchr(path, '/');
	const char* name = slash != NULL ? slash + 1 : path;
	bool uncertain;
	status_t status = GuessWith(gio, name, NULL, 0, type, &uncertain);
	if (status != B_OK || !uncertain)
		return status;

	// The name alone does not tell: its content does, when it can be read.
	int fd = OpenToSniff(path);
	if (fd < 0)
		return B_OK;
	unsigned char start[kSniffLength];
	ssize_t length = ReadStart(fd, start, sizeof(start));
	close(fd);
	if (length < 0)
		return B_OK;
	return GuessWith(gio, name, start, length, type, NULL);
}


} // namespace BPrivate
