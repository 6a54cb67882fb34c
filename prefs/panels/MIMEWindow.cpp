// SPDX-License-Identifier: MIT
#include "MIMEWindow.h"

#include <Box.h>
#include <Button.h>
#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <String.h>
#include <View.h>

#include <algorithm>

#include "PanelConstants.h"


static const uint32 kMsgCreate = 'mi01';
static const uint32 kMsgCancel = 'mi02';
static const uint32 kMsgSupertypeChosen = 'mi03';
static const uint32 kMsgAddRow = 'mi04';
static const uint32 kMsgRemoveRow = 'mi05';
static const uint32 kMsgColumnWidths = 'mi06';
static const uint32 kMsgSelectionChanged = 'mi07';

static const char* kTitle = "Tarnix Preflet: New Template";
static const char* kListerName = "Tarnix Prefs: MIME Lister";

// The lister marks every message with the id of its thread, so that the
// window can tell the rows of the latest run from those of earlier ones.
static const char* kListerField = "lister";

static const float kRowHeight = 16.0;
static const float kInset = 5.0;

// Every column is as wide as its widest text plus the width of this.
static const char* kColumnMargin = "X X X";


namespace {

float
TextWidth(const char* text)
{
	return be_plain_font->StringWidth(text);
}


const char*
StringOf(BRow* row, int32 index)
{
	BStringField* field = dynamic_cast<BStringField*>(row->GetField(index));
	return field != NULL ? field->String() : "";
}


const char*
StringIn(BMessage* message, const char* name)
{
	const char* value;
	return message->FindString(name, &value) == B_OK ? value : "";
}

} // namespace


// What one lister run works with: a way to the window that holds no
// pointer to it, and a share of the window's table that lives as long as
// the run needs it.
// clang-format off
struct MIMEWindow::ListerRun {
	BMessenger		window;
	std::shared_ptr<const BMessage> mimeTypes;
	thread_id		thread = -1;
};
// clang-format on


MIMEWindow::MIMEWindow(BPoint where, BMessenger target, BMessage* reply,
	BMessage* mimeTypes) :
	BWindow(BRect(100, 100, 650, 450), kTitle, B_TITLED_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS,
		B_CURRENT_WORKSPACE),
	fReply(reply != NULL ? reply : new BMessage),
	fTarget(target),
	fMIMETypes(std::make_shared<const BMessage>(
		mimeTypes != NULL ? *mimeTypes : BMessage()))
{
	font_height height;
	be_plain_font->GetHeight(&height);
	fFontHeight = height.ascent + height.descent + height.leading;

	_BuildViews();
	CreateListContents();

	MoveTo(where);
	Show();
}


MIMEWindow::~MIMEWindow()
{
	delete fReply;

	// Unselected rows leave without telling anyone.
	fList->DeselectAll();
	for (int32 count = fList->CountRows(); count > 0; count--) {
		BRow* row = fList->RowAt(0);
		fList->RemoveRow(row);
		delete row;
	}

	BView* views[] = {fList, fCreateButton, fCancelButton, fBox, fRootView};
	for (BView* view : views) {
		view->RemoveSelf();
		delete view;
	}
}


void
MIMEWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgCreate:
			_Create();
			break;

		case kMsgCancel:
			_Cancel();
			break;

		case kMsgSupertypeChosen:
			CreateListContents();
			break;

		case kMsgAddRow:
			if (!_IsFromEarlierRun(message))
				_AddRow(message);
			break;

		case kMsgRemoveRow:
			if (!_IsFromEarlierRun(message))
				_RemoveRow(message);
			break;

		case kMsgColumnWidths:
			if (!_IsFromEarlierRun(message))
				_SetColumnWidths(message);
			break;

		case kMsgSelectionChanged:
			_UpdateCreateButton();
			break;

		default:
			BWindow::MessageReceived(message);
			break;
	}
}


// Closing the window in any other way than by Create or Cancel answers as
// Cancel does.
bool
MIMEWindow::QuitRequested()
{
	if (!fAnswered) {
		fAnswered = true;
		_Answer(false);
	}
	return BWindow::QuitRequested();
}


// A new run replaces the rows with those of the marked supertype. The
// window never waits for it; from now on, messages of earlier runs are
// dropped.
void
MIMEWindow::CreateListContents()
{
	ListerRun* run = new ListerRun{BMessenger(this), fMIMETypes};
	fListerThread = spawn_thread(Lister, kListerName, B_NORMAL_PRIORITY, run);
	if (fListerThread < 0) {
		delete run;
		return;
	}
	resume_thread(fListerThread);
}


// #pragma mark - The lister


status_t
MIMEWindow::Lister(void* data)
{
	std::unique_ptr<ListerRun> run(static_cast<ListerRun*>(data));
	run->thread = find_thread(NULL);

	int32 rowCount;
	BString supertype;
	bool marked;
	if (!_ReadWindow(*run, &rowCount, &supertype, &marked))
		return 0;

	for (int32 i = 0; i < rowCount; i++) {
		BMessage remove(kMsgRemoveRow);
		remove.AddInt32("index", 0);
		if (_SendToWindow(*run, &remove) != B_OK)
			return 0;
	}

	BMessage types;
	if (!marked
		|| run->mimeTypes->FindMessage(supertype.String(), &types) != B_OK)
		return 0;

	_SendRows(*run, &types);
	return 0;
}


// The only moment the lister touches the window: under its lock, and only
// while the window still exists.
bool
MIMEWindow::_ReadWindow(const ListerRun& run, int32* rowCount,
	BString* supertype, bool* marked)
{
	if (!run.window.LockTarget())
		return false;

	BLooper* looper;
	run.window.Target(&looper);
	MIMEWindow* window = dynamic_cast<MIMEWindow*>(looper);
	if (window != NULL) {
		*rowCount = window->fList->CountRows();
		BMenuItem* item = window->fMenuField->Menu()->FindMarked();
		*marked = item != NULL;
		if (item != NULL)
			*supertype = item->Label();
	}
	looper->Unlock();
	return window != NULL;
}


// One row per type, then the widths that fit the widest type and
// description.
void
MIMEWindow::_SendRows(const ListerRun& run, BMessage* types)
{
	float typeWidth = TextWidth(kType);
	float descriptionWidth = TextWidth(kFriendly);
	float margin = TextWidth(kColumnMargin);

	const char* type;
	for (int32 i = 0; types->GetInfo(B_STRING_TYPE, i, &type, NULL) == B_OK;
		 i++) {
		const char* description = StringIn(types, type);
		BMessage row(kMsgAddRow);
		row.AddString("mime", type);
		row.AddString("shortDesc", description);
		if (_SendToWindow(run, &row) != B_OK)
			return;

		typeWidth = std::max(typeWidth, TextWidth(type));
		descriptionWidth = std::max(descriptionWidth, TextWidth(description));
	}

	BMessage widths(kMsgColumnWidths);
	widths.AddFloat("shortDescWidth", descriptionWidth + margin);
	widths.AddFloat("mimeWidth", typeWidth + margin);
	_SendToWindow(run, &widths);
}


// Waits until the window has queued the message; fails once the window is
// gone, when nothing more needs to be sent.
status_t
MIMEWindow::_SendToWindow(const ListerRun& run, BMessage* message)
{
	message->AddInt32(kListerField, run.thread);
	return run.window.SendMessage(message, (BHandler*)NULL, B_INFINITE_TIMEOUT);
}


// #pragma mark - Building


void
MIMEWindow::_BuildViews()
{
	fRootView
		= new BView(Bounds(), "RootView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	fRootView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fRootView->SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fRootView->SetHighColor(0, 0, 0, 255);
	AddChild(fRootView);

	_BuildButtons();
	_BuildBox();
	_BuildList();
	_BuildSupertypeMenu();
}


// "Create" stands right-aligned in the bottom row, "Cancel" left of it;
// each is as wide as its label plus 10.
void
MIMEWindow::_BuildButtons()
{
	BRect bounds = Bounds();
	float right = bounds.right - kInset;
	float bottom = bounds.bottom - 2 * kInset;
	float top = bottom - (kInset + fFontHeight);

	BRect frame(right - (TextWidth("Create") + 10), top, right, bottom);
	fCreateButton
		= new BButton(frame, "OkayButton", "Create", new BMessage(kMsgCreate),
			B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, B_WILL_DRAW | B_NAVIGABLE);
	fRootView->AddChild(fCreateButton);
	fCreateButton->SetEnabled(false);

	right = frame.left - kInset;
	frame.Set(right - (TextWidth("Cancel") + 10), top, right, bottom);
	fCancelButton
		= new BButton(frame, "CancelButton", "Cancel", new BMessage(kMsgCancel),
			B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, B_WILL_DRAW | B_NAVIGABLE);
	fRootView->AddChild(fCancelButton);
}


// The box fills the window above the buttons; the supertype menu field is
// its label.
void
MIMEWindow::_BuildBox()
{
	BRect frame = Bounds();
	frame.bottom -= 3 * kInset + fFontHeight;
	frame.InsetBy(kInset, kInset);
	fBox = new BBox(frame, "Box", B_FOLLOW_ALL_SIDES, B_WILL_DRAW,
		B_FANCY_BORDER);
	fRootView->AddChild(fBox);

	BPopUpMenu* menu
		= new BPopUpMenu("SuperTypes", true, true, B_ITEMS_IN_COLUMN);
	fMenuField = new BMenuField(BRect(kInset, kInset, frame.Width() - kInset,
									fFontHeight + kInset),
		"SuperType", "", menu, (uint32)(B_FOLLOW_LEFT | B_FOLLOW_TOP),
		B_WILL_DRAW | B_NAVIGABLE);
	fMenuField->SetDivider(0);
	fBox->SetLabel(fMenuField);
}


// The list fills the box below the menu field's strip, sorted by short
// description and then by type.
void
MIMEWindow::_BuildList()
{
	BRect frame(kInset, fFontHeight + 3 * kInset,
		fBox->Frame().Width() - kInset, fBox->Frame().Height() - kInset);
	fList = new BColumnListView(frame, "SubTypes", B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW, B_PLAIN_BORDER, false);

	float maxWidth = frame.Width() * 0.5;
	const char* titles[] = {kFriendly, kType};
	for (int32 i = 0; i < 2; i++) {
		float width = TextWidth(titles[i]) + 5;
		fList->AddColumn(new BStringColumn(titles[i], width, width, maxWidth,
							 B_TRUNCATE_END, B_ALIGN_LEFT),
			i);
	}
	fBox->AddChild(fList);

	fList->SetSortingEnabled(true);
	fList->SetSortColumn(fList->ColumnAt(0), true, true);
	fList->SetSortColumn(fList->ColumnAt(1), true, true);
	fList->SetSelectionMode(B_SINGLE_SELECTION_LIST);

	fList->SetSelectionMessage(new BMessage(kMsgSelectionChanged));
	fList->SetInvocationMessage(new BMessage(kMsgCreate));
}


// One item per supertype of the table, in its order; the first is marked.
void
MIMEWindow::_BuildSupertypeMenu()
{
	BMenu* menu = fMenuField->Menu();
	const char* supertype;
	for (int32 i = 0;
		 fMIMETypes->GetInfo(B_MESSAGE_TYPE, i, &supertype, NULL) == B_OK;
		 i++) {
		menu->AddItem(
			new BMenuItem(supertype, new BMessage(kMsgSupertypeChosen)));
	}

	if (BMenuItem* first = menu->ItemAt(0))
		first->SetMarked(true);
}


// #pragma mark - Handling


bool
MIMEWindow::_IsFromEarlierRun(BMessage* message) const
{
	int32 thread;
	return message->FindInt32(kListerField, &thread) == B_OK
		&& thread != fListerThread;
}


// Answers with the selected type; a stray request without a selection, or
// one that comes after the window has answered, does nothing.
void
MIMEWindow::_Create()
{
	if (fAnswered)
		return;

	BMenu* menu = fMenuField->Menu();
	BMenuItem* supertype = menu != NULL ? menu->FindMarked() : NULL;
	BRow* row = fList->CurrentSelection();
	if (supertype == NULL || row == NULL)
		return;

	_Answer(true, supertype->Label(), StringOf(row, 1), StringOf(row, 0));
	fAnswered = true;
	_Close();
}


void
MIMEWindow::_Cancel()
{
	if (fAnswered)
		return;

	fAnswered = true;
	_Answer(false);
	_Close();
}


// The window asks itself to quit once it has answered. A lister may keep
// its queue full, and a looper cannot wait for room in its own queue; the
// window then quits at once, as the request would have made it do.
void
MIMEWindow::_Close()
{
	if (PostMessage(B_QUIT_REQUESTED) != B_OK)
		Quit();
}


// A copy of the opener's reply with the choice added; whether it arrives
// is not examined, the window closes all the same.
void
MIMEWindow::_Answer(bool submit, const char* supertype, const char* type,
	const char* shortDescription)
{
	BMessage answer(*fReply);
	answer.AddBool("submit", submit);
	if (submit) {
		answer.AddString("supertype", supertype);
		answer.AddString("mimetype", type);
		answer.AddString("shortDesc", shortDescription);
	}
	fTarget.SendMessage(&answer, (BHandler*)NULL, B_INFINITE_TIMEOUT);
}


void
MIMEWindow::_AddRow(BMessage* message)
{
	BRow* row = new BRow(kRowHeight);
	row->SetField(new BStringField(StringIn(message, "shortDesc")), 0);
	row->SetField(new BStringField(StringIn(message, "mime")), 1);
	fList->AddRow(row);
}


void
MIMEWindow::_RemoveRow(BMessage* message)
{
	int32 index;
	if (message->FindInt32("index", &index) != B_OK)
		return;

	BRow* row = fList->RowAt(index);
	if (row == NULL)
		return;
	fList->RemoveRow(row);
	delete row;
}


// The widths come once per run; one hide and show of the list redraws it
// with them at once.
void
MIMEWindow::_SetColumnWidths(BMessage* message)
{
	float width;
	if (message->FindFloat("mimeWidth", &width) == B_OK)
		fList->ColumnAt(1)->SetWidth(width);
	if (message->FindFloat("shortDescWidth", &width) == B_OK)
		fList->ColumnAt(0)->SetWidth(width);

	fList->ScrollTo(fList->RowAt(0));
	fList->Hide();
	fList->Sync();
	fList->Show();
	fList->Sync();
}


void
MIMEWindow::_UpdateCreateButton()
{
	fCreateButton->SetEnabled(fList->CurrentSelection() != NULL);
}
