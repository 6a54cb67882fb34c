// SPDX-License-Identifier: MIT
#include "DirectoryRegistry.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <utility>

#include "support/ErrnoStatus.h"


namespace BPrivate {


namespace {

// Keeps one map for the whole process from a folder's device and inode numbers to its host path,
// guarded by sLock. Register() reads the numbers from disk and hands them to Remember(); Lookup()
// goes the other way and trusts a stored path only if the disk still shows the same numbers there.
typedef std::pair<dev_t, ino_t> FolderKey;

std::mutex sLock;
std::map<FolderKey, std::string> sFolders;

} // namespace


status_t
DirectoryRegistry::Register(const std::string& path, dev_t* device, ino_t* node)
{
	struct stat st;
	if (stat(path.c_str(), &st) != 0)
		return LastErrorStatus();
	if (!S_ISDIR(st.st_mode))
		return B_NOT_A_DIRECTORY;

	*device = st.st_dev;
	*node = st.st_ino;
	Remember(path, st.st_dev, st.st_ino);
	return B_OK;
}


void
DirectoryRegistry::Remember(const std::string& path, dev_t device, ino_t node)
{
	std::lock_guard<std::mutex> guard(sLock);
	// A later path replaces the earlier one, so a moved folder is found once it is recorded again.
	sFolders[FolderKey(device, node)] = path;
}


status_t
DirectoryRegistry::Lookup(dev_t device, ino_t node, std::string& path)
{
	{
		std::lock_guard<std::mutex> guard(sLock);
		auto found = sFolders.find(FolderKey(device, node));
		if (found == sFolders.end())
			return B_ENTRY_NOT_FOUND;
		// Copied out under the lock, so that the stat() below runs without holding it.
		path = found->second;
	}

	// The folder may have been removed or replaced since.
	struct stat st;
	if (stat(path.c_str(), &st) != 0 || st.st_dev != device
		|| st.st_ino != node) {
		return B_ENTRY_NOT_FOUND;
	}
	return B_OK;
}


void
DirectoryRegistry::ListFolders(std::vector<std::string>& paths)
{
	std::lock_guard<std::mutex> guard(sLock);
	paths.clear();
	for (const auto& folder : sFolders)
		paths.push_back(folder.second);
}


} // namespace BPrivate
