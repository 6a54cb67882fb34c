// SPDX-License-Identifier: MIT
#include <fs_attr.h>

#include <errno.h>

#include "storage/AttributeCodec.h"

using namespace BPrivate;


namespace {

// The C calls' convention: a byte count, or -1 with the status in errno.
ssize_t
ReturnSettingErrno(ssize_t result)
{
	if (result >= 0)
		return result;
	errno = (int)result;
	return -1;
}

} // namespace


ssize_t
fs_read_attr(int fd, const char* attribute, uint32 /*type*/, off_t pos,
	void* buffer, size_t readBytes)
{
	return ReturnSettingErrno(
		ReadAttribute(fd, attribute, pos, buffer, readBytes));
}


ssize_t
fs_write_attr(int fd, const char* attribute, uint32 type, off_t /*pos*/,
	const void* buffer, size_t writeBytes)
{
	return ReturnSettingErrno(
		WriteAttribute(fd, attribute, type, buffer, writeBytes));
}


int
fs_remove_attr(int fd, const char* attribute)
{
	return (int)ReturnSettingErrno(RemoveAttribute(fd, attribute));
}


int
fs_stat_attr(int fd, const char* attribute, struct attr_info* attrInfo)
{
	return (int)ReturnSettingErrno(StatAttribute(fd, attribute, attrInfo));
}
