// SPDX-License-Identifier: MIT
#ifndef _ENTRY_LIST_H
#define _ENTRY_LIST_H

#include <SupportDefs.h>

class BEntry;
struct entry_ref;

// Anything that hands out entries one after the other.
// clang-format off
class BEntryList {
public:
						BEntryList();
	virtual				~BEntryList();

	virtual	status_t	GetNextEntry(BEntry* entry,
							bool traverse = false) = 0;
	virtual	status_t	GetNextRef(entry_ref* ref) = 0;
	virtual	status_t	Rewind() = 0;
	virtual	int32		CountEntries() = 0;
};
// clang-format on

#endif // _ENTRY_LIST_H
