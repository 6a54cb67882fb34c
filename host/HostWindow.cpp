// SPDX-License-Identifier: MIT
#include "HostWindow.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <Invoker.h>
#include <Font.h>
#include <Path.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <StringView.h>

#include <math.h>

#include <algorithm>

#include "AttributeRow.h"
#include "AttributeSheet.h"
#include "AttributeView.h"
#include "HostApplication.h"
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
}


// The application counts its windows, and frees the sheet once its window
// is gone.
HostWindow::~HostWindow()
{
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
	if (message->what != B_MOUSE_MOVED && message->what != B_PULSE)
		_UpdateSaveButton();
}


void
HostWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgSave:
			Save();
			break;

		case kMsgCloseAnswer:
			_CloseAnswered(message->GetInt32("which", kCancelClose));
			break;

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
	int32 written = 0;
	BString failedName;
	status_t status = fSheet->Save(&written, &failedName);

	BString text;
	if (status != B_OK && failedName.Length() > 0) {
		text << "Could not save \"" << failedName
			 << "\": " << StatusText(status, B_STATUS_WRITING);
	} else if (status != B_OK)
		text << "Could not open the file: "
			 << StatusText(status, B_STATUS_WRITING);
	else if (written == 0)
		text << "Nothing changed.";
	else if (written == 1)
		text << "Saved 1 changed attribute.";
	else
		text << "Saved " << written << " changed attributes.";
	fStatus->SetText(text.String());
	_UpdateSaveButton();
	return status;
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

	BRect statusFrame(kMargin, buttonFrame.top + 4, buttonFrame.left - kMargin,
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
HostWindow::_BuildRows()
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

	if (fRows.empty()) {
		fStatus->SetText(fSheet->CountEntries() == 0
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
	BAlert* alert
		= new BAlert("Unsaved changes", text.String(), "Cancel", "Don't Save",
			"Save", B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	alert->SetShortcut(kCancelClose, B_ESCAPE);
	alert->Go(new BInvoker(new BMessage(kMsgCloseAnswer), this));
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
