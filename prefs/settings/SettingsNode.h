// SPDX-License-Identifier: MIT
#ifndef SETTINGS_NODE_H
#define SETTINGS_NODE_H

#include <File.h>
#include <Path.h>

#include "SettingsStamp.h"

class BMessage;

// The file of a settings document, open and locked for the length of one
// Load or Save. The document's path is followed through symbolic links to
// the file itself; anything but a regular file is refused without being
// read or written, and a node lock that another holder has is waited for
// a short, bounded time.
//
// Beside the file, in its folder, a save keeps at most one file of its
// own: the new content while it is written, before it is renamed into
// place (".NAME.tmp"), or, while a file with several links is rewritten in
// place, a copy of the old content (".NAME.old"). A save cut short leaves
// one of them behind; the next save of the document removes it. A save
// that replaces a damaged file first keeps its bytes in "NAME.damaged".
// clang-format off
class SettingsNode {
public:
			status_t	Open(const char* path, uint32 openMode);

			BFile&		File() { return fFile; }
			const BPath& Target() const { return fTarget; }
			BPath		NewContentPath() const;
			BPath		OldContentPath() const;
			// Where a damaged file's bytes are kept before a save replaces
			// them: "NAME.damaged", in plain sight.
			BPath		DamagedCopyPath() const;

			struct ReadResult {
				// The file could not be read.
				bool			readFailed = false;
				// The file holds bytes that are not a whole message.
				bool			damaged = false;
				// The file read, whole; unknown after a failed read or
				// when the copy of the old content was read instead.
				SettingsStamp	stamp;
			};

			// Reads the document: the copy of the old content when a
			// rewrite in place left a whole one (the file itself may be
			// half rewritten then), the file otherwise. On failure the
			// message is emptied.
			status_t	ReadDocument(BMessage* message, ReadResult* result);
			// The same, telling only whether the file could not be read,
			// as opposed to not holding a whole message.
			status_t	ReadDocument(BMessage* message, bool* readFailed);
			// Reads the copy of the old content if it is one whole message.
			status_t	ReadOldContent(BMessage* message) const;

private:
			status_t	_OpenFile(const char* path, uint32 openMode);
			bool		_IsStillAt(const char* path) const;
			BPath		_Beside(const char* suffix) const;

			BFile		fFile;
			BPath		fTarget;
};
// clang-format on

#endif // SETTINGS_NODE_H
