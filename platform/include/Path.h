// SPDX-License-Identifier: MIT
#ifndef _PATH_H
#define _PATH_H

#include <StorageDefs.h>

class BDirectory;
class BEntry;
struct entry_ref;

// An absolute path held as a string. Building one never touches the disk;
// platform folders named literally (/boot/home/...) are turned into the
// host folders they stand for, so Path() can be given to any host call.
// clang-format off
class BPath {
public:
						BPath();
						BPath(const BPath& path);
						BPath(const entry_ref* ref);
						BPath(const BEntry* entry);
						BPath(const char* dir, const char* leaf = NULL,
							bool normalize = false);
						BPath(const BDirectory* dir, const char* leaf = NULL,
							bool normalize = false);
						~BPath();

			status_t	InitCheck() const;

			status_t	SetTo(const entry_ref* ref);
			status_t	SetTo(const BEntry* entry);
			status_t	SetTo(const char* path, const char* leaf = NULL,
							bool normalize = false);
			status_t	SetTo(const BDirectory* dir, const char* leaf = NULL,
							bool normalize = false);
			void		Unset();

			status_t	Append(const char* path, bool normalize = false);

			const char*	Path() const;
			const char*	Leaf() const;
			status_t	GetParent(BPath* path) const;

			bool		operator==(const BPath& item) const;
			bool		operator==(const char* path) const;
			bool		operator!=(const BPath& item) const;
			bool		operator!=(const char* path) const;
			BPath&		operator=(const BPath& item);
			BPath&		operator=(const char* path);

private:
			status_t	_Set(const char* path, bool normalize);

			char*		fName = NULL;
			status_t	fCStatus = B_NO_INIT;
};
// clang-format on

#endif // _PATH_H
