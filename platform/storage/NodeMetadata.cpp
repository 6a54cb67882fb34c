// SPDX-License-Identifier: MIT
#include <NodeMetadata.h>

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <Node.h>

#include "support/ErrnoStatus.h"

using BPrivate::LastErrorStatus;
using BPrivate::StatusFromErrno;


namespace {

const char kUserPrefix[] = "user.";


// A descriptor of its own, closed when it goes.
// clang-format off
class Descriptor {
public:
	explicit Descriptor(int fd) : fFd(fd) {}
	~Descriptor()
	{
		if (fFd >= 0)
			close(fFd);
	}

	int Get() const { return fFd; }

private:
	int fFd;
};
// clang-format on


// Lists or reads into a buffer that grows until the value fits: another
// program may change the attributes between the size asked and the read.
template<typename Call>
status_t
ReadGrowing(std::vector<char>& buffer, Call call)
{
	for (;;) {
		ssize_t size = call(NULL, 0);
		if (size < 0)
			return LastErrorStatus();
		buffer.resize(size);
		if (size == 0)
			return B_OK;
		size = call(buffer.data(), buffer.size());
		if (size >= 0) {
			buffer.resize(size);
			return B_OK;
		}
		if (errno != ERANGE)
			return LastErrorStatus();
	}
}


// A namespace other than "user." that the process may not write (or the
// file system does not keep) is not this process's to copy.
bool
MayBeLeftOut(const char* name, int error)
{
	if (strncmp(name, kUserPrefix, sizeof(kUserPrefix) - 1) == 0)
		return false;
	return error == EPERM || error == EACCES || error == ENOTSUP;
}


status_t
CopyAttributes(int from, int to)
{
	std::vector<char> names;
	status_t status = ReadGrowing(names, [from](char* buffer, size_t size) {
		return flistxattr(from, buffer, size);
	});
	if (status != B_OK)
		return status == StatusFromErrno(ENOTSUP) ? B_OK : status;

	status_t first = B_OK;
	std::vector<char> value;
	for (size_t at = 0; at < names.size(); at += strlen(&names[at]) + 1) {
		const char* name = &names[at];
		status = ReadGrowing(value, [from, name](char* buffer, size_t size) {
			return fgetxattr(from, name, buffer, size);
		});
		if (status == B_OK
			&& fsetxattr(to, name, value.data(), value.size(), 0) != 0
			&& !MayBeLeftOut(name, errno)) {
			status = LastErrorStatus();
		}
		// One that went away meanwhile is not missing.
		if (status != B_OK && status != StatusFromErrno(ENODATA)
			&& first == B_OK)
			first = status;
	}
	return first;
}


status_t
CopyOwner(int from, int to)
{
	struct stat source;
	struct stat target;
	if (fstat(from, &source) != 0 || fstat(to, &target) != 0)
		return LastErrorStatus();
	if (source.st_uid == target.st_uid && source.st_gid == target.st_gid)
		return B_OK;
	return fchown(to, source.st_uid, source.st_gid) == 0 ? B_OK
														 : LastErrorStatus();
}

} // namespace


status_t
copy_node_metadata(const BNode& from, BNode& to)
{
	Descriptor source(const_cast<BNode&>(from).Dup());
	Descriptor target(to.Dup());
	if (source.Get() < 0 || target.Get() < 0)
		return B_NO_INIT;

	status_t attributes = CopyAttributes(source.Get(), target.Get());
	status_t owner = CopyOwner(source.Get(), target.Get());
	return attributes != B_OK ? attributes : owner;
}
