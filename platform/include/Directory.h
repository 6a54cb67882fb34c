// SPDX-License-Identifier: MIT
#ifndef _DIRECTORY_H
#define _DIRECTORY_H

#include <string>
#include <vector>

#include <EntryList.h>
#include <Node.h>

// Stands for one folder, kept as a host path, and looks up, walks and creates entries below it.
// Callers point it at a folder through a constructor or SetTo. They then fetch entries in turn
// through the BEntryList methods, whose progress is kept in the object itself, so two loops over
// one BDirectory would disturb each other.
class BFile;

// A folder: its entries, read in the order of their names, and the
// creation of new entries inside it.
// clang-format off
class BDirectory : public BNode, public BEntryList {
public:
						BDirectory();
						BDirectory(const BDirectory& dir);
						BDirectory(const entry_ref* ref);
						BDirectory(const node_ref* nref);
						BDirectory(const BEntry* entry);
						BDirectory(const char* path);
						BDirectory(const BDirectory* dir, const char* path);
	virtual				~BDirectory();

			status_t	SetTo(const entry_ref* ref);
			status_t	SetTo(const node_ref* nref);
			status_t	SetTo(const BEntry* entry);
			status_t	SetTo(const char* path);
			status_t	SetTo(const BDirectory* dir, const char* path);
			void		Unset();

			status_t	GetEntry(BEntry* entry) const;
			bool		IsRootDirectory() const;

			status_t	FindEntry(const char* path, BEntry* entry,
							bool traverse = false) const;
			bool		Contains(const char* path,
							int32 nodeFlags = B_ANY_NODE) const;
			bool		Contains(const BEntry* entry,
							int32 nodeFlags = B_ANY_NODE) const;
			status_t	GetStatFor(const char* path, struct stat* st) const;

	virtual	status_t	GetNextEntry(BEntry* entry,
							bool traverse = false) override;
	virtual	status_t	GetNextRef(entry_ref* ref) override;
	virtual	status_t	Rewind() override;
	virtual	int32		CountEntries() override;

			status_t	CreateDirectory(const char* path, BDirectory* dir);
			status_t	CreateFile(const char* path, BFile* file,
							bool failIfExists = false);

			BDirectory&	operator=(const BDirectory& dir);

private:
	// BEntry and BPath can reach fPath directly, as no public method here returns it.
	friend class BEntry;
	friend class BPath;

			status_t	_OpenHost(const std::string& hostPath);
			// Being const, it can fill only the caller's vector and leaves fNames and fIndex
			// alone.
			status_t	_ListEntries(std::vector<std::string>& names) const;
			std::string	_Resolve(const char* path) const;

			std::string	fPath;
			std::vector<std::string> fNames;
			size_t		fIndex = 0;
			// Kept apart from fNames because an empty vector cannot tell a folder not yet read
			// from one that holds no entries.
			bool		fListed = false;
};
// clang-format on

status_t create_directory(const char* path, mode_t mode);

#endif // _DIRECTORY_H
