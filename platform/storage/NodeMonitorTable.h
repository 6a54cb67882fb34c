// SPDX-License-Identifier: MIT
#ifndef NODE_MONITOR_TABLE_H
#define NODE_MONITOR_TABLE_H

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <Messenger.h>
#include <Node.h>

#include "storage/NodeMonitorWatch.h"

namespace BPrivate {

// The program's node monitor: one kernel notification queue (inotify) and
// one thread that reads it, turns what the kernel reports into
// B_NODE_MONITOR messages and sends them to the watchers. A burst of
// changes is read whole before it is looked at, so that the messages
// describe where it ended; a watcher that has gone loses its watches.
// clang-format off
class NodeMonitorTable {
public:
	// The one table of the program; it lives as long as the program.
	static	NodeMonitorTable& Default();

			status_t	Watch(const node_ref& ref, uint32 flags,
							const BMessenger& target);
			status_t	StopWatching(const node_ref& ref,
							const BMessenger& target);
			status_t	StopWatching(const BMessenger& target);

			int32		CountWatchedNodes();

	// For tests: behave as if the system allowed this many watched nodes
	// at most (-1: the system's own limit), and report the limit again.
			void		SetWatchLimit(int32 limit);

private:
	typedef std::vector<std::pair<BMessenger, BMessage>> Outbox;
	struct Pass;

						NodeMonitorTable();

			status_t	_Start();
			status_t	_Open(const node_ref& ref,
							std::unique_ptr<NodeMonitorWatch>& watch);
			status_t	_AddKernelWatch(NodeMonitorWatch& watch, int* wd);
			status_t	_LimitReached();
			NodeMonitorWatch* _Find(const node_ref& ref, int* wd = NULL);
			void		_Drop(int wd);

			void		_Run();
			bool		_Wait(int timeout);
			void		_Read(std::vector<char>& events);
			void		_Handle(const std::vector<char>& events,
							Outbox& outbox);
			void		_HandleEvent(Pass& pass, int wd, uint32 mask,
							uint32 cookie, const char* name);
			void		_MovedTo(Pass& pass, NodeMonitorWatch& folder,
							uint32 cookie, const char* name);
			void		_FinishPass(Pass& pass);
			void		_Rescan(Pass& pass);
			void		_Post(const NodeMonitorWatch& watch,
							NodeMonitorNotes& notes, Outbox& outbox);
			void		_Send(Outbox& outbox);

			std::mutex	fLock;
			int			fKernel = -1;
			status_t	fStartStatus = B_NO_INIT;
			// By the kernel's watch descriptor.
			std::map<int, std::unique_ptr<NodeMonitorWatch>> fWatches;
			std::map<node_ref, int> fByRef;
			int32		fWatchLimit = -1;
			bool		fLimitReported = false;
};
// clang-format on

} // namespace BPrivate

#endif // NODE_MONITOR_TABLE_H
