// SPDX-License-Identifier: MIT
#include "PanelDocuments.h"

#include <Message.h>
#include <View.h>

#include <utility>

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


bool
PanelDocuments::HandleCommand(BMessage* message)
{
	return fGuard.HandleCommand(
		message, [this] { Save(); }, [this] { Revert(); });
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
