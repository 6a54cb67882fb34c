// SPDX-License-Identifier: MIT
#ifndef SETTINGS_WRITER_H
#define SETTINGS_WRITER_H

#include <SupportDefs.h>

#include <sys/stat.h>

#include "SettingsStamp.h"

class BFile;
class BMessage;
class BPath;
class SettingsNode;

// Puts a document's new content into its open and locked file so that a
// failure or a kill at any point leaves the old content or the new one.
//
// A file with one name gets a new file written beside it, given the old
// file's permission bits, extended attributes, owner and group, synced
// and renamed over it; the folder is synced
// so that the rename survives a power cut. A file with several links
// (hard links) is rewritten in place, so that every name keeps showing
// the same content: first a synced copy of the old content is made beside
// it, then the file is rewritten, truncated and synced, and the copy is
// removed. A rewrite cut short leaves the copy, which the next Load reads
// instead of the file and the next Save keeps until it has rewritten the
// file.
//
// The document is flattened straight into the file, a little at a time,
// so a save needs no second copy of it in memory.
// clang-format off
class SettingsWriter {
public:
	explicit			SettingsWriter(SettingsNode& node);

			status_t	Write(const BMessage& document);
			// Copies the file's bytes, whatever they are, to the node's
			// damaged copy, replacing an older one.
			status_t	KeepDamaged();

			// The file as written, once the new content is in place
			// (unknown before).
			const SettingsStamp& Written() const { return fWritten; }
			// B_OK, or the first error of passing the old file's
			// attributes, owner and group on to its replacement.
			status_t	MetadataStatus() const { return fMetadataStatus; }

private:
			status_t	_Replace(const BMessage& document,
							mode_t permissions);
			status_t	_RewriteInPlace(const BMessage& document,
							mode_t permissions);
			status_t	_KeepOldContent(mode_t permissions);
			status_t	_CopyFileTo(const BPath& path, mode_t permissions);
			status_t	_CreateBeside(const BPath& path, mode_t permissions,
							BFile* file);
			void		_PassMetadataOn(BFile& file, mode_t permissions);
			status_t	_FlattenInto(const BMessage& document, BFile& file,
							ssize_t* size);
			status_t	_SyncFolder();

			SettingsNode& fNode;
			SettingsStamp fWritten;
			status_t	fMetadataStatus = B_OK;
};
// clang-format on

#endif // SETTINGS_WRITER_H
