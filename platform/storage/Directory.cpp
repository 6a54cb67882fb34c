// SPDX-License-Identifier: MIT
#include <Directory.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <Entry.h>
#include <File.h>
#include <Path.h>

#include "storage/DirectoryRegistry.h"
#include "storage/HostPath.h"
#include "storage/PathString.h"
#include "support/ErrnoStatus.h"

using namespace BPrivate;


namespace {

// Folders made by CreateDirectory() get these permissions, less the umask.
const mode_t kNewFolderMode = 0777;


// Files, folders and links are each tested by their own bit, so flags can be combined. A device,
// socket or FIFO has no bit and matches only when nodeFlags is exactly B_ANY_NODE. Expects lstat()
// data, since stat() follows links and would hide them.
bool
MatchesFlavor(const struct stat& st, int32 nodeFlags)
{
	if (S_ISREG(st.st_mode))
		return (nodeFlags & B_FILE_NODE) != 0;
	if (S_ISDIR(st.st_mode))
		return (nodeFlags & B_DIRECTORY_NODE) != 0;
	if (S_ISLNK(st.st_mode))
		return (nodeFlags & B_SYMLINK_NODE) != 0;
	return nodeFlags == B_ANY_NODE;
}

} // namespace


BDirectory::BDirectory()
{
}


// The copy opens the folder again by its path, through operator=, so it has its own descriptor and
// its own walk.
BDirectory::BDirectory(const BDirectory& dir) :
	BNode(),
	BEntryList()
{
	*this = dir;
}


BDirectory::BDirectory(const entry_ref* ref)
{
	SetTo(ref);
}


BDirectory::BDirectory(const node_ref* nref)
{
	SetTo(nref);
}


BDirectory::BDirectory(const BEntry* entry)
{
	SetTo(entry);
}


BDirectory::BDirectory(const char* path)
{
	SetTo(path);
}


BDirectory::BDirectory(const BDirectory* dir, const char* path)
{
	SetTo(dir, path);
}


BDirectory::~BDirectory()
{
}


status_t
BDirectory::SetTo(const entry_ref* ref)
{
	if (ref == NULL) {
		Unset();
		return SetToDescriptor(-1, B_BAD_VALUE);
	}
	BEntry entry(ref, true);
	return SetTo(&entry);
}


// Works only for a folder that DirectoryRegistry has recorded in this process; other numbers give
// B_ENTRY_NOT_FOUND.
status_t
BDirectory::SetTo(const node_ref* nref)
{
	Unset();
	if (nref == NULL)
		return SetToDescriptor(-1, B_BAD_VALUE);

	std::string path;
	status_t status = DirectoryRegistry::Lookup(nref->device, nref->node, path);
	if (status != B_OK)
		return SetToDescriptor(-1, status);
	return _OpenHost(path);
}


status_t
BDirectory::SetTo(const BEntry* entry)
{
	Unset();
	if (entry == NULL || entry->InitCheck() != B_OK)
		return SetToDescriptor(-1, B_BAD_VALUE);

	// A link to a folder opens the folder.
	BEntry target(entry->fPath.c_str(), true);
	if (target.InitCheck() != B_OK)
		return SetToDescriptor(-1, target.InitCheck());
	return _OpenHost(target.fPath);
}


status_t
BDirectory::SetTo(const char* path)
{
	Unset();
	if (path == NULL)
		return SetToDescriptor(-1, B_BAD_VALUE);

	BEntry entry(path, true);
	if (entry.InitCheck() != B_OK)
		return SetToDescriptor(-1, entry.InitCheck());
	return _OpenHost(entry.fPath);
}


status_t
BDirectory::SetTo(const BDirectory* dir, const char* path)
{
	Unset();
	BEntry entry(dir, path, true);
	if (entry.InitCheck() != B_OK)
		return SetToDescriptor(-1, entry.InitCheck());
	return _OpenHost(entry.fPath);
}


// Drops the listing along with the path, so a walk can't go on with names from the folder opened
// before.
void
BDirectory::Unset()
{
	BNode::Unset();
	fPath.clear();
	fNames.clear();
	fIndex = 0;
	fListed = false;
}


status_t
BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	return entry->SetTo(fPath.c_str());
}


bool
BDirectory::IsRootDirectory() const
{
	return InitCheck() == B_OK && fPath == "/";
}


status_t
BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const
{
	if (path == NULL || entry == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;

	status_t status = entry->SetTo(this, path, traverse);
	// SetTo() accepts a path whose leaf is missing, so existence needs a check of its own.
	if (status == B_OK && !entry->Exists()) {
		entry->Unset();
		status = B_ENTRY_NOT_FOUND;
	}
	return status;
}


bool
BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	if (path == NULL || InitCheck() != B_OK)
		return false;

	BEntry entry(this, path);
	return Contains(&entry, nodeFlags);
}


// True when the entry exists below this folder, at any depth.
bool
BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
	if (entry == NULL || InitCheck() != B_OK || entry->InitCheck() != B_OK)
		return false;

	const std::string& path = entry->fPath;
	// The added slash keeps siblings out: for "/a/b" the prefix is "/a/b/", which "/a/b/c" matches
	// and "/a/bc" does not. Comparing text is enough because both paths had their links resolved
	// when they were set.
	std::string prefix = fPath == "/" ? fPath : fPath + "/";
	if (path.compare(0, prefix.size(), prefix) != 0)
		return false;

	struct stat st;
	return lstat(path.c_str(), &st) == 0 && MatchesFlavor(st, nodeFlags);
}


status_t
BDirectory::GetStatFor(const char* path, struct stat* st) const
{
	if (path == NULL || st == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;

	std::string target = _Resolve(path);
	// A link is described itself, not the node it points to.
	return lstat(target.c_str(), st) == 0 ? B_OK : LastErrorStatus();
}


// Entries come in the byte order of their names, without "." and "..";
// the names are read once after each rewind.
status_t
BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_FILE_ERROR;

	if (!fListed) {
		status_t status = _ListEntries(fNames);
		if (status != B_OK)
			return status;
		// Set only after a complete read, so a failed one is tried again by the next call.
		fListed = true;
		fIndex = 0;
	}
	if (fIndex >= fNames.size()) {
		entry->Unset();
		return B_ENTRY_NOT_FOUND;
	}
	// fIndex moves on even when SetTo() fails, so the next call goes past a name that can't be
	// resolved.
	return entry->SetTo(JoinPath(fPath, fNames[fIndex++]).c_str(), traverse);
}


status_t
BDirectory::GetNextRef(entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;

	BEntry entry;
	status_t status = GetNextEntry(&entry);
	if (status == B_OK)
		status = entry.GetRef(ref);
	return status;
}


status_t
BDirectory::Rewind()
{
	if (InitCheck() != B_OK)
		return B_FILE_ERROR;
	fNames.clear();
	fIndex = 0;
	fListed = false;
	return B_OK;
}


// Counts the entries now on disk; the walk of GetNextEntry() goes on
// where it was.
int32
BDirectory::CountEntries()
{
	if (InitCheck() != B_OK)
		return B_FILE_ERROR;

	std::vector<std::string> names;
	status_t status = _ListEntries(names);
	// An error takes the place of the count; error codes are negative, so the two can't be
	// confused.
	return status == B_OK ? (int32)names.size() : status;
}


// Makes a single level: the parent must exist, and a name already taken is an error. The global
// create_directory() makes whole chains instead.
status_t
BDirectory::CreateDirectory(const char* path, BDirectory* dir)
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;

	std::string target = _Resolve(path);
	if (mkdir(target.c_str(), kNewFolderMode) != 0)
		return LastErrorStatus();
	return dir != NULL ? dir->SetTo(target.c_str()) : B_OK;
}


status_t
BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists)
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;

	// Without failIfExists, an existing file is emptied rather than refused.
	uint32 mode = B_READ_WRITE | B_CREATE_FILE
		| (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
	BFile scratch;
	BFile* target = file != NULL ? file : &scratch;
	return target->SetTo(_Resolve(path).c_str(), mode);
}


// Opens the other folder anew instead of sharing its descriptor. The walk is not copied, so
// GetNextEntry() starts at the first name. An unusable source hands on its error.
BDirectory&
BDirectory::operator=(const BDirectory& dir)
{
	if (this == &dir)
		return *this;

	Unset();
	if (dir.InitCheck() != B_OK)
		SetToDescriptor(-1, dir.InitCheck());
	else
		_OpenHost(dir.fPath);
	return *this;
}


// Callers run Unset() first; fPath is filled in only once the folder is open, so a failed open
// leaves it empty. O_DIRECTORY refuses anything but a folder.
status_t
BDirectory::_OpenHost(const std::string& hostPath)
{
	int fd = open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	status_t status = SetToDescriptor(fd, fd < 0 ? LastErrorStatus() : B_OK);
	if (status != B_OK)
		return status;

	fPath = hostPath;
	struct stat st;
	// Lets SetTo(const node_ref*) find this folder later. If fstat() fails, the folder is still
	// open and usable.
	if (fstat(fd, &st) == 0)
		DirectoryRegistry::Remember(fPath, st.st_dev, st.st_ino);
	return B_OK;
}


status_t
BDirectory::_ListEntries(std::vector<std::string>& names) const
{
	// A descriptor of its own, so that reading does not move ours.
	int fd = openat(Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	DIR* folder = fd >= 0 ? fdopendir(fd) : NULL;
	if (folder == NULL) {
		// The error is taken before close() can change errno. After a failed fdopendir() the
		// descriptor is still ours to close; after a successful one, closedir() closes it.
		status_t status = LastErrorStatus();
		if (fd >= 0)
			close(fd);
		return status;
	}

	names.clear();
	// readdir() returns NULL both at the end and on an error; errno tells them apart, so it has to
	// start at zero.
	errno = 0;
	while (struct dirent* entry = readdir(folder)) {
		if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
			names.push_back(entry->d_name);
	}
	status_t status = errno != 0 ? LastErrorStatus() : B_OK;
	closedir(folder);

	std::sort(names.begin(), names.end());
	return status;
}


// A path relative to this folder, or an absolute one, on the host.
std::string
BDirectory::_Resolve(const char* path) const
{
	if (path[0] == '/')
		return HostPath(path);
	return JoinPath(fPath, path);
}


// Makes a folder and its missing parents. One that is there already, even through a link, counts
// as success and keeps its permissions; mode applies to new levels only.
status_t
create_directory(const char* path, mode_t mode)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;

	std::string target = NormalizePath(AbsolutePath(HostPath(path)));
	struct stat st;
	if (stat(target.c_str(), &st) == 0) {
		if (!S_ISDIR(st.st_mode))
			return B_NOT_A_DIRECTORY;
		return B_OK;
	}

	// Walk down from the root, making each missing level.
	size_t slash = 0;
	do {
		// Starting at slash + 1 skips the leading slash. "/a/b/c" gives "/a", then "/a/b"; then
		// find() returns npos, substr() takes the whole path, and the loop ends after that level.
		slash = target.find('/', slash + 1);
		std::string level = target.substr(0, slash);
		if (mkdir(level.c_str(), mode) != 0) {
			// Upper levels usually exist, and another process may make one meanwhile. Either is
			// fine as long as it is a folder.
			if (errno != EEXIST)
				return LastErrorStatus();
			if (stat(level.c_str(), &st) != 0)
				return LastErrorStatus();
			if (!S_ISDIR(st.st_mode))
				return B_NOT_A_DIRECTORY;
		}
	} while (slash != std::string::npos);
	return B_OK;
}
