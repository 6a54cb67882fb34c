// SPDX-License-Identifier: MIT
#ifndef SETTINGS_FILE_H
#define SETTINGS_FILE_H

#include <Errors.h>
#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>

#include "SettingsStamp.h"

class SettingsNode;

// Save refused to write: another program changed or replaced the file
// since this document last read or wrote it. AllowReplacingChanges() lets
// the next Save go ahead.
const status_t kSettingsChangedElsewhere = B_ERRORS_END + 1;
// Save refused to write: the document holds messages nested deeper than a
// Load reads, so what it wrote could never be read back.
const status_t kSettingsNestedTooDeep = B_ERRORS_END + 2;

// A settings document: a message bound to one file, which holds exactly the
// message in its flattened form. Load and Save move the whole document.
//
// Both take the file's node lock for the length of the read or write,
// waiting up to half a second for another holder to give it up; a lock
// held longer ends them with B_BUSY. A path that leads, through symbolic
// links, to anything but a regular file is refused at once. Save writes
// to the file a link leads to, keeps the file's permission bits and,
// for a file with several hard links, the links. A file replaced by a new
// one passes its extended attributes, owner and group on to it where the
// process may set them.
//
// Save writes only over the file this document last read or wrote: when
// another program has changed or replaced it since, Save writes nothing
// and returns kSettingsChangedElsewhere. Before it replaces a file whose
// content is not a message, Save keeps that content in "NAME.damaged"
// beside it, the newest such copy only.
// clang-format off
class SettingsFile : public BMessage {
public:
						SettingsFile(const char* name, const char* base,
							directory_which which = B_USER_SETTINGS_DIRECTORY);
	virtual				~SettingsFile();

			// The error of building the path; Load and Save return it too.
			status_t	InitCheck() const;
			status_t	Load();
			status_t	Save() const;
			// Lets the next Save write over a file that another program
			// changed since this document read it.
			void		AllowReplacingChanges();
			// Whether the file is still the one this document last read or
			// wrote: B_OK, kSettingsChangedElsewhere, or the error of
			// reading it.
			status_t	CheckUnchanged() const;
			// What the last Save did beside writing: the copy it kept of
			// a damaged file (empty when none), and B_OK or the first error
			// of passing the old file's attributes, owner and group on.
			const char*	LastSaveKeptCopy() const;
			status_t	LastSaveMetadataStatus() const;

			// Saves, and makes the snapshot (a document of the same file)
			// hold what the file holds now: a copy of this document when
			// the save succeeded, else what it reads from the file, which
			// may still hold the old content.
			status_t	Save(SettingsFile& snapshot) const;
			// Loads, as a copy of another document of the same file when
			// that one's last Load read the whole file and it has not
			// changed since; otherwise from the file, like Load.
			status_t	LoadCopyOf(const SettingsFile& loaded);

			const char*	Path() const;

			// The result of the last Load: B_NO_INIT before the first.
			status_t	LastLoadStatus() const;
			// Whether the last Load failed in a way that may have left
			// stored content unread: the lock stayed taken, the file
			// could not be opened or read for a reason other than its
			// folder not existing, or it holds bytes that are not a
			// message (LastLoadFoundDamage). A Save then would replace
			// what the document never held. A missing folder or file and
			// an empty file read as an empty document and do not count.
			bool		LastLoadMissedContent() const;
			bool		LastLoadFoundDamage() const;

	// How deep messages may nest in a document: as deep as the
	// platform's reader reads them.
	static	const int32	kMaxNesting = 64;

private:
			status_t	_BuildPath(const char* name, const char* base,
							directory_which which);
			status_t	_AppendSignatureFolder();
			status_t	_Load(bool* missedContent);
			void		_CopyLoaded(const SettingsFile& other);
			status_t	_OpenForSaving(SettingsNode& node) const;
	static	status_t	_MakeFolders(const BPath& folder);
			status_t	_CheckFile(SettingsNode& node, bool changesAllowed,
							bool* damaged) const;
			status_t	_Write(SettingsNode& node, bool damaged) const;
	static	status_t	_CheckNesting(const BMessage& message,
							int32 levelsLeft);

			status_t	fStatus;
			BPath		fPath;
			status_t	fLoadStatus = B_NO_INIT;
			bool		fLoadMissedContent = false;
			bool		fLoadFoundDamage = false;

			// The file as last read or written, and whether it was damaged.
	mutable	SettingsStamp fStamp;
	mutable	bool		fStampDamaged = false;
	mutable	bool		fChangesAllowed = false;
	mutable	BPath		fKeptCopy;
	mutable	status_t	fMetadataStatus = B_OK;
};
// clang-format on

#endif // SETTINGS_FILE_H
