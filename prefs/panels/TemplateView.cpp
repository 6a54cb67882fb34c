// SPDX-License-Identifier: MIT
#include "TemplateView.h"

#include <Box.h>
#include <DataIO.h>
#include <ColumnTypes.h>
#include <InterfaceDefs.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <MimeType.h>
#include <PopUpMenu.h>
#include <StringView.h>
#include <Window.h>

#include <string.h>

#include "EditableCLV.h"
#include "GroupRow.h"
#include "MIMEWindow.h"
#include "PanelConstants.h"
#include "PanelList.h"
#include "SaveNotice.h"


// Every item of the template menu sends 'tm01', "Add New" and "Delete
// Current" too: the panel tells them apart by the marked item's place,
// as the menu marks the chosen item before the message comes.
static const uint32 kMsgTemplateItem = 'tm01';
static const uint32 kMsgChooserAnswer = 'tm03';
// The list's selection and edit-finished messages: the panel needs
// neither, but gives them so that the list reports to the panel rather
// than the window; they go on to BView, which drops them.
static const uint32 kMsgListSelection = 'tm02';
static const uint32 kMsgEditFinished = 'tm04';

static const float kRowHeight = 16.0;
static const float kInset = 5;
// The list starts this far below the top of the box, under its label.
static const float kMenuHeight = 20;
// The single column is this much narrower than the list.
static const float kColumnInset = 56;
// The mark of unsaved edits stands just right of the Templates field.
static const float kEditMarkGap = 3;
static const float kEditMarkWidth = 10;
static const char* kEditMark = "\xe2\x80\xa2";
// The chooser opens this far right of and below the window's corner.
static const float kChooserOffset = 10;


TemplateView::TemplateView(BRect frame, const char* name) :
	BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
	fSettings(kTemplateFile, kSettingsFolder, B_USER_SETTINGS_DIRECTORY),
	fSnapshot(kTemplateFile, kSettingsFolder, B_USER_SETTINGS_DIRECTORY),
	fDocuments(
		this, fSettings, fSnapshot, "templates",
		[this](BMessage* document) { _ShowDocument(document); },
		[this](SaveNotice& notice) { return _StoreShownTemplate(notice); }),
	fEditMessage(kMsgEditFinished)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetHighColor(0, 0, 0, 0);

	fDocuments.Load();
	_BuildMIMETable();
}


TemplateView::~TemplateView()
{
	PanelList::Delete(fList);
}


// The installed types, one message per supertype, each type with its
// short description: what the chooser lists, read once.
void
TemplateView::_BuildMIMETable()
{
	fMIMETypes.MakeEmpty();
	BMessage supertypes;
	BMimeType::GetInstalledSupertypes(&supertypes);

	const char* supertype;
	for (int32 i = 0;
		 supertypes.FindString("super_types", i, &supertype) == B_OK; i++) {
		BMessage types;
		BMimeType::GetInstalledTypes(supertype, &types);
		BMessage entry;
		const char* type;
		for (int32 k = 0; types.FindString("types", k, &type) == B_OK; k++) {
			char description[B_MIME_TYPE_LENGTH];
			memset(description, 0, sizeof(description));
			BMimeType(type).GetShortDescription(description);
			entry.AddString(type, description);
		}
		fMIMETypes.AddMessage(supertype, &entry);
	}
}


void
TemplateView::MessageReceived(BMessage* message)
{
	if (fDocuments.HandleCommand(message))
		return;

	switch (message->what) {
		case kMsgTemplateItem:
			_ChooseTemplate();
			break;

		case kMsgChooserAnswer:
			_ChooserAnswered(message);
			break;

		default:
			BView::MessageReceived(message);
			break;
	}
}


void
TemplateView::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (fList != NULL)
		return;

	_BuildViews();
	UnflattenTemplates(&fSettings);
	fDocuments.TellWhenShown();
}


// The panel draws nothing of its own (its children do); the override
// stays as the panel's hook for drawing, passing on to BView.
void
TemplateView::Draw(BRect updateRect)
{
	BView::Draw(updateRect);
}


// The box with the template menu as its label, and in it the list with
// every editing ability on: rows, rows under rows, renaming, deleting,
// moving and copying by drag.
void
TemplateView::_BuildViews()
{
	BRect bounds = Bounds().OffsetToCopy(0, 0);
	bounds.InsetBy(kInset, kInset);

	BPopUpMenu* menu
		= new BPopUpMenu("Templates", true, true, B_ITEMS_IN_COLUMN);
	fMenuField = new BMenuField(BRect(0, 0, 100, 20), "field", NULL, menu, true,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	fMenuField->SetDivider(0);

	fBox = new BBox(bounds, "container", B_FOLLOW_ALL_SIDES, B_WILL_DRAW,
		B_FANCY_BORDER);
	fBox->SetLabel(fMenuField);
	AddChild(fBox);
	BRect field = fMenuField->Frame();
	BRect markFrame(field.right + kEditMarkGap, field.top,
		field.right + kEditMarkGap + kEditMarkWidth, field.bottom);
	fEditMark = new BStringView(markFrame, "editMark", "",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	fBox->AddChild(fEditMark);
	ConstructMIMEMenu(&fSettings);

	BRect frame = fBox->Bounds();
	frame.InsetBy(kInset, kInset);
	frame.top += kMenuHeight;
	fList = new EditableCLV(frame, "Listing", B_FOLLOW_ALL_SIDES, B_WILL_DRAW,
		B_PLAIN_BORDER, false);
	float width = frame.Width() - kColumnInset;
	fColumn = new BStringColumn(kName, width, width, width, B_TRUNCATE_END,
		B_ALIGN_LEFT);
	fList->AddColumn(fColumn, 0);
	fBox->AddChild(fList);

	fList->SetSelectionMessage(new BMessage(kMsgListSelection));
	fList->fEditMessage = &fEditMessage;
	fList->SetTarget(this, NULL);
	fList->fEditable = true;
	fList->fDeletable = true;
	fList->fDraggable = true;
	fList->fCopyable = true;
	fList->fEditors = PanelList::MakeEditors(1);
}


BMenu*
TemplateView::_Menu() const
{
	return fMenuField != NULL ? fMenuField->Menu() : NULL;
}


BString
TemplateView::_LabelFor(const char* type, const char* description)
{
	BString label;
	if (description == NULL || description[0] == '\0')
		label = type;
	else
		label << description << " (" << type << ")";
	return label;
}


// One item per template of the document, then the separator, "Add New"
// and "Delete Current"; the first item is marked.
void
TemplateView::ConstructMIMEMenu(BMessage* document)
{
	BMenu* menu = _Menu();
	if (menu == NULL)
		return;

	fTypes.clear();
	const char* type;
	type_code code;
	for (int32 i = 0;
		 document->GetInfo(B_MESSAGE_TYPE, i, &type, &code) == B_OK; i++) {
		char description[B_MIME_TYPE_LENGTH];
		memset(description, 0, sizeof(description));
		BMimeType(type).GetShortDescription(description);
		menu->AddItem(new BMenuItem(_LabelFor(type, description).String(),
			new BMessage(kMsgTemplateItem)));
		fTypes.push_back(type);
	}

	menu->AddSeparatorItem();
	menu->AddItem(new BMenuItem("Add New", new BMessage(kMsgTemplateItem)));
	menu->AddItem(
		new BMenuItem("Delete Current", new BMessage(kMsgTemplateItem)));

	menu->ItemAt(0)->SetMarked(true);
	fCurrent = 0;
	menu->SetTargetForItems(this);
}


void
TemplateView::ClearMIMEMenu()
{
	BMenu* menu = _Menu();
	if (menu == NULL)
		return;

	for (int32 count = menu->CountItems(); count > 0; count--)
		delete menu->RemoveItem((int32)0);
}


// The groups of the marked item's template, each with its attribute
// names under it, in their stored order: sorting is off while they go
// in, so an unedited Save writes the same document back.
void
TemplateView::UnflattenTemplates(BMessage* document)
{
	BMenu* menu = _Menu();
	if (menu == NULL || fList == NULL)
		return;

	int32 index = menu->FindMarkedIndex();
	if (_PlaceOf(index) != kTemplateItem)
		return;

	BMessage templateMessage;
	if (document->FindMessage(fTypes[index].String(), &templateMessage) != B_OK)
		return;

	fList->SetSortingEnabled(false);
	_AddGroupRows(templateMessage);
	fList->SetSortingEnabled(true);
}


void
TemplateView::_AddGroupRows(const BMessage& templateMessage)
{
	const char* name;
	type_code type;
	int32 count;
	for (int32 k = 0;
		 templateMessage.GetInfo(B_MESSAGE_TYPE, k, &name, &type, &count)
		 == B_OK;
		 k++) {
		GroupRow* row = new GroupRow(name, kRowHeight);
		fList->AddRow(row, k, NULL);

		BMessage group;
		templateMessage.FindMessage(name, 0, &group);
		const char* attribute;
		for (int32 j = 0;
			 group.FindString(kTemplateAttributeField, j, &attribute) == B_OK;
			 j++)
			_AddRow(attribute, j, row);
		fList->ExpandOrCollapse(row, true);

		// Further groups of the same name stay out of sight but are kept.
		for (int32 extra = 1; extra < count; extra++) {
			BMessage hidden;
			if (templateMessage.FindMessage(name, extra, &hidden) == B_OK)
				row->AddHiddenGroup(hidden);
		}
	}
}


BRow*
TemplateView::_AddRow(const char* text, int32 index, BRow* parent)
{
	BRow* row = new BRow(kRowHeight);
	row->SetField(new BStringField(text), 0);
	fList->AddRow(row, index, parent);
	return row;
}


// Each top-level row becomes a group message of its name holding the
// names of the rows directly under it; deeper rows are not stored. A
// group whose name the template cannot hold (a field name of more than
// 255 bytes) is left out.
void
TemplateView::FlattenTemplates(BMessage* templateMessage)
{
	if (fList == NULL)
		return;

	for (int32 k = 0; k < fList->CountRows(NULL); k++) {
		BRow* row = fList->RowAt(k, NULL);
		BMessage group;
		for (int32 j = 0; j < fList->CountRows(row); j++) {
			group.AddString(kTemplateAttributeField,
				PanelList::StringOf(fList->RowAt(j, row), 0));
		}
		if (templateMessage->AddMessage(PanelList::StringOf(row, 0), &group)
			!= B_OK)
			continue;
		if (GroupRow* stored = dynamic_cast<GroupRow*>(row))
			stored->AddHiddenGroupsTo(templateMessage);
	}
}


// The groups FlattenTemplates left out of the template, by their rows.
std::vector<BString>
TemplateView::_UnstoredGroups(const BMessage& templateMessage) const
{
	std::vector<BString> unstored;
	for (int32 k = 0; k < fList->CountRows(NULL); k++) {
		const char* name = PanelList::StringOf(fList->RowAt(k, NULL), 0);
		if (!templateMessage.HasMessage(name))
			unstored.push_back(name);
	}
	return unstored;
}


void
TemplateView::ClearTemplateList()
{
	PanelList::Empty(fList);
}


// The menu has marked the chosen item already.
void
TemplateView::_ChooseTemplate()
{
	BMenu* menu = _Menu();
	if (menu == NULL)
		return;

	int32 index = menu->FindMarkedIndex();
	switch (_PlaceOf(index)) {
		case kAddNewItem:
			_OpenChooser();
			break;
		case kDeleteCurrentItem:
			_DeleteCurrent();
			break;
		case kTemplateItem:
			ClearTemplateList();
			UnflattenTemplates(&fSettings);
			fCurrent = index;
			break;
		default:
			break;
	}
}


// The menu holds the n template items, then the separator at n, "Add
// New" at n + 1 and "Delete Current" at n + 2, as ConstructMIMEMenu
// builds it; a new template's item goes in at n, before the separator.
TemplateView::MenuPlace
TemplateView::_PlaceOf(int32 index) const
{
	int32 count = _CountTemplates();
	if (index < 0)
		return kNoItem;
	if (index < count)
		return kTemplateItem;
	if (index == count)
		return kSeparatorItem;
	if (index == count + 1)
		return kAddNewItem;
	if (index == count + 2)
		return kDeleteCurrentItem;
	return kNoItem;
}


// The current template leaves the working copy and the menu; the file
// changes at the next Save.
void
TemplateView::_DeleteCurrent()
{
	BMenu* menu = _Menu();
	if (_CountTemplates() == 0) {
		menu->ItemAt(0)->SetMarked(true);
		return;
	}

	fSettings.RemoveName(fTypes[fCurrent].String());
	delete menu->RemoveItem(fCurrent);
	fTypes.erase(fTypes.begin() + fCurrent);
	fCurrent = 0;
	menu->ItemAt(0)->SetMarked(true);
	ClearTemplateList();
	UnflattenTemplates(&fSettings);
}


// The chooser shows itself and answers once with the reply it was given.
void
TemplateView::_OpenChooser()
{
	BPoint where(0, 0);
	if (Window() != NULL)
		where = Window()->Frame().LeftTop();
	where += BPoint(kChooserOffset, kChooserOffset);
	new MIMEWindow(where, BMessenger(this), new BMessage(kMsgChooserAnswer),
		&fMIMETypes);
}


void
TemplateView::_ChooserAnswered(BMessage* answer)
{
	BMenu* menu = _Menu();
	if (menu == NULL)
		return;

	bool submit = false;
	answer->FindBool("submit", &submit);
	if (!submit) {
		if (BMenuItem* item = menu->ItemAt(fCurrent))
			item->SetMarked(true);
		ClearTemplateList();
		UnflattenTemplates(&fSettings);
		return;
	}

	const char* type;
	if (answer->FindString("mimetype", &type) != B_OK)
		return;
	const char* description = "";
	answer->FindString("shortDesc", &description);

	// The new template lives in the menu until a Save stores a list with
	// at least one row for it.
	int32 count = _CountTemplates();
	BMenuItem* item = new BMenuItem(_LabelFor(type, description).String(),
		new BMessage(kMsgTemplateItem));
	menu->AddItem(item, count);
	item->SetMarked(true);
	menu->SetTargetForItems(this);

	ClearTemplateList();
	fTypes.push_back(type);
	fCurrent = count;
}


bool
TemplateView::CheckUnsavedEdits()
{
	bool edited = _ShownTemplateEdited();
	if (fEditMark != NULL && (fEditMark->Text()[0] != '\0') != edited) {
		fEditMark->SetText(edited ? kEditMark : "");
	}

	BMallocIO working;
	BMallocIO snapshot;
	fSettings.Flatten(&working);
	fSnapshot.Flatten(&snapshot);
	return edited || working.BufferLength() != snapshot.BufferLength()
		|| memcmp(working.Buffer(), snapshot.Buffer(), working.BufferLength())
		!= 0;
}


// The list against the working copy's template of the shown type, both
// as the bytes a Save would write; a type with no template yet has an
// empty one.
bool
TemplateView::_ShownTemplateEdited()
{
	BMenu* menu = _Menu();
	if (menu == NULL || fList == NULL)
		return false;
	int32 index = menu->FindMarkedIndex();
	if (_PlaceOf(index) != kTemplateItem)
		return false;

	BMessage shown;
	FlattenTemplates(&shown);
	BMessage stored;
	fSettings.FindMessage(fTypes[index].String(), &stored);

	BMallocIO shownBytes;
	BMallocIO storedBytes;
	shown.Flatten(&shownBytes);
	stored.Flatten(&storedBytes);
	return shownBytes.BufferLength() != storedBytes.BufferLength()
		|| memcmp(shownBytes.Buffer(), storedBytes.Buffer(),
			   shownBytes.BufferLength())
		!= 0;
}


void
TemplateView::Save()
{
	fDocuments.Save();
}


void
TemplateView::Revert()
{
	fDocuments.Revert();
}


// Only the shown template is stored; the others are written as they are.
bool
TemplateView::_StoreShownTemplate(SaveNotice& notice)
{
	BMessage templateMessage;
	FlattenTemplates(&templateMessage);

	BMenu* menu = _Menu();
	if (menu == NULL || fList == NULL)
		return false;
	int32 index = menu->FindMarkedIndex();
	if (index < 0)
		return false;

	// A field of another kind under the type's name is not a template:
	// it is neither removed nor replaced, and the template is not stored.
	std::vector<BString> unstoredTypes;
	if (_PlaceOf(index) == kTemplateItem) {
		const char* type = fTypes[index].String();
		if (fSettings.HasMessage(type)) {
			if (templateMessage.IsEmpty())
				fSettings.RemoveName(type);
			else
				fSettings.ReplaceMessage(type, &templateMessage);
		} else if (!templateMessage.IsEmpty()
			&& fSettings.AddMessage(type, &templateMessage) != B_OK) {
			unstoredTypes.push_back(type);
		}
	}

	notice.AddUnstoredNames(_UnstoredGroups(templateMessage),
		"a group name may be at most 255 bytes long");
	notice.AddUnstoredNames(unstoredTypes,
		"the document already holds a value of another kind under that "
		"type's name, which is kept as it is, so its template was not stored");
	return true;
}


// What Revert shows: the menu built anew from the document, and the
// template of its first item.
void
TemplateView::_ShowDocument(BMessage* document)
{
	ClearTemplateList();
	ClearMIMEMenu();
	ConstructMIMEMenu(document);
	UnflattenTemplates(document);
}
