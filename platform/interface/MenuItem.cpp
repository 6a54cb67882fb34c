// SPDX-License-Identifier: MIT
#include <MenuItem.h>

#include <Font.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <Message.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include "interface/MenuWindow.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>


// Room left of the label for the check mark, and the air around it.
static const float kMarkSpace = 14.0f;
static const float kVerticalPadding = 2.0f;
// Separates the label from the shortcut; _GetSize adds it a second time for a submenu arrow, so an
// item with both gets 32 extra.
static const float kShortcutGap = 16.0f;
static const float kRightPadding = 10.0f;


BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut,
	uint32 modifiers) :
	BInvoker(message, NULL),
	fLabel(strdup(label != NULL ? label : "")),
	fShortcut(shortcut)
{
	// A shortcut always needs the Command key.
	if (shortcut != 0)
		fModifiers = modifiers | B_COMMAND_KEY;
}


BMenuItem::BMenuItem(BMenu* menu, BMessage* message) :
	BInvoker(message, NULL),
	fLabel(strdup(menu != NULL && menu->Name() != NULL ? menu->Name() : "")),
	fSubmenu(menu)
{
	// The menu's name serves as the first label. If the menu takes its label from its marked item
	// and one is marked already, that label replaces the name here, because the marking may have
	// happened before this item was there to receive it.
	if (menu != NULL) {
		menu->_SetSuperitem(this);
		if (menu->IsLabelFromMarked()) {
			if (BMenuItem* marked = menu->FindMarked())
				SetLabel(marked->Label());
		}
	}
}


BMenuItem::~BMenuItem()
{
	// The parent menu lets go of the item while its label is still allocated. The submenu then has
	// to forget this item before it is deleted, or it would hold a pointer to an item being
	// destroyed.
	if (fSuper != NULL)
		fSuper->RemoveItem(this);
	if (fSubmenu != NULL) {
		fSubmenu->_SetSuperitem(NULL);
		delete fSubmenu;
	}
	free(fLabel);
}


void
BMenuItem::SetLabel(const char* label)
{
	if (label == NULL)
		label = "";
	// Passing the item's own Label() compares equal and returns here, before free() releases the
	// very string that would be copied.
	if (strcmp(label, fLabel) == 0)
		return;
	free(fLabel);
	fLabel = strdup(label);
	_LabelChanged();
}


const char*
BMenuItem::Label() const
{
	return fLabel;
}


void
BMenuItem::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (fSuper != NULL)
		fSuper->_ItemChanged();
	if (fOwnerField != NULL && fOwnerField->Window() != NULL)
		fOwnerField->Invalidate();
}


bool
BMenuItem::IsEnabled() const
{
	// The item's own flag, its submenu and its parent menu must all be enabled. SetEnabled()
	// changes just the first, so an item can stay disabled after SetEnabled(true).
	if (!fEnabled)
		return false;
	if (fSubmenu != NULL && !fSubmenu->IsEnabled())
		return false;
	return fSuper == NULL || fSuper->IsEnabled();
}


// In radio mode marking one item unmarks the others; with label from
// marked the item that opens the menu takes the marked item's label.
void
BMenuItem::SetMarked(bool marked)
{
	if (marked && fSuper != NULL && fSuper->IsRadioMode())
		fSuper->_ItemMarked(this);

	bool changed = marked != fMarked;
	fMarked = marked;

	// This does not depend on "changed": marking an already marked item still hands its label up
	// again.
	if (marked && fSuper != NULL && fSuper->IsLabelFromMarked()
		&& fSuper->Superitem() != NULL)
		fSuper->Superitem()->SetLabel(Label());

	if (changed && fSuper != NULL)
		fSuper->_ItemChanged();
}


bool
BMenuItem::IsMarked() const
{
	return fMarked;
}


void
BMenuItem::SetTrigger(char trigger)
{
	fTrigger = trigger;
}


char
BMenuItem::Trigger() const
{
	return fTrigger;
}


void
BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	// Clearing the shortcut with 0 clears the modifiers too, so Shortcut() then reports 0 for
	// both.
	fModifiers = shortcut != 0 ? modifiers | B_COMMAND_KEY : 0;
	if (fSuper != NULL)
		fSuper->_ItemChanged();
}


char
BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != NULL)
		*modifiers = fModifiers;
	return fShortcut;
}


BMenu*
BMenuItem::Submenu() const
{
	return fSubmenu;
}


BMenu*
BMenuItem::Menu() const
{
	return fSuper;
}


BRect
BMenuItem::Frame() const
{
	return fFrame;
}


bool
BMenuItem::IsSelected() const
{
	return fSelected;
}


status_t
BMenuItem::Invoke(BMessage* message)
{
	if (!IsEnabled())
		return B_ERROR;
	// Marking comes before the message check, so a radio item without a message still gets its
	// mark although B_BAD_VALUE is returned.
	if (fSuper != NULL && fSuper->IsRadioMode())
		SetMarked(true);

	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;

	// The fields go into a copy; added to the item's own message, they would pile up with every
	// invocation.
	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	copy.AddInt32("index", fSuper != NULL ? fSuper->IndexOf(this) : -1);

	// Without a target of its own the item speaks to the window of the
	// view that opened its menu.
	if (!Messenger().IsValid() && fSuper != NULL) {
		// The target is kept at the root of the menu chain, where BMenuField::AttachedToWindow()
		// puts its window, so items in submenus find it as well.
		BMessenger fallback = fSuper->_Root()->_DefaultTarget();
		if (fallback.IsValid())
			return fallback.SendMessage(&copy, HandlerForReply(), Timeout());
	}
	return BInvoker::Invoke(&copy);
}


// #pragma mark - Drawing


void
BMenuItem::GetContentSize(float* width, float* height)
{
	// An item in no menu is measured with the plain font; otherwise it is the menu's font, the one
	// DrawContent() draws with, so that the measured and the drawn width agree.
	BFont font(be_plain_font);
	if (fSuper != NULL)
		fSuper->GetFont(&font);
	font_height fontHeight;
	font.GetHeight(&fontHeight);

	if (width != NULL)
		*width = ceilf(font.StringWidth(fLabel));
	if (height != NULL) {
		*height = ceilf(
			fontHeight.ascent + fontHeight.descent + fontHeight.leading);
	}
}


BPoint
BMenuItem::ContentLocation() const
{
	return BPoint(fFrame.left + kMarkSpace, fFrame.top + kVerticalPadding);
}


void
BMenuItem::DrawContent()
{
	// Draw() has made sure that there is a parent menu; a direct call needs one too. DrawString()
	// takes a baseline, not a top edge: with the frame's top at 20, an ascent of 9.4 and a leading
	// of 1, the content starts at 22 and the baseline is 22 + ceil(9.9) = 32.
	font_height fontHeight;
	fSuper->GetFontHeight(&fontHeight);
	BPoint where = ContentLocation();
	fSuper->DrawString(fLabel,
		BPoint(where.x,
			where.y + ceilf(fontHeight.ascent + fontHeight.leading / 2)));
}


void
BMenuItem::Draw()
{
	if (fSuper == NULL)
		return;

	bool enabled = IsEnabled();
	// A selected item that is disabled is painted as if it were not selected.
	rgb_color background = fSelected && enabled
		? ui_color(B_MENU_SELECTION_BACKGROUND_COLOR)
		: ui_color(B_MENU_BACKGROUND_COLOR);
	rgb_color text = !enabled
		? tint_color(ui_color(B_MENU_BACKGROUND_COLOR), B_DISABLED_LABEL_TINT)
		: fSelected ? ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR)
					: ui_color(B_MENU_ITEM_TEXT_COLOR);

	fSuper->SetLowColor(background);
	// The fill covers the whole frame, so the mark, label, shortcut and arrow have to follow it.
	fSuper->FillRect(fFrame, B_SOLID_LOW);
	fSuper->SetHighColor(text);

	if (fMarked)
		_DrawMark(text);
	DrawContent();
	if (fShortcut != 0)
		_DrawShortcut(text);
	if (fSubmenu != NULL)
		_DrawSubmenuArrow(text);
}


void
BMenuItem::Highlight(bool highlighted)
{
	_SetSelected(highlighted);
}


// #pragma mark - Private


void
BMenuItem::_SetMenu(BMenu* menu)
{
	fSuper = menu;
}


void
BMenuItem::_SetSelected(bool selected)
{
	if (selected == fSelected)
		return;
	fSelected = selected;
	if (fSuper != NULL && fSuper->Window() != NULL)
		fSuper->Invalidate(fFrame);
}


// A check mark in the room left of the label.
void
BMenuItem::_DrawMark(rgb_color color)
{
	float centerY = floorf((fFrame.top + fFrame.bottom) / 2);
	float left = fFrame.left + 4;
	fSuper->SetHighColor(color);
	fSuper->SetPenSize(2);
	fSuper->StrokeLine(BPoint(left, centerY), BPoint(left + 2, centerY + 3));
	fSuper->StrokeLine(BPoint(left + 2, centerY + 3),
		BPoint(left + 7, centerY - 3));
	// The pen size belongs to the menu's view, which its other items draw into as well, so it goes
	// back to 1.
	fSuper->SetPenSize(1);
}


void
BMenuItem::_DrawShortcut(rgb_color color)
{
	BString text = _ShortcutText();
	font_height fontHeight;
	fSuper->GetFontHeight(&fontHeight);
	// Shortcuts line up on the right: with the frame's right edge at 150 and a text 30 wide,
	// drawing starts at 110 and ends at 140.
	float width = fSuper->StringWidth(text.String());
	fSuper->SetHighColor(color);
	fSuper->DrawString(text.String(),
		BPoint(fFrame.right - kRightPadding - width,
			ContentLocation().y
				+ ceilf(fontHeight.ascent + fontHeight.leading / 2)));
}


void
BMenuItem::_DrawSubmenuArrow(rgb_color color)
{
	float centerY = floorf((fFrame.top + fFrame.bottom) / 2);
	// The arrow stays within the right padding: for a right edge at 150 it spans 142 to 146, clear
	// of a shortcut ending at 140.
	float right = fFrame.right - 4;
	fSuper->SetHighColor(color);
	fSuper->FillTriangle(BPoint(right, centerY), BPoint(right - 4, centerY - 4),
		BPoint(right - 4, centerY + 4));
}


// The Command key is Alt on Linux keyboards.
BString
BMenuItem::_ShortcutText() const
{
	BString text;
	if (fShortcut == 0)
		return text;
	if ((fModifiers & B_CONTROL_KEY) != 0)
		text << "Ctrl+";
	if ((fModifiers & B_OPTION_KEY) != 0)
		text << "Opt+";
	if ((fModifiers & B_SHIFT_KEY) != 0)
		text << "Shift+";
	if ((fModifiers & B_COMMAND_KEY) != 0)
		text << "Alt+";
	char key[2] = {fShortcut, '\0'};
	// Only the letters a to z are shown in upper case; 's' with Shift and Command gives
	// "Shift+Alt+S".
	if (key[0] >= 'a' && key[0] <= 'z')
		key[0] = key[0] - 'a' + 'A';
	text << key;
	return text;
}


void
BMenuItem::_LabelChanged()
{
	if (fSuper != NULL) {
		fSuper->_ItemChanged();
		// A marked item's new label climbs the chain: the superitem's SetLabel() leads back here
		// for its own parent, until an item owned by a menu field makes that field redraw.
		if (fMarked && fSuper->IsLabelFromMarked()
			&& fSuper->Superitem() != NULL)
			fSuper->Superitem()->SetLabel(fLabel);
	}
	if (fOwnerField != NULL && fOwnerField->Window() != NULL)
		fOwnerField->Invalidate();
}


// The item's whole size in a column: the content and the room around it
// for the mark, the shortcut and the submenu arrow.
void
BMenuItem::_GetSize(float* width, float* height)
{
	float contentWidth;
	float contentHeight;
	GetContentSize(&contentWidth, &contentHeight);

	// Content 60 wide and 14 high with a shortcut text 40 wide gives 60 + 14 + 10 + 16 + 40 = 140
	// by 18.
	float extra = kMarkSpace + kRightPadding;
	if (fShortcut != 0 && fSuper != NULL) {
		extra += kShortcutGap
			+ ceilf(fSuper->StringWidth(_ShortcutText().String()));
	}
	if (fSubmenu != NULL)
		extra += kShortcutGap;

	*width = contentWidth + extra;
	*height = contentHeight + 2 * kVerticalPadding;
}
