// SPDX-License-Identifier: MIT
#ifndef LABEL_VIEW_H
#define LABEL_VIEW_H

#include <View.h>

#include "PanelDocuments.h"
#include "SettingsFile.h"
#include "UnsavedEdits.h"

class BStringColumn;
class EditableCLV;
class SaveNotice;

// The "Labels" panel: a two-column list of internal attribute names and
// the labels the viewer shows for them, kept in the "labels" document.
// Rows are added, edited and removed in the list itself. Save ('sw01')
// writes the list to the document; Revert ('sw02') brings back what was
// last saved.
// clang-format off
class LabelView : public BView, public UnsavedEdits {
public:
							LabelView(BRect frame, const char* name);
	virtual					~LabelView();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;

			void			Save();
			void			Revert();
			void			EmptyListView();
			void			PopulateListView(BMessage* document);

	// Whether the rows differ from the snapshot, name and label alike.
	virtual	bool			CheckUnsavedEdits() override;

private:
			void			_BuildList();
			void			_AddColumns();
			void			_AddEditors();
			bool			_StoreRows(SaveNotice& notice);

			EditableCLV*	fList = NULL;
			BStringColumn*	fInternalColumn = NULL;
			BStringColumn*	fLabelColumn = NULL;
			SettingsFile	fSettings;
			SettingsFile	fSnapshot;
			PanelDocuments	fDocuments;
};
// clang-format on

#endif // LABEL_VIEW_H
