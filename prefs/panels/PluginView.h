// SPDX-License-Identifier: MIT
#ifndef PLUGIN_VIEW_H
#define PLUGIN_VIEW_H

#include <String.h>
#include <View.h>

#include <vector>

#include "PanelDocuments.h"
#include "SettingsFile.h"
#include "UnsavedEdits.h"

class BStringColumn;
class EditableCLV;
class SaveNotice;

// The "Plugin Order" panel: one column of add-on file names, in the order
// the viewer is to try them. Rows come from the "plugins" document in its
// recorded order, then from the add-on folder's entries the document does
// not name yet; the user reorders them by dragging. Save ('sw01') records
// each row's position; Revert ('sw02') brings back the last saved order.
// The panel reads entry names only and never loads an add-on.
// clang-format off
class PluginView : public BView, public UnsavedEdits {
public:
							PluginView(BRect frame, const char* name);
	virtual					~PluginView();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;

			void			Save();
			void			Revert();
			void			DeleteSelection();
			void			PopulateListView(BMessage* document);
			void			EmptyListView();

	// Whether the rows stand in another order than the snapshot's, or
	// hold other names.
	virtual	bool			CheckUnsavedEdits() override;

private:
			void			_BuildList();
			float			_AddRecordedRows(BMessage* document,
								float widest);
			float			_AddFolderRows(BMessage* document,
								float widest);
			void			_AddRow(const char* name, int32 position);
			bool			_StoreRows(SaveNotice& notice);
			std::vector<BString> _RowsOf(const BMessage& document) const;

			EditableCLV*	fList = NULL;
			BStringColumn*	fColumn = NULL;
			SettingsFile	fSettings;
			SettingsFile	fSnapshot;
			PanelDocuments	fDocuments;
			// The folder's entries that the document did not name when
			// the rows were last filled, in the order they were added.
			std::vector<BString> fUnrecorded;
};
// clang-format on

#endif // PLUGIN_VIEW_H
