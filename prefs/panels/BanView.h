// SPDX-License-Identifier: MIT
#ifndef BAN_VIEW_H
#define BAN_VIEW_H

#include <String.h>
#include <View.h>

#include <vector>

#include "PanelDocuments.h"
#include "SettingsFile.h"
#include "UnsavedEdits.h"

class BStringColumn;
class EditableCLV;
class SaveNotice;

// The "Bans" panel: the attribute types (as four-character codes) and the
// attribute names that the viewer leaves out, in two editable lists one
// above the other, kept in the "bans" document. Save ('sw01') writes both
// lists; Revert ('sw02') brings back what was last saved.
// clang-format off
class BanView : public BView, public UnsavedEdits {
public:
							BanView(BRect frame, const char* name);
	virtual					~BanView();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;

			void			Save();
			void			Revert();
			void			EmptyViews();
			void			PopulateView(BMessage* document);

	// Whether either list differs from the snapshot.
	virtual	bool			CheckUnsavedEdits() override;

private:
	// The code a typed text stands for: its first four bytes, the first
	// most significant. False for a text shorter than four bytes.
	static	bool			_CodeOf(const char* text, type_code* code);

			void			_AddLabel(BRect frame, const char* name,
								const char* text);
			EditableCLV*	_AddList(BRect frame, const char* name,
								const char* title, BStringColumn** column,
								bool types);
			bool			_StoreRows(SaveNotice& notice);
			// Rows too short to be a type code are named in tooShort.
			void			_SaveTypes(std::vector<BString>& tooShort);
			void			_SaveNames(std::vector<BString>& unstored,
								std::vector<status_t>& reasons);
	static	BString			_WhyNotStored(
								const std::vector<status_t>& reasons);

			EditableCLV*	fNameList = NULL;
			EditableCLV*	fTypeList = NULL;
			BStringColumn*	fNameColumn = NULL;
			BStringColumn*	fTypeColumn = NULL;
			SettingsFile	fSettings;
			SettingsFile	fSnapshot;
			PanelDocuments	fDocuments;
};
// clang-format on

#endif // BAN_VIEW_H
