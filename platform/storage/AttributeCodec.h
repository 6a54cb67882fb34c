// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTE_CODEC_H
#define ATTRIBUTE_CODEC_H

#include <string>
#include <vector>

#include <SupportDefs.h>
#include <fs_attr.h>

namespace BPrivate {

// The one place where a file attribute meets the host's extended
// attributes; BNode and the fs_*_attr() calls all come through here.
//
// Attribute NAME is the host's "user.NAME". Under the names that the
// desktop's own programs share (the freedesktop.org common names and the
// search indexers') the value is plain text both ways: it reads as
// B_STRING_TYPE holding exactly the stored bytes, and only B_STRING_TYPE
// may be written there, as exactly the bytes given, so that those programs
// still read what we write. Every other value is the type code as four
// bytes, most significant first, followed by the data; a value shorter
// than that was written by some other program and reads as raw data.
//
// The calls work on an open descriptor and answer a platform status code
// (or a byte count), never errno.

// Whether the name is one whose value is plain text.
bool IsPlainTextAttribute(const char* name);

ssize_t ReadAttribute(int fd, const char* name, off_t offset, void* buffer,
	size_t length);
// Replaces the whole value; the byte count given, or an error with the
// stored value left as it was.
ssize_t WriteAttribute(int fd, const char* name, type_code type,
	const void* buffer, size_t length);
status_t StatAttribute(int fd, const char* name, attr_info* info);
status_t RemoveAttribute(int fd, const char* name);
// Keeps the type and data, stored by the new name's rule.
status_t RenameAttribute(int fd, const char* oldName, const char* newName);
// The names of the node's attributes; B_NOT_SUPPORTED where the file
// system keeps none at all.
status_t ListAttributes(int fd, std::vector<std::string>& names);

} // namespace BPrivate

#endif // ATTRIBUTE_CODEC_H
