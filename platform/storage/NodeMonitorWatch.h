// SPDX-License-Identifier: MIT
#ifndef NODE_MONITOR_WATCH_H
#define NODE_MONITOR_WATCH_H

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include <Message.h>
#include <Messenger.h>
#include <Node.h>

namespace BPrivate {

// One node monitor message and the watch flag a target needs to get it.
// clang-format off
struct NodeMonitorNote {
	uint32				flag;
	BMessage			message;
};

struct NodeMonitorTarget {
	BMessenger			messenger;
	uint32				flags;
};
// clang-format on

typedef std::vector<NodeMonitorNote> NodeMonitorNotes;


// One watched node: who watches it for what, and what the node looked like
// when last seen, so that the kernel's coarse notices ("an attribute
// changed", "the folder changed") become the platform's precise messages
// by comparison. A file is held by a path-only descriptor, which follows
// it through renames and names where it went; a folder by its path, since
// a held folder would give no notice when it is removed.
// clang-format off
class NodeMonitorWatch {
public:
						NodeMonitorWatch(const node_ref& ref, int fd,
							const std::string& path, bool folder);
						~NodeMonitorWatch();

			const node_ref& Ref() const { return fRef; }
			bool		IsFolder() const { return fFolder; }
			// What the kernel is given to watch.
			std::string	WatchPath() const;
			const std::string& Path() const { return fPath; }

	// Adds flags for the target (they add up) and takes the pictures the
	// new flags compare against.
			void		AddTarget(const BMessenger& target, uint32 flags);
	// Whether the target watched the node.
			bool		RemoveTarget(const BMessenger& target);
			bool		HasTargets() const { return !fTargets.empty(); }
			uint32		Flags() const;
			const std::vector<NodeMonitorTarget>& Targets() const
							{ return fTargets; }

	// Each appends the messages of what changed since the last look.
			void		CheckAttributes(NodeMonitorNotes& notes);
			void		CheckStat(NodeMonitorNotes& notes, bool written);
	// A file whose last name went, or a folder the kernel says is gone:
	// true, with the B_ENTRY_REMOVED message appended.
			bool		CheckRemoved(NodeMonitorNotes& notes,
							bool kernelSaysGone);
	// The file may have a new name; a folder is told where it went.
			void		CheckMoved(NodeMonitorNotes& notes);
			void		MovedTo(const std::string& path,
							NodeMonitorNotes& notes);

	// Entries of a watched folder, as the kernel names them.
			void		EntryCreated(const char* name,
							NodeMonitorNotes& notes);
			void		EntryRemoved(const char* name,
							NodeMonitorNotes& notes);
	// Takes the entry out of the listing and gives its node (0 for none).
			ino_t		TakeEntry(const char* name);
			void		PutEntry(const char* name, ino_t node);
	// The node of the folder's entry now; 0 when it has none.
			ino_t		StatEntry(const char* name) const;
	// Lists the folder again and reports what came and went.
			void		CheckEntries(NodeMonitorNotes& notes);

			BMessage	NewMessage(int32 opcode) const;

private:
	typedef std::map<std::string, uint64> AttributeMap;
	typedef std::map<std::string, ino_t> EntryMap;

			bool		_ReadStat(struct stat& st) const;
			bool		_ReadAttributes(AttributeMap& attributes) const;
			bool		_ReadEntries(EntryMap& entries) const;
			void		_AddEntryNote(int32 opcode, const char* name,
							ino_t node, NodeMonitorNotes& notes) const;
			void		_Snapshot(uint32 flags);
			int64		_ParentNode(const std::string& path) const;
			std::string	_CurrentPath() const;

			node_ref	fRef;
			int			fFd;
			std::string	fPath;
			bool		fFolder;
			std::vector<NodeMonitorTarget> fTargets;
			struct stat	fStat;
			AttributeMap fAttributes;
			EntryMap	fEntries;
};
// clang-format on

} // namespace BPrivate

#endif // NODE_MONITOR_WATCH_H
