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
	fGuard(this, fSettings, fSnapshot, "add-on order entries")
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetHighColor(0, 0, 0, 0);

	fGuard.LoadDocuments();
}


PluginView::~PluginView()
{
	PanelList::Delete(fList);
}


void
PluginView::MessageReceived(BMessage* message)
{
	if (fGuard.HandleCommand(
			message, [this] { Save(); }, [this] { Revert(); }))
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
	fGuard.TellWhenShown();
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


// Each top-level row is recorded under its add-on's name with its
// position, top row 0.
void
PluginView::Save()
{
	if (fList == NULL)
		return;

	fSettings.MakeEmpty();
	int32 count = fList->CountRows();
	for (int32 i = 0; i < count; i++) {
		BStringField* field
			= dynamic_cast<BStringField*>(fList->RowAt(i)->GetField(0));
		if (field != NULL)
			fSettings.AddInt32(field->String(), i);
	}

	status_t status = fSettings.Save(fSnapshot);
	SaveNotice notice(this, fSettings);
	notice.AddWriteFailure(status, "saved");
	notice.Show();
}


void
PluginView::Revert()
{
	status_t status = fSnapshot.Save();
	fSettings.Load();
	EmptyListView();
	PopulateListView(&fSnapshot);
	SaveNotice notice(this, fSnapshot);
	notice.AddWriteFailure(status, "reverted");
	notice.Show();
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
