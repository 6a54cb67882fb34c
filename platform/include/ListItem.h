// SPDX-License-Identifier: MIT
#ifndef _LIST_ITEM_H
#define _LIST_ITEM_H

#include <Rect.h>
#include <SupportDefs.h>

class BFont;
class BString;
class BView;

// One row of a BListView. The list asks the item for its size through
// Update() and draws it through DrawItem(); the item keeps its own
// selected, enabled and outline state.
// clang-format off
class BListItem {
public:
							BListItem(uint32 outlineLevel = 0,
								bool expanded = true);
	virtual					~BListItem();

			float			Height() const;
			float			Width() const;
			bool			IsSelected() const;
			void			Select();
			void			Deselect();

	virtual	void			SetEnabled(bool enabled);
			bool			IsEnabled() const;

			void			SetHeight(float height);
			void			SetWidth(float width);

	// Draws the item into owner within frame. With complete false only
	// what differs from the owner's background needs drawing.
	virtual	void			DrawItem(BView* owner, BRect frame,
								bool complete = false) = 0;
	// Measures the item for owner in font; the default takes the
	// owner's width and the font's line height.
	virtual	void			Update(BView* owner, const BFont* font);

			bool			IsExpanded() const;
			void			SetExpanded(bool expanded);
			uint32			OutlineLevel() const;
			void			SetOutlineLevel(uint32 level);

private:
			float			fWidth = 0.0f;
			float			fHeight = 0.0f;
			uint32			fLevel;
			bool			fSelected = false;
			bool			fEnabled = true;
			bool			fExpanded;
};
// clang-format on


// A list row that shows one line of text.
// clang-format off
class BStringItem : public BListItem {
public:
							BStringItem(const char* text,
								uint32 outlineLevel = 0,
								bool expanded = true);
	virtual					~BStringItem();

	virtual	void			DrawItem(BView* owner, BRect frame,
								bool complete = false) override;
	virtual	void			SetText(const char* text);
			const char*		Text() const;
	virtual	void			Update(BView* owner, const BFont* font) override;

	// Distance from the top of the row to the text's baseline.
			float			BaselineOffset() const;

private:
			char*			fText = NULL;
			float			fBaselineOffset = 0.0f;
};
// clang-format on

#endif // _LIST_ITEM_H
