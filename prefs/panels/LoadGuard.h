// SPDX-License-Identifier: MIT
#ifndef LOAD_GUARD_H
#define LOAD_GUARD_H

#include <SupportDefs.h>

class BMessage;
class BView;
class SettingsFile;

// The panel's commands that the guard adds: the notice that the document
// could not be read, shown once the window is up, and the user's word
// that a Save may replace the document anyway.
const uint32 kMsgTellUnreadDocument = 'lgtl';
const uint32 kMsgReplaceUnreadDocument = 'lgrp';
// The user's answer to the question whether a Save or Revert may write
// over a file another program changed: "which" is the button, "revert"
// tells which of the two asked.
const uint32 kMsgReplaceChangedDocument = 'lgch';

// Keeps a panel from replacing a document it could not read, or one that
// another program changed since. When a Load of either copy failed in a
// way that may have left stored content unread (another program held the
// file's lock too long, the file could not be read, or it holds bytes
// that are not a whole document), the guard is armed: the user is told
// once the window shows, Save asks before it replaces the file, and
// Revert reads the file again instead of writing the empty snapshot over
// it. A missing or empty document does not arm it: that reads as an
// empty one, as always.
//
// Whether armed or not, Save and Revert first look whether another
// program changed the file since the panel read or wrote it; if so the
// user is asked, and nothing is written unless the answer is Replace.
// clang-format off
class LoadGuard {
public:
							LoadGuard(BView* panel, SettingsFile& settings,
								SettingsFile& snapshot,
								const char* contents);

	// Reads both documents at the panel's start (the snapshot as a copy
	// of a full read of the working copy) and arms the guard when either
	// read missed content. A missing or damaged document reads as an
	// empty one.
			void			LoadDocuments();


	// From AttachedToWindow: the notice waits until the window runs.
			void			TellWhenShown();
	// Handles kMsgTellUnreadDocument.
			void			Tell();

	// Handles the Save command: true when the panel may save now;
	// otherwise the user is asked, and a yes comes back to the panel as
	// kMsgReplaceUnreadDocument.
			bool			AllowsSave();
	// Handles kMsgReplaceUnreadDocument: the user's word was given.
			bool			ReplaceConfirmed(BMessage* answer);

	// Handles the Revert command while armed: reads both copies again.
	// True when they are read now and the panel may revert as usual.
			bool			ReadAgain();
	// Handles the Revert command: true when the panel may revert now. A
	// snapshot that did not read the file is never written; it is read
	// again first.
			bool			AllowsRevert();

	// True when the document is as the panel last read or wrote it;
	// otherwise the user is asked whether to replace the change, and the
	// answer comes back as kMsgReplaceChangedDocument.
			bool			Unchanged(const SettingsFile& document,
								bool revert);
	// Handles kMsgReplaceChangedDocument: true when the user said
	// Replace; revert tells whether Save or Revert asked.
			bool			ChangeConfirmed(BMessage* answer, bool* revert);

	// Asks whether the panel's Save or Revert may write over the file at
	// path, which another program changed; the answer comes back to the
	// panel as kMsgReplaceChangedDocument.
	static	void			AskToReplaceChanged(BView* panel,
								const char* path, bool revert);

private:
			const SettingsFile& _Failed() const;

			BView*			fPanel;
			SettingsFile&	fSettings;
			SettingsFile&	fSnapshot;
			const char*		fContents;
			bool			fArmed = false;
};
// clang-format on

#endif // LOAD_GUARD_H
