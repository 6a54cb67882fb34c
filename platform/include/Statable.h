// SPDX-License-Identifier: MIT
#ifndef _STATABLE_H
#define _STATABLE_H

#include <sys/stat.h>
#include <time.h>

#include <SupportDefs.h>

struct node_ref;

// What can be asked of anything that has a stat: entries and nodes.
// clang-format off
class BStatable {
public:
	virtual				~BStatable();

	virtual	status_t	GetStat(struct stat* st) const = 0;

			bool		IsFile() const;
			bool		IsDirectory() const;
			bool		IsSymLink() const;

			status_t	GetNodeRef(node_ref* ref) const;
			status_t	GetModificationTime(time_t* mtime) const;
	virtual	status_t	GetSize(off_t* size) const;
};
// clang-format on

#endif // _STATABLE_H
