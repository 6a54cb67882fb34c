// SPDX-License-Identifier: MIT
#include "LoadGuard.h"

#include <Alert.h>
#include <Invoker.h>
#include <Looper.h>
#include <Message.h>
#include <StatusWords.h>
#include <String.h>
#include <View.h>
#include <Window.h>

#include "SaveNotice.h"
#include "SettingsFile.h"


// Stands between a panel's Save and Revert commands and the panel's own operations, which arrive
// as callbacks. LoadDocuments sets the one flag, fArmed, when either copy missed content. While it
// is set, Save only opens a question, whose answer returns as a later message that may run the
// save, and Revert first has to read the snapshot. A confirmed replace or a good read clears the
// flag, and both commands then pass straight through.
static const int32 kReplaceButton = 1;


LoadGuard::LoadGuard(BView* panel, SettingsFile& settings,
	SettingsFile& snapshot, const char* contents) :
	fPanel(panel),
	fSettings(settings),
	fSnapshot(snapshot),
	fContents(contents)
{
}


void
LoadGuard::LoadDocuments()
{
	fSettings.Load();
	fSnapshot.LoadCopyOf(fSettings);
	fArmed = fSettings.LastLoadMissedContent()
		|| fSnapshot.LastLoadMissedContent();
}


const SettingsFile&
LoadGuard::_Failed() const
{
	return fSettings.LastLoadMissedContent() ? fSettings : fSnapshot;
}


void
LoadGuard::TellWhenShown()
{
	if (fArmed && fPanel->Looper() != NULL)
		fPanel->Looper()->PostMessage(kMsgTellUnreadDocument, fPanel);
}


void
LoadGuard::Tell()
{
	if (!fArmed)
		return;

	const SettingsFile& failed = _Failed();
	BString reason = failed.LastLoadFoundDamage()
		? BString("it does not hold a whole settings document")
		: BString(status_words(failed.LastLoadStatus(), B_STATUS_READING));
	BString text;
	text.SetToFormat("The %s in \"%s\" could not be read (%s), so this "
					 "panel shows none of them.\n\nRevert reads the file "
					 "again. Save "
					 "asks before it replaces what the file holds.",
		fContents, failed.Path(), reason.String());
	BAlert* alert = new BAlert("Tarnix Prefs", text.String(), "OK", NULL, NULL,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->SetShortcut(0, B_ESCAPE);
	alert->Go(NULL);
}


bool
LoadGuard::AllowsSave()
{
	if (!fArmed)
		return true;

	BString text;
	text.SetToFormat("Replace \"%s\"?\n\nIt could not be read, so what it "
					 "holds was never shown here; saving replaces all of it "
					 "with this "
					 "panel's %s.",
		_Failed().Path(), fContents);
	BAlert* alert = new BAlert("Tarnix Prefs", text.String(), "Cancel",
		"Replace", NULL, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->SetShortcut(0, B_ESCAPE);
	// With an invoker Go returns at once, so the false below means "not yet": the pressed button's
	// index comes later as "which".
	alert->Go(new BInvoker(new BMessage(kMsgReplaceUnreadDocument), fPanel));
	return false;
}


bool
LoadGuard::ReplaceConfirmed(BMessage* answer)
{
	// Cancel is button 0 and Replace is 1; the -1 makes an answer without "which" count as a
	// refusal.
	int32 which = -1;
	answer->FindInt32("which", &which);
	if (!fArmed || which != kReplaceButton)
		return false;
	// Disarmed before the caller saves, so a second alert's answer is refused and later Saves no
	// longer ask.
	fArmed = false;
	return true;
}


// A file that cannot be looked at now is left to the write, which fails
// on it and says so.
bool
LoadGuard::Unchanged(const SettingsFile& document, bool revert)
{
	if (document.CheckUnchanged() != kSettingsChangedElsewhere)
		return true;
	AskToReplaceChanged(fPanel, document.Path(), revert);
	return false;
}


void
LoadGuard::AskToReplaceChanged(BView* panel, const char* path, bool revert)
{
	BString text;
	text.SetToFormat("\"%s\" was changed by another program since it was "
					 "read.\n\n%s replaces that change with what this "
					 "panel %s; Cancel leaves the file as it is.",
		path, revert ? "Revert" : "Save",
		revert ? "last saved or read" : "shows");
	BAlert* alert = new BAlert("Tarnix Prefs", text.String(), "Cancel",
		"Replace", NULL, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->SetShortcut(0, B_ESCAPE);
	BMessage* answer = new BMessage(kMsgReplaceChangedDocument);
	answer->AddBool("revert", revert);
	alert->Go(new BInvoker(answer, panel));
}


bool
LoadGuard::ChangeConfirmed(BMessage* answer, bool* revert)
{
	int32 which = -1;
	answer->FindInt32("which", &which);
	*revert = answer->GetBool("revert", false);
	if (which != kReplaceButton)
		return false;
	if (*revert)
		fSnapshot.AllowReplacingChanges();
	else
		fSettings.AllowReplacingChanges();
	return true;
}


// Reading the snapshot again is enough: a Revert then writes what it read
// back and reads the working copy from it.
bool
LoadGuard::ReadAgain()
{
	fSnapshot.Load();
	if (fSnapshot.LastLoadMissedContent()) {
		Tell();
		return false;
	}
	fArmed = false;
	return true;
}


bool
LoadGuard::AllowsRevert()
{
	if (!fArmed && !fSnapshot.LastLoadMissedContent())
		return true;
	return ReadAgain();
}
