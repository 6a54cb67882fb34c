// SPDX-License-Identifier: MIT
#ifndef _ENTRY_H
#define _ENTRY_H

#include <sys/types.h>

#include <string>

#include <SupportDefs.h>
#include <Statable.h>

class BDirectory;
class BPath;

// Names an entry by the folder that holds it (device and inode numbers)
// and its leaf name. The host cannot open a folder by its numbers, so a
// reference resolves only to folders this process has seen by path.
// clang-format off
struct entry_ref {
						entry_ref();
						entry_ref(dev_t dev, ino_t dir, const char* name);
						entry_ref(const entry_ref& other);
						~entry_ref();

			status_t	set_name(const char* name);

			bool		operator==(const entry_ref& other) const;
			bool		operator!=(const entry_ref& other) const;
			entry_ref&	operator=(const entry_ref& other);

			dev_t		device;
			ino_t		directory;
			char*		name;
};
// clang-format on

// A location in the file system: a path that may or may not exist.
// clang-format off
class BEntry : public BStatable {
public:
						BEntry();
						BEntry(const BDirectory* dir, const char* path,
							bool traverse = false);
						BEntry(const entry_ref* ref, bool traverse = false);
						BEntry(const char* path, bool traverse = false);
						BEntry(const BEntry& entry);
	virtual				~BEntry();

			status_t	InitCheck() const;
			bool		Exists() const;

			status_t	SetTo(const BDirectory* dir, const char* path,
							bool traverse = false);
			status_t	SetTo(const entry_ref* ref, bool traverse = false);
			status_t	SetTo(const char* path, bool traverse = false);
			void		Unset();

			status_t	GetRef(entry_ref* ref) const;
			status_t	GetPath(BPath* path) const;
			status_t	GetParent(BEntry* entry) const;
			status_t	GetParent(BDirectory* dir) const;
			status_t	GetName(char* buffer) const;

			status_t	Rename(const char* path, bool clobber = false);
			status_t	MoveTo(BDirectory* dir, const char* path = NULL,
							bool clobber = false);
			status_t	Remove();

			bool		operator==(const BEntry& item) const;
			bool		operator!=(const BEntry& item) const;
			BEntry&		operator=(const BEntry& item);

	virtual	status_t	GetStat(struct stat* st) const override;

private:
	friend class BDirectory;

			status_t	_SetToHostPath(std::string path, bool traverse);

			// Absolute host path: the real path of the parent folder
			// followed by the leaf name.
			std::string	fPath;
			status_t	fCStatus = B_NO_INIT;
};
// clang-format on

status_t get_ref_for_path(const char* path, entry_ref* ref);
bool operator<(const entry_ref& a, const entry_ref& b);

#endif // _ENTRY_H
