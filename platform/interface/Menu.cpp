// SPDX-License-Identifier: MIT
#include <Menu.h>

#include <MenuItem.h>
#include <Message.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/MenuWindow.h"

#include <algorithm>
#include <math.h>
#include <string.h>


using BPrivate::MenuLocker;
using BPrivate::MenuWindow;


// The frame around the items: a dark line and a bevel inside it.
static const float kBorder = 2.0f;
// Items in a row stand apart by this much on each side of their labels.
static const float kRowPadding = 8.0f;
// A press that moves less than this is a click, not a drag.
static const float kClickDistance = 3.0f;


// Lays out a set of items, draws them and lets the pointer or the keyboard highlight and choose
// one. Input ends in _Choose() or _Cancel(), which hand the result to the MenuWindow showing the
// menu. Changes to the items go through _AddItem() and RemoveItem(), which keep the highlighted
// index on its item and call _ItemChanged() to lay out again, at once in a window and otherwise
// when the size or a drawing is next needed. The menu owns its items, and a menu opened by an item
// is linked with it in both directions.
BMenu::BMenu(const char* name, menu_layout layout) :
	BView(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fLayout(layout)
{
	SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
	SetLowColor(ViewColor());
}


// Makes a matrix menu, whose items bring their own frames. The given size is a minimum:
// _LayoutItems() enlarges it when a frame reaches beyond it.
BMenu::BMenu(const char* name, float width, float height) :
	BView(BRect(0, 0, width, height), name, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW),
	fLayout(B_ITEMS_IN_MATRIX),
	fMatrixWidth(width),
	fMatrixHeight(height)
{
	SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
	SetLowColor(ViewColor());
}


BMenu::~BMenu()
{
	// The list is emptied before any item is deleted, and each item is cut loose from the menu
	// first, so nothing done during a deletion can reach a half-destroyed menu through its items.
	std::vector<BMenuItem*> items;
	items.swap(fItems);
	for (BMenuItem* item : items) {
		item->_SetMenu(NULL);
		delete item;
	}
	// The item that opens this menu may live on, so its pointer must not be left dangling.
	if (fSuperitem != NULL)
		fSuperitem->fSubmenu = NULL;
}


// #pragma mark - Hooks


void
BMenu::AttachedToWindow()
{
	BView::AttachedToWindow();
	_LayoutItems();
	// _ItemChanged() resizes only inside a window, so items added earlier take effect on the size
	// here.
	ResizeTo(fPreferredWidth, fPreferredHeight);
}


void
BMenu::DetachedFromWindow()
{
	// Drops the highlight and any press under way, so the menu starts afresh when it is shown
	// again.
	_Select(-1);
	fPressedInside = false;
	fPointerSession = false;
	BView::DetachedFromWindow();
}


void
BMenu::Draw(BRect updateRect)
{
	if (!fLayoutValid)
		_LayoutItems();

	// The background is painted whole, whatever the update area; the items go on top, so it has to
	// come first.
	_DrawBackground(Bounds());
	for (BMenuItem* item : fItems) {
		if (!item->Frame().Intersects(updateRect))
			continue;
		PushState();
		item->Draw();
		PopState();
	}
}


// A press inside the open menu: a release over an item chooses it.
void
BMenu::MouseDown(BPoint where)
{
	// A press inside the menu replaces the one that opened it, so its release is handled by
	// MouseUp() and not by the click-or-drag rules of _TrackPointer().
	fPointerSession = false;
	fPressedInside = true;
	_Select(_ItemIndexAt(where));
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}


// The release of the press that opened the menu lands here when the
// display sends the pointer to the window under it; otherwise the opener
// hands it on (_TrackPointer()).
void
BMenu::MouseUp(BPoint where)
{
	if (!fPressedInside) {
		_TrackPointer(where, true);
		return;
	}
	fPressedInside = false;
	int32 index = _ItemIndexAt(where);
	// Releasing over no item, or over one that cannot be chosen, leaves the menu open.
	if (_IsSelectable(index))
		_Choose(fItems[index]);
}


void
BMenu::MouseMoved(BPoint where, uint32, const BMessage*)
{
	_TrackPointer(where, false);
}


void
BMenu::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes < 1)
		return;

	bool row = fLayout == B_ITEMS_IN_ROW;
	switch (bytes[0]) {
		case B_UP_ARROW:
		case B_LEFT_ARROW:
			// The two sides are equal for Left in a row and for Up in any other layout, so the
			// arrow across the direction of the items does nothing. Right and Down are tested the
			// same way below.
			if (row == (bytes[0] == B_LEFT_ARROW))
				_Select(_NextSelectable(fSelected, -1));
			break;
		case B_DOWN_ARROW:
		case B_RIGHT_ARROW:
			if (row == (bytes[0] == B_RIGHT_ARROW))
				_Select(_NextSelectable(fSelected, 1));
			break;
		case B_HOME:
			// The search starts one step outside the list so that the first item is considered
			// too; End does the same from the other side. With nothing to choose both yield -1,
			// which clears the highlight.
			_Select(_NextSelectable(-1, 1));
			break;
		case B_END:
			_Select(_NextSelectable(CountItems(), -1));
			break;
		case B_RETURN:
		case B_SPACE:
			if (_IsSelectable(fSelected))
				_Choose(fItems[fSelected]);
			break;
		case B_ESCAPE:
			_Cancel();
			break;
		default:
			break;
	}
}


void
BMenu::GetPreferredSize(float* width, float* height)
{
	if (!fLayoutValid)
		_LayoutItems();
	if (width != NULL)
		*width = fPreferredWidth;
	if (height != NULL)
		*height = fPreferredHeight;
}


// #pragma mark - Items


bool
BMenu::AddItem(BMenuItem* item)
{
	return _AddItem(item, CountItems());
}


bool
BMenu::AddItem(BMenuItem* item, int32 index)
{
	// A matrix item needs a frame, so an index alone is not accepted.
	if (fLayout == B_ITEMS_IN_MATRIX)
		return false;
	return _AddItem(item, index);
}


bool
BMenu::AddItem(BMenuItem* item, BRect frame)
{
	if (fLayout != B_ITEMS_IN_MATRIX || item == NULL)
		return false;
	// The frame must be in place before the item is added, because adding may lay out the menu at
	// once and the matrix layout reads it.
	item->fFrame = frame;
	return _AddItem(item, CountItems());
}


bool
BMenu::AddItem(BMenu* submenu)
{
	return AddItem(submenu, CountItems());
}


bool
BMenu::AddItem(BMenu* submenu, int32 index)
{
	// A menu can be opened by one item only, so one that already has a superitem is refused.
	if (submenu == NULL || submenu->Superitem() != NULL)
		return false;
	BMenuItem* item = new BMenuItem(submenu);
	if (!AddItem(item, index)) {
		// Adding failed, so the links are cut in both directions before the item is deleted. The
		// submenu stays with the caller and, having no superitem, can be added elsewhere.
		item->fSubmenu = NULL;
		submenu->_SetSuperitem(NULL);
		delete item;
		return false;
	}
	return true;
}


bool
BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem);
}


bool
BMenu::RemoveItem(BMenuItem* item)
{
	int32 index = IndexOf(item);
	return index >= 0 && RemoveItem(index) != NULL;
}


BMenuItem*
BMenu::RemoveItem(int32 index)
{
	MenuLocker locker(this);
	BMenuItem* item = ItemAt(index);
	if (item == NULL)
		return NULL;

	// The highlight is cleared while the index still refers to this item. When an earlier item
	// goes, the index follows: with item 4 highlighted, removing item 2 makes it 3.
	if (index == fSelected)
		_Select(-1);
	else if (index < fSelected)
		fSelected--;
	fItems.erase(fItems.begin() + index);
	item->_SetMenu(NULL);
	item->_SetSelected(false);
	_ItemChanged();
	// The item now belongs to the caller, who may delete it or add it to another menu.
	return item;
}


bool
BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
	if (index < 0 || count < 0 || index + count > CountItems())
		return false;
	for (int32 i = 0; i < count; i++) {
		// The index stays the same in each round, because the following items move up into the
		// gap.
		BMenuItem* item = RemoveItem(index);
		if (deleteItems)
			delete item;
	}
	return true;
}


// Removes and deletes the item that opens submenu; the submenu stays the
// caller's.
bool
BMenu::RemoveItem(BMenu* submenu)
{
	int32 index = IndexOf(submenu);
	if (index < 0)
		return false;
	BMenuItem* item = RemoveItem(index);
	item->fSubmenu = NULL;
	submenu->_SetSuperitem(NULL);
	delete item;
	return true;
}


BMenuItem*
BMenu::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return NULL;
	return fItems[index];
}


BMenu*
BMenu::SubmenuAt(int32 index) const
{
	BMenuItem* item = ItemAt(index);
	return item != NULL ? item->Submenu() : NULL;
}


int32
BMenu::CountItems() const
{
	return (int32)fItems.size();
}


int32
BMenu::IndexOf(const BMenuItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found == fItems.end() ? -1 : (int32)(found - fItems.begin());
}


int32
BMenu::IndexOf(const BMenu* submenu) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (submenu != NULL && fItems[i]->Submenu() == submenu)
			return i;
	}
	return -1;
}


// Searches this menu and then its submenus.
BMenuItem*
BMenu::FindItem(const char* label) const
{
	if (label == NULL)
		return NULL;
	for (BMenuItem* item : fItems) {
		if (item->Label() != NULL && strcmp(item->Label(), label) == 0)
			return item;
	}
	for (BMenuItem* item : fItems) {
		if (item->Submenu() != NULL) {
			if (BMenuItem* found = item->Submenu()->FindItem(label))
				return found;
		}
	}
	return NULL;
}


BMenuItem*
BMenu::FindItem(uint32 command) const
{
	// Items without a message never match, whatever command is asked for. All items of this menu
	// are tried before any submenu, so a direct match wins over a nested one.
	for (BMenuItem* item : fItems) {
		if (item->Message() != NULL && item->Command() == command)
			return item;
	}
	for (BMenuItem* item : fItems) {
		if (item->Submenu() != NULL) {
			if (BMenuItem* found = item->Submenu()->FindItem(command))
				return found;
		}
	}
	return NULL;
}


BMenuItem*
BMenu::FindMarked() const
{
	return ItemAt(FindMarkedIndex());
}


int32
BMenu::FindMarkedIndex() const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->IsMarked())
			return i;
	}
	return -1;
}


status_t
BMenu::SetTargetForItems(BHandler* target)
{
	// Stops at the first failure; the items before it keep the new target.
	for (BMenuItem* item : fItems) {
		status_t status = item->SetTarget(target);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}


status_t
BMenu::SetTargetForItems(BMessenger messenger)
{
	for (BMenuItem* item : fItems) {
		status_t status = item->SetTarget(messenger);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}


void
BMenu::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// A field that shows this menu is redrawn too, since it can be visible while the menu itself
	// is in no window.
	if (fSuperitem != NULL && fSuperitem->fOwnerField != NULL
		&& fSuperitem->fOwnerField->Window() != NULL)
		fSuperitem->fOwnerField->Invalidate();
	if (Window() != NULL)
		Invalidate();
}


bool
BMenu::IsEnabled() const
{
	// A menu counts as enabled only when it and every menu above it are, so disabling one reaches
	// its submenus without changing their own flags.
	if (!fEnabled)
		return false;
	BMenu* super = Supermenu();
	return super == NULL || super->IsEnabled();
}


void
BMenu::SetRadioMode(bool radioMode)
{
	fRadioMode = radioMode;
}


bool
BMenu::IsRadioMode() const
{
	return fRadioMode;
}


// Taking the label from the marked item puts the menu in radio mode too.
void
BMenu::SetLabelFromMarked(bool labelFromMarked)
{
	fLabelFromMarked = labelFromMarked;
	if (!labelFromMarked)
		return;
	SetRadioMode(true);
	// The label is taken over at once when an item is already marked; without one the superitem
	// keeps the label it has.
	BMenuItem* marked = FindMarked();
	if (marked != NULL && fSuperitem != NULL)
		fSuperitem->SetLabel(marked->Label());
}


bool
BMenu::IsLabelFromMarked() const
{
	return fLabelFromMarked;
}


menu_layout
BMenu::Layout() const
{
	return fLayout;
}


BMenu*
BMenu::Supermenu() const
{
	return fSuperitem != NULL ? fSuperitem->Menu() : NULL;
}


BMenuItem*
BMenu::Superitem() const
{
	return fSuperitem;
}


BMenuItem*
BMenu::CurrentSelection() const
{
	return ItemAt(fSelected);
}


BMessenger
BMenu::_DefaultTarget() const
{
	return fDefaultTarget;
}


// #pragma mark - Private


bool
BMenu::_AddItem(BMenuItem* item, int32 index)
{
	// An item belongs to one menu at a time, so it must be removed from its old menu before it can
	// be added here.
	if (item == NULL || item->Menu() != NULL || index < 0
		|| index > CountItems())
		return false;

	MenuLocker locker(this);
	fItems.insert(fItems.begin() + index, item);
	// Keeps the highlight on its item when the new one goes in at or before it: 2 becomes 3 after
	// inserting at 2.
	if (fSelected >= index)
		fSelected++;
	item->_SetMenu(this);
	// Has to follow _SetMenu(): an item marked before it was added had no menu then, so the mark
	// is set again now that it has one.
	if (item->IsMarked())
		item->SetMarked(true);
	_ItemChanged();
	return true;
}


void
BMenu::_ItemMarked(BMenuItem* item)
{
	// Clears the mark of all items but the given one. The flag is written directly, and fRadioMode
	// is not consulted, so whether the marks exclude each other is up to the caller.
	for (BMenuItem* other : fItems) {
		if (other != item && other->fMarked) {
			other->fMarked = false;
			if (Window() != NULL)
				Invalidate(other->Frame());
		}
	}
}


void
BMenu::_ItemChanged()
{
	fLayoutValid = false;
	// Outside a window it is enough to mark the layout as stale; it is redone when the menu is
	// attached or asked for its size.
	if (Window() == NULL)
		return;
	_LayoutItems();
	if (fLayout != B_ITEMS_IN_MATRIX)
		ResizeTo(fPreferredWidth, fPreferredHeight);
	Invalidate();
}


void
BMenu::_LayoutItems()
{
	switch (fLayout) {
		case B_ITEMS_IN_COLUMN:
			_LayoutColumn();
			break;
		case B_ITEMS_IN_ROW:
			_LayoutRow();
			break;
		case B_ITEMS_IN_MATRIX: {
			// The items keep their frames, and the menu covers the given area joined with all of
			// them. A frame ending at 150 in a menu 120 wide makes it 150 wide.
			BRect all(0, 0, fMatrixWidth, fMatrixHeight);
			for (BMenuItem* item : fItems)
				all = all | item->Frame();
			fPreferredWidth = all.right;
			fPreferredHeight = all.bottom;
			break;
		}
	}
	fLayoutValid = true;
}


// One item under the other, all as wide as the widest, and the menu at
// least as wide as asked for (a field's menu is as wide as the field).
void
BMenu::_LayoutColumn()
{
	// Two passes are needed, because the common width is known only after every item has been
	// measured.
	std::vector<float> heights(fItems.size());
	float width = 0;
	for (size_t i = 0; i < fItems.size(); i++) {
		float itemWidth;
		fItems[i]->_GetSize(&itemWidth, &heights[i]);
		width = std::max(width, itemWidth);
	}
	// The least width counts the border on both sides: for 100 the items get 96, and the view ends
	// at 96 + 4 - 1 = 99, which is 100 pixels.
	width = std::max(ceilf(width), fMinWidth - 2 * kBorder);

	float top = kBorder;
	for (size_t i = 0; i < fItems.size(); i++) {
		// Heights are rounded up so that every row starts on a whole pixel. Two rows of 17.5
		// become 18 each, cover 2 to 19 and 20 to 37, and give a preferred height of 39.
		float height = ceilf(heights[i]);
		fItems[i]->fFrame
			= BRect(kBorder, top, kBorder + width - 1, top + height - 1);
		top += height;
	}
	fPreferredWidth = width + 2 * kBorder - 1;
	// Without items the sum is only the border, so 4 pixels of content are assumed and the height
	// comes to 7.
	fPreferredHeight = std::max(top, kBorder + 4) + kBorder - 1;
}


void
BMenu::_LayoutRow()
{
	float height = 0;
	std::vector<float> widths(fItems.size());
	for (size_t i = 0; i < fItems.size(); i++) {
		float itemHeight;
		fItems[i]->GetContentSize(&widths[i], &itemHeight);
		height = std::max(height, itemHeight + 4);
	}
	height = ceilf(height);

	float left = kBorder;
	for (size_t i = 0; i < fItems.size(); i++) {
		// Padding is added on both sides: labels 30 and 20 wide take 46 and 36 pixels, so the
		// items start at 2 and 48 and the preferred width is 84 + 2 - 1 = 85.
		float width = ceilf(widths[i] + 2 * kRowPadding);
		fItems[i]->fFrame
			= BRect(left, kBorder, left + width - 1, kBorder + height - 1);
		left += width;
	}
	fPreferredWidth = std::max(left, fMinWidth - kBorder) + kBorder - 1;
	fPreferredHeight = height + 2 * kBorder - 1;
}


void
BMenu::_Select(int32 index)
{
	// Any index without an item means no highlight. The check for an unchanged index then spares
	// needless redrawing while the pointer moves within one item.
	if (ItemAt(index) == NULL)
		index = -1;
	if (index == fSelected)
		return;
	if (BMenuItem* old = ItemAt(fSelected))
		old->Highlight(false);
	fSelected = index;
	if (BMenuItem* item = ItemAt(index))
		item->Highlight(true);
}


int32
BMenu::_ItemIndexAt(BPoint where) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->Frame().Contains(where))
			return i;
	}
	return -1;
}


// Separators and disabled items cannot be highlighted or chosen, nor can
// items that open submenus: this menu opens none.
bool
BMenu::_IsSelectable(int32 index) const
{
	BMenuItem* item = ItemAt(index);
	return item != NULL && item->IsEnabled() && item->Submenu() == NULL;
}


// The next item from from in the direction of step that can be chosen;
// from itself when there is none.
int32
BMenu::_NextSelectable(int32 from, int32 step) const
{
	// There is no wrapping around: the search ends at the first or last item. The step must not be
	// 0, or the loop would not advance.
	for (int32 i = from + step; i >= 0 && i < CountItems(); i += step) {
		if (_IsSelectable(i))
			return i;
	}
	return from >= 0 && from < CountItems() ? from : -1;
}


void
BMenu::_Choose(BMenuItem* item)
{
	// In any other kind of window, or in none, there is nobody to take the choice and nothing
	// happens.
	if (MenuWindow* window = dynamic_cast<MenuWindow*>(Window()))
		window->Finish(item);
}


void
BMenu::_Cancel()
{
	if (MenuWindow* window = dynamic_cast<MenuWindow*>(Window()))
		window->Finish(NULL);
}


// The pointer of a press that began outside the menu, on whatever opened
// it. Releasing over an item after moving chooses it; releasing where the
// press began leaves the menu open for a click; releasing elsewhere after
// moving closes it.
void
BMenu::_TrackPointer(BPoint where, bool released)
{
	if (fPointerSession) {
		// The press point must be in this menu's coordinates to be comparable. Moving by 2 and 2
		// gives 8, below the limit of 9, and is still a click; once the limit is reached the flag
		// stays set, even if the pointer returns.
		float dx = where.x - fPressPoint.x;
		float dy = where.y - fPressPoint.y;
		if (dx * dx + dy * dy >= kClickDistance * kClickDistance)
			fPointerMoved = true;
	}

	int32 index = _ItemIndexAt(where);
	bool selectable = _IsSelectable(index);
	if (!released) {
		// The highlight follows the pointer with or without a session, and goes out over
		// separators and disabled items.
		_Select(selectable ? index : -1);
		return;
	}
	if (!fPointerSession)
		return;
	// The session ends with the first release, even when the menu stays open, so a later release
	// is not taken for that of the opening press.
	fPointerSession = false;
	if (!fPointerMoved)
		return;
	if (selectable)
		_Choose(fItems[index]);
	else
		_Cancel();
}


void
BMenu::_SetSuperitem(BMenuItem* item)
{
	fSuperitem = item;
}


void
BMenu::_SetDefaultTarget(BMessenger target)
{
	fDefaultTarget = target;
}


BMenu*
BMenu::_Root() const
{
	// Follows the superitems upwards; a menu that no item opens is its own root.
	const BMenu* menu = this;
	while (menu->Supermenu() != NULL)
		menu = menu->Supermenu();
	return const_cast<BMenu*>(menu);
}


// Menu grey, a dark outline and a raised bevel.
void
BMenu::_DrawBackground(BRect bounds)
{
	rgb_color background = ui_color(B_MENU_BACKGROUND_COLOR);
	SetHighColor(background);
	FillRect(bounds);

	SetHighColor(tint_color(background, B_DARKEN_4_TINT));
	StrokeRect(bounds);

	// Drawn one pixel further in, so that outline and bevel together fill the border of 2 that the
	// layouts keep free around the items.
	BPrivate::ControlLook::StrokeBevel(this, bounds.InsetByCopy(1, 1),
		tint_color(background, B_LIGHTEN_MAX_TINT),
		tint_color(background, B_DARKEN_2_TINT));
}
