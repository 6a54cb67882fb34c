// SPDX-License-Identifier: MIT
#include <Entry.h>

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Directory.h>
#include <Path.h>
#include <StorageDefs.h>

#include "storage/DirectoryRegistry.h"
#include "storage/HostPath.h"
#include "storage/PathString.h"
#include "support/ErrnoStatus.h"

using namespace BPrivate;


namespace {

// Turns paths, folder-relative names and refs into one canonical host path, on which the queries,
// renames and removals here then work. The SetTo() variants differ only in how they build a
// starting path; _SetToHostPath() resolves it, using RealFolder() for the parent and ReadLink()
// for links in the leaf. Resolved folders are recorded in DirectoryRegistry, which is how a ref
// made by GetRef() becomes a path again. fPath is meaningful only while fCStatus is B_OK, so
// methods check that first.
status_t
RealFolder(const std::string& path, std::string& real)
{
	char buffer[PATH_MAX];
	if (realpath(path.c_str(), buffer) == NULL)
		return LastErrorStatus();

	struct stat st;
	if (stat(buffer, &st) != 0)
		return LastErrorStatus();
	if (!S_ISDIR(st.st_mode))
		return B_NOT_A_DIRECTORY;
	real = buffer;
	DirectoryRegistry::Remember(real, st.st_dev, st.st_ino);
	return B_OK;
}


status_t
ReadLink(const std::string& path, std::string& target)
{
	char buffer[PATH_MAX];
	ssize_t length = readlink(path.c_str(), buffer, sizeof(buffer) - 1);
	if (length < 0)
		return LastErrorStatus();
	// readlink() does not end the text with a NUL, so the length must be passed on.
	target.assign(buffer, length);
	return B_OK;
}


bool
IsDotName(const std::string& leaf)
{
	return leaf == "." || leaf == "..";
}

} // namespace


BEntry::BEntry()
{
}


BEntry::BEntry(const BDirectory* dir, const char* path, bool traverse)
{
	SetTo(dir, path, traverse);
}


BEntry::BEntry(const entry_ref* ref, bool traverse)
{
	SetTo(ref, traverse);
}


BEntry::BEntry(const char* path, bool traverse)
{
	SetTo(path, traverse);
}


BEntry::BEntry(const BEntry& entry) :
	BStatable(),
	fPath(entry.fPath),
	fCStatus(entry.fCStatus)
{
}


BEntry::~BEntry()
{
}


status_t
BEntry::InitCheck() const
{
	return fCStatus;
}


bool
BEntry::Exists() const
{
	struct stat st;
	// lstat() makes a link count as existing even when its target is gone.
	return fCStatus == B_OK && lstat(fPath.c_str(), &st) == 0;
}


status_t
BEntry::SetTo(const BDirectory* dir, const char* path, bool traverse)
{
	if (dir == NULL || dir->InitCheck() != B_OK) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	// An empty path means the folder itself; an absolute one ignores the folder, though it must
	// still be valid.
	if (path == NULL || path[0] == '\0')
		return _SetToHostPath(dir->fPath, traverse);
	if (path[0] == '/')
		return SetTo(path, traverse);
	return _SetToHostPath(JoinPath(dir->fPath, path), traverse);
}


status_t
BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	if (ref == NULL || ref->name == NULL) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}

	std::string folder;
	status_t status
		= DirectoryRegistry::Lookup(ref->device, ref->directory, folder);
	if (status != B_OK) {
		Unset();
		return fCStatus = status;
	}
	return _SetToHostPath(JoinPath(folder, ref->name), traverse);
}


status_t
BEntry::SetTo(const char* path, bool traverse)
{
	if (path == NULL || path[0] == '\0') {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	return _SetToHostPath(AbsolutePath(HostPath(path)), traverse);
}


void
BEntry::Unset()
{
	fPath.clear();
	fCStatus = B_NO_INIT;
}


// Splits the path into the numbers of the parent folder and a name: "/a/b" gives the numbers of
// "/a" and the name "b". Register() also records the parent, so that SetTo(const entry_ref*) can
// find it again. The leaf need not exist, but the parent must.
status_t
BEntry::GetRef(entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;

	// The root has no parent; it is named as "." in itself.
	bool isRoot = fPath == "/";
	std::string folder = isRoot ? fPath : ParentOf(fPath);
	dev_t device;
	ino_t node;
	status_t status = DirectoryRegistry::Register(folder, &device, &node);
	if (status != B_OK)
		return status;

	ref->device = device;
	ref->directory = node;
	return ref->set_name(isRoot ? "." : LeafOf(fPath).c_str());
}


status_t
BEntry::GetPath(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;
	return path->SetTo(fPath.c_str());
}


status_t
BEntry::GetParent(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;
	if (fPath == "/")
		return B_ENTRY_NOT_FOUND;
	// The parent path is passed by value, so entry may be this same object: the copy is made
	// before Unset() clears fPath.
	return entry->_SetToHostPath(ParentOf(fPath), false);
}


status_t
BEntry::GetParent(BDirectory* dir) const
{
	if (dir == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;
	if (fPath == "/")
		return B_ENTRY_NOT_FOUND;
	return dir->SetTo(ParentOf(fPath).c_str());
}


// The buffer must have room for B_FILE_NAME_LENGTH bytes, the ending NUL included.
status_t
BEntry::GetName(char* buffer) const
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;

	std::string leaf = fPath == "/" ? fPath : LeafOf(fPath);
	snprintf(buffer, B_FILE_NAME_LENGTH, "%s", leaf.c_str());
	return B_OK;
}


// A relative path starts at the entry's own parent folder, not at the working directory. Nothing
// is copied, so a target on another file system is an error. The entry follows the node to its new
// path, and keeps the old one on failure.
status_t
BEntry::Rename(const char* path, bool clobber)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;

	BEntry target;
	if (path[0] == '/')
		target.SetTo(path);
	else
		target._SetToHostPath(JoinPath(ParentOf(fPath), path), false);
	if (target.InitCheck() != B_OK)
		return target.InitCheck();

	// With RENAME_NOREPLACE the host checks for an existing target and renames in one step, so no
	// file made in between can be overwritten.
	int flags = clobber ? 0 : RENAME_NOREPLACE;
	if (renameat2(AT_FDCWD, fPath.c_str(), AT_FDCWD, target.fPath.c_str(),
			flags)
		!= 0) {
		return LastErrorStatus();
	}
	fPath = target.fPath;
	return B_OK;
}


status_t
BEntry::MoveTo(BDirectory* dir, const char* path, bool clobber)
{
	if (dir == NULL || dir->InitCheck() != B_OK)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;

	// Without a path the entry keeps its name in the new folder; an absolute path overrides dir.
	std::string leaf = path != NULL ? path : LeafOf(fPath);
	if (!leaf.empty() && leaf[0] == '/')
		return Rename(leaf.c_str(), clobber);
	return Rename(JoinPath(dir->fPath, leaf).c_str(), clobber);
}


// A link is removed itself, not its target, and a folder must be empty for rmdir() to succeed. The
// entry keeps its path and stays initialised.
status_t
BEntry::Remove()
{
	if (fCStatus != B_OK)
		return B_NO_INIT;

	struct stat st;
	if (lstat(fPath.c_str(), &st) != 0)
		return LastErrorStatus();
	int result
		= S_ISDIR(st.st_mode) ? rmdir(fPath.c_str()) : unlink(fPath.c_str());
	return result == 0 ? B_OK : LastErrorStatus();
}


// Compares paths, not nodes: two hard links to one file differ. Two entries that are not
// initialised are equal, whatever their errors.
bool
BEntry::operator==(const BEntry& item) const
{
	if (fCStatus != B_OK || item.fCStatus != B_OK)
		return fCStatus != B_OK && item.fCStatus != B_OK;
	return fPath == item.fPath;
}


bool
BEntry::operator!=(const BEntry& item) const
{
	return !(*this == item);
}


BEntry&
BEntry::operator=(const BEntry& item)
{
	fPath = item.fPath;
	fCStatus = item.fCStatus;
	return *this;
}


status_t
BEntry::GetStat(struct stat* st) const
{
	if (st == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;
	return lstat(fPath.c_str(), st) == 0 ? B_OK : LastErrorStatus();
}


// Makes path (absolute, on the host) canonical: the parent folder must
// exist and is resolved to its real path; the leaf may be missing. With
// traverse, a link in the leaf is followed until a non-link is reached.
status_t
BEntry::_SetToHostPath(std::string path, bool traverse)
{
	Unset();

	status_t status = B_OK;
	for (int links = 0;; links++) {
		path = TrimTrailingSlashes(path);
		std::string leaf = LeafOf(path);
		// "." and ".." are no lasting names, so the whole path is resolved: "/a/b/.." becomes
		// "/a". Such a path must exist.
		if (path == "/" || IsDotName(leaf)) {
			status = RealFolder(path, fPath);
			break;
		}
		if (leaf.size() >= B_FILE_NAME_LENGTH) {
			status = B_NAME_TOO_LONG;
			break;
		}

		std::string folder;
		status = RealFolder(ParentOf(path), folder);
		if (status != B_OK)
			break;
		fPath = JoinPath(folder, leaf);

		struct stat st;
		// A missing leaf ends the loop with B_OK, which lets an entry name a file still to be
		// created.
		if (!traverse || lstat(fPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
			break;
		// Ends the loop when links point at each other.
		if (links >= B_MAX_SYMLINKS) {
			status = B_LINK_LIMIT;
			break;
		}

		std::string target;
		status = ReadLink(fPath, target);
		if (status != B_OK)
			break;
		// A relative target starts at the folder holding the link: "/a/link" pointing to "../b/f"
		// gives "/a/../b/f", which the next round resolves to "/b/f".
		path = target[0] == '/' ? target : JoinPath(folder, target);
	}

	// A later round may fail after an earlier one filled in fPath.
	if (status != B_OK)
		fPath.clear();
	return fCStatus = status;
}


status_t
get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == NULL || ref == NULL)
		return B_BAD_VALUE;

	BEntry entry(path);
	status_t status = entry.InitCheck();
	if (status == B_OK)
		status = entry.GetRef(ref);
	return status;
}
