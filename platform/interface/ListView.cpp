// SPDX-License-Identifier: MIT
#include <ListView.h>

#include <Message.h>
#include <OS.h>
#include <ScrollView.h>
#include <Window.h>

#include "interface/ControlLook.h"

#include <algorithm>
#include <math.h>


// How far the pointer must travel with a button held over a pressed item
// before the list offers to start a drag.
static const float kDragDistance = 4.0f;


// Shows a column of items and turns mouse and keyboard input into selection changes, drag offers
// and messages. The selected state lives in the items, while the anchor, the last clicked row and
// the tracked row are positions that insertions and removals must adjust or drop. Selection calls
// go through helpers that report whether anything changed, and a change leads to
// _SelectionDidChange(), which calls the hook and sends the selection message. Row positions are
// summed from the item heights whenever they are needed, so a new height also needs fresh scroll
// bars and a redraw.
BListView::BListView(BRect frame, const char* name, list_view_type type,
	uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fListType(type)
{
	SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
}


BListView::~BListView()
{
	// The invocation message belongs to BInvoker, so the selection message is the only one to
	// delete here. The items are left to whoever added them.
	delete fSelectMessage;
}


// #pragma mark - Hooks


void
BListView::AttachedToWindow()
{
	BView::AttachedToWindow();
	// A target set before the list was attached is kept; otherwise the messages go to the window.
	if (!Messenger().IsValid())
		SetTarget(Window());
	// The items must be measured first, because the scroll bar ranges are computed from their
	// sizes.
	_UpdateItems();
	_FixupScrollBars();
}


void
BListView::Draw(BRect updateRect)
{
	SetLowColor(ViewColor());
	FillRect(updateRect, B_SOLID_LOW);

	float top = 0.0f;
	BRect bounds = Bounds();
	for (int32 i = 0; i < CountItems(); i++) {
		BListItem* item = fItems[i];
		// A rectangle includes both its edges, hence the - 1: two rows 20 high cover 0 to 19 and
		// 20 to 39.
		BRect frame(bounds.left, top, bounds.right, top + item->Height() - 1);
		// The sum advances before the tests below, so a skipped row still pushes the later ones
		// down. Rows run downwards in order, which is why the first one below the update area can
		// end the loop.
		top += item->Height();
		if (frame.bottom < updateRect.top)
			continue;
		if (frame.top > updateRect.bottom)
			break;
		// The state is saved around each item so that colours or a font it sets do not carry over
		// to the next one.
		PushState();
		item->DrawItem(this, frame, true);
		PopState();
	}

	// Inside a scroll view with a fancy border the border shows the focus;
	// elsewhere the list frames itself.
	BScrollView* scrollView = _ScrollView();
	bool borderShowsFocus
		= scrollView != NULL && scrollView->Border() == B_FANCY_BORDER;
	if (IsFocus() && !borderShowsFocus) {
		PushState();
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		StrokeRect(bounds);
		PopState();
	}
}


void
BListView::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	// The default BListItem::Update() takes its width from this view's bounds, so a resize means
	// measuring again.
	_UpdateItems();
	_FixupScrollBars();
	Invalidate();
}


void
BListView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes < 1 || CountItems() == 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}

	uint32 mods = BPrivate::ControlLook::InputModifiers(this);
	bool extend
		= fListType == B_MULTIPLE_SELECTION_LIST && (mods & B_SHIFT_KEY) != 0;
	// This is -1 when nothing is selected; Up then starts at the last row and Down at the first.
	// Targets beyond the ends, such as -1 for Up on row 0, are left to _MoveSelectionTo() to
	// clamp.
	int32 current = _AnchorIndex();

	switch (bytes[0]) {
		case B_UP_ARROW:
			_MoveSelectionTo(current < 0 ? CountItems() - 1 : current - 1,
				extend);
			break;
		case B_DOWN_ARROW:
			_MoveSelectionTo(current < 0 ? 0 : current + 1, extend);
			break;
		case B_HOME:
			_MoveSelectionTo(0, extend);
			break;
		case B_END:
			_MoveSelectionTo(CountItems() - 1, extend);
			break;
		case B_PAGE_UP:
			_MoveSelectionTo(_PageTarget(current, false), extend);
			break;
		case B_PAGE_DOWN:
			_MoveSelectionTo(_PageTarget(current, true), extend);
			break;
		case B_RETURN:
			// Without an invocation message Enter is the window's (its
			// default button).
			if (InvocationMessage() == NULL) {
				BView::KeyDown(bytes, numBytes);
				break;
			}
			Invoke();
			break;
		default:
			BView::KeyDown(bytes, numBytes);
			break;
	}
}


void
BListView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	if (BScrollView* scrollView = _ScrollView())
		scrollView->SetBorderHighlighted(focus);
	Invalidate();
}


void
BListView::MessageReceived(BMessage* message)
{
	if (message->what == B_SELECT_ALL
		&& fListType == B_MULTIPLE_SELECTION_LIST) {
		// In an empty list the range is 0 to -1, which Select() rejects without notifying anyone.
		Select(0, CountItems() - 1, false);
		return;
	}
	BView::MessageReceived(message);
}


void
BListView::MouseDown(BPoint where)
{
	if (!IsFocus())
		MakeFocus(true);

	int32 clicks = 1;
	if (Window() != NULL && Window()->CurrentMessage() != NULL)
		clicks = Window()->CurrentMessage()->GetInt32("clicks", 1);
	uint32 mods = BPrivate::ControlLook::InputModifiers(this);

	int32 index = IndexOf(where);
	if (index < 0) {
		fTracking = false;
		return;
	}

	// A second press counts as a double click only when it hits the same row as the one before. It
	// leaves the selection alone, since the first press has already set it.
	if (clicks >= 2 && index == fLastClicked) {
		Invoke();
		return;
	}
	fLastClicked = index;

	// This has to be read before _ClickItem() changes it, as InitiateDrag() is told whether the
	// item was selected before the press.
	bool wasSelected = IsItemSelected(index);
	// A press on a disabled item selects nothing but is still tracked, so it can lead to a drag
	// offer.
	if (ItemAt(index)->IsEnabled())
		_ClickItem(index, mods);

	fTracking = true;
	fTrackIndex = index;
	fTrackPoint = where;
	fTrackWasSelected = wasSelected;
	// With this mask the list goes on receiving pointer events while the button is held, even
	// outside its bounds.
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}


void
BListView::MouseUp(BPoint)
{
	fTracking = false;
}


void
BListView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fTracking)
		return;

	int32 buttons = 0;
	if (Window() != NULL && Window()->CurrentMessage() != NULL)
		buttons = Window()->CurrentMessage()->GetInt32("buttons", 0);
	// No button is down, so the release went unnoticed; the old press must not turn into a drag.
	if (buttons == 0) {
		fTracking = false;
		return;
	}

	float dx = where.x - fTrackPoint.x;
	float dy = where.y - fTrackPoint.y;
	// Comparing squares saves the root: moving by 3 and 3 gives 18, which reaches the limit of 16,
	// while 2 and 3 gives 13 and does not.
	if (dx * dx + dy * dy < kDragDistance * kDragDistance)
		return;

	// One offer per press.
	fTracking = false;
	// The drag is offered from the point of the press, not from where the pointer is now.
	if (fTrackIndex >= 0 && fTrackIndex < CountItems())
		InitiateDrag(fTrackPoint, fTrackIndex, fTrackWasSelected);
}


void
BListView::GetPreferredSize(float* width, float* height)
{
	// Preferred sizes are distances between edges, one less than the pixel count: rows adding up
	// to 60 give a height of 59. An empty list gives 0 rather than -1.
	if (width != NULL)
		*width = std::max(_ItemsWidth(), 1.0f) - 1.0f;
	if (height != NULL)
		*height = std::max(_ItemsHeight(), 1.0f) - 1.0f;
}


void
BListView::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	_UpdateItems();
	_FixupScrollBars();
	Invalidate();
}


void
BListView::SelectionChanged()
{
}


// A hook for subclasses. MouseMoved() does not look at the result, and the press is over for the
// list either way.
bool
BListView::InitiateDrag(BPoint, int32, bool)
{
	return false;
}


void
BListView::TargetedByScrollView(BScrollView* scrollView)
{
	fScrollView = scrollView;
	_FixupScrollBars();
}


// #pragma mark - Items


bool
BListView::AddItem(BListItem* item)
{
	return AddItem(item, CountItems());
}


bool
BListView::AddItem(BListItem* item, int32 atIndex)
{
	// An index equal to the count is allowed and appends.
	if (item == NULL || atIndex < 0 || atIndex > CountItems())
		return false;

	fItems.insert(fItems.begin() + atIndex, item);
	// Positions at or after the new row move down with their items: an anchor of 3 becomes 4 after
	// inserting at 3. An unset position of -1 stays as it is, since atIndex is at least 0.
	if (fAnchor >= atIndex)
		fAnchor++;
	if (fLastClicked >= atIndex)
		fLastClicked++;
	// The tracked row is not shifted, so a pending press is dropped instead of offering the wrong
	// item.
	fTracking = false;

	_UpdateItem(item);
	_FixupScrollBars();
	Invalidate();
	return true;
}


bool
BListView::RemoveItem(BListItem* item)
{
	int32 index = IndexOf(item);
	return index >= 0 && RemoveItem(index) != NULL;
}


BListItem*
BListView::RemoveItem(int32 index)
{
	BListItem* item = ItemAt(index);
	if (item == NULL)
		return NULL;
	RemoveItems(index, 1);
	return item;
}


bool
BListView::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || count <= 0 || index + count > CountItems())
		return false;

	bool selectionChanged = false;
	// Removed items leave unselected, so they bring no old selection along when they are added to
	// a list again.
	for (int32 i = index; i < index + count; i++) {
		if (fItems[i]->IsSelected()) {
			fItems[i]->Deselect();
			selectionChanged = true;
		}
	}
	fItems.erase(fItems.begin() + index, fItems.begin() + index + count);

	// Removing 3 rows from index 2 turns a position of 6 into 3, clears one of 3 to -1 and leaves
	// one of 1 alone.
	auto shift = [index, count](int32& position) {
		if (position >= index + count)
			position -= count;
		else if (position >= index)
			position = -1;
	};
	shift(fAnchor);
	shift(fLastClicked);
	fTracking = false;

	_FixupScrollBars();
	Invalidate();
	// The notification comes last, so that the hook sees the list with its items, positions and
	// scroll bars already up to date.
	if (selectionChanged)
		_SelectionDidChange();
	return true;
}


void
BListView::MakeEmpty()
{
	if (fItems.empty())
		return;

	bool selectionChanged = false;
	for (BListItem* item : fItems) {
		if (item->IsSelected()) {
			item->Deselect();
			selectionChanged = true;
		}
	}
	fItems.clear();
	fAnchor = fLastClicked = fTrackIndex = -1;
	fTracking = false;

	// Scrolls back to the top first, as an offset into the old rows would mean nothing in an empty
	// list.
	ScrollTo(BPoint(0, 0));
	_FixupScrollBars();
	Invalidate();
	if (selectionChanged)
		_SelectionDidChange();
}


bool
BListView::ReplaceItem(int32 index, BListItem* item)
{
	BListItem* old = ItemAt(index);
	if (old == NULL || item == NULL)
		return false;

	// The new item brings its own selected state. The two states are compared before the old item
	// is deselected, since afterwards a selected old item would look unchanged.
	bool selectionChanged = old->IsSelected() != item->IsSelected();
	old->Deselect();
	fItems[index] = item;
	_UpdateItem(item);
	_FixupScrollBars();
	Invalidate();
	if (selectionChanged)
		_SelectionDidChange();
	return true;
}


bool
BListView::SwapItems(int32 a, int32 b)
{
	if (ItemAt(a) == NULL || ItemAt(b) == NULL)
		return false;
	std::swap(fItems[a], fItems[b]);
	Invalidate();
	return true;
}


bool
BListView::MoveItem(int32 from, int32 to)
{
	if (ItemAt(from) == NULL || ItemAt(to) == NULL)
		return false;
	BListItem* item = fItems[from];
	// The second index is where the item ends up, counted after its removal: moving 1 to 3 in A B
	// C D gives A C D B.
	fItems.erase(fItems.begin() + from);
	fItems.insert(fItems.begin() + to, item);
	Invalidate();
	return true;
}


BListItem*
BListView::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return NULL;
	return fItems[index];
}


BListItem*
BListView::FirstItem() const
{
	return ItemAt(0);
}


BListItem*
BListView::LastItem() const
{
	return ItemAt(CountItems() - 1);
}


int32
BListView::IndexOf(const BListItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found == fItems.end() ? -1 : (int32)(found - fItems.begin());
}


int32
BListView::IndexOf(BPoint point) const
{
	// Only the vertical position counts. Each row owns its top edge but not its bottom one, so
	// with rows 20 high 19.5 still hits row 0 and 20 hits row 1, with no gap between them.
	float top = 0.0f;
	for (int32 i = 0; i < CountItems(); i++) {
		float bottom = top + fItems[i]->Height();
		if (point.y >= top && point.y < bottom)
			return i;
		top = bottom;
	}
	return -1;
}


bool
BListView::HasItem(const BListItem* item) const
{
	return IndexOf(item) >= 0;
}


int32
BListView::CountItems() const
{
	return (int32)fItems.size();
}


bool
BListView::IsEmpty() const
{
	return fItems.empty();
}


// Items that compare equal keep their order. The selection moves along because it is stored in the
// items, and no selection change is reported.
void
BListView::SortItems(int (*compare)(const void*, const void*))
{
	// The comparison takes pointers to the list's elements, as qsort()
	// hands them.
	std::stable_sort(fItems.begin(), fItems.end(),
		[compare](BListItem* a, BListItem* b) { return compare(&a, &b) < 0; });
	// These are positions, not items, and after sorting they would point at other rows.
	fAnchor = fLastClicked = -1;
	Invalidate();
}


void
BListView::DoForEach(bool (*function)(BListItem*))
{
	// The function stops the walk by returning true. It must not add or remove items, as that
	// would invalidate the iteration.
	for (BListItem* item : fItems) {
		if (function(item))
			break;
	}
}


void
BListView::DoForEach(bool (*function)(BListItem*, void*), void* data)
{
	for (BListItem* item : fItems) {
		if (function(item, data))
			break;
	}
}


BRect
BListView::ItemFrame(int32 index) const
{
	BListItem* item = ItemAt(index);
	if (item == NULL)
		return BRect();

	BRect bounds = Bounds();
	float top = _ItemTop(index);
	return BRect(bounds.left, top, bounds.right, top + item->Height() - 1);
}


void
BListView::InvalidateItem(int32 index)
{
	// An index out of range yields an invalid rectangle, and nothing is redrawn.
	BRect frame = ItemFrame(index);
	if (frame.IsValid())
		Invalidate(frame);
}


void
BListView::ScrollToSelection()
{
	_ScrollToItem(CurrentSelection(0));
}


// #pragma mark - Selection


void
BListView::Select(int32 index, bool extend)
{
	if (ItemAt(index) == NULL)
		return;

	bool changed;
	// A single-selection list ignores the request to extend.
	if (fListType == B_SINGLE_SELECTION_LIST || !extend)
		changed = _SelectOnly(index);
	else {
		changed = !fItems[index]->IsSelected();
		fItems[index]->Select();
		InvalidateItem(index);
	}
	// Set before the notification, so a hook that looks at the list or changes the selection again
	// works with the new anchor.
	fAnchor = index;

	if (changed)
		_SelectionDidChange();
}


void
BListView::Select(int32 from, int32 to, bool extend)
{
	// The ends may come in either order and reach outside the list: 7 to 2 in a list of 5 becomes
	// 2 to 4. A range wholly outside, or an empty list, leaves from above to and changes nothing.
	if (from > to)
		std::swap(from, to);
	from = std::max(from, (int32)0);
	to = std::min(to, CountItems() - 1);
	if (from > to)
		return;

	if (fListType == B_SINGLE_SELECTION_LIST) {
		Select(from, false);
		return;
	}
	// The anchor is deliberately untouched here; callers that need it moved, such as
	// _MoveSelectionTo(), set it themselves.
	if (_SelectRange(from, to, extend))
		_SelectionDidChange();
}


bool
BListView::IsItemSelected(int32 index) const
{
	BListItem* item = ItemAt(index);
	return item != NULL && item->IsSelected();
}


// Takes a rank among the selected items, not a row, and returns the row. The rank counts down only
// on selected rows: with rows 2 and 5 selected, 0 gives 2, 1 gives 5 and 2 gives -1, so callers
// can loop until the result is negative.
int32
BListView::CurrentSelection(int32 index) const
{
	if (index < 0)
		return -1;
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i]->IsSelected() && index-- == 0)
			return i;
	}
	return -1;
}


void
BListView::Deselect(int32 index)
{
	if (!IsItemSelected(index))
		return;
	fItems[index]->Deselect();
	InvalidateItem(index);
	_SelectionDidChange();
}


void
BListView::DeselectAll()
{
	// The range to keep, -1 to -1, matches no row, so every selected item is deselected.
	if (_DeselectRange(0, CountItems() - 1, -1, -1))
		_SelectionDidChange();
}


void
BListView::DeselectExcept(int32 from, int32 to)
{
	if (from > to)
		std::swap(from, to);
	if (_DeselectRange(0, CountItems() - 1, from, to))
		_SelectionDidChange();
}


void
BListView::SetListType(list_view_type type)
{
	if (type == fListType)
		return;
	// Stored before anything is deselected, so that the selection hook already sees the new type.
	fListType = type;

	// A single-selection list keeps only its first selected item.
	if (type == B_SINGLE_SELECTION_LIST) {
		int32 first = CurrentSelection(0);
		if (first >= 0 && _DeselectRange(first + 1, CountItems() - 1, -1, -1))
			_SelectionDidChange();
	}
}


list_view_type
BListView::ListType() const
{
	return fListType;
}


void
BListView::SetSelectionMessage(BMessage* message)
{
	// The list owns the message. Setting the same one again must return early, or it would be
	// deleted and then kept.
	if (message == fSelectMessage)
		return;
	delete fSelectMessage;
	fSelectMessage = message;
}


void
BListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}


BMessage*
BListView::SelectionMessage() const
{
	return fSelectMessage;
}


uint32
BListView::SelectionCommand() const
{
	return fSelectMessage != NULL ? fSelectMessage->what : 0;
}


BMessage*
BListView::InvocationMessage() const
{
	return Message();
}


uint32
BListView::InvocationCommand() const
{
	return Command();
}


status_t
BListView::Invoke(BMessage* message)
{
	// A null argument stands for the invocation message; the selection message is passed in
	// explicitly by _SelectionDidChange().
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;

	// The fields go into a copy, so the stored message does not gather another set with each call.
	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	// A single-selection list adds exactly one index, which is -1 when nothing is selected. A
	// multiple-selection list adds one for each selected row, and so none at all for an empty
	// selection.
	if (fListType == B_SINGLE_SELECTION_LIST)
		copy.AddInt32("index", CurrentSelection(0));
	else {
		int32 index;
		for (int32 i = 0; (index = CurrentSelection(i)) >= 0; i++)
			copy.AddInt32("index", index);
	}
	return BInvoker::Invoke(&copy);
}


// #pragma mark - Private


bool
BListView::_SelectOnly(int32 index)
{
	// Everything else is deselected first while the wanted row is left alone, so selecting the
	// only selected row again reports no change. The index must be valid.
	bool changed = _DeselectRange(0, CountItems() - 1, index, index);
	if (!fItems[index]->IsSelected()) {
		fItems[index]->Select();
		InvalidateItem(index);
		changed = true;
	}
	return changed;
}


bool
BListView::_SelectRange(int32 from, int32 to, bool extend)
{
	bool changed = false;
	if (!extend)
		changed = _DeselectRange(0, CountItems() - 1, from, to);
	// The caller has to clamp the range, as the rows are accessed here without a check.
	for (int32 i = from; i <= to; i++) {
		if (!fItems[i]->IsSelected()) {
			fItems[i]->Select();
			InvalidateItem(i);
			changed = true;
		}
	}
	return changed;
}


// Deselects the items from..to except those in keepFrom..keepTo; true
// when any was selected.
bool
BListView::_DeselectRange(int32 from, int32 to, int32 keepFrom, int32 keepTo)
{
	bool changed = false;
	// The bounds are checked here, so an empty list, where to is -1, or a start beyond the last
	// row simply does nothing.
	for (int32 i = std::max(from, (int32)0); i <= to && i < CountItems(); i++) {
		if (i >= keepFrom && i <= keepTo)
			continue;
		if (fItems[i]->IsSelected()) {
			fItems[i]->Deselect();
			InvalidateItem(i);
			changed = true;
		}
	}
	return changed;
}


void
BListView::_SelectionDidChange()
{
	SelectionChanged();
	if (fSelectMessage != NULL)
		Invoke(fSelectMessage);
}


void
BListView::_MoveSelectionTo(int32 index, bool extend)
{
	if (CountItems() == 0)
		return;
	index = std::clamp(index, (int32)0, CountItems() - 1);

	if (extend && fAnchor >= 0) {
		// Selecting a range leaves the anchor in place, so it is moved here to the row just
		// reached. From row 3, Shift with Down selects 3 to 4, and the next press continues from
		// 4.
		int32 anchor = fAnchor;
		Select(anchor, index, true);
		fAnchor = index;
	} else
		Select(index, false);
	_ScrollToItem(index);
}


void
BListView::_ScrollToItem(int32 index)
{
	BRect frame = ItemFrame(index);
	if (!frame.IsValid())
		return;

	// Scrolls no further than needed: a row above the view goes to its top edge, one below to its
	// bottom edge. A row ending at 139 in a view with a height of 99 scrolls to 40; one already in
	// view causes no scrolling.
	BRect bounds = Bounds();
	if (frame.top < bounds.top)
		ScrollTo(BPoint(bounds.left, frame.top));
	else if (frame.bottom > bounds.bottom)
		ScrollTo(BPoint(bounds.left,
			std::max(0.0f, frame.bottom - bounds.Height())));
}


BScrollBar*
BListView::_Bar(orientation direction) const
{
	if (BScrollView* scrollView = _ScrollView()) {
		// A bar of the scroll view counts only while it targets this list. Failing that, the bar
		// the view itself knows of is used.
		BScrollBar* bar = scrollView->ScrollBar(direction);
		if (bar != NULL && bar->Target() == this)
			return bar;
	}
	return ScrollBar(direction);
}


// The item a page away from the one at from: the one at the other edge of
// the visible part, or the next one when that is the same item.
int32
BListView::_PageTarget(int32 from, bool down) const
{
	if (from < 0)
		return down ? 0 : CountItems() - 1;

	// With rows 20 high and a view height of 99, paging down from row 0 looks at 19 + 99 = 118 and
	// finds row 5; paging up from there looks at 100 - 99 = 1 and finds row 0.
	BRect frame = ItemFrame(from);
	float page = Bounds().Height();
	float y = down ? frame.bottom + page : frame.top - page;
	int32 target = IndexOf(BPoint(0, y));
	if (target < 0)
		target = down ? CountItems() - 1 : 0;
	// The result can fall one outside the list at either end; _MoveSelectionTo() clamps it.
	if (target == from)
		target += down ? 1 : -1;
	return target;
}


void
BListView::_ClickItem(int32 index, uint32 mods)
{
	if (fListType == B_SINGLE_SELECTION_LIST) {
		Select(index, false);
		return;
	}

	if ((mods & B_SHIFT_KEY) != 0 && fAnchor >= 0) {
		// A Shift click selects from the anchor to the clicked row and drops the rest. The anchor
		// stays put, so another Shift click stretches or shrinks the same range.
		int32 anchor = fAnchor;
		Select(anchor, index, false);
		fAnchor = anchor;
	} else if ((mods & B_COMMAND_KEY) != 0) {
		if (IsItemSelected(index)) {
			Deselect(index);
			// Deselect() does not move the anchor, while Select() in the branch below does, so it
			// is set by hand to the clicked row.
			fAnchor = index;
		} else
			Select(index, true);
	} else
		Select(index, false);
}


void
BListView::_UpdateItem(BListItem* item)
{
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
}


void
BListView::_UpdateItems()
{
	BFont font;
	GetFont(&font);
	for (BListItem* item : fItems)
		item->Update(this, &font);
}


// The bars show how much of the items fits: their range is the part that
// does not fit, their proportion the part that does.
void
BListView::_FixupScrollBars()
{
	BRect bounds = Bounds();

	if (BScrollBar* bar = _Bar(B_VERTICAL)) {
		float total = _ItemsHeight();
		// Bounds of 0 to 99 show 100 pixels, hence the + 1. With 200 pixels of items the range is
		// 0 to 100, the proportion 0.5 and, for rows 20 high, the steps are 20 and 80, which keeps
		// one row in view when paging.
		float visible = bounds.Height() + 1;
		bar->SetRange(0, std::max(0.0f, total - visible));
		bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1.0f);
		// The first row stands for all of them; an empty list or a row without height falls back
		// to 20, so the step is always positive.
		float step = CountItems() > 0 ? fItems[0]->Height() : 20.0f;
		if (step <= 0)
			step = 20.0f;
		bar->SetSteps(step, std::max(step, visible - step));
	}

	if (BScrollBar* bar = _Bar(B_HORIZONTAL)) {
		float total = _ItemsWidth();
		float visible = bounds.Width() + 1;
		bar->SetRange(0, std::max(0.0f, total - visible));
		bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1.0f);
		bar->SetSteps(10.0f, std::max(10.0f, visible - 10.0f));
	}
}


float
BListView::_ItemTop(int32 index) const
{
	float top = 0.0f;
	// Adds up the rows before index, so the count itself as index gives the height of the whole
	// list.
	for (int32 i = 0; i < index && i < CountItems(); i++)
		top += fItems[i]->Height();
	return top;
}


float
BListView::_ItemsHeight() const
{
	return _ItemTop(CountItems());
}


float
BListView::_ItemsWidth() const
{
	float width = 0.0f;
	for (BListItem* item : fItems)
		width = std::max(width, item->Width());
	return width;
}


// The item the keyboard moves from: the last one clicked or selected when
// it is still selected, else the first selected one.
int32
BListView::_AnchorIndex() const
{
	if (IsItemSelected(fAnchor))
		return fAnchor;
	return CurrentSelection(0);
}


BScrollView*
BListView::_ScrollView() const
{
	// The list may have been moved out of the scroll view since it was
	// targeted.
	if (fScrollView == NULL || Parent() != static_cast<BView*>(fScrollView))
		return NULL;
	return fScrollView;
}
