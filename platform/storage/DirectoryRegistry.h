// SPDX-License-Identifier: MIT
#ifndef DIRECTORY_REGISTRY_H
#define DIRECTORY_REGISTRY_H

#include <sys/types.h>

#include <string>
#include <vector>

#include <SupportDefs.h>

namespace BPrivate {

// Remembers the host path of every folder the storage kit has resolved or
// opened, so that a (device, inode) pair can be turned back into a path;
// the host has no call that opens a folder by its numbers.
// clang-format off
class DirectoryRegistry {
public:
	// Records the folder at path and fills in its numbers.
	static	status_t	Register(const std::string& path, dev_t* device,
							ino_t* node);

	// Records a folder whose numbers are known already.
	static	void		Remember(const std::string& path, dev_t device,
							ino_t node);

	// The path last recorded for the folder, checked against the disk:
	// B_ENTRY_NOT_FOUND when unknown or no longer there.
	static	status_t	Lookup(dev_t device, ino_t node, std::string& path);

	// The paths of every folder recorded so far.
	static	void		ListFolders(std::vector<std::string>& paths);
};
// clang-format on

} // namespace BPrivate

#endif // DIRECTORY_REGISTRY_H
