// SPDX-License-Identifier: MIT
#ifndef _LIST_VIEW_H
#define _LIST_VIEW_H

#include <Invoker.h>
#include <ListItem.h>
#include <Message.h>
#include <View.h>

#include <vector>

class BScrollView;

enum list_view_type {
	B_SINGLE_SELECTION_LIST,
	B_MULTIPLE_SELECTION_LIST
};


// A column of BListItem rows with a selection. It sends its selection
// message each time the selection changes and its invocation message on
// a double click or Enter; both carry "when", "source" and "index".
// The list owns neither its items nor any item it hands back.
// clang-format off
class BListView : public BView, public BInvoker {
public:
							BListView(BRect frame, const char* name,
								list_view_type type = B_SINGLE_SELECTION_LIST,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS
									| B_NAVIGABLE);
	virtual					~BListView();

	// Hooks
	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			FrameResized(float newWidth, float newHeight)
								override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			MakeFocus(bool focus = true) override;
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			SetFont(const BFont* font,
								uint32 mask = B_FONT_ALL) override;

	// Called after every change of the selection, before the selection
	// message goes out.
	virtual	void			SelectionChanged();
	// Called when the pointer moves with a button held after a click on
	// an item; return true when a drag was started.
	virtual	bool			InitiateDrag(BPoint point, int32 index,
								bool wasSelected);
	// Told by a BScrollView that it wraps this list.
	virtual	void			TargetedByScrollView(BScrollView* scrollView);

	// Items
	virtual	bool			AddItem(BListItem* item);
	virtual	bool			AddItem(BListItem* item, int32 atIndex);
	virtual	bool			RemoveItem(BListItem* item);
	virtual	BListItem*		RemoveItem(int32 index);
	virtual	bool			RemoveItems(int32 index, int32 count);
	virtual	void			MakeEmpty();
			bool			ReplaceItem(int32 index, BListItem* item);
			bool			SwapItems(int32 a, int32 b);
			bool			MoveItem(int32 from, int32 to);
			BListItem*		ItemAt(int32 index) const;
			BListItem*		FirstItem() const;
			BListItem*		LastItem() const;
			int32			IndexOf(const BListItem* item) const;
			int32			IndexOf(BPoint point) const;
			bool			HasItem(const BListItem* item) const;
			int32			CountItems() const;
			bool			IsEmpty() const;
			void			SortItems(int (*compare)(const void*,
								const void*));
			void			DoForEach(bool (*function)(BListItem*));
			void			DoForEach(bool (*function)(BListItem*, void*),
								void* data);
			BRect			ItemFrame(int32 index) const;
			void			InvalidateItem(int32 index);
			void			ScrollToSelection();

	// Selection
			void			Select(int32 index, bool extend = false);
			void			Select(int32 from, int32 to, bool extend = false);
			bool			IsItemSelected(int32 index) const;
			int32			CurrentSelection(int32 index = 0) const;
			void			Deselect(int32 index);
			void			DeselectAll();
			void			DeselectExcept(int32 from, int32 to);

	virtual	void			SetListType(list_view_type type);
			list_view_type	ListType() const;

	virtual	void			SetSelectionMessage(BMessage* message);
	virtual	void			SetInvocationMessage(BMessage* message);
			BMessage*		SelectionMessage() const;
			uint32			SelectionCommand() const;
			BMessage*		InvocationMessage() const;
			uint32			InvocationCommand() const;

	// Sends a copy of message (the invocation message when NULL) with
	// "when", "source" and "index" added.
	virtual	status_t		Invoke(BMessage* message = NULL) override;

private:
			bool			_SelectOnly(int32 index);
			bool			_SelectRange(int32 from, int32 to, bool extend);
			bool			_DeselectRange(int32 from, int32 to,
								int32 keepFrom, int32 keepTo);
			void			_SelectionDidChange();
			void			_MoveSelectionTo(int32 index, bool extend);
			void			_ScrollToItem(int32 index);
			BScrollBar*		_Bar(orientation direction) const;
			int32			_PageTarget(int32 from, bool down) const;
			void			_ClickItem(int32 index, uint32 modifiers);
			void			_UpdateItem(BListItem* item);
			void			_UpdateItems();
			void			_FixupScrollBars();
			float			_ItemTop(int32 index) const;
			float			_ItemsHeight() const;
			float			_ItemsWidth() const;
			int32			_AnchorIndex() const;
			BScrollView*	_ScrollView() const;

			std::vector<BListItem*> fItems;
			list_view_type	fListType;
			BMessage*		fSelectMessage = NULL;
			BScrollView*	fScrollView = NULL;

			// Where a press on an item began, for double clicks, range
			// selection and starting a drag.
			int32			fAnchor = -1;
			int32			fLastClicked = -1;
			int32			fTrackIndex = -1;
			BPoint			fTrackPoint;
			bool			fTrackWasSelected = false;
			bool			fTracking = false;
};
// clang-format on

#endif // _LIST_VIEW_H
