// SPDX-License-Identifier: MIT
#ifndef TEMPLATE_VIEW_H
#define TEMPLATE_VIEW_H

#include <Message.h>
#include <String.h>
#include <View.h>

#include <vector>

#include "PanelDocuments.h"
#include "SettingsFile.h"
#include "UnsavedEdits.h"

class BBox;
class BMenu;
class BMenuField;
class BRow;
class BStringColumn;
class BStringView;
class EditableCLV;
class SaveNotice;

// The "Data Templates" panel: for each MIME type the user chooses, a
// template of named groups of attribute names, kept in the "templates"
// document. A pop-up menu in the box's label chooses the template shown,
// adds one (through the type chooser) or deletes the current one; the
// two-level list below edits its groups (top-level rows) and their
// attribute names (the rows under them). Save ('sw01') stores the shown
// template and writes the document; Revert ('sw02') brings back what was
// last saved.
// clang-format off
class TemplateView : public BView, public UnsavedEdits {
public:
							TemplateView(BRect frame, const char* name);
	virtual					~TemplateView();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;

			void			Save();
			void			Revert();
			void			ConstructMIMEMenu(BMessage* document);
			void			ClearMIMEMenu();
			void			UnflattenTemplates(BMessage* document);
			void			FlattenTemplates(BMessage* templateMessage);
			void			ClearTemplateList();

	// Whether the shown template differs from the working copy's, or a
	// template was deleted since the last Save; the first also marks the
	// Templates field.
	virtual	bool			CheckUnsavedEdits() override;

private:
	// What an index of the template menu stands for.
			enum MenuPlace {
				kNoItem,
				kTemplateItem,
				kSeparatorItem,
				kAddNewItem,
				kDeleteCurrentItem
			};

	// A menu label: the short description and the type in parentheses,
	// or the type alone when it has no description.
	static	BString			_LabelFor(const char* type,
								const char* description);
			MenuPlace		_PlaceOf(int32 index) const;
			void			_BuildMIMETable();
			void			_BuildViews();
			void			_ChooseTemplate();
			void			_DeleteCurrent();
			void			_OpenChooser();
			void			_ChooserAnswered(BMessage* answer);
			std::vector<BString> _UnstoredGroups(
								const BMessage& templateMessage) const;
			bool			_StoreShownTemplate(SaveNotice& notice);
			void			_ShowDocument(BMessage* document);
			void			_AddGroupRows(const BMessage& templateMessage);
			BRow*			_AddRow(const char* text, int32 index,
								BRow* parent);
			BMenu*			_Menu() const;
			bool			_ShownTemplateEdited();
			int32			_CountTemplates() const
								{ return (int32)fTypes.size(); }

			// The index of the current template item, whose template the
			// list shows: the marked item moves before 'tm01' arrives, so
			// this is what Delete Current and a cancelled chooser go back
			// to.
			int32			fCurrent = 0;
			EditableCLV*	fList = NULL;
			BStringColumn*	fColumn = NULL;
			BBox*			fBox = NULL;
			BMenuField*		fMenuField = NULL;
			BStringView*	fEditMark = NULL;
			SettingsFile	fSettings;
			SettingsFile	fSnapshot;
			PanelDocuments	fDocuments;
			// The MIME type of each template item, in menu order: the
			// menu's labels are descriptions, which do not name the type.
			std::vector<BString> fTypes;
			BMessage		fMIMETypes;
			BMessage		fEditMessage;
};
// clang-format on

#endif // TEMPLATE_VIEW_H
