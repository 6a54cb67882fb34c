// SPDX-License-Identifier: MIT
#ifndef UNSAVED_EDITS_H
#define UNSAVED_EDITS_H

// What a panel tells the window about edits that Save has not stored: it
// compares what it shows with its snapshot when asked, and keeps no flag.
// A panel that marks edits of its own (Data Templates marks its shown
// template) updates that mark when asked too.
// clang-format off
class UnsavedEdits {
public:
	virtual					~UnsavedEdits() {}

	virtual	bool			CheckUnsavedEdits() = 0;
};
// clang-format on

#endif // UNSAVED_EDITS_H
