// SPDX-License-Identifier: MIT
#include "NodeMonitorWatch.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <functional>
#include <string_view>

#include <NodeMonitor.h>

#include "storage/DirectoryRegistry.h"


namespace BPrivate {


namespace {

const char kAttrPrefix[] = "user.";
const size_t kAttrPrefixLength = sizeof(kAttrPrefix) - 1;


std::string
ParentOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	if (slash == std::string::npos)
		return ".";
	return slash == 0 ? "/" : path.substr(0, slash);
}


std::string
LeafOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}


bool
SameStat(const struct stat& a, const struct stat& b)
{
	return a.st_size == b.st_size && a.st_mode == b.st_mode
		&& a.st_uid == b.st_uid && a.st_gid == b.st_gid
		&& a.st_mtim.tv_sec == b.st_mtim.tv_sec
		&& a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}


// A value is remembered by its length and a hash of its bytes, which is
// enough to tell that it changed without keeping a copy.
uint64
ValueKey(const std::vector<char>& value)
{
	std::string_view bytes(value.data(), value.size());
	return std::hash<std::string_view>()(bytes) ^ ((uint64)value.size() << 48);
}


bool
ReadValue(const char* path, const char* hostName, std::vector<char>& value)
{
	for (;;) {
		ssize_t size = getxattr(path, hostName, NULL, 0);
		if (size < 0)
			return false;
		value.resize((size_t)size);
		size = getxattr(path, hostName, value.data(), value.size());
		if (size >= 0) {
			value.resize((size_t)size);
			return true;
		}
		if (errno != ERANGE)
			return false;
	}
}


bool
ListNames(const char* path, std::vector<char>& list)
{
	for (;;) {
		ssize_t size = listxattr(path, NULL, 0);
		if (size < 0)
			return false;
		list.resize((size_t)size);
		size = listxattr(path, list.data(), list.size());
		if (size >= 0) {
			list.resize((size_t)size);
			return true;
		}
		if (errno != ERANGE)
			return false;
	}
}

} // namespace


NodeMonitorWatch::NodeMonitorWatch(const node_ref& ref, int fd,
	const std::string& path, bool folder) :
	fRef(ref),
	fFd(fd),
	fPath(path),
	fFolder(folder)
{
	memset(&fStat, 0, sizeof(fStat));
}


NodeMonitorWatch::~NodeMonitorWatch()
{
	if (fFd >= 0)
		close(fFd);
}


std::string
NodeMonitorWatch::WatchPath() const
{
	if (fFd < 0)
		return fPath;
	return "/proc/self/fd/" + std::to_string(fFd);
}


void
NodeMonitorWatch::AddTarget(const BMessenger& target, uint32 flags)
{
	uint32 before = Flags();
	bool found = false;
	for (NodeMonitorTarget& existing : fTargets) {
		if (existing.messenger == target) {
			existing.flags |= flags;
			found = true;
		}
	}
	if (!found)
		fTargets.push_back(NodeMonitorTarget{target, flags});
	_Snapshot(Flags() & ~before);
}


bool
NodeMonitorWatch::RemoveTarget(const BMessenger& target)
{
	for (size_t i = 0; i < fTargets.size(); i++) {
		if (fTargets[i].messenger == target) {
			fTargets.erase(fTargets.begin() + i);
			return true;
		}
	}
	return false;
}


uint32
NodeMonitorWatch::Flags() const
{
	uint32 flags = 0;
	for (const NodeMonitorTarget& target : fTargets)
		flags |= target.flags;
	return flags;
}


void
NodeMonitorWatch::CheckAttributes(NodeMonitorNotes& notes)
{
	if ((Flags() & B_WATCH_ATTR) == 0)
		return;
	AttributeMap now;
	if (!_ReadAttributes(now))
		return;

	for (const auto& [name, key] : now) {
		auto before = fAttributes.find(name);
		if (before != fAttributes.end() && before->second == key)
			continue;
		BMessage message = NewMessage(B_ATTR_CHANGED);
		message.AddString("attr", name.c_str());
		message.AddInt32("cause",
			before == fAttributes.end() ? (int32)B_ATTR_CREATED
										: (int32)B_ATTR_CHANGED);
		notes.push_back(NodeMonitorNote{B_WATCH_ATTR, message});
	}
	for (const auto& [name, key] : fAttributes) {
		if (now.count(name) != 0)
			continue;
		BMessage message = NewMessage(B_ATTR_CHANGED);
		message.AddString("attr", name.c_str());
		message.AddInt32("cause", B_ATTR_REMOVED);
		notes.push_back(NodeMonitorNote{B_WATCH_ATTR, message});
	}
	fAttributes.swap(now);
}


// The times are as coarse as the kernel's clock tick, so a rewrite in
// place of the same length may leave the stat as it was: a write counts
// as a change whatever the stat says.
void
NodeMonitorWatch::CheckStat(NodeMonitorNotes& notes, bool written)
{
	if ((Flags() & B_WATCH_STAT) == 0)
		return;
	struct stat now;
	if (!_ReadStat(now) || (!written && SameStat(now, fStat)))
		return;
	fStat = now;
	notes.push_back(NodeMonitorNote{B_WATCH_STAT, NewMessage(B_STAT_CHANGED)});
}


bool
NodeMonitorWatch::CheckRemoved(NodeMonitorNotes& notes, bool kernelSaysGone)
{
	struct stat now;
	bool gone = kernelSaysGone || !_ReadStat(now) || now.st_nlink == 0;
	if (!gone)
		return false;

	BMessage message = NewMessage(B_ENTRY_REMOVED);
	message.AddInt64("directory", _ParentNode(fPath));
	message.AddString("name", LeafOf(fPath).c_str());
	notes.push_back(NodeMonitorNote{B_WATCH_NAME, message});
	return true;
}


void
NodeMonitorWatch::CheckMoved(NodeMonitorNotes& notes)
{
	if (fFolder)
		return;
	std::string now = _CurrentPath();
	if (now.empty() || now == fPath)
		return;

	MovedTo(now, notes);
}


// The old parent may be gone by now; its number is then unknown (-1).
void
NodeMonitorWatch::MovedTo(const std::string& path, NodeMonitorNotes& notes)
{
	BMessage message = NewMessage(B_ENTRY_MOVED);
	message.AddInt64("from directory", _ParentNode(fPath));
	message.AddInt64("to directory", _ParentNode(path));
	message.AddString("from name", LeafOf(fPath).c_str());
	message.AddString("name", LeafOf(path).c_str());
	notes.push_back(NodeMonitorNote{B_WATCH_NAME, message});
	fPath = path;
}


// An entry that went again before it could be looked at is listed with no
// node and not reported: its removal finds nothing to report either, and
// a rename of it reports the entry it became as new.
void
NodeMonitorWatch::EntryCreated(const char* name, NodeMonitorNotes& notes)
{
	ino_t node = StatEntry(name);
	fEntries[name] = node;
	_AddEntryNote(B_ENTRY_CREATED, name, node, notes);
}


void
NodeMonitorWatch::EntryRemoved(const char* name, NodeMonitorNotes& notes)
{
	ino_t node = TakeEntry(name);
	if (node != 0)
		_AddEntryNote(B_ENTRY_REMOVED, name, node, notes);
}


ino_t
NodeMonitorWatch::TakeEntry(const char* name)
{
	auto found = fEntries.find(name);
	if (found == fEntries.end())
		return 0;
	ino_t node = found->second;
	fEntries.erase(found);
	return node;
}


void
NodeMonitorWatch::PutEntry(const char* name, ino_t node)
{
	fEntries[name] = node;
}


// After the kernel lost track (its queue overflowed): what the listing
// shows now against what was last reported.
void
NodeMonitorWatch::CheckEntries(NodeMonitorNotes& notes)
{
	if ((Flags() & B_WATCH_DIRECTORY) == 0 || !fFolder)
		return;
	EntryMap now;
	if (!_ReadEntries(now))
		return;

	for (const auto& [name, node] : fEntries) {
		auto found = now.find(name);
		if (found == now.end() || found->second != node)
			_AddEntryNote(B_ENTRY_REMOVED, name.c_str(), node, notes);
	}
	for (const auto& [name, node] : now) {
		auto found = fEntries.find(name);
		if (found == fEntries.end() || found->second != node)
			_AddEntryNote(B_ENTRY_CREATED, name.c_str(), node, notes);
	}
	fEntries.swap(now);
}


BMessage
NodeMonitorWatch::NewMessage(int32 opcode) const
{
	BMessage message(B_NODE_MONITOR);
	message.AddInt32("opcode", opcode);
	message.AddInt32("device", (int32)fRef.device);
	message.AddInt64("node", (int64)fRef.node);
	return message;
}


bool
NodeMonitorWatch::_ReadStat(struct stat& st) const
{
	if (fFd >= 0)
		return fstat(fFd, &st) == 0;
	return stat(fPath.c_str(), &st) == 0 && st.st_ino == fRef.node
		&& st.st_dev == fRef.device;
}


bool
NodeMonitorWatch::_ReadAttributes(AttributeMap& attributes) const
{
	std::string path = WatchPath();
	std::vector<char> list;
	if (!ListNames(path.c_str(), list))
		return false;

	std::vector<char> value;
	for (size_t start = 0; start < list.size();) {
		const char* hostName = list.data() + start;
		start += strnlen(hostName, list.size() - start) + 1;
		if (strncmp(hostName, kAttrPrefix, kAttrPrefixLength) != 0)
			continue;
		// One removed between the listing and the read is left out.
		if (ReadValue(path.c_str(), hostName, value))
			attributes[hostName + kAttrPrefixLength] = ValueKey(value);
	}
	return true;
}


bool
NodeMonitorWatch::_ReadEntries(EntryMap& entries) const
{
	DIR* folder = opendir(fPath.c_str());
	if (folder == NULL)
		return false;
	while (struct dirent* entry = readdir(folder)) {
		if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
			continue;
		entries[entry->d_name] = (ino_t)entry->d_ino;
	}
	closedir(folder);
	return true;
}


void
NodeMonitorWatch::_AddEntryNote(int32 opcode, const char* name, ino_t node,
	NodeMonitorNotes& notes) const
{
	BMessage message = NewMessage(opcode);
	message.ReplaceInt64("node", (int64)node);
	message.AddInt64("directory", (int64)fRef.node);
	message.AddString("name", name);
	notes.push_back(NodeMonitorNote{B_WATCH_DIRECTORY, message});
}


void
NodeMonitorWatch::_Snapshot(uint32 flags)
{
	if ((flags & B_WATCH_STAT) != 0)
		_ReadStat(fStat);
	if ((flags & B_WATCH_ATTR) != 0) {
		fAttributes.clear();
		_ReadAttributes(fAttributes);
	}
	if ((flags & B_WATCH_DIRECTORY) != 0 && fFolder) {
		fEntries.clear();
		_ReadEntries(fEntries);
	}
}


// -1 when the folder is gone. The folder is remembered, so that the
// entry_ref a watcher makes of the message leads to it.
int64
NodeMonitorWatch::_ParentNode(const std::string& path) const
{
	std::string parent = ParentOf(path);
	struct stat st;
	if (stat(parent.c_str(), &st) != 0)
		return -1;
	DirectoryRegistry::Remember(parent, st.st_dev, st.st_ino);
	return (int64)st.st_ino;
}


ino_t
NodeMonitorWatch::StatEntry(const char* name) const
{
	std::string path = fPath + "/" + name;
	struct stat st;
	if (lstat(path.c_str(), &st) != 0)
		return 0;
	return st.st_ino;
}


// Where the held file is now; empty once it has no name.
std::string
NodeMonitorWatch::_CurrentPath() const
{
	char buffer[PATH_MAX];
	std::string link = WatchPath();
	ssize_t length = readlink(link.c_str(), buffer, sizeof(buffer) - 1);
	if (length <= 0)
		return std::string();
	std::string path(buffer, (size_t)length);
	static const std::string kDeleted = " (deleted)";
	if (path.size() > kDeleted.size()
		&& path.compare(path.size() - kDeleted.size(), kDeleted.size(),
			   kDeleted)
			== 0) {
		return std::string();
	}
	return path;
}


} // namespace BPrivate
