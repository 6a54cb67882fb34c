// SPDX-License-Identifier: MIT
#ifndef SETTINGS_FILE_H
#define SETTINGS_FILE_H

#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>

class SettingsNode;

// A settings document: a message bound to one file, which holds exactly the
// message in its flattened form. Load and Save move the whole document.
//
// Both take the file's node lock for the length of the read or write,
// waiting up to half a second for another holder to give it up; a lock
// held longer ends them with B_BUSY. A path that leads, through symbolic
// links, to anything but a regular file is refused at once. Save writes
// to the file a link leads to, keeps the file's permission bits and,
// for a file with several hard links, the links.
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
			// stored content unread: the lock stayed taken, or the file
			// could not be opened or read for a reason other than its
			// folder not existing. A Save then would replace what the
			// document never held. A missing folder or file, an empty
			// file and content that is not a message read as an empty
			// document and do not count.
			bool		LastLoadMissedContent() const;

private:
			status_t	_BuildPath(const char* name, const char* base,
							directory_which which);
			status_t	_AppendSignatureFolder();
			status_t	_Load(bool* missedContent);
			void		_CopyLoaded(const SettingsFile& other);
			status_t	_OpenForSaving(SettingsNode& node) const;

			status_t	fStatus;
			BPath		fPath;
			status_t	fLoadStatus = B_NO_INIT;
			bool		fLoadMissedContent = false;
};
// clang-format on

#endif // SETTINGS_FILE_H
