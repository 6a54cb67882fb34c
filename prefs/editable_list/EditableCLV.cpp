// SPDX-License-Identifier: MIT
#include "EditableCLV.h"

#include <Bitmap.h>
#include <ColumnTypes.h>
#include <InterfaceDefs.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <PopUpMenu.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include "CopyBadge.h"
#include "DragPicture.h"


// Enter in an editor on show.
static const uint32 kMsgEditorInvoked = 'ec01';
// The items of the list's menu, which do what the keys do.
static const uint32 kMsgAddRow = 'ec02';
static const uint32 kMsgAddChildRow = 'ec03';
static const uint32 kMsgEditRow = 'ec04';
static const uint32 kMsgRemoveRows = 'ec05';

static const float kNewRowHeight = 16.0;
static const char* kOriginator = "ECLV";
static const char* kStartPointField = "eclv:startPoint";
static const char* kCopyField = "eclv:copy";

// Where the editor sits relative to the text position of its cell, so that
// its text lines up with the cell's; a divider left of the frame hides the
// label area.
static const float kEditorLeftInset = 4;
static const float kEditorAscent = 13;
static const float kEditorWidthInset = 2;
static const float kEditorDivider = -2.0;

// The point of the drag picture that sits under the pointer.
static const BPoint kDragOffset(10, 10);


EditableCLV::EditableCLV(BRect frame, const char* name, uint32 resizingMode,
	uint32 flags, border_style border, bool showHorizontalScrollbar) :
	BColumnListView(frame, name, resizingMode, flags, border,
		showHorizontalScrollbar),
	fCopyBadge(MakeCopyBadge())
{
}


EditableCLV::~EditableCLV()
{
	// An editor on show is a child of the row area, which goes with the
	// list; the editors are the owner's, so it is taken off first.
	if (fEditor != NULL) {
		fEditor->SetText("");
		fEditor->RemoveSelf();
		fEditor = NULL;
	}
	delete fCopyBadge;
}


// #pragma mark - Editing


void
EditableCLV::EditRow(BRow* row)
{
	if (!fEditable)
		return;
	if (fEditor != NULL && !fEditor->IsHidden())
		return;

	fEditedRow = row;
	if (row == NULL)
		return;
	BColumn* column = ColumnAt(fEditColumn);
	if (column == NULL)
		return;

	_ShowRow(row);

	BPoint leftTop = _EditorPlace(row, column);
	float width = column->Width() - kEditorWidthInset;
	float height = row->Height();

	BStringField* field
		= dynamic_cast<BStringField*>(row->GetField(fEditColumn));
	const char* current = field != NULL ? field->String() : "";

	if (fEditor != NULL) {
		fEditor->MoveTo(leftTop);
		fEditor->ResizeTo(column->Width(), fEditor->Bounds().Height());
		fEditor->SetText(current);
		_AlignEditorText();
		fEditor->Show();
	} else {
		if (fEditColumn >= (int32)fEditors.size()
			|| fEditors[fEditColumn] == NULL)
			return;
		fEditor = fEditors[fEditColumn];
		ScrollView()->AddChild(fEditor);
		fEditor->SetDivider(kEditorDivider);
		fEditor->MoveTo(leftTop);
		fEditor->ResizeTo(width, height);
		_AlignEditorText();
		fEditor->SetText(current);
		fEditor->SetMessage(new BMessage(kMsgEditorInvoked));
		fEditor->SetTarget(this, NULL);
	}
	fEditor->MakeFocus(true);
}


// Row-area coordinates of the editor over the cell as it is shown:
// children of the row area scroll with its content, so the editor stays
// over the cell.
BPoint
EditableCLV::_EditorPlace(const BRow* row, const BColumn* column) const
{
	BPoint text = SuggestTextPosition(row, column);
	return BPoint(text.x - kEditorLeftInset, text.y - kEditorAscent);
}


// Rows above the edited one came or went, or it moved itself: the editor
// on show moves with its row and keeps the text typed so far.
void
EditableCLV::_FollowEditedRow()
{
	if (fEditor == NULL || fEditedRow == NULL)
		return;
	BColumn* column = ColumnAt(fEditColumn);
	BRect rect;
	if (column == NULL || !GetRowRect(fEditedRow, &rect))
		return;
	fEditor->MoveTo(_EditorPlace(fEditedRow, column));
}


void
EditableCLV::StopEditing()
{
	bool hadFocus = fEditor != NULL && fEditor->IsFocus();
	_PutEditorAway();
	fEditedRow = NULL;
	fEditColumn = 0;
	if (hadFocus)
		MakeFocus(true);
}


int32
EditableCLV::DepthOfRow(BRow* row)
{
	int32 depth = 0;
	BRow* parent = NULL;
	bool isVisible;
	while (row != NULL && FindParent(row, &parent, &isVisible)) {
		depth++;
		row = parent;
	}
	return depth;
}


// Enter in the editor: the cell takes the editor's text and the edit goes
// on with the next visible column, or ends with the row.
void
EditableCLV::_CommitCell()
{
	if (fEditedRow == NULL)
		return;

	if (fEditor != NULL) {
		BStringField* field
			= dynamic_cast<BStringField*>(fEditedRow->GetField(fEditColumn));
		if (field != NULL)
			field->SetString(fEditor->Text());
		_PutEditorAway();
		InvalidateRow(fEditedRow);
	}

	fEditColumn++;
	while (ColumnAt(fEditColumn) != NULL && !ColumnAt(fEditColumn)->IsVisible())
		fEditColumn++;

	if (fEditColumn < CountColumns()) {
		EditRow(fEditedRow);
		return;
	}

	if (fEditMessage != NULL)
		_NotifyEditComplete(fEditedRow);
	fEditColumn = 0;
	fEditedRow = NULL;
	MakeFocus(true);
}


void
EditableCLV::_NotifyEditComplete(BRow* row)
{
	BMessage notice(*fEditMessage);
	notice.AddInt32("index", IndexOf(row));
	notice.AddPointer("source", this);
	Invoke(&notice);
}


void
EditableCLV::_PutEditorAway()
{
	if (fEditor == NULL)
		return;
	fEditor->SetText("");
	fEditor->RemoveSelf();
	fEditor = NULL;
}


// The editor's frame lies kEditorLeftInset left of the cell's text and
// kEditorAscent above its baseline; its text is moved inside the field to
// just that place, so it neither jumps when the editor opens nor when
// the cell takes the text back.
void
EditableCLV::_AlignEditorText()
{
	BTextView* field = fEditor->TextView();
	if (field == NULL)
		return;
	font_height height;
	field->GetFontHeight(&height);
	BRect frame = field->Frame();
	BRect text = field->TextRect();
	text.left = kEditorLeftInset - frame.left;
	text.top = kEditorAscent - height.ascent - frame.top;
	field->SetTextRect(text);
}


// The list scrolls so that a row about to be edited is in sight.
void
EditableCLV::_ShowRow(BRow* row)
{
	BRect rect;
	if (!GetRowRect(row, &rect))
		return;
	BRect visible = ScrollView()->Bounds();
	if (rect.top < visible.top || rect.bottom > visible.bottom)
		ScrollTo(row);
}


// #pragma mark - Keys


void
EditableCLV::KeyDown(const char* bytes, int32 numBytes)
{
	switch (bytes[0]) {
		case B_INSERT:
			if (fEditable)
				_InsertRow(_ControlHeld());
			break;

		case B_FUNCTION_KEY:
			if (fEditable && _KeyCode() == B_F2_KEY)
				_EditSelectedRow();
			break;

		case B_DELETE:
			if (fDeletable)
				_DeleteSelectedRows();
			break;

		default:
			BColumnListView::KeyDown(bytes, numBytes);
			break;
	}
}


// A new empty row after the selected one, or, as a child, after the last
// child of the selected top-level row; then its first cell is edited. With
// a child row selected the new row stays in that row's group: as a child,
// right after the selected row, otherwise right after its parent.
void
EditableCLV::_InsertRow(bool asChild)
{
	BRow* selected = CurrentSelection(NULL);
	BRow* selectedParent = NULL;
	bool isVisible;
	if (selected != NULL)
		FindParent(selected, &selectedParent, &isVisible);

	int32 index;
	BRow* parent = NULL;
	if (selectedParent != NULL) {
		if (asChild) {
			parent = selectedParent;
			index = IndexOf(selected) + 1;
		} else
			index = _TopLevelIndexOf(selectedParent) + 1;
	} else if (asChild) {
		// The selected top-level row, or the end of the top level.
		parent = selected;
		index = -1;
	} else
		index = selected != NULL ? IndexOf(selected) + 1 : CountRows(NULL);

	DeselectAll();
	BRow* row = new BRow(kNewRowHeight);
	for (int32 i = 0; i < CountColumns(); i++)
		row->SetField(new BStringField(""), i);

	// The index counts only with sorting off; switching it on again drops
	// the sort columns, so the rows stay where they were put.
	SetSortingEnabled(false);
	AddRow(row, index, parent);
	if (parent != NULL)
		ExpandOrCollapse(parent, true);
	SetFocusRow(row, true);
	EditRow(row);
	SetSortingEnabled(true);
	_FollowEditedRow();
}


// The place among the top-level rows of the top-level row a row is in.
int32
EditableCLV::_TopLevelIndexOf(BRow* row)
{
	BRow* parent = NULL;
	bool isVisible;
	while (FindParent(row, &parent, &isVisible))
		row = parent;
	return IndexOf(row);
}


// A branch that opens or closes moves the rows below it, and the editor
// on show with them. A branch that closes over the edited row ends the
// edit, keeping what was typed in the cell, since no editor can stay over
// a row that is not shown.
void
EditableCLV::ExpandOrCollapse(BRow* row, bool expand)
{
	if (!expand && fEditor != NULL && fEditedRow != NULL && row != fEditedRow
		&& _IsInBranch(fEditedRow, row)) {
		_KeepTextAndStop();
	}
	BColumnListView::ExpandOrCollapse(row, expand);
	_FollowEditedRow();
}


void
EditableCLV::_KeepTextAndStop()
{
	BStringField* field
		= dynamic_cast<BStringField*>(fEditedRow->GetField(fEditColumn));
	if (field != NULL)
		field->SetString(fEditor->Text());
	InvalidateRow(fEditedRow);
	StopEditing();
}


void
EditableCLV::_EditSelectedRow()
{
	BRow* row = CurrentSelection(NULL);
	if (row != NULL)
		EditRow(row);
}


void
EditableCLV::_DeleteSelectedRows()
{
	while (BRow* row = CurrentSelection(NULL))
		_RemoveAndDelete(row);
	_FollowEditedRow();
}


// Takes a row and its descendants out of the list and deletes them; an
// edit on show in that branch ends first, so that no editor is left over
// a row that is gone.
void
EditableCLV::_RemoveAndDelete(BRow* row)
{
	if (fEditedRow != NULL && _IsInBranch(fEditedRow, row))
		StopEditing();

	for (int32 count = CountRows(row); count > 0; count--) {
		BRow* child = RowAt(count - 1, row);
		if (child == NULL)
			break;
		_RemoveAndDelete(child);
	}
	RemoveRow(row);
	delete row;
}


bool
EditableCLV::_IsInBranch(BRow* row, const BRow* top)
{
	BRow* parent = NULL;
	bool isVisible;
	while (row != NULL) {
		if (row == top)
			return true;
		if (!FindParent(row, &parent, &isVisible))
			return false;
		row = parent;
	}
	return false;
}


// The modifier keys of the event being handled, when it carries them, so
// that a key released meanwhile does not count; the present state
// otherwise.
bool
EditableCLV::_ControlHeld() const
{
	uint32 keys = modifiers();
	BMessage* current = Window() != NULL ? Window()->CurrentMessage() : NULL;
	int32 held;
	if (current != NULL && current->FindInt32("modifiers", &held) == B_OK)
		keys = (uint32)held;
	return (keys & B_CONTROL_KEY) != 0;
}


int32
EditableCLV::_KeyCode() const
{
	int32 key = 0;
	BMessage* current = Window() != NULL ? Window()->CurrentMessage() : NULL;
	if (current != NULL)
		current->FindInt32("key", &key);
	return key;
}


// #pragma mark - Mouse


void
EditableCLV::MouseDown(BPoint where)
{
	BMessage* current = Window() != NULL ? Window()->CurrentMessage() : NULL;
	int32 buttons = B_PRIMARY_MOUSE_BUTTON;
	int32 clicks = 1;
	if (current != NULL) {
		current->FindInt32("buttons", &buttons);
		current->FindInt32("clicks", &clicks);
	}

	BView* rows = ScrollView();
	if (!rows->Frame().Contains(where)) {
		BColumnListView::MouseDown(where);
		return;
	}
	BRow* row = RowAt(rows->ConvertFromParent(where));

	if ((buttons & B_SECONDARY_MOUSE_BUTTON) != 0) {
		fPressedRow = NULL;
		_SelectForMenu(row);
		_ShowMenu(where);
		return;
	}

	// The second press of a double click edits the row only when it is
	// released without a drag: a press that turns into a drag moves the
	// row and never opens an editor.
	bool again = clicks == 2 && row != NULL && row == fPressedRow;
	fPressedRow = row;
	fDoubleClickedRow = again ? row : NULL;
	BColumnListView::MouseDown(where);
}


// The rows call this when the second press of a double click is released
// where it was pressed, and never after a drag began.
void
EditableCLV::ItemInvoked()
{
	BMessage* current = Window() != NULL ? Window()->CurrentMessage() : NULL;
	BRow* row = FocusRow();
	bool released = current != NULL && current->what == B_MOUSE_UP;
	bool edit = released && row != NULL && row == fDoubleClickedRow;
	fDoubleClickedRow = NULL;
	if (edit)
		_EditOnDoubleClick(row);
	BColumnListView::ItemInvoked();
}


// The menu acts on the selection, so the row clicked becomes it, unless
// it is part of it already; a click below the rows leaves none selected,
// so that a new row goes to the end.
void
EditableCLV::_SelectForMenu(BRow* row)
{
	MakeFocus(true);
	if (row != NULL && row->IsSelected())
		return;

	bool hadSelection = CurrentSelection(NULL) != NULL;
	DeselectAll();
	if (row == NULL) {
		if (hadSelection)
			SelectionChanged();
		return;
	}
	bool wasFocusRow = FocusRow() == row;
	SetFocusRow(row, true);
	if (wasFocusRow)
		SelectionChanged();
}


// One item per action the switches allow, named with its key; those that
// need a selection are shown disabled without one. The items come back to
// MessageReceived, which does what the keys do.
void
EditableCLV::_ShowMenu(BPoint where)
{
	bool selected = CurrentSelection(NULL) != NULL;
	BPopUpMenu* menu = new BPopUpMenu("editing", false, false);
	if (fEditable) {
		menu->AddItem(
			new BMenuItem("Add row (Insert)", new BMessage(kMsgAddRow)));
		menu->AddItem(new BMenuItem("Add child row (Ctrl+Insert)",
			new BMessage(kMsgAddChildRow)));
		BMenuItem* edit = new BMenuItem("Edit (F2)", new BMessage(kMsgEditRow));
		edit->SetEnabled(selected);
		menu->AddItem(edit);
	}
	if (fDeletable) {
		BMenuItem* remove
			= new BMenuItem("Remove (Delete)", new BMessage(kMsgRemoveRows));
		remove->SetEnabled(selected);
		menu->AddItem(remove);
	}
	if (menu->CountItems() == 0) {
		delete menu;
		return;
	}

	menu->SetTargetForItems(this);
	menu->SetAsyncAutoDestruct(true);
	menu->Go(ConvertToScreen(where), true, false, true);
}


// The second click of a double click has gone to the rows; the row it hit
// becomes the latest of the selection, which F2 edits.
void
EditableCLV::_EditOnDoubleClick(BRow* row)
{
	if (!fEditable)
		return;
	if (!row->IsSelected() || CurrentSelection(NULL) != row) {
		Deselect(row);
		AddToSelection(row);
	}
	_EditSelectedRow();
}


// #pragma mark - Messages


void
EditableCLV::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgEditorInvoked:
			_CommitCell();
			break;

		case B_TRASH_TARGET:
			_RemoveTrashedRow(message);
			break;

		case B_COPY_TARGET:
			break;

		case kMsgAddRow:
		case kMsgAddChildRow:
			if (fEditable)
				_InsertRow(message->what == kMsgAddChildRow);
			break;

		case kMsgEditRow:
			if (fEditable)
				_EditSelectedRow();
			break;

		case kMsgRemoveRows:
			if (fDeletable)
				_DeleteSelectedRows();
			break;

		default:
			BColumnListView::MessageReceived(message);
			break;
	}
}


// The receiver of a row drag threw it away. The row is found again where
// the drag began, as the drop of a row drag finds it.
void
EditableCLV::_RemoveTrashedRow(BMessage* reply)
{
	BPoint start;
	const BMessage* drag = reply->Previous();
	if (reply->FindPoint(kStartPointField, &start) != B_OK
		&& (drag == NULL || drag->FindPoint(kStartPointField, &start) != B_OK))
		return;

	BRow* row = RowAt(start);
	if (row != NULL)
		_RemoveAndDelete(row);
	_FollowEditedRow();
}


// #pragma mark - Drag and drop


bool
EditableCLV::InitiateDrag(BPoint where, bool wasSelected)
{
	fDoubleClickedRow = NULL;
	if (!fDraggable || !wasSelected)
		return false;
	BRow* row = RowAt(where);
	if (row == NULL)
		return false;

	bool copy = fCopyable && _ControlHeld() && fCopyBadge != NULL;
	BBitmap* picture = DragPicture::Make(this, row, copy ? fCopyBadge : NULL);

	BMessage drag(B_SIMPLE_DATA);
	drag.AddInt32("be:actions", B_MOVE_TARGET);
	drag.AddInt32("be:actions", B_TRASH_TARGET);
	drag.AddString("be:originator", kOriginator);
	drag.AddPoint(kStartPointField, where);
	if (copy)
		drag.AddBool(kCopyField, true);

	DragMessage(&drag, picture, B_OP_ALPHA, kDragOffset, NULL);
	DeselectAll();
	return true;
}


void
EditableCLV::MessageDropped(BMessage* message, BPoint point)
{
	if (!_IsOwnRowDrag(message))
		return;

	BPoint start(0, 0);
	message->FindPoint(kStartPointField, &start);
	BRow* target = RowAt(point);
	BRow* dragged = RowAt(start);
	if (dragged == NULL)
		return;

	bool copy = false;
	if (fCopyable) {
		if (message->FindBool(kCopyField, &copy) != B_OK)
			copy = _ControlHeld();
	}

	// The target's place is taken before anything moves. A child row stays
	// among the target's siblings, a top-level row stays at the top level.
	int32 index = -1;
	BRow* parent = NULL;
	if (target != NULL) {
		index = IndexOf(target);
		bool isVisible;
		if (DepthOfRow(dragged) != 0)
			FindParent(target, &parent, &isVisible);
	}

	if (copy)
		_DropCopy(dragged, index, parent);
	else
		_DropMove(dragged, index, parent);

	// The press that began the drag took the focus from an editor on show;
	// the edit goes on where its row is now.
	_FollowEditedRow();
	if (fEditor != NULL && !fEditor->IsHidden())
		fEditor->MakeFocus(true);
}


// Only a row drag that began in this list names one of its rows: the drop
// of one carries this list as its return address.
bool
EditableCLV::_IsOwnRowDrag(const BMessage* message) const
{
	if (!fDraggable || !message->HasPoint(kStartPointField))
		return false;
	return message->ReturnAddress() == BMessenger(this);
}


void
EditableCLV::_DropCopy(BRow* dragged, int32 index, BRow* parent)
{
	BRow* copy = _CopyOf(dragged);
	AddRow(copy, index, parent);
	int32 childCount = CountRows(dragged);
	for (int32 i = 0; i < childCount; i++)
		AddRow(_CopyOf(RowAt(i, dragged)), copy);
	if (dragged->IsExpanded())
		ExpandOrCollapse(copy, true);
}


// Adding a row empties its child list, so the children are taken out
// first and put back under the row at its new place, in their order.
void
EditableCLV::_DropMove(BRow* dragged, int32 index, BRow* parent)
{
	bool expanded = dragged->IsExpanded();
	std::vector<BRow*> children;
	for (int32 i = 0; i < CountRows(dragged); i++)
		children.push_back(RowAt(i, dragged));
	for (BRow* child : children)
		RemoveRow(child);

	RemoveRow(dragged);
	AddRow(dragged, index, parent);
	for (BRow* child : children)
		AddRow(child, dragged);
	if (expanded)
		ExpandOrCollapse(dragged, true);
}


// A row of the same height whose cells hold the same strings, as cells of
// its own.
BRow*
EditableCLV::_CopyOf(BRow* row)
{
	BRow* copy = new BRow(row->Height());
	for (int32 i = 0; i < row->CountFields(); i++) {
		BStringField* field = dynamic_cast<BStringField*>(row->GetField(i));
		copy->SetField(new BStringField(field != NULL ? field->String() : ""),
			i);
	}
	return copy;
}
