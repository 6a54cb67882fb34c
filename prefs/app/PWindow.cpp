// SPDX-License-Identifier: MIT
#include "PWindow.h"

#include <Application.h>
#include <Box.h>
#include <Button.h>
#include <ListView.h>
#include <ScrollView.h>

#include "BanView.h"
#include "LabelView.h"
#include "PanelItem.h"
#include "PanelCommands.h"
#include "PluginView.h"
#include "TemplateView.h"
#include "UnsavedEdits.h"


// Builds all the panels up front and then only switches which one is visible. A selection in the
// list comes back as a message whose index picks the panel, and the buttons are retargeted so that
// their messages go straight to it. One index therefore serves the list rows, kPanelNames and
// fPanels. Closing takes the views apart and asks the application to quit.
static const uint32 kMsgSelectPanel = 'sp01';

// clang-format off
static const char* kPanelNames[PWindow::kPanelCount] = {
	"Labels", "Plugin Order", "Data Templates", "Bans"
};
// clang-format on


PWindow::PWindow() :
	BWindow(BRect(25, 25, 460, 370), "Tarnix Preferences", B_TITLED_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS,
		B_CURRENT_WORKSPACE)
{
	// The list step measures fLabelHeight, which the box, the panel frame and the button row need,
	// and the box's left edge comes from the list's width.
	_BuildBackground();
	_BuildList();
	_BuildBox();
	BRect panelFrame = _PanelFrame();
	_FillList();
	fBox->SetLabel(kPanelNames[0]);
	_BuildPanels(panelFrame);
	_BuildButtons();

	// With no looper given, the panel's own is looked up, so the panel must be attached to the
	// window by now.
	fSaveButton->SetTarget(fPanels[0], NULL);
	fRevertButton->SetTarget(fPanels[0], NULL);

	// Set after _FillList, so that selecting the first row there sends no message; its panel is
	// visible already.
	fListView->SetSelectionMessage(new BMessage(kMsgSelectPanel));
	fListView->SetTarget(this);

	Show();
}


PWindow::~PWindow()
{
}


void
PWindow::_BuildBackground()
{
	fPrefView
		= new BView(Bounds(), "PrefView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	AddChild(fPrefView);
	fPrefView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fPrefView->SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fPrefView->SetHighColor(0, 0, 0, 0);
}


void
PWindow::_BuildList()
{
	BRect frame(5, 5, 100, Bounds().bottom - 5);
	fListView = new BListView(frame, "LISTVIEW", B_SINGLE_SELECTION_LIST,
		B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);

	font_height height;
	be_bold_font->GetHeight(&height);
	fLabelHeight = height.ascent + height.descent + height.leading;
}


void
PWindow::_BuildBox()
{
	float left = fListView->Bounds().Width() + 15 + 14;
	BRect frame(left, 5, Bounds().right - 5,
		Bounds().bottom - (2 * fLabelHeight + 5));
	fBox = new BBox(frame, "BOX", B_FOLLOW_ALL_SIDES, B_WILL_DRAW,
		B_FANCY_BORDER);
	fPrefView->AddChild(fBox);
}


void
PWindow::_FillList()
{
	for (int32 i = 0; i < kPanelCount; i++)
		fListView->AddItem(new PanelItem(kPanelNames[i]));

	BScrollView* scroller = new BScrollView("list scroller", fListView,
		B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, 0, false, true, B_FANCY_BORDER);
	fPrefView->AddChild(scroller);

	fListView->Select(0, false);
	fListView->MakeFocus(true);
}


BRect
PWindow::_PanelFrame() const
{
	// In the box's own coordinates, as the panels become its children; a label height of 15 puts
	// their top at 5 + 15 = 20.
	BRect frame = fBox->Bounds();
	frame.InsetBy(5, 5);
	frame.top += fLabelHeight;
	return frame;
}


void
PWindow::_BuildPanels(BRect panelFrame)
{
	fPanels[0] = new LabelView(panelFrame, NULL);
	fBox->AddChild(fPanels[0]);
	fCurrentItem = fListView->ItemAt(0);

	fPanels[1] = new PluginView(panelFrame, NULL);
	fPanels[2] = new TemplateView(panelFrame, NULL);
	fPanels[3] = new BanView(panelFrame, NULL);
	// Each is hidden once, to match the single Show() in _ShowPanel; panel 0 stays visible, as
	// fCurrentPanel starts at 0.
	for (int32 i = 1; i < kPanelCount; i++) {
		fBox->AddChild(fPanels[i]);
		fPanels[i]->Hide();
	}
}


// The buttons sit below the box at the right; their widths are measured
// on "APPLY" and "REVERT", which the buttons do not show.
void
PWindow::_BuildButtons()
{
	// With a label height of 15, the view's 345 gives a row from 315 to 330, just below the box,
	// which ends at 310.
	BRect row = fPrefView->Frame();
	row.InsetBy(5, 5);
	row.bottom -= 10;
	row.top = row.bottom - fLabelHeight;

	BRect saveFrame(row.right - (be_plain_font->StringWidth("APPLY") + 10),
		row.top, row.right, row.bottom);
	fSaveButton = new BButton(saveFrame, "Save", "Save", new BMessage(kMsgSave),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);

	float revertRight = saveFrame.left - 5;
	BRect revertFrame(revertRight - (be_plain_font->StringWidth("REVERT") + 10),
		row.top, revertRight, row.bottom);
	fRevertButton
		= new BButton(revertFrame, "Revert", "Revert", new BMessage(kMsgRevert),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);

	fPrefView->AddChild(fSaveButton);
	fPrefView->AddChild(fRevertButton);
}


// What can change a panel's rows or its snapshot: a key, the end of a
// click, a drop (a row dragged within a list moves when its drop arrives,
// after the button's release), and any message to the visible panel
// (Save, Revert, a template chosen, an alert's answer). The visible panel is asked then;
// a hidden one cannot have changed.
void
PWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	BWindow::DispatchMessage(message, handler);
	if (message->what == B_MOUSE_UP || message->WasDropped()
		|| _EndsAnEdit(message) || handler == fPanels[fCurrentPanel]) {
		_UpdateMark(fCurrentPanel);
	}
}


// Text typed into a cell reaches its row only when the edit ends, by a
// key that types no character (Enter, Escape, Tab, Insert, Delete and the
// like); the rest do not need a look.
bool
PWindow::_EndsAnEdit(BMessage* message)
{
	if (message->what != B_KEY_DOWN)
		return false;
	const char* bytes = NULL;
	if (message->FindString("bytes", &bytes) != B_OK || bytes == NULL)
		return true;
	uint8 first = (uint8)bytes[0];
	return first < 0x20 || first == 0x7f;
}


void
PWindow::_UpdateMark(int32 index)
{
	UnsavedEdits* panel = dynamic_cast<UnsavedEdits*>(fPanels[index]);
	PanelItem* item = dynamic_cast<PanelItem*>(fListView->ItemAt(index));
	if (panel == NULL || item == NULL)
		return;

	bool marked = panel->CheckUnsavedEdits();
	if (marked != item->IsMarked()) {
		item->SetMarked(marked);
		fListView->InvalidateItem(index);
	}
}


void
PWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgSelectPanel: {
			int32 index;
			if (message->FindInt32("index", &index) == B_OK)
				_ShowPanel(index);
			break;
		}

		case kMsgSave:
		case kMsgRevert:
			// The buttons send these to the visible panel, which alone
			// answers them; one sent to the window itself is dropped
			// without a reply rather than passed on as an unknown command.
			break;

		default:
			BWindow::MessageReceived(message);
			break;
	}
}


// An index from another sender that names no panel is ignored, as a
// negative one is.
void
PWindow::_ShowPanel(int32 index)
{
	if (index < 0 || index >= kPanelCount)
		return;

	BListItem* item = fListView->ItemAt(index);
	// Hide() and Show() calls are counted and must balance; picking the visible panel again does
	// one of each and leaves it visible.
	fPanels[fCurrentPanel]->Hide();
	fPanels[index]->Show();

	BStringItem* stringItem = dynamic_cast<BStringItem*>(item);
	if (stringItem != NULL)
		fBox->SetLabel(stringItem->Text());

	fCurrentItem = item;
	fCurrentPanel = index;

	fRevertButton->SetTarget(fPanels[index], NULL);
	fSaveButton->SetTarget(fPanels[index], NULL);
}


bool
PWindow::QuitRequested()
{
	_RemoveAndDelete(fSaveButton);
	fSaveButton = NULL;
	_RemoveAndDelete(fRevertButton);
	fRevertButton = NULL;
	// The panels are children of the box and are deleted with it, so fPanels must not be used
	// after this.
	_RemoveAndDelete(fBox);
	fBox = NULL;
	// A list view does not own its items.
	if (fListView != NULL) {
		// Counting down keeps each removal from shifting the items still to be visited.
		for (int32 i = fListView->CountItems() - 1; i >= 0; i--)
			delete fListView->RemoveItem(i);
		fCurrentItem = NULL;
	}
	_RemoveAndDelete(fListView);
	fListView = NULL;
	_RemoveAndDelete(fPrefView);
	fPrefView = NULL;

	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}


void
PWindow::_RemoveAndDelete(BView* view)
{
	if (view == NULL)
		return;
	// A view must be detached from its window before it is deleted.
	view->RemoveSelf();
	delete view;
}
