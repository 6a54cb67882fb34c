// SPDX-License-Identifier: MIT
#include "HostWindow.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <Entry.h>
#include <Node.h>
#include <NodeMonitor.h>
#include <Invoker.h>
#include <MessageQueue.h>
#include <Font.h>
#include <Path.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <StringView.h>

#include <math.h>

#include <algorithm>
#include <map>

#include "AttributeRow.h"
#include "AttributeSheet.h"
#include "AttributeView.h"
#include "HostApplication.h"
#include "LiveSettings.h"
#include "StatusText.h"


static const float kMargin = 10;
static const float kButtonWidth = 80;
static const float kButtonHeight = 24;
// Space between the widest label and the divider, beyond the views' own
// gap, and the share of the row that labels may take at most.
static const float kLabelMargin = 4;
static const float kMaxDividerShare = 0.5f;
// Template group headings: their indent and the space above and below.
static const float kHeadingInset = 6;
static const float kHeadingPadding = 3;
const char* HostWindow::kConflictTitle = "Changed on disk";
const char* HostWindow::kMovedTitle = "File moved";

// The heading of the attributes no group of the template names.
static const char* kOtherHeading = "Other attributes";


HostWindow::HostWindow(BRect frame, AttributeSheet* sheet) :
	BWindow(frame, "Attributes", B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS),
	fSheet(sheet)
{
	BPath path(fSheet->Path());
	BString title("Attributes of ");
	title << (path.Leaf() != NULL ? path.Leaf() : fSheet->Path());
	SetTitle(title.String());

	_BuildLayout();
	_BuildRows();
	_WatchFile();
}


// The application counts its windows, and frees the sheet once its window
// is gone.
HostWindow::~HostWindow()
{
	stop_watching(this);
	_DeleteRows();
	if (be_app != NULL) {
		BMessage closed(HostApplication::kMsgWindowClosed);
		closed.AddPointer("sheet", fSheet);
		be_app->PostMessage(&closed);
	}
}


// Whatever the user did may have changed a value; the views are asked
// after each message but the pointer's moves, which edit nothing.
void
HostWindow::DispatchMessage(BMessage* message, BHandler* target)
{
	BWindow::DispatchMessage(message, target);
	if (message->what != B_MOUSE_MOVED && message->what != B_PULSE) {
		_UpdateSaveButton();
		_RestackIfResized();
	}
}


void
HostWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgSave:
			Save();
			break;

		case kMsgRevert:
			Revert();
			break;

		case kMsgCloseAnswer:
			_CloseAnswered(message->GetInt32("which", kCancelClose));
			break;

		case kMsgConflictAnswer:
			_ConflictAnswered(message->GetInt32("which", kCancelSave));
			break;

		case kMsgMovedAnswer:
			_MoveAnswered(message->GetInt32("which", kDontSaveMoved));
			break;

		case B_NODE_MONITOR:
			_NodeChanged(message);
			break;

		case kMsgRefresh:
			_Refresh();
			break;

		case LiveSettings::kMsgSettingsChanged: {
			LiveSettings* settings = NULL;
			if (message->FindPointer("settings", (void**)&settings) == B_OK
				&& settings != NULL) {
				fSheet->SetSettings(settings->Current());
				_Refresh();
			}
			break;
		}

		default:
			BWindow::MessageReceived(message);
			break;
	}
}


void
HostWindow::FrameResized(float width, float height)
{
	BWindow::FrameResized(width, height);
	_UpdateScrollRange();
}


// Changes are not dropped without asking; the window stays while the
// question is open. The add-ons' views go while the add-ons are surely
// still loaded: the program unloads them once the window has quit.
bool
HostWindow::QuitRequested()
{
	if (!fMayClose && fSheet->HasChanges()) {
		_AskBeforeClosing();
		return false;
	}
	stop_watching(this);
	_DeleteRows();
	return true;
}


AttributeRow*
HostWindow::RowAt(int32 index) const
{
	if (index < 0 || index >= CountRows())
		return NULL;
	return fRows[index];
}


const char*
HostWindow::StatusMessage() const
{
	return fStatus->Text();
}


status_t
HostWindow::Save()
{
	if (fFileGone) {
		fStatus->SetText(
			"Not saved: the file was deleted or replaced while shown.");
		return B_ENTRY_NOT_FOUND;
	}
	if (!fSheet->HasChanges())
		return _SaveNow();
	if (fFileMoved) {
		_AskAboutMove();
		return B_WOULD_BLOCK;
	}
	if (!fSheet->Conflicts().empty()) {
		_AskAboutConflicts();
		return B_WOULD_BLOCK;
	}
	return _SaveNow();
}


// The edits are given up; the rows then show what the file holds now,
// under the settings of now.
void
HostWindow::Revert()
{
	if (!fSheet->HasChanges())
		return;
	fSheet->RevertEdits();
	_Refresh();
	fStatus->SetText("The changes were given up.");
	_UpdateNote();
	_UpdateSaveButton();
}


status_t
HostWindow::_SaveNow()
{
	int32 written = 0;
	BString failedName;
	status_t status = fSheet->Save(&written, &failedName);

	BString text;
	if (status != B_OK && failedName.Length() > 0) {
		text << "Could not save \"" << failedName
			 << "\": " << StatusText(status, B_STATUS_WRITING);
	} else if (status == B_ENTRY_NOT_FOUND)
		text << "Not saved: the file is no longer where it was read from.";
	else if (status != B_OK)
		text << "Could not open the file: "
			 << StatusText(status, B_STATUS_WRITING);
	else if (written == 0)
		text << "Nothing changed.";
	else if (written == 1)
		text << "Saved 1 changed attribute.";
	else
		text << "Saved " << written << " changed attributes.";
	// Saved rows take the settings of now.
	if (status == B_OK && written > 0)
		_Refresh();
	fStatus->SetText(text.String());
	_UpdateSaveButton();
	return status;
}


// Watches the file's name and attributes. Without a watch the window
// still works, and says that it does not follow other programs.
void
HostWindow::_WatchFile()
{
	BNode node(fSheet->Path());
	node_ref ref;
	status_t status = node.GetNodeRef(&ref);
	if (status == B_OK)
		status = watch_node(&ref, B_WATCH_NAME | B_WATCH_ATTR, this);
	if (status == B_NO_MORE_FDS) {
		fWatchProblem = "Changes by other programs are not shown: the "
						"system allows no more watched files.";
	} else if (status != B_OK) {
		fWatchProblem << "Changes by other programs are not shown: "
					  << StatusText(status);
	}
	_UpdateNote();
}


void
HostWindow::_NodeChanged(BMessage* message)
{
	switch (message->GetInt32("opcode", 0)) {
		case B_ATTR_CHANGED:
			_ScheduleRefresh();
			break;

		case B_ENTRY_MOVED: {
			entry_ref ref((dev_t)message->GetInt32("device", 0), 0,
				message->GetString("name", ""));
			message->FindInt64("to directory", (int64*)&ref.directory);
			BPath path;
			if (BEntry(&ref).GetPath(&path) == B_OK) {
				fMovedPath = path.Path();
				fFileMoved = fMovedPath != fSheet->Path();
				BString title("Attributes of ");
				title << path.Leaf();
				SetTitle(title.String());
			} else
				fFileGone = true;
			_UpdateNote();
			_ScheduleRefresh();
			break;
		}

		case B_ENTRY_REMOVED:
			fFileGone = true;
			_UpdateNote();
			break;
	}
}


// The views are brought up to date once the messages of a burst have
// been taken: the monitor sends them together, after the burst, so the
// file is read again when the last of those waiting is handled. A read
// that comes too early finds the file as it ended, and the later ones
// find nothing new to show.
void
HostWindow::_ScheduleRefresh()
{
	if (MessageQueue()->FindMessage((uint32)B_NODE_MONITOR, 0) == NULL)
		_Refresh();
}


// The readings the shown views were made with are held until the views
// that go have been deleted: an add-on that left the folder is unloaded
// with its reading, and a view's code is in its add-on.
void
HostWindow::_Refresh()
{
	if (fFileGone)
		return;
	std::vector<HostSettingsRef> shownWith;
	for (int32 i = 0; i < fSheet->CountEntries(); i++)
		shownWith.push_back(fSheet->EntryAt(i)->madeWith);
	AttributeSheet::Refreshed refreshed
		= fSheet->Refresh(fFileMoved ? fMovedPath.String() : NULL);
	if (refreshed == AttributeSheet::kEntriesChanged)
		_RebuildRows();
	else if (refreshed == AttributeSheet::kValuesChanged)
		_ShowNewValues();
	// Another program may have given the file a type.
	BStringView* typeLine = dynamic_cast<BStringView*>(FindView("file type"));
	BString typeText = fSheet->FileTypeText();
	if (typeLine != NULL && typeText != typeLine->Text())
		typeLine->SetText(typeText.String());
	_UpdateNote();
	_UpdateSaveButton();
}


void
HostWindow::_ShowNewValues()
{
	static const char kNoBytes = '\0';
	for (int32 i = 0; i < fSheet->CountEntries(); i++) {
		SheetEntry* entry = fSheet->EntryAt(i);
		if (!entry->valueChanged || entry->view == NULL)
			continue;
		entry->valueChanged = false;
		entry->view->SetValue(entry->bytes.empty() ? &kNoBytes
												   : entry->bytes.data(),
			(uint32)entry->bytes.size());
	}
	_StackRows();
}


// The rows are made anew, but those whose views the sheet kept (unchanged
// ones and those with edits): they stay in the window as they are, so an
// edit in progress is not disturbed, and only move.
void
HostWindow::_RebuildRows()
{
	std::map<AttributeView*, AttributeRow*> kept;
	for (int32 i = 0; i < fSheet->CountEntries(); i++) {
		if (fSheet->EntryAt(i)->view != NULL)
			kept[fSheet->EntryAt(i)->view] = NULL;
	}
	for (AttributeRow* row : fRows) {
		auto found = kept.find(row->View());
		if (found != kept.end()) {
			found->second = row;
			continue;
		}
		row->RemoveSelf();
		delete row;
	}
	fRows.clear();
	for (const auto& heading : fHeadings) {
		heading.second->RemoveSelf();
		delete heading.second;
	}
	fHeadings.clear();

	_BuildRows(&kept);
}


void
HostWindow::_UpdateNote()
{
	BString note;
	std::vector<BString> conflicts = fSheet->Conflicts();
	if (fFileGone) {
		note = "The file was deleted or replaced while shown; Save has "
			   "nowhere to write to.";
	} else if (fFileMoved) {
		note << "The file was moved to \"" << fMovedPath << "\".";
	} else if (!conflicts.empty()) {
		note << "\"" << conflicts.front() << "\" changed on disk";
		if (conflicts.size() > 1)
			note << " (and " << (int32)(conflicts.size() - 1) << " more)";
		note << "; Save asks before replacing it.";
	} else
		note = fWatchProblem;

	if (note == fNote)
		return;
	bool showing = fNote.Length() > 0 && fNote == fStatus->Text();
	fNote = note;
	if (note.Length() > 0)
		fStatus->SetText(note.String());
	else if (showing)
		fStatus->SetText("");
}


BString
HostWindow::ConflictQuestion(const std::vector<BString>& names)
{
	BString text("Another program changed ");
	for (size_t i = 0; i < names.size(); i++) {
		if (i > 0)
			text << (i + 1 == names.size() ? " and " : ", ");
		text << "\"" << names[i] << "\"";
	}
	text << " after you edited " << (names.size() == 1 ? "it" : "them")
		 << ". Replace the file's value with yours, or keep the file's?";
	return text;
}


void
HostWindow::_AskAboutConflicts()
{
	if (fAsking)
		return;
	fAsking = true;
	BString text = ConflictQuestion(fSheet->Conflicts());
	_Ask(kConflictTitle, text, "Cancel", "Keep Theirs", "Replace", kCancelSave,
		kMsgConflictAnswer);
}


void
HostWindow::_AskAboutMove()
{
	if (fAsking)
		return;
	fAsking = true;
	BString text("The file was moved to \"");
	text << fMovedPath << "\" while shown. Save the changes there?";
	_Ask(kMovedTitle, text, "Don't Save", "Save There", NULL, kDontSaveMoved,
		kMsgMovedAnswer);
}


// Keeping the other program's values gives up the edits of those values
// and writes nothing for them; the other edits are saved.
void
HostWindow::_ConflictAnswered(int32 which)
{
	fAsking = false;
	if (which == kCancelSave)
		return;
	if (which == kKeepTheirs)
		fSheet->KeepDiskValues();
	_SaveNow();
	_UpdateNote();
}


void
HostWindow::_MoveAnswered(int32 which)
{
	fAsking = false;
	if (which != kSaveWhereItIs) {
		fStatus->SetText("Not saved.");
		return;
	}
	fSheet->SetPath(fMovedPath.String());
	fFileMoved = false;
	_UpdateNote();
	Save();
}


void
HostWindow::_BuildLayout()
{
	BRect bounds = Bounds();
	BView* background
		= new BView(bounds, "background", B_FOLLOW_ALL, B_WILL_DRAW);
	background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(background);

	float top = _AddTypeLine(background);

	// The container is the scrolled view; the scroll view puts its border
	// and bar around it, and is then placed in the window's frame.
	BRect area(kMargin, top, bounds.right - kMargin,
		bounds.bottom - kMargin * 2 - kButtonHeight);
	float border = BScrollView::BorderSize(B_FANCY_BORDER);
	BRect target(0, 0, area.Width() - 2 * border - B_V_SCROLL_BAR_WIDTH,
		area.Height() - 2 * border);
	fContainer = new BView(target, "rows", B_FOLLOW_ALL, B_WILL_DRAW);
	fContainer->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fScrollView = new BScrollView("scroller", fContainer, B_FOLLOW_ALL, 0,
		false, true, B_FANCY_BORDER);
	fScrollView->MoveTo(area.LeftTop());
	background->AddChild(fScrollView);

	BRect buttonFrame(bounds.right - kMargin - kButtonWidth,
		bounds.bottom - kMargin - kButtonHeight, bounds.right - kMargin,
		bounds.bottom - kMargin);
	fSaveButton = new BButton(buttonFrame, "save", "Save",
		new BMessage(kMsgSave), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	background->AddChild(fSaveButton);

	BRect revertFrame = buttonFrame.OffsetByCopy(-kButtonWidth - kMargin, 0);
	fRevertButton = new BButton(revertFrame, "revert", "Revert",
		new BMessage(kMsgRevert), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	background->AddChild(fRevertButton);

	BRect statusFrame(kMargin, buttonFrame.top + 4, revertFrame.left - kMargin,
		buttonFrame.bottom - 4);
	fStatus = new BStringView(statusFrame, "status", "",
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
	background->AddChild(fStatus);
}


// Under the title, which names the file: the file's type and where that
// came from. The top of what follows.
float
HostWindow::_AddTypeLine(BView* background)
{
	font_height height;
	be_plain_font->GetHeight(&height);
	float lineHeight = ceilf(height.ascent + height.descent + height.leading);
	BStringView* line
		= new BStringView(BRect(kMargin, kMargin, Bounds().right - kMargin,
							  kMargin + lineHeight),
			"file type", fSheet->FileTypeText().String(),
			B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	background->AddChild(line);
	return kMargin + lineHeight + kMargin / 2;
}


// Follows the host's side of the add-on contract: each view is attached to
// a row that is already in the window, then lined up and sized. The
// divider is known first, so that a label too long for the room left of
// it reaches its view already shortened.
void
HostWindow::_BuildRows(const std::map<AttributeView*, AttributeRow*>* kept)
{
	fDivider = _DividerForLabels();
	float width = fContainer->Bounds().Width();
	BString group;
	for (int32 i = 0; i < fSheet->CountEntries(); i++) {
		SheetEntry* entry = fSheet->EntryAt(i);
		if (entry->group != group) {
			group = entry->group;
			_AddHeading(group.IsEmpty() ? kOtherHeading : group.String());
		}
		if (kept != NULL && entry->view != NULL) {
			auto found = kept->find(entry->view);
			if (found != kept->end() && found->second != NULL) {
				fRows.push_back(found->second);
				continue;
			}
		}
		AttributeRow* row = new AttributeRow(BRect(0, 0, width, 20),
			entry->name.String(), fRows.size() % 2 == 1);
		fContainer->AddChild(row);
		AttributeView* view
			= fSheet->InstantiateView(i, _LabelToShow(*entry).String());
		if (view == NULL) {
			row->RemoveSelf();
			delete row;
			continue;
		}
		row->Attach(view);
		fRows.push_back(row);
	}

	for (AttributeRow* row : fRows)
		row->LineUp(fDivider);
	_StackRows();

	if (fRows.empty() && fNote.Length() == 0) {
		fStatus->SetText(!fSheet->KeepsAttributes()
				? "This file system keeps no attributes."
				: fSheet->CountEntries() == 0
				? "This file has no attributes to show."
				: "");
	}
	_UpdateSaveButton();
}


// A heading in bold over the rows that follow; it stands above the next
// row to be added.
void
HostWindow::_AddHeading(const char* text)
{
	font_height height;
	be_bold_font->GetHeight(&height);
	float lineHeight = ceilf(height.ascent + height.descent + height.leading);
	BStringView* heading
		= new BStringView(BRect(kHeadingInset, 0, fContainer->Bounds().Width(),
							  lineHeight + 2 * kHeadingPadding),
			"heading", text, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	heading->SetFont(be_bold_font, B_FONT_ALL);
	fContainer->AddChild(heading);
	fHeadings.push_back(std::make_pair(fRows.size(), heading));
}


// One divider for every row, far enough right for the widest label.
float
HostWindow::_DividerForLabels() const
{
	float widest = 0;
	for (int32 i = 0; i < fSheet->CountEntries(); i++) {
		widest = std::max(widest,
			be_plain_font->StringWidth(fSheet->EntryAt(i)->label.String()));
	}
	float divider = widest + AttributeLayout::kLabelGap + kLabelMargin;
	float limit = fContainer->Bounds().Width() * kMaxDividerShare;
	divider = std::min(divider, limit);
	return std::max(divider, AttributeLayout::kAttachedDivider);
}


// The room left of the divider, less the gap the views keep before it; a
// longer label loses its middle, where long attribute names differ least.
BString
HostWindow::_LabelToShow(const SheetEntry& entry) const
{
	BString label(entry.label);
	float room = fDivider - AttributeLayout::kLabelGap;
	if (be_plain_font->StringWidth(label.String()) > room)
		be_plain_font->TruncateString(&label, B_TRUNCATE_MIDDLE, room);
	return label;
}


void
HostWindow::_UpdateSaveButton()
{
	bool changed = fSheet->HasChanges();
	if (changed != fSaveButton->IsEnabled())
		fSaveButton->SetEnabled(changed);
	if (changed != fRevertButton->IsEnabled())
		fRevertButton->SetEnabled(changed);
}


void
HostWindow::_AskBeforeClosing()
{
	if (fAsking)
		return;
	fAsking = true;

	BPath path(fSheet->Path());
	BString text("Save the changes to the attributes of \"");
	text << (path.Leaf() != NULL ? path.Leaf() : fSheet->Path())
		 << "\" before closing?";
	_Ask("Unsaved changes", text, "Cancel", "Don't Save", "Save", kCancelClose,
		kMsgCloseAnswer);
}


// A warning with up to three buttons, Escape on one of them; the answer
// comes back as the command with the button's index ("which").
void
HostWindow::_Ask(const char* title, const BString& text, const char* first,
	const char* second, const char* third, int32 escapeButton, uint32 command)
{
	BAlert* alert = new BAlert(title, text.String(), first, second, third,
		B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	alert->SetShortcut(escapeButton, B_ESCAPE);
	alert->Go(new BInvoker(new BMessage(command), this));
}


// A save that fails keeps the window open, with the failure in its status
// line.
void
HostWindow::_CloseAnswered(int32 which)
{
	fAsking = false;
	if (which == kCancelClose)
		return;
	if (which == kSaveAndClose && Save() != B_OK)
		return;
	fMayClose = true;
	PostMessage(B_QUIT_REQUESTED);
}


void
HostWindow::_StackRows()
{
	float y = 0;
	size_t next = 0;
	for (size_t i = 0; i < fRows.size(); i++) {
		for (; next < fHeadings.size() && fHeadings[next].first == i; next++) {
			BStringView* heading = fHeadings[next].second;
			heading->MoveTo(kHeadingInset, y);
			y += heading->Bounds().Height() + 1;
		}
		fRows[i]->MoveTo(0, y);
		y += fRows[i]->FitToView() + 1;
	}
	fContentHeight = y;
	_UpdateScrollRange();
}


// A view may want another height after an edit (a list of tags that
// grew by a line); the rows below it then move.
void
HostWindow::_RestackIfResized()
{
	for (AttributeRow* row : fRows) {
		AttributeView* view = row->View();
		if (view == NULL)
			continue;
		float width;
		float height;
		view->GetPreferredSize(&width, &height);
		if (ceilf(height + 2 * AttributeRow::kPadding)
			!= row->Bounds().Height()) {
			_StackRows();
			return;
		}
	}
}


void
HostWindow::_UpdateScrollRange()
{
	BScrollBar* bar = fScrollView->ScrollBar(B_VERTICAL);
	if (bar == NULL)
		return;
	float visible = fContainer->Bounds().Height();
	float hidden = std::max(0.0f, fContentHeight - visible);
	bar->SetRange(0, hidden);
	bar->SetProportion(
		fContentHeight > 0 ? std::min(1.0f, visible / fContentHeight) : 1.0f);
	bar->SetSteps(20, std::max(20.0f, visible - 20));
}


void
HostWindow::_DeleteRows()
{
	fSheet->ForgetViews();
	for (AttributeRow* row : fRows) {
		row->RemoveSelf();
		delete row;
	}
	fRows.clear();
	for (const auto& heading : fHeadings) {
		heading.second->RemoveSelf();
		delete heading.second;
	}
	fHeadings.clear();
}
