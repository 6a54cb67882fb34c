// SPDX-License-Identifier: MIT
#include <File.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include "storage/HostPath.h"
#include "support/ErrnoStatus.h"

using namespace BPrivate;


namespace {

// New files get these permissions, less the umask.
const mode_t kNewFileMode = 0644;


// The one place where the platform's open modes become host open() flags;
// the two number them differently.
int
OpenFlagsFromMode(uint32 openMode)
{
	int flags = O_CLOEXEC;
	switch (openMode & 0x3) {
		case B_WRITE_ONLY:
			flags |= O_WRONLY;
			break;
		case B_READ_WRITE:
			flags |= O_RDWR;
			break;
		default:
			flags |= O_RDONLY;
			break;
	}
	if ((openMode & B_FAIL_IF_EXISTS) != 0)
		flags |= O_EXCL;
	if ((openMode & B_CREATE_FILE) != 0)
		flags |= O_CREAT;
	if ((openMode & B_ERASE_FILE) != 0)
		flags |= O_TRUNC;
	if ((openMode & B_OPEN_AT_END) != 0)
		flags |= O_APPEND;
	return flags;
}

} // namespace


BFile::BFile()
{
}


BFile::BFile(const BFile& file) :
	BNode(file),
	BPositionIO(),
	fMode(file.fMode)
{
}


BFile::BFile(const entry_ref* ref, uint32 openMode)
{
	SetTo(ref, openMode);
}


BFile::BFile(const BEntry* entry, uint32 openMode)
{
	SetTo(entry, openMode);
}


BFile::BFile(const char* path, uint32 openMode)
{
	SetTo(path, openMode);
}


BFile::BFile(const BDirectory* dir, const char* path, uint32 openMode)
{
	SetTo(dir, path, openMode);
}


BFile::~BFile()
{
}


status_t
BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	if (ref == NULL)
		return SetToDescriptor(-1, B_BAD_VALUE);
	BEntry entry(ref, true);
	return SetTo(&entry, openMode);
}


status_t
BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	BPath path;
	status_t status = entry != NULL ? entry->GetPath(&path) : B_BAD_VALUE;
	if (status != B_OK)
		return SetToDescriptor(-1, status);
	return _Open(path.Path(), openMode);
}


status_t
BFile::SetTo(const char* path, uint32 openMode)
{
	if (path == NULL)
		return SetToDescriptor(-1, B_BAD_VALUE);
	return _Open(path, openMode);
}


status_t
BFile::SetTo(const BDirectory* dir, const char* path, uint32 openMode)
{
	BEntry entry(dir, path);
	return SetTo(&entry, openMode);
}


bool
BFile::IsReadable() const
{
	return InitStatus() == B_OK && (fMode & 0x3) != B_WRITE_ONLY;
}


bool
BFile::IsWritable() const
{
	return InitStatus() == B_OK && (fMode & 0x3) != B_READ_ONLY;
}


ssize_t
BFile::Read(void* buffer, size_t size)
{
	if (InitStatus() != B_OK)
		return B_FILE_ERROR;
	ssize_t result = read(Descriptor(), buffer, size);
	return result >= 0 ? result : LastErrorStatus();
}


ssize_t
BFile::ReadAt(off_t location, void* buffer, size_t size)
{
	if (InitStatus() != B_OK)
		return B_FILE_ERROR;
	if (location < 0)
		return B_BAD_VALUE;
	ssize_t result = pread(Descriptor(), buffer, size, location);
	return result >= 0 ? result : LastErrorStatus();
}


ssize_t
BFile::Write(const void* buffer, size_t size)
{
	if (InitStatus() != B_OK)
		return B_FILE_ERROR;
	ssize_t result = write(Descriptor(), buffer, size);
	return result >= 0 ? result : LastErrorStatus();
}


ssize_t
BFile::WriteAt(off_t location, const void* buffer, size_t size)
{
	if (InitStatus() != B_OK)
		return B_FILE_ERROR;
	if (location < 0)
		return B_BAD_VALUE;
	ssize_t result = pwrite(Descriptor(), buffer, size, location);
	return result >= 0 ? result : LastErrorStatus();
}


// The platform's seek modes have the host's numbers (SEEK_SET 0,
// SEEK_CUR 1, SEEK_END 2).
off_t
BFile::Seek(off_t offset, uint32 seekMode)
{
	if (InitStatus() != B_OK)
		return B_FILE_ERROR;
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	off_t result = lseek(Descriptor(), offset, (int)seekMode);
	return result >= 0 ? result : LastErrorStatus();
}


off_t
BFile::Position() const
{
	if (InitStatus() != B_OK)
		return B_FILE_ERROR;
	off_t result = lseek(Descriptor(), 0, SEEK_CUR);
	return result >= 0 ? result : LastErrorStatus();
}


status_t
BFile::SetSize(off_t size)
{
	if (InitStatus() != B_OK)
		return B_FILE_ERROR;
	if (size < 0)
		return B_BAD_VALUE;
	if (!IsWritable())
		return B_PERMISSION_DENIED;
	return ftruncate(Descriptor(), size) == 0 ? B_OK : LastErrorStatus();
}


status_t
BFile::GetSize(off_t* size) const
{
	return BNode::GetSize(size);
}


BFile&
BFile::operator=(const BFile& file)
{
	if (this != &file) {
		BNode::operator=(file);
		fMode = file.fMode;
	}
	return *this;
}


// Opening never waits: on the host a FIFO opened for reading would wait
// for a writer; here it opens at once, and one opened for writing without
// a reader fails at once. Reading and writing wait as usual once the node
// is open. Callers that want only plain files check IsFile().
status_t
BFile::_Open(const char* path, uint32 openMode)
{
	std::string hostPath = HostPath(path);
	int fd = open(hostPath.c_str(),
		OpenFlagsFromMode(openMode) | O_NONBLOCK | O_NOCTTY, kNewFileMode);
	if (fd < 0)
		return SetToDescriptor(-1, LastErrorStatus());

	// A folder opens read-only on the host, but it is not a file.
	struct stat st;
	if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
		close(fd);
		return SetToDescriptor(-1, B_IS_A_DIRECTORY);
	}

	int flags = fcntl(fd, F_GETFL);
	if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
		status_t status = LastErrorStatus();
		close(fd);
		return SetToDescriptor(-1, status);
	}

	fMode = openMode;
	return SetToDescriptor(fd, B_OK);
}
