// SPDX-License-Identifier: MIT
#ifndef SAVE_NOTICE_H
#define SAVE_NOTICE_H

#include <String.h>
#include <SupportDefs.h>

#include <vector>

class BView;
class SettingsFile;

// Gathers what a panel's Save or Revert could not store and tells the
// user in one alert that leaves the window running. The panels' steps
// stay as they are; this only makes a failure visible instead of silent.
// clang-format off
class SaveNotice {
public:
							SaveNotice(BView* panel,
								const SettingsFile& file);

	// The document could not be written; the list keeps the edits, so
	// Save can be tried again. "action" is "saved" or "reverted". A
	// write refused because another program changed the file becomes
	// the question whether to replace that change; a write that went
	// ahead tells what it kept beside it and what it could not pass on.
			void			AddWriteFailure(status_t status,
								const char* action);
	// Rows whose names the document cannot hold were left out of it.
	// These are told after what the write did, in the order added.
			void			AddUnstoredNames(
								const std::vector<BString>& names,
								const char* reason);

	// Shows the alert, when there is anything to tell.
			void			Show();

	// The words a user reads for a status of a failed write, from the
	// platform's table of them.
	static	BString			ReasonFor(status_t status);

private:
	static	void			_AddParagraph(BString& text,
								const BString& paragraph);
			void			_AddSaveNotes();

			BView*			fPanel;
			const SettingsFile& fFile;
			BString			fText;
			BString			fUnstored;
			bool			fAskToReplace = false;
			bool			fRevert = false;
};
// clang-format on

#endif // SAVE_NOTICE_H
