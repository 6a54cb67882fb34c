// SPDX-License-Identifier: MIT
#include "LabelView.h"

#include <ColumnTypes.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <TextControl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EditableCLV.h"
#include "PanelConstants.h"
#include "PanelList.h"
#include "SaveNotice.h"


// The list's selection message: a selection needs nothing of the panel,
// but the list is given one so that its selections reach the panel (and
// stop there) instead of the window.
static const uint32 kMsgLabelSelected = 'lb01';

static const float kRowHeight = 16.0;
static const float kListInset = 5;

// Each column is as wide as its widest text plus the width of this.
static const char* kColumnMargin = "X X X";


LabelView::LabelView(BRect frame, const char* name) :
	BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
	fSettings(kLabelFile, kSettingsFolder, B_USER_SETTINGS_DIRECTORY),
	fSnapshot(kLabelFile, kSettingsFolder, B_USER_SETTINGS_DIRECTORY),
	fDocuments(
		this, fSettings, fSnapshot, "labels",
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


LabelView::~LabelView()
{
	// The editors were lent to the list; they go after it.
	PanelList::Delete(fList);
}


void
LabelView::MessageReceived(BMessage* message)
{
	if (fDocuments.HandleCommand(message))
		return;

	switch (message->what) {
		case kMsgLabelSelected:
			break;

		default:
			BView::MessageReceived(message);
			break;
	}
}


void
LabelView::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (fList != NULL)
		return;

	_BuildList();
	AddChild(fList);
	PopulateListView(&fSettings);
	fDocuments.TellWhenShown();
}


// The panel draws nothing of its own (its children do); the override
// stays as the panel's hook for drawing, passing on to BView.
void
LabelView::Draw(BRect updateRect)
{
	BView::Draw(updateRect);
}


void
LabelView::_BuildList()
{
	BRect frame = Bounds().OffsetToCopy(0, 0);
	frame.InsetBy(kListInset, kListInset);
	fList = new EditableCLV(frame, "Listing", B_FOLLOW_ALL_SIDES, B_WILL_DRAW,
		B_PLAIN_BORDER, false);

	_AddColumns();
	fList->SetSortingEnabled(true);
	fList->SetSortColumn(fInternalColumn, false, true);
	fList->SetSortColumn(fLabelColumn, true, true);

	// Rows are inserted, edited and deleted here, but not dragged.
	fList->fEditable = true;
	fList->fDeletable = true;
	_AddEditors();
}


void
LabelView::_AddColumns()
{
	float margin = be_plain_font->StringWidth(kColumnMargin);
	float internalWidth = be_plain_font->StringWidth(kInternal);
	float labelWidth = be_plain_font->StringWidth(kLabel);

	fInternalColumn = new BStringColumn(kInternal, internalWidth + margin,
		0.5 * internalWidth, 10 * internalWidth, B_TRUNCATE_END, B_ALIGN_LEFT);
	fLabelColumn = new BStringColumn(kLabel, labelWidth + margin,
		0.5 * labelWidth, 10 * labelWidth, B_TRUNCATE_END, B_ALIGN_LEFT);
	fList->AddColumn(fInternalColumn, 0);
	fList->AddColumn(fLabelColumn, 1);
}


// One editor per column, which the list places over a cell when it is
// edited.
void
LabelView::_AddEditors()
{
	fList->fEditors = PanelList::MakeEditors(2);
}


// Every string field of the document becomes a row, name and first
// value; the columns grow to the widest name and label.
void
LabelView::PopulateListView(BMessage* document)
{
	if (fList == NULL)
		return;

	float margin = be_plain_font->StringWidth(kColumnMargin);
	float widestName = be_plain_font->StringWidth(kInternal);
	float widestLabel = be_plain_font->StringWidth(kLabel);

	const char* name;
	type_code type;
	for (int32 i = 0; document->GetInfo(B_STRING_TYPE, i, &name, &type) == B_OK;
		 i++) {
		const char* label;
		if (document->FindString(name, 0, &label) != B_OK)
			continue;

		float labelWidth = be_plain_font->StringWidth(label);
		if (labelWidth > widestLabel)
			widestLabel = labelWidth;
		float nameWidth = be_plain_font->StringWidth(name);
		if (nameWidth > widestName)
			widestName = nameWidth;

		BRow* row = new BRow(kRowHeight);
		row->SetField(new BStringField(name), 0);
		row->SetField(new BStringField(label), 1);
		fList->AddRow(row);
	}

	fInternalColumn->SetWidth(widestName + margin);
	fLabelColumn->SetWidth(widestLabel + margin);

	fList->SetSelectionMessage(new BMessage(kMsgLabelSelected));
	fList->SetTarget(this);
}


void
LabelView::Save()
{
	fDocuments.Save();
}


void
LabelView::Revert()
{
	fDocuments.Revert();
}


// The working copy is rebuilt from the top-level rows alone, in list
// order; two rows with one name become one field with two values. A
// name the document cannot hold (longer than a field name may be) is
// left out, and the user is told which.
bool
LabelView::_StoreRows(SaveNotice& notice)
{
	if (fList == NULL)
		return false;

	int32 count = fList->CountRows();
	fSettings.MakeEmpty();
	std::vector<BString> unstored;
	for (int32 i = 0; i < count; i++) {
		BRow* row = fList->RowAt(i);
		const char* name = PanelList::StringOf(row, 0);
		if (fSettings.AddString(name, PanelList::StringOf(row, 1)) != B_OK)
			unstored.push_back(name);
	}
	notice.AddUnstoredNames(unstored,
		"an internal name may be at most 255 bytes long");
	return true;
}


// The list sorts its rows, so the two are compared in one order of their
// own; a row shows only the first value of a field.
bool
LabelView::CheckUnsavedEdits()
{
	if (fList == NULL)
		return false;

	typedef std::vector<std::pair<std::string, std::string>> Labels;
	Labels shown;
	for (int32 i = 0; i < fList->CountRows(); i++) {
		BRow* row = fList->RowAt(i);
		shown.emplace_back(PanelList::StringOf(row, 0),
			PanelList::StringOf(row, 1));
	}

	Labels stored;
	const char* name;
	type_code type;
	for (int32 i = 0; fSnapshot.GetInfo(B_STRING_TYPE, i, &name, &type) == B_OK;
		 i++) {
		const char* label;
		if (fSnapshot.FindString(name, 0, &label) == B_OK)
			stored.emplace_back(name, label);
	}

	if (shown.size() != stored.size())
		return true;
	std::sort(shown.begin(), shown.end());
	std::sort(stored.begin(), stored.end());
	return shown != stored;
}


// An edit on show goes first, as its row is about to be deleted.
void
LabelView::EmptyListView()
{
	PanelList::Empty(fList);
}
