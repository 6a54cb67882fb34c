// SPDX-License-Identifier: MIT
#include "PanelDocuments.h"

#include <Message.h>
#include <View.h>

#include <utility>

#include "PanelCommands.h"
#include "SaveNotice.h"
#include "SettingsFile.h"


PanelDocuments::PanelDocuments(BView* panel, SettingsFile& settings,
	SettingsFile& snapshot, const char* contents, ShowFunction show,
	StoreFunction store) :
	fPanel(panel),
	fSettings(settings),
	fSnapshot(snapshot),
	fGuard(panel, settings, snapshot, contents),
	fShow(std::move(show)),
	fStore(std::move(store))
{
}


void
PanelDocuments::Load()
{
	fGuard.LoadDocuments();
}


// Save and Revert go ahead unless the guard holds them back for the
// user's word, which comes back as one of the guard's own commands.
bool
PanelDocuments::HandleCommand(BMessage* message)
{
	switch (message->what) {
		case kMsgSave:
			if (fGuard.AllowsSave() && fGuard.Unchanged(fSettings, false))
				Save();
			return true;

		case kMsgRevert:
			if (fGuard.AllowsRevert() && fGuard.Unchanged(fSnapshot, true))
				Revert();
			return true;

		case kMsgReplaceChangedDocument: {
			bool revertAsked = false;
			if (fGuard.ChangeConfirmed(message, &revertAsked)) {
				if (revertAsked)
					Revert();
				else
					Save();
			}
			return true;
		}

		case kMsgTellUnreadDocument:
			fGuard.Tell();
			return true;

		case kMsgReplaceUnreadDocument:
			if (fGuard.ReplaceConfirmed(message))
				Save();
			return true;

		default:
			return false;
	}
}


void
PanelDocuments::TellWhenShown()
{
	fGuard.TellWhenShown();
}


// The snapshot keeps the old content until the save is done: a save that
// fails, and a read of the file that fails after it, leave it as it was.
void
PanelDocuments::Save()
{
	SaveNotice notice(fPanel, fSettings);
	if (!fStore(notice))
		return;

	notice.AddWriteFailure(fSettings.Save(fSnapshot), "saved");
	notice.Show();
}


void
PanelDocuments::Revert()
{
	status_t status = fSnapshot.Save();
	fSettings.Load();
	fShow(&fSnapshot);

	SaveNotice notice(fPanel, fSnapshot);
	notice.AddWriteFailure(status, "reverted");
	notice.Show();
}
