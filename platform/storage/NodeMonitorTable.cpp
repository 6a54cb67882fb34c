// SPDX-License-Identifier: MIT
#include "NodeMonitorTable.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <thread>

#include <NodeMonitor.h>
#include <OS.h>

#include "storage/DirectoryRegistry.h"
#include "support/ErrnoStatus.h"


namespace BPrivate {


namespace {

// A burst of changes is read until the kernel has been quiet this long,
// or this long has passed since it began, and looked at whole.
const int kQuietMilliseconds = 15;
const bigtime_t kLongestBurst = 150000;
// How long a watcher whose queue is full may hold up the others.
const bigtime_t kDeliveryTimeout = 1000000;

const uint32 kSelfEvents = IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
const uint32 kWriteEvents = IN_MODIFY | IN_CLOSE_WRITE;
const uint32 kEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;


uint32
KernelMask(uint32 flags, bool folder)
{
	uint32 mask = kSelfEvents;
	if ((flags & B_WATCH_STAT) != 0)
		mask |= kWriteEvents;
	if ((flags & B_WATCH_DIRECTORY) != 0 && folder)
		mask |= kEntryEvents;
	return mask;
}


bool
Matches(const struct stat& st, const node_ref& ref)
{
	return st.st_dev == ref.device && st.st_ino == ref.node;
}


std::string
FdPath(int fd)
{
	return "/proc/self/fd/" + std::to_string(fd);
}


std::string
LinkTarget(const std::string& link)
{
	char buffer[PATH_MAX];
	ssize_t length = readlink(link.c_str(), buffer, sizeof(buffer) - 1);
	return length > 0 ? std::string(buffer, (size_t)length) : std::string();
}


// An open descriptor of the program on the node: what the program is
// most likely to have when it asks to watch one.
bool
FindOpenNode(const node_ref& ref, std::string& link)
{
	DIR* fds = opendir("/proc/self/fd");
	if (fds == NULL)
		return false;
	bool found = false;
	while (struct dirent* entry = readdir(fds)) {
		int fd = atoi(entry->d_name);
		struct stat st;
		if (entry->d_name[0] == '.' || fd == dirfd(fds) || fstat(fd, &st) != 0
			|| !Matches(st, ref)) {
			continue;
		}
		link = FdPath(fd);
		found = true;
		break;
	}
	closedir(fds);
	return found;
}


// An entry of a folder the storage kit has been to, as a node reached
// through an entry is.
bool
FindInKnownFolders(const node_ref& ref, std::string& path)
{
	std::vector<std::string> folders;
	DirectoryRegistry::ListFolders(folders);
	for (const std::string& folder : folders) {
		DIR* listing = opendir(folder.c_str());
		if (listing == NULL)
			continue;
		while (struct dirent* entry = readdir(listing)) {
			if ((ino_t)entry->d_ino != ref.node)
				continue;
			std::string candidate = folder + "/" + entry->d_name;
			struct stat st;
			if (lstat(candidate.c_str(), &st) == 0 && Matches(st, ref)) {
				path = candidate;
				closedir(listing);
				return true;
			}
		}
		closedir(listing);
	}
	return false;
}

} // namespace


// What one pass over a burst learnt about each watch, and the moves whose
// other half may still come.
struct NodeMonitorTable::Pass {
	struct Seen {
		bool attributes = false;
		bool written = false;
		bool moved = false;
		bool gone = false;
	};
	struct Move {
		int wd;
		std::string name;
		ino_t node;
	};

	Outbox& outbox;
	std::map<int, Seen> seen;
	std::map<uint32, Move> moves;
	bool overflow = false;

	explicit Pass(Outbox& box) :
		outbox(box)
	{
	}
};


NodeMonitorTable&
NodeMonitorTable::Default()
{
	// Never destroyed: the thread may still be reading at exit.
	static NodeMonitorTable* sTable = new NodeMonitorTable();
	return *sTable;
}


NodeMonitorTable::NodeMonitorTable()
{
}


status_t
NodeMonitorTable::Watch(const node_ref& ref, uint32 flags,
	const BMessenger& target)
{
	std::lock_guard<std::mutex> guard(fLock);
	status_t status = _Start();
	if (status != B_OK)
		return status;

	int wd;
	NodeMonitorWatch* watch = _Find(ref, &wd);
	if (watch == NULL) {
		std::unique_ptr<NodeMonitorWatch> opened;
		status = _Open(ref, opened);
		if (status != B_OK)
			return status;
		opened->AddTarget(target, flags);
		status = _AddKernelWatch(*opened, &wd);
		if (status != B_OK)
			return status;
		fByRef[ref] = wd;
		fWatches[wd] = std::move(opened);
		return B_OK;
	}

	uint32 before = watch->Flags();
	watch->AddTarget(target, flags);
	if (watch->Flags() == before)
		return B_OK;
	return _AddKernelWatch(*watch, &wd);
}


status_t
NodeMonitorTable::StopWatching(const node_ref& ref, const BMessenger& target)
{
	std::lock_guard<std::mutex> guard(fLock);
	int wd;
	NodeMonitorWatch* watch = _Find(ref, &wd);
	if (watch == NULL || !watch->RemoveTarget(target))
		return B_BAD_VALUE;
	if (!watch->HasTargets())
		_Drop(wd);
	else
		_AddKernelWatch(*watch, &wd);
	return B_OK;
}


status_t
NodeMonitorTable::StopWatching(const BMessenger& target)
{
	std::lock_guard<std::mutex> guard(fLock);
	std::vector<int> unwatched;
	for (auto& [wd, watch] : fWatches) {
		if (watch->RemoveTarget(target) && !watch->HasTargets())
			unwatched.push_back(wd);
	}
	for (int wd : unwatched)
		_Drop(wd);
	return B_OK;
}


int32
NodeMonitorTable::CountWatchedNodes()
{
	std::lock_guard<std::mutex> guard(fLock);
	return (int32)fWatches.size();
}


void
NodeMonitorTable::SetWatchLimit(int32 limit)
{
	std::lock_guard<std::mutex> guard(fLock);
	fWatchLimit = limit;
	fLimitReported = false;
}


status_t
NodeMonitorTable::_Start()
{
	if (fStartStatus != B_NO_INIT)
		return fStartStatus;

	fKernel = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	if (fKernel < 0) {
		fStartStatus = errno == EMFILE ? _LimitReached() : LastErrorStatus();
		return fStartStatus;
	}
	std::thread([this]() { _Run(); }).detach();
	fStartStatus = B_OK;
	return B_OK;
}


// Finds a way to the node: an open descriptor, a known folder, or an
// entry of a known folder. A file is then held by a path-only descriptor
// of its own.
status_t
NodeMonitorTable::_Open(const node_ref& ref,
	std::unique_ptr<NodeMonitorWatch>& watch)
{
	std::string path;
	bool found = FindOpenNode(ref, path);
	if (!found && DirectoryRegistry::Lookup(ref.device, ref.node, path) == B_OK)
		found = true;
	if (!found && !FindInKnownFolders(ref, path))
		return B_ENTRY_NOT_FOUND;

	struct stat st;
	if (stat(path.c_str(), &st) != 0)
		return LastErrorStatus();
	if (!Matches(st, ref))
		return B_ENTRY_NOT_FOUND;

	if (S_ISDIR(st.st_mode)) {
		if (path.compare(0, 14, "/proc/self/fd/") == 0)
			path = LinkTarget(path);
		watch.reset(new NodeMonitorWatch(ref, -1, path, true));
		return B_OK;
	}

	int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
	if (fd < 0)
		return errno == EMFILE ? _LimitReached() : LastErrorStatus();
	watch.reset(new NodeMonitorWatch(ref, fd, LinkTarget(FdPath(fd)), false));
	return B_OK;
}


// Asks the kernel to watch the node for what its watchers want; the same
// node always gives the same descriptor, and the mask is replaced.
status_t
NodeMonitorTable::_AddKernelWatch(NodeMonitorWatch& watch, int* wd)
{
	bool known = _Find(watch.Ref()) != NULL;
	if (!known && fWatchLimit >= 0 && (int32)fWatches.size() >= fWatchLimit)
		return _LimitReached();

	uint32 mask = KernelMask(watch.Flags(), watch.IsFolder());
	if (watch.IsFolder())
		mask |= IN_ONLYDIR;
	int result = inotify_add_watch(fKernel, watch.WatchPath().c_str(), mask);
	if (result < 0)
		return errno == ENOSPC ? _LimitReached() : LastErrorStatus();
	*wd = result;
	return B_OK;
}


status_t
NodeMonitorTable::_LimitReached()
{
	if (!fLimitReported) {
		fLimitReported = true;
		fprintf(stderr,
			"node monitor: the system allows no more watched files "
			"(fs.inotify.max_user_watches, fs.inotify.max_user_instances); "
			"changes to further files and folders are not followed\n");
	}
	return B_NO_MORE_FDS;
}


NodeMonitorWatch*
NodeMonitorTable::_Find(const node_ref& ref, int* wd)
{
	auto found = fByRef.find(ref);
	if (found == fByRef.end())
		return NULL;
	if (wd != NULL)
		*wd = found->second;
	return fWatches[found->second].get();
}


void
NodeMonitorTable::_Drop(int wd)
{
	auto found = fWatches.find(wd);
	if (found == fWatches.end())
		return;
	inotify_rm_watch(fKernel, wd);
	fByRef.erase(found->second->Ref());
	fWatches.erase(found);
}


void
NodeMonitorTable::_Run()
{
	std::vector<char> events;
	for (;;) {
		if (!_Wait(-1))
			continue;
		events.clear();
		_Read(events);
		bigtime_t start = system_time();
		while (system_time() - start < kLongestBurst
			&& _Wait(kQuietMilliseconds)) {
			_Read(events);
		}

		Outbox outbox;
		{
			std::lock_guard<std::mutex> guard(fLock);
			_Handle(events, outbox);
		}
		_Send(outbox);
	}
}


bool
NodeMonitorTable::_Wait(int timeout)
{
	struct pollfd ready = {fKernel, POLLIN, 0};
	return poll(&ready, 1, timeout) > 0;
}


void
NodeMonitorTable::_Read(std::vector<char>& events)
{
	char buffer[64 * 1024]
		__attribute__((aligned(__alignof__(struct inotify_event))));
	for (;;) {
		ssize_t length = read(fKernel, buffer, sizeof(buffer));
		if (length <= 0)
			return;
		events.insert(events.end(), buffer, buffer + length);
	}
}


void
NodeMonitorTable::_Handle(const std::vector<char>& events, Outbox& outbox)
{
	Pass pass(outbox);
	size_t offset = 0;
	while (offset + sizeof(struct inotify_event) <= events.size()) {
		struct inotify_event event;
		memcpy(&event, events.data() + offset, sizeof(event));
		const char* name
			= event.len > 0 ? events.data() + offset + sizeof(event) : NULL;
		_HandleEvent(pass, event.wd, event.mask, event.cookie, name);
		offset += sizeof(event) + event.len;
	}
	_FinishPass(pass);
}


// Entries of folders are followed event by event, in order; what changed
// on a node itself is only noted here and looked at once the pass ends.
void
NodeMonitorTable::_HandleEvent(Pass& pass, int wd, uint32 mask, uint32 cookie,
	const char* name)
{
	if ((mask & IN_Q_OVERFLOW) != 0) {
		pass.overflow = true;
		return;
	}
	auto found = fWatches.find(wd);
	if (found == fWatches.end())
		return;
	NodeMonitorWatch& watch = *found->second;

	NodeMonitorNotes notes;
	if (name != NULL && (mask & IN_CREATE) != 0)
		watch.EntryCreated(name, notes);
	if (name != NULL && (mask & IN_DELETE) != 0)
		watch.EntryRemoved(name, notes);
	if (name != NULL && (mask & IN_MOVED_FROM) != 0)
		pass.moves[cookie] = Pass::Move{wd, name, watch.TakeEntry(name)};
	if (name != NULL && (mask & IN_MOVED_TO) != 0)
		_MovedTo(pass, watch, cookie, name);
	_Post(watch, notes, pass.outbox);

	// What a folder's watch says of its entries' own data and attributes
	// is no change of the folder.
	if (name != NULL)
		return;
	Pass::Seen& seen = pass.seen[wd];
	seen.attributes |= (mask & IN_ATTRIB) != 0;
	seen.written |= (mask & kWriteEvents) != 0;
	seen.moved |= (mask & IN_MOVE_SELF) != 0;
	seen.gone |= (mask & (IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT)) != 0;
}


// The second half of a rename. An entry renamed over another removes it
// first. One that came from a folder nobody watches, or whose first name
// was never reported, is reported as created here.
void
NodeMonitorTable::_MovedTo(Pass& pass, NodeMonitorWatch& folder, uint32 cookie,
	const char* name)
{
	NodeMonitorNotes notes;
	ino_t replaced = folder.TakeEntry(name);
	auto from = pass.moves.find(cookie);
	bool paired = from != pass.moves.end();
	Pass::Move move = paired ? from->second : Pass::Move{-1, "", 0};
	if (paired)
		pass.moves.erase(from);

	ino_t node = move.node != 0 ? move.node : folder.StatEntry(name);
	if (replaced != 0 && replaced != node) {
		folder.PutEntry(name, replaced);
		folder.EntryRemoved(name, notes);
	}
	if (move.node == 0) {
		folder.EntryCreated(name, notes);
		_Post(folder, notes, pass.outbox);
		return;
	}
	folder.PutEntry(name, node);
	_Post(folder, notes, pass.outbox);

	auto source = fWatches.find(move.wd);
	if (source == fWatches.end() || move.node == 0)
		return;
	BMessage message = folder.NewMessage(B_ENTRY_MOVED);
	message.ReplaceInt64("node", (int64)move.node);
	message.AddInt64("from directory", (int64)source->second->Ref().node);
	message.AddInt64("to directory", (int64)folder.Ref().node);
	message.AddString("from name", move.name.c_str());
	message.AddString("name", name);

	// One message for a watcher of both folders.
	std::set<BMessenger> told;
	for (NodeMonitorWatch* watch : {source->second.get(), &folder}) {
		for (const NodeMonitorTarget& target : watch->Targets()) {
			if ((target.flags & B_WATCH_DIRECTORY) != 0
				&& told.insert(target.messenger).second)
				pass.outbox.push_back(
					std::make_pair(target.messenger, message));
		}
	}

	// A watched folder follows its own rename.
	NodeMonitorWatch* moved = _Find(node_ref(folder.Ref().device, move.node));
	if (moved != NULL && moved->IsFolder()) {
		NodeMonitorNotes movedNotes;
		moved->MovedTo(folder.Path() + "/" + name, movedNotes);
		_Post(*moved, movedNotes, pass.outbox);
		for (auto& [wd, seen] : pass.seen) {
			if (fWatches[wd].get() == moved)
				seen.moved = false;
		}
	}
}


// What the pass noted about each node, looked at now that the burst is
// over. A folder that moved where no watched folder saw it arrive cannot
// be followed and counts as gone.
void
NodeMonitorTable::_FinishPass(Pass& pass)
{
	for (auto& [cookie, move] : pass.moves) {
		auto source = fWatches.find(move.wd);
		if (source == fWatches.end() || move.node == 0)
			continue;
		NodeMonitorNotes notes;
		source->second->PutEntry(move.name.c_str(), move.node);
		source->second->EntryRemoved(move.name.c_str(), notes);
		_Post(*source->second, notes, pass.outbox);
	}
	if (pass.overflow)
		_Rescan(pass);

	std::vector<int> gone;
	for (auto& [wd, seen] : pass.seen) {
		auto found = fWatches.find(wd);
		if (found == fWatches.end())
			continue;
		NodeMonitorWatch& watch = *found->second;
		NodeMonitorNotes notes;
		if (seen.moved)
			watch.CheckMoved(notes);
		if (seen.attributes)
			watch.CheckAttributes(notes);
		if (seen.attributes || seen.written)
			watch.CheckStat(notes, seen.written);
		bool folderLost = watch.IsFolder() && (seen.gone || seen.moved);
		if ((seen.attributes || seen.gone || folderLost)
			&& watch.CheckRemoved(notes, folderLost))
			gone.push_back(wd);
		_Post(watch, notes, pass.outbox);
	}
	for (int wd : gone)
		_Drop(wd);
}


// The kernel dropped events: every node is looked at as if all had
// changed.
void
NodeMonitorTable::_Rescan(Pass& pass)
{
	for (auto& [wd, watch] : fWatches) {
		NodeMonitorNotes notes;
		watch->CheckEntries(notes);
		_Post(*watch, notes, pass.outbox);
		Pass::Seen& seen = pass.seen[wd];
		seen.attributes = true;
		seen.moved = !watch->IsFolder();
	}
}


void
NodeMonitorTable::_Post(const NodeMonitorWatch& watch, NodeMonitorNotes& notes,
	Outbox& outbox)
{
	for (NodeMonitorNote& note : notes) {
		for (const NodeMonitorTarget& target : watch.Targets()) {
			if ((target.flags & note.flag) != 0)
				outbox.push_back(
					std::make_pair(target.messenger, note.message));
		}
	}
	notes.clear();
}


// Sent without the table's lock, so that a watcher may change its watches
// while it handles a message; a watcher that is gone loses its watches.
void
NodeMonitorTable::_Send(Outbox& outbox)
{
	std::set<BMessenger> gone;
	for (auto& [target, message] : outbox) {
		if (gone.count(target) != 0)
			continue;
		status_t status
			= target.SendMessage(&message, (BHandler*)NULL, kDeliveryTimeout);
		if (status == B_BAD_PORT_ID || status == B_BAD_HANDLER)
			gone.insert(target);
	}
	for (const BMessenger& target : gone)
		StopWatching(target);
}


} // namespace BPrivate
