// SPDX-License-Identifier: MIT
#ifndef _FS_ATTR_H
#define _FS_ATTR_H

#include <SupportDefs.h>

// What GetAttrInfo() and fs_stat_attr() tell about one attribute.
typedef struct attr_info {
	uint32 type;
	off_t size;
} attr_info;

#ifdef __cplusplus
extern "C" {
#endif

// The attributes of the node open as fd, by the same rule as BNode's. On
// failure each returns -1 and leaves the platform's status code
// (B_ENTRY_NOT_FOUND, B_BAD_TYPE, ...) in errno, as the platform's errno
// holds status codes. fs_write_attr() replaces the whole value whatever
// pos is, and fs_read_attr() reads whatever type the attribute has.
ssize_t fs_read_attr(int fd, const char* attribute, uint32 type, off_t pos,
	void* buffer, size_t readBytes);
ssize_t fs_write_attr(int fd, const char* attribute, uint32 type, off_t pos,
	const void* buffer, size_t writeBytes);
int fs_remove_attr(int fd, const char* attribute);
int fs_stat_attr(int fd, const char* attribute, struct attr_info* attrInfo);

#ifdef __cplusplus
}
#endif

#endif // _FS_ATTR_H
