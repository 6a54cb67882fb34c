// SPDX-License-Identifier: MIT
#include "AttributeCodec.h"

#include <errno.h>
#include <string.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>

#include <algorithm>

#include <StorageDefs.h>
#include <TypeConstants.h>

#include "support/ErrnoStatus.h"


namespace BPrivate {

namespace {

const char kHostPrefix[] = "user.";
const size_t kHostPrefixLength = sizeof(kHostPrefix) - 1;
const size_t kTypeHeaderSize = 4;

// Most values are small: they are read in one call into a buffer of this
// size on the stack, and only a larger one asks for its size first.
const size_t kInlineValueSize = 512;
const size_t kInlineListSize = 4096;


// The freedesktop.org common names and the desktop search indexers' names,
// whose values other programs write and read as plain text.
// clang-format off
struct PlainTextName {
	const char*	name;
	bool		isPrefix;
};

const PlainTextName kPlainTextNames[] = {
	{ "xdg.",			true },
	{ "mime_type",		false },
	{ "charset",		false },
	{ "checksum.",		true },
	{ "dublincore.",	true },
	{ "baloo.",			true },
};
// clang-format on


// "user.NAME", checked against both limits: the platform's, and the
// host's, which counts the prefix.
class HostName {
public:
	status_t SetTo(const char* name)
	{
		if (name == NULL || name[0] == '\0')
			return B_BAD_VALUE;
		size_t length = strlen(name);
		if (length > B_ATTR_NAME_LENGTH
			|| length + kHostPrefixLength > XATTR_NAME_MAX) {
			return B_NAME_TOO_LONG;
		}
		memcpy(fName, kHostPrefix, kHostPrefixLength);
		memcpy(fName + kHostPrefixLength, name, length + 1);
		return B_OK;
	}

	const char* String() const { return fName; }

private:
	char fName[XATTR_NAME_MAX + 1];
};


// The bytes the host stores for one attribute, as they are.
class StoredValue {
public:
	status_t Read(int fd, const char* hostName)
	{
		ssize_t size = fgetxattr(fd, hostName, fInline, sizeof(fInline));
		if (size >= 0) {
			fData = fInline;
			fSize = (size_t)size;
			return B_OK;
		}
		if (errno != ERANGE)
			return LastErrorStatus();

		// Larger than the inline buffer; it may also change between
		// asking for its size and reading it.
		for (;;) {
			size = fgetxattr(fd, hostName, NULL, 0);
			if (size < 0)
				return LastErrorStatus();
			fLarge.resize((size_t)size);
			size = fgetxattr(fd, hostName, fLarge.data(), fLarge.size());
			if (size >= 0) {
				fData = fLarge.data();
				fSize = (size_t)size;
				return B_OK;
			}
			if (errno != ERANGE)
				return LastErrorStatus();
		}
	}

	const char* Data() const { return fData; }
	size_t Size() const { return fSize; }

private:
	char fInline[kInlineValueSize];
	std::vector<char> fLarge;
	const char* fData = fInline;
	size_t fSize = 0;
};


// What a stored value means under its name's rule.
struct Decoded {
	type_code type;
	const char* data;
	size_t size;
};


Decoded
Decode(bool plainText, const StoredValue& value)
{
	if (plainText || value.Size() < kTypeHeaderSize)
		return Decoded{plainText ? B_STRING_TYPE : B_RAW_TYPE, value.Data(),
			value.Size()};

	const uint8* bytes = (const uint8*)value.Data();
	type_code type = ((uint32)bytes[0] << 24) | ((uint32)bytes[1] << 16)
		| ((uint32)bytes[2] << 8) | bytes[3];
	return Decoded{type, value.Data() + kTypeHeaderSize,
		value.Size() - kTypeHeaderSize};
}


// Reads the named attribute and what it means; the decoded data points
// into the value.
status_t
Load(int fd, const char* name, StoredValue& value, Decoded& decoded)
{
	HostName hostName;
	status_t status = hostName.SetTo(name);
	if (status == B_OK)
		status = value.Read(fd, hostName.String());
	if (status == B_OK)
		decoded = Decode(IsPlainTextAttribute(name), value);
	return status;
}


// Why the host refused a value. Linux says "no space" both when the disk
// is full and when the file's attributes have no room left for this one
// (ext4 keeps them all in one block); only the first is a full device.
status_t
WriteErrorStatus(int fd, int error)
{
	switch (error) {
		case E2BIG:
			return B_FILE_TOO_LARGE;
		case ERANGE:
			return B_NAME_TOO_LONG;
		case ENOSPC: {
			struct statvfs volume;
			if (fstatvfs(fd, &volume) == 0 && volume.f_bavail == 0)
				return B_DEVICE_FULL;
			return B_FILE_TOO_LARGE;
		}
		default:
			return StatusFromErrno(error);
	}
}


status_t
SetStored(int fd, const char* hostName, const void* value, size_t size)
{
	if (fsetxattr(fd, hostName, value, size, 0) != 0)
		return WriteErrorStatus(fd, errno);
	return B_OK;
}


// Stores the type and data under the name's rule.
status_t
Store(int fd, const char* name, const char* hostName, type_code type,
	const void* data, size_t size)
{
	// The host wants a valid pointer even for an empty value.
	static const char kNothing = '\0';
	if (size == 0)
		data = &kNothing;

	if (IsPlainTextAttribute(name)) {
		if (type != B_STRING_TYPE)
			return B_BAD_TYPE;
		return SetStored(fd, hostName, data, size);
	}

	char inlineValue[kInlineValueSize];
	std::vector<char> largeValue;
	char* value = inlineValue;
	if (kTypeHeaderSize + size > sizeof(inlineValue)) {
		largeValue.resize(kTypeHeaderSize + size);
		value = largeValue.data();
	}
	value[0] = (char)(type >> 24);
	value[1] = (char)(type >> 16);
	value[2] = (char)(type >> 8);
	value[3] = (char)type;
	memcpy(value + kTypeHeaderSize, data, size);
	return SetStored(fd, hostName, value, kTypeHeaderSize + size);
}


void
AddUserNames(const char* list, size_t size, std::vector<std::string>& names)
{
	names.clear();
	for (size_t start = 0; start < size;) {
		const char* name = list + start;
		size_t length = strnlen(name, size - start);
		if (length > kHostPrefixLength
			&& strncmp(name, kHostPrefix, kHostPrefixLength) == 0) {
			names.emplace_back(name + kHostPrefixLength,
				length - kHostPrefixLength);
		}
		start += length + 1;
	}
}


status_t
ListHostNames(int fd, std::vector<std::string>& names)
{
	char inlineList[kInlineListSize];
	ssize_t size = flistxattr(fd, inlineList, sizeof(inlineList));
	if (size >= 0) {
		AddUserNames(inlineList, (size_t)size, names);
		return B_OK;
	}
	if (errno != ERANGE)
		return LastErrorStatus();

	std::vector<char> list;
	for (;;) {
		size = flistxattr(fd, NULL, 0);
		if (size < 0)
			return LastErrorStatus();
		list.resize((size_t)size);
		size = flistxattr(fd, list.data(), list.size());
		if (size >= 0) {
			AddUserNames(list.data(), (size_t)size, names);
			return B_OK;
		}
		if (errno != ERANGE)
			return LastErrorStatus();
	}
}

} // namespace


bool
IsPlainTextAttribute(const char* name)
{
	if (name == NULL)
		return false;
	for (const PlainTextName& plain : kPlainTextNames) {
		bool matches = plain.isPrefix
			? strncmp(name, plain.name, strlen(plain.name)) == 0
			: strcmp(name, plain.name) == 0;
		if (matches)
			return true;
	}
	return false;
}


ssize_t
ReadAttribute(int fd, const char* name, off_t offset, void* buffer,
	size_t length)
{
	if ((buffer == NULL && length > 0) || offset < 0)
		return B_BAD_VALUE;

	StoredValue value;
	Decoded decoded;
	status_t status = Load(fd, name, value, decoded);
	if (status != B_OK)
		return status;

	if ((uint64)offset >= decoded.size)
		return 0;
	size_t count = std::min(length, decoded.size - (size_t)offset);
	memcpy(buffer, decoded.data + offset, count);
	return count;
}


ssize_t
WriteAttribute(int fd, const char* name, type_code type, const void* buffer,
	size_t length)
{
	if (buffer == NULL && length > 0)
		return B_BAD_VALUE;

	HostName hostName;
	status_t status = hostName.SetTo(name);
	if (status == B_OK)
		status = Store(fd, name, hostName.String(), type, buffer, length);
	return status != B_OK ? status : (ssize_t)length;
}


status_t
StatAttribute(int fd, const char* name, attr_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;

	// Plain text needs only its size, which the host tells without
	// copying the value.
	if (IsPlainTextAttribute(name)) {
		HostName hostName;
		status_t status = hostName.SetTo(name);
		if (status != B_OK)
			return status;
		ssize_t size = fgetxattr(fd, hostName.String(), NULL, 0);
		if (size < 0)
			return LastErrorStatus();
		info->type = B_STRING_TYPE;
		info->size = (off_t)size;
		return B_OK;
	}

	StoredValue value;
	Decoded decoded;
	status_t status = Load(fd, name, value, decoded);
	if (status != B_OK)
		return status;

	info->type = decoded.type;
	info->size = (off_t)decoded.size;
	return B_OK;
}


status_t
RemoveAttribute(int fd, const char* name)
{
	HostName hostName;
	status_t status = hostName.SetTo(name);
	if (status != B_OK)
		return status;
	if (fremovexattr(fd, hostName.String()) != 0)
		return LastErrorStatus();
	return B_OK;
}


// The value is stored anew under the new name, then the old one goes, so
// a value refused under the new name stays where it was.
status_t
RenameAttribute(int fd, const char* oldName, const char* newName)
{
	HostName newHostName;
	status_t status = newHostName.SetTo(newName);
	StoredValue value;
	Decoded decoded;
	if (status == B_OK)
		status = Load(fd, oldName, value, decoded);
	if (status != B_OK || strcmp(oldName, newName) == 0)
		return status;

	status = Store(fd, newName, newHostName.String(), decoded.type,
		decoded.data, decoded.size);
	if (status != B_OK)
		return status;
	return RemoveAttribute(fd, oldName);
}


status_t
ListAttributes(int fd, std::vector<std::string>& names)
{
	status_t status = ListHostNames(fd, names);
	if (status != B_OK || !names.empty())
		return status;

	// Linux lists nothing on a file system that keeps no user attributes
	// (/proc, some network file systems); only asking for one tells that
	// apart from a file that has none.
	HostName probe;
	probe.SetTo("probe");
	if (fgetxattr(fd, probe.String(), NULL, 0) < 0 && errno == ENOTSUP)
		return B_NOT_SUPPORTED;
	return B_OK;
}

} // namespace BPrivate
