// SPDX-License-Identifier: MIT
#ifndef PANEL_ITEM_H
#define PANEL_ITEM_H

#include <ListItem.h>

// A row of the window's panel list: the panel's name, and a small dot at
// its right end while the panel holds edits that are not saved.
// clang-format off
class PanelItem : public BStringItem {
public:
	explicit				PanelItem(const char* name);

	virtual	void			DrawItem(BView* owner, BRect frame,
								bool complete = false) override;

			bool			IsMarked() const { return fMarked; }
			void			SetMarked(bool marked) { fMarked = marked; }

private:
			bool			fMarked = false;
};
// clang-format on

#endif // PANEL_ITEM_H
