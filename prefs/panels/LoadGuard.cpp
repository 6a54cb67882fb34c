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

#include "PanelCommands.h"
#include "SaveNotice.h"
#include "SettingsFile.h"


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


bool
LoadGuard::HandleCommand(BMessage* message, const std::function<void()>& save,
	const std::function<void()>& revert)
{
	switch (message->what) {
		case kMsgSave:
			if (AllowsSave())
				save();
			return true;

		case kMsgRevert:
			if (!IsArmed() || ReadAgain())
				revert();
			return true;

		case kMsgTellUnreadDocument:
			Tell();
			return true;

		case kMsgReplaceUnreadDocument:
			if (ReplaceConfirmed(message))
				save();
			return true;

		default:
			return false;
	}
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
	BString text;
	text.SetToFormat("The %s in \"%s\" could not be read (%s), so this "
					 "panel shows none of them.\n\nRevert reads the file "
					 "again. Save "
					 "asks before it replaces what the file holds.",
		fContents, failed.Path(),
		status_words(failed.LastLoadStatus(), B_STATUS_READING));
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
	alert->Go(new BInvoker(new BMessage(kMsgReplaceUnreadDocument), fPanel));
	return false;
}


bool
LoadGuard::ReplaceConfirmed(BMessage* answer)
{
	int32 which = -1;
	answer->FindInt32("which", &which);
	if (!fArmed || which != kReplaceButton)
		return false;
	fArmed = false;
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
