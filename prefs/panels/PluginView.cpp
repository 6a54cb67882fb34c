// SPDX-License-Identifier: MIT
#include "PluginView.h"

#include <ColumnTypes.h>
#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Path.h>

#include <set>
#include <string>

#include "EditableCLV.h"
#include "PanelConstants.h"
#include "PanelList.h"
#include "SaveNotice.h"


static const uint32 kMsgPluginSelected = 'lb01';
static const uint32 kMsgDeleteSelection = 'lb03';
static const uint32 kMsgPluginInvoked = 'lb04';

static const float kRowHeight = 16.0;
static const float kListInset = 5;

static const char* kColumnTitle = "Plugin";
static const char* kColumnMargin = "X X X";


PluginView::PluginView(BRect frame, const char* name) :
	BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
	fSettings(kPluginFile, kSettingsFolder, kSettingsDirectory),
	fSnapshot(kPluginFile, kSettingsFolder, kSettingsDirectory),
	fDocuments(
		this, fSettings, fSnapshot, "add-on order entries",
		[this](BMessage* document) {
			EmptyListView();
			PopulateListView(document);
		},
		[this](SaveNotice& notice) { return _StoreRows(notice); })
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetHighColor(0, 0, 0, 0);

	fDocuments.Load();
}


PluginView::~PluginView()
{
	PanelList::Delete(fList);
}


void
PluginView::MessageReceived(BMessage* message)
{
	if (fDocuments.HandleCommand(message))
		return;

	switch (message->what) {
		case kMsgDeleteSelection:
			DeleteSelection();
			break;

		case kMsgPluginSelected:
		case kMsgPluginInvoked:
			break;

		default:
			BView::MessageReceived(message);
			break;
	}
}


void
PluginView::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (fList != NULL)
		return;

	_BuildList();
	PopulateListView(&fSettings);
	fDocuments.TellWhenShown();
}


void
PluginView::Draw(BRect updateRect)
{
	BView::Draw(updateRect);
}


// One unsorted column; rows are only reordered by dragging them.
void
PluginView::_BuildList()
{
	BRect frame = Bounds().OffsetToCopy(0, 0);
	frame.InsetBy(kListInset, kListInset);
	fList = new EditableCLV(frame, "Listing", B_FOLLOW_ALL_SIDES, B_WILL_DRAW,
		B_PLAIN_BORDER, false);

	float width = be_plain_font->StringWidth(kColumnTitle);
	float margin = be_plain_font->StringWidth(kColumnMargin);
	fColumn = new BStringColumn(kColumnTitle, width + margin, width * 0.5,
		width * 10.0, B_TRUNCATE_END, B_ALIGN_LEFT);
	fList->AddColumn(fColumn, 0);

	fList->SetSortingEnabled(false);
	AddChild(fList);
	fList->fDraggable = true;
	fList->fCopyable = false;
	fList->fEditable = false;
	fList->fDeletable = false;
}


// The recorded add-ons first, each at its stored position, then the
// folder's entries that the document does not name.
void
PluginView::PopulateListView(BMessage* document)
{
	if (fList == NULL)
		return;

	float widest = be_plain_font->StringWidth(kColumnTitle);
	float margin = be_plain_font->StringWidth(kColumnMargin);

	fUnrecorded.clear();
	widest = _AddRecordedRows(document, widest);
	widest = _AddFolderRows(document, widest);
	if (widest >= 0)
		fColumn->SetWidth(widest + margin);
}


float
PluginView::_AddRecordedRows(BMessage* document, float widest)
{
	const char* name;
	type_code type;
	for (int32 i = 0;
		 document->GetInfo(kPluginFieldType, i, &name, &type) == B_OK; i++) {
		int32 position;
		if (document->FindInt32(name, 0, &position) != B_OK)
			continue;
		_AddRow(name, position);
		float width = be_plain_font->StringWidth(name);
		if (width > widest)
			widest = width;
	}
	return widest;
}


// Returns -1 when the add-ons folder cannot be found, as the column then
// keeps its width. Every entry counts, whatever its kind; one that does
// not resolve (a broken link) is left out without ending the walk. A link
// is listed under the name of what it leads to, so entries that lead to
// one add-on (a link beside its target) are one row: names stay unique.
float
PluginView::_AddFolderRows(BMessage* document, float widest)
{
	BPath path;
	if (find_directory(kAddOnDirectory, &path, true) != B_OK)
		return -1;
	path.Append(kAddOnFolder);

	BDirectory folder(path.Path());
	if (folder.InitCheck() != B_OK)
		return widest;
	folder.Rewind();
	std::set<std::string> listed;
	int32 count = folder.CountEntries();
	for (int32 i = 0; i < count; i++) {
		BEntry entry;
		folder.GetNextEntry(&entry, true);
		// A link followed to nothing may still name an entry, one that
		// does not exist: it is a broken link and is left out too.
		BPath entryPath;
		if (entry.InitCheck() != B_OK || !entry.Exists()
			|| entry.GetPath(&entryPath) != B_OK)
			continue;

		const char* leaf = entryPath.Leaf();
		type_code type;
		if (document->GetInfo(leaf, &type) == B_OK && type == kPluginFieldType)
			continue;
		if (!listed.insert(leaf).second)
			continue;
		_AddRow(leaf, -1);
		fUnrecorded.push_back(leaf);
		float width = be_plain_font->StringWidth(leaf);
		if (width > widest)
			widest = width;
	}
	return widest;
}


// A negative position, or one past the end, appends the row.
void
PluginView::_AddRow(const char* name, int32 position)
{
	int32 count = fList->CountRows();
	if (position < 0 || position > count)
		position = count;

	BRow* row = new BRow(kRowHeight);
	row->SetField(new BStringField(name), 0);
	fList->AddRow(row, position);
}


void
PluginView::Save()
{
	fDocuments.Save();
}


void
PluginView::Revert()
{
	fDocuments.Revert();
}


// Each top-level row is recorded under its add-on's name with its
// position, top row 0. A name the document cannot hold is left out, and
// the user is told which.
bool
PluginView::_StoreRows(SaveNotice& notice)
{
	if (fList == NULL)
		return false;

	fSettings.MakeEmpty();
	std::vector<BString> unstored;
	int32 count = fList->CountRows();
	for (int32 i = 0; i < count; i++) {
		BStringField* field
			= dynamic_cast<BStringField*>(fList->RowAt(i)->GetField(0));
		if (field != NULL && fSettings.AddInt32(field->String(), i) != B_OK)
			unstored.push_back(field->String());
	}
	notice.AddUnstoredNames(unstored,
		"an add-on name may be at most 255 bytes long");
	return true;
}


// The rows PopulateListView shows for the document: its recorded names,
// each put in at its position as _AddRow does, then the folder's entries
// that it does not name, as they were found when the rows were filled.
std::vector<BString>
PluginView::_RowsOf(const BMessage& document) const
{
	std::vector<BString> rows;
	const char* name;
	type_code type;
	for (int32 i = 0;
		 document.GetInfo(kPluginFieldType, i, &name, &type) == B_OK; i++) {
		int32 position;
		if (document.FindInt32(name, 0, &position) != B_OK)
			continue;
		if (position < 0 || position > (int32)rows.size())
			position = (int32)rows.size();
		rows.insert(rows.begin() + position, name);
	}
	for (const BString& entry : fUnrecorded) {
		if (!document.HasInt32(entry.String()))
			rows.push_back(entry);
	}
	return rows;
}


// The order is the content here, so the rows are compared in order.
bool
PluginView::CheckUnsavedEdits()
{
	if (fList == NULL)
		return false;

	std::vector<BString> shown;
	for (int32 i = 0; i < fList->CountRows(); i++)
		shown.push_back(PanelList::StringOf(fList->RowAt(i), 0));
	return shown != _RowsOf(fSnapshot);
}


void
PluginView::DeleteSelection()
{
	if (fList == NULL)
		return;

	fList->StopEditing();
	while (BRow* row = fList->CurrentSelection())
		PanelList::RemoveAndDelete(fList, row);
}


void
PluginView::EmptyListView()
{
	PanelList::Empty(fList);
}
