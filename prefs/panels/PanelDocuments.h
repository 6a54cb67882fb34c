// SPDX-License-Identifier: MIT
#ifndef PANEL_DOCUMENTS_H
#define PANEL_DOCUMENTS_H

#include <SupportDefs.h>

#include <functional>

#include "LoadGuard.h"

class BMessage;
class BView;
class SaveNotice;
class SettingsFile;

// What every panel does with its two copies of one settings document: it
// reads them at the start, answers Save and Revert (through the load
// guard), writes the working copy, brings the snapshot back, and tells
// the user what failed. The panel keeps the two copies as its own members
// and lends them here; it gives two operations of its own: one that shows
// a document in its views (emptying them first), and one that rebuilds the
// working copy from its views.
//
// One rule holds for the snapshot in every panel: it changes only when
// the file was written or read again, so a Save that fails leaves it as
// it was, for Revert to write back.
// clang-format off
class PanelDocuments {
public:
	// Empties the panel's views and fills them from the document.
	typedef std::function<void(BMessage* document)> ShowFunction;
	// Rebuilds the working copy from the views and names in the notice
	// what it could not store; false when there is nothing to save (the
	// views are not built yet), and then nothing is written.
	typedef std::function<bool(SaveNotice& notice)> StoreFunction;

							PanelDocuments(BView* panel,
								SettingsFile& settings,
								SettingsFile& snapshot,
								const char* contents, ShowFunction show,
								StoreFunction store);

	// Reads both copies; for the panel's constructor.
			void			Load();

	// Save, Revert and the guard's own commands; false for any other
	// message, which the panel handles itself.
			bool			HandleCommand(BMessage* message);

	// From the panel's AttachedToWindow, once its views show the working
	// copy: tells the user, when the window runs, of a document that
	// could not be read.
			void			TellWhenShown();

	// Writes the working copy rebuilt from the views, makes the snapshot
	// what was written, and tells the user what failed.
			void			Save();
	// Writes the snapshot back, reads the working copy from it, and shows
	// the snapshot in the views.
			void			Revert();

private:
			BView*			fPanel;
			SettingsFile&	fSettings;
			SettingsFile&	fSnapshot;
			LoadGuard		fGuard;
			ShowFunction	fShow;
			StoreFunction	fStore;
};
// clang-format on

#endif // PANEL_DOCUMENTS_H
