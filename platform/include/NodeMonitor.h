// SPDX-License-Identifier: MIT
#ifndef _NODE_MONITOR_H
#define _NODE_MONITOR_H

#include <AppDefs.h>
#include <Messenger.h>
#include <Node.h>
#include <SupportDefs.h>

// What watch_node() watches; the flags of several calls for one node and
// one target add up. B_STOP_WATCHING ends every watch of that target on
// that node.
// clang-format off
enum {
	B_STOP_WATCHING		= 0x0000,
	B_WATCH_NAME		= 0x0001,
	B_WATCH_STAT		= 0x0002,
	B_WATCH_ATTR		= 0x0004,
	B_WATCH_DIRECTORY	= 0x0008,
	B_WATCH_ALL			= 0x000f,
	B_WATCH_MOUNT		= 0x0010
};

// The "opcode" of a B_NODE_MONITOR message.
enum {
	B_ENTRY_CREATED		= 1,
	B_ENTRY_REMOVED		= 2,
	B_ENTRY_MOVED		= 3,
	B_STAT_CHANGED		= 4,
	B_ATTR_CHANGED		= 5,
	B_DEVICE_MOUNTED	= 6,
	B_DEVICE_UNMOUNTED	= 7
};

// The "cause" of a B_ATTR_CHANGED message: the attribute was added,
// removed, or given a new value (B_ATTR_CHANGED again).
enum {
	B_ATTR_CREATED		= 1,
	B_ATTR_REMOVED		= 2
};
// clang-format on

// Sends B_NODE_MONITOR messages about the node to the target. Every
// message has "opcode" (int32), "device" (int32) and "node" (int64);
// besides:
//	B_ENTRY_CREATED	"directory" (int64), "name": an entry appeared in a
//					folder watched with B_WATCH_DIRECTORY.
//	B_ENTRY_REMOVED	"directory", "name": the entry went from a watched
//					folder, or the watched node itself lost its last name
//					(B_WATCH_NAME; the watch then ends).
//	B_ENTRY_MOVED	"from directory", "to directory" (int64), "from name",
//					"name": an entry was renamed inside or between watched
//					folders, or the watched node was (B_WATCH_NAME).
//	B_STAT_CHANGED	the node's size, times, owner or permissions changed.
//	B_ATTR_CHANGED	"attr" (string), "cause" (int32): one attribute was
//					added, removed or given a new value.
// Changes that come in a quick burst are gathered and reported together,
// once the burst has ended (within a tenth of a second); an attribute
// written several times then gives one message.
//
// B_BAD_VALUE for a NULL node or an invalid target; B_ENTRY_NOT_FOUND when
// the node cannot be found (it must be open in this program, or a folder
// the program has reached by its path); B_NO_MORE_FDS when the system
// allows no more watches (the first time, a line on standard error names
// the limit to raise).
status_t watch_node(const node_ref* node, uint32 flags, BMessenger target);
status_t watch_node(const node_ref* node, uint32 flags, const BHandler* handler,
	const BLooper* looper = NULL);

// Ends every watch of the target.
status_t stop_watching(BMessenger target);
status_t stop_watching(const BHandler* handler, const BLooper* looper = NULL);

#endif // _NODE_MONITOR_H
