// SPDX-License-Identifier: MIT
#ifndef PANEL_LIST_H
#define PANEL_LIST_H

#include <SupportDefs.h>

#include <vector>

class BRow;
class BTextControl;
class EditableCLV;

// What every panel does with its lists: make their editors, read a
// row's text, empty them, and take them down in the end.
namespace PanelList {

// Editors for the list's in-place editing, one per column: text controls
// with no label, text or message, which the list places over a cell.
std::vector<BTextControl*> MakeEditors(int32 count);

// The text of the row's field at the index, or "" when it holds none.
const char* StringOf(BRow* row, int32 index);

// The row and every row below it leave the list and are deleted.
void RemoveAndDelete(EditableCLV* list, BRow* row);

// Every row leaves the list and is deleted. An open edit ends first,
// uncommitted and without notice, as its row goes too.
void Empty(EditableCLV* list);

// Empties the list, takes it out of its parent and deletes it, and then
// its editors, which the list only borrowed.
void Delete(EditableCLV* list);

} // namespace PanelList

#endif // PANEL_LIST_H
