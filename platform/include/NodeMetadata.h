// SPDX-License-Identifier: MIT
#ifndef _NODE_METADATA_H
#define _NODE_METADATA_H

#include <SupportDefs.h>

class BNode;

// Gives a node what another carries beside its data, for a file that
// takes an old one's place: every extended attribute of the old node, in
// every namespace the process may write (a namespace it may not write,
// such as another user's "trusted." or "security." ones, is left out),
// and its owner and group. Everything is tried; the result is B_OK or the
// first error met. Permission bits are not touched.
status_t copy_node_metadata(const BNode& from, BNode& to);

#endif // _NODE_METADATA_H
