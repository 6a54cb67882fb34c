// SPDX-License-Identifier: MIT
#include "BanView.h"

#include <ColumnTypes.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <StringView.h>

#include <string.h>

#include <algorithm>
#include <string>

#include "EditableCLV.h"
#include "PanelConstants.h"
#include "PanelList.h"
#include "SaveNotice.h"
#include "TypeBanColumn.h"
#include "TypeBanField.h"
#include "TypeBanRow.h"


// The bans lists' command code. Nothing sends it today; the panel takes
// it without effect, so that one sent by a later list never reaches
// BView as an unknown command.
static const uint32 kMsgBanList = 'bv01';

static const float kRowHeight = 16.0;
// The single column of each list is this much narrower than the list.
static const float kColumnInset = 56;


BanView::BanView(BRect frame, const char* name) :
	BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
	fSettings(kBanFile, kSettingsFolder, B_USER_SETTINGS_DIRECTORY),
	fSnapshot(kBanFile, kSettingsFolder, B_USER_SETTINGS_DIRECTORY),
	fDocuments(
		this, fSettings, fSnapshot, "bans",
		[this](BMessage* document) {
			EmptyViews();
			PopulateView(document);
		},
		[this](SaveNotice& notice) { return _StoreRows(notice); })
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetHighColor(0, 0, 0, 0);

	fDocuments.Load();
}


BanView::~BanView()
{
	PanelList::Delete(fTypeList);
	PanelList::Delete(fNameList);
}


void
BanView::MessageReceived(BMessage* message)
{
	if (fDocuments.HandleCommand(message))
		return;

	switch (message->what) {
		case kMsgBanList:
			break;

		default:
			BView::MessageReceived(message);
			break;
	}
}


// Two bold labels, each above its list; the type list takes the upper
// half of the panel and the name list the lower.
void
BanView::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (fTypeList != NULL)
		return;

	BRect bounds = Bounds().OffsetToCopy(0, 0);
	float W = bounds.right;
	float H = bounds.bottom;
	font_height height;
	be_bold_font->GetHeight(&height);
	float lh = height.ascent + height.descent + height.leading;

	_AddLabel(BRect(5, 5, W - 5, 5 + lh), "TypeLabel", "Type Bans");
	fTypeList = _AddList(BRect(5, lh + 10, W - 5, H / 2 - 5), "ListingType",
		kBanType, &fTypeColumn, true);
	_AddLabel(BRect(5, H / 2 + 5, W - 5, H / 2 + 5 + lh), "NameLabel",
		"Name Bans");
	fNameList = _AddList(BRect(5, H / 2 + lh + 10, W - 5, H - 5), "ListingName",
		kBanName, &fNameColumn, false);

	PopulateView(&fSettings);
	fDocuments.TellWhenShown();
}


// The panel draws nothing of its own (its children do); the override
// stays as the panel's hook for drawing, passing on to BView.
void
BanView::Draw(BRect updateRect)
{
	BView::Draw(updateRect);
}


void
BanView::_AddLabel(BRect frame, const char* name, const char* text)
{
	BStringView* label = new BStringView(frame, name, text,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	label->SetFont(be_bold_font, B_FONT_ALL);
	AddChild(label);
}


// A list of one fixed-width column, with Insert, F2 and Delete, one
// editor, and no dragging.
EditableCLV*
BanView::_AddList(BRect frame, const char* name, const char* title,
	BStringColumn** column, bool types)
{
	EditableCLV* list = new EditableCLV(frame, name, B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW, B_PLAIN_BORDER, false);
	float width = frame.Width() - kColumnInset;
	if (types) {
		*column = new TypeBanColumn(title, width, width, width, B_TRUNCATE_END,
			B_ALIGN_LEFT);
	} else {
		*column = new BStringColumn(title, width, width, width, B_TRUNCATE_END,
			B_ALIGN_LEFT);
	}
	list->AddColumn(*column, 0);

	list->SetSortingEnabled(true);
	list->fEditable = true;
	list->fDeletable = true;
	list->fDraggable = false;
	list->fEditors = PanelList::MakeEditors(1);
	AddChild(list);
	return list;
}


void
BanView::PopulateView(BMessage* document)
{
	if (fTypeList == NULL)
		return;

	int32 code;
	for (int32 i = 0; document->FindInt32(kBanTypeField, i, &code) == B_OK; i++)
		fTypeList->AddRow(new TypeBanRow((type_code)code, kRowHeight));

	const char* name;
	type_code type;
	for (int32 i = 0;
		 document->GetInfo(kBanNameFieldType, i, &name, &type) == B_OK; i++) {
		BRow* row = new BRow(kRowHeight);
		row->SetField(new BStringField(name), 0);
		fNameList->AddRow(row);
	}
}


bool
BanView::_CodeOf(const char* text, type_code* code)
{
	if (strlen(text) < 4)
		return false;

	const uint8* bytes = (const uint8*)text;
	*code = ((type_code)bytes[0] << 24) | ((type_code)bytes[1] << 16)
		| ((type_code)bytes[2] << 8) | bytes[3];
	return true;
}


void
BanView::Save()
{
	fDocuments.Save();
}


void
BanView::Revert()
{
	fDocuments.Revert();
}


bool
BanView::_StoreRows(SaveNotice& notice)
{
	if (fTypeList == NULL)
		return false;

	fSettings.MakeEmpty();
	std::vector<BString> tooShort;
	_SaveTypes(tooShort);
	std::vector<BString> unstored;
	std::vector<status_t> reasons;
	_SaveNames(unstored, reasons);

	notice.AddUnstoredNames(unstored, _WhyNotStored(reasons).String());
	notice.AddUnstoredNames(tooShort,
		"a type ban is a four-character type code, such as RAWT");
	return true;
}


// A row still showing the code it was read with writes that code back,
// even one whose text a zero byte cut short; a typed text writes the
// code of its first four bytes, or nothing when it has fewer.
void
BanView::_SaveTypes(std::vector<BString>& tooShort)
{
	int32 count = fTypeList->CountRows();
	for (int32 i = 0; i < count; i++) {
		BRow* row = fTypeList->RowAt(i);
		TypeBanRow* stored = dynamic_cast<TypeBanRow*>(row);
		type_code code;
		if (stored != NULL && stored->IsUnedited())
			code = stored->Code();
		else if (!_CodeOf(PanelList::StringOf(row, 0), &code)) {
			tooShort.push_back(PanelList::StringOf(row, 0));
			continue;
		}
		fSettings.AddInt32(kBanTypeField, (int32)code);
	}
}


// Two rows of one name become two values of one field. A name the
// document cannot hold ("type" beside the type codes, or one too long
// for a field name) is left out and reported with its reason.
void
BanView::_SaveNames(std::vector<BString>& unstored,
	std::vector<status_t>& reasons)
{
	int32 count = fNameList->CountRows();
	for (int32 i = 0; i < count; i++) {
		BStringField* field
			= dynamic_cast<BStringField*>(fNameList->RowAt(i)->GetField(0));
		if (field == NULL)
			continue;
		status_t status = fSettings.AddInt8(field->String(), kBanNameValue);
		if (status != B_OK) {
			unstored.push_back(field->String());
			reasons.push_back(status);
		}
	}
}


// Why the names the document refused were not stored: "type" is the
// field of the type codes, and a field name has at most 255 bytes.
BString
BanView::_WhyNotStored(const std::vector<status_t>& reasons)
{
	bool typeTaken = false;
	bool tooLong = false;
	for (status_t reason : reasons) {
		if (reason == B_BAD_TYPE)
			typeTaken = true;
		else
			tooLong = true;
	}

	BString why;
	if (typeTaken) {
		why << "the document keeps the type bans under the name \"type\", "
			   "so that name can be banned only while there are no type bans";
	}
	if (tooLong) {
		if (!why.IsEmpty())
			why << "; ";
		why << "an attribute name may be at most 255 bytes long";
	}
	return why;
}


// The lists keep no order that matters, so both sides are compared
// sorted; a type row is compared by its text, as it shows.
bool
BanView::CheckUnsavedEdits()
{
	if (fTypeList == NULL)
		return false;

	auto rowsOf = [](EditableCLV* list) {
		std::vector<std::string> texts;
		for (int32 i = 0; i < list->CountRows(); i++)
			texts.push_back(PanelList::StringOf(list->RowAt(i), 0));
		std::sort(texts.begin(), texts.end());
		return texts;
	};

	std::vector<std::string> types;
	int32 code;
	for (int32 i = 0; fSnapshot.FindInt32(kBanTypeField, i, &code) == B_OK; i++)
		types.push_back(TypeBanRow::TextOf((type_code)code).String());
	std::sort(types.begin(), types.end());

	std::vector<std::string> names;
	const char* name;
	type_code type;
	for (int32 i = 0;
		 fSnapshot.GetInfo(kBanNameFieldType, i, &name, &type) == B_OK; i++)
		names.push_back(name);
	std::sort(names.begin(), names.end());

	return rowsOf(fTypeList) != types || rowsOf(fNameList) != names;
}


void
BanView::EmptyViews()
{
	PanelList::Empty(fTypeList);
	PanelList::Empty(fNameList);
}
