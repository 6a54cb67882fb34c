// SPDX-License-Identifier: MIT
#include "PanelList.h"

#include <ColumnTypes.h>
#include <TextControl.h>

#include "EditableCLV.h"


// Builds, reads and tears down panel lists: Delete runs Empty, which passes top-level rows to
// RemoveAndDelete, and that recurses so children are freed before their parent.
std::vector<BTextControl*>
PanelList::MakeEditors(int32 count)
{
	std::vector<BTextControl*> editors;
	for (int32 i = 0; i < count; i++) {
		editors.push_back(new BTextControl(BRect(0, 0, 10, 10), "fValueEditor",
			"", "", NULL, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE));
	}
	return editors;
}


const char*
PanelList::StringOf(BRow* row, int32 index)
{
	BStringField* field = dynamic_cast<BStringField*>(row->GetField(index));
	return field != NULL ? field->String() : "";
}


void
PanelList::RemoveAndDelete(EditableCLV* list, BRow* row)
{
	// Children go last first, so with three the indexes are 2, 1, 0 and no removal shifts one
	// still to come.
	for (int32 count = list->CountRows(row); count > 0; count--) {
		BRow* child = list->RowAt(count - 1, row);
		if (child == NULL)
			break;
		RemoveAndDelete(list, child);
	}
	list->RemoveRow(row);
	delete row;
}


void
PanelList::Empty(EditableCLV* list)
{
	if (list == NULL)
		return;

	list->StopEditing();
	for (int32 count = list->CountRows(); count > 0; count--)
		RemoveAndDelete(list, list->RowAt(0));
}


void
PanelList::Delete(EditableCLV* list)
{
	if (list == NULL)
		return;

	// Copied before the list is deleted, because fEditors is a member and the pointers are still
	// needed afterwards.
	std::vector<BTextControl*> editors = list->fEditors;
	Empty(list);
	list->RemoveSelf();
	delete list;
	for (BTextControl* editor : editors)
		delete editor;
}
