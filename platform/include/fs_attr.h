// SPDX-License-Identifier: MIT
#ifndef _FS_ATTR_H
#define _FS_ATTR_H

#include <SupportDefs.h>

// What GetAttrInfo() tells about one attribute.
typedef struct attr_info {
	uint32 type;
	off_t size;
} attr_info;

#endif // _FS_ATTR_H
