#ifndef SAVE_NOTICE_H
#define SAVE_NOTICE_H

#include <String.h>
#include <SupportDefs.h>

#include <vector>

class BView;
class SettingsFile;

// Tells the user, in an alert that leaves the window running, what a
// panel's Save or Revert could not store. The panels' steps stay as
// they are; this only makes a failure visible instead of silent.
class SaveNotice {
public:
	// The document could not be written; the list keeps the edits, so
	// Save can be tried again. "action" is "saved" or "reverted".
	static	void			ShowWriteFailure(BView* panel,
								const SettingsFile& file, status_t status,
								const char* action);

	// Rows whose names the document cannot hold were left out of it.
	static	void			ShowUnstoredNames(BView* panel,
								const SettingsFile& file,
								const std::vector<BString>& names,
								const char* reason);

	// The words a user reads for a status of a failed write.
	static	BString			ReasonFor(status_t status);

private:
	static	void			_Show(BView* panel, const BString& text);
};

#endif	// SAVE_NOTICE_H
