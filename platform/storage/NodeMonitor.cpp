// SPDX-License-Identifier: MIT
#include <NodeMonitor.h>

#include "storage/NodeMonitorTable.h"

using BPrivate::NodeMonitorTable;


status_t
watch_node(const node_ref* node, uint32 flags, BMessenger target)
{
	if (node == NULL || !target.IsValid())
		return B_BAD_VALUE;
	if (flags == B_STOP_WATCHING)
		return NodeMonitorTable::Default().StopWatching(*node, target);
	return NodeMonitorTable::Default().Watch(*node, flags, target);
}


status_t
watch_node(const node_ref* node, uint32 flags, const BHandler* handler,
	const BLooper* looper)
{
	status_t status;
	BMessenger target(handler, looper, &status);
	if (status != B_OK)
		return B_BAD_VALUE;
	return watch_node(node, flags, target);
}


status_t
stop_watching(BMessenger target)
{
	// A target that has gone may still have watches to end.
	return NodeMonitorTable::Default().StopWatching(target);
}


status_t
stop_watching(const BHandler* handler, const BLooper* looper)
{
	status_t status;
	BMessenger target(handler, looper, &status);
	if (status != B_OK)
		return B_BAD_VALUE;
	return stop_watching(target);
}
