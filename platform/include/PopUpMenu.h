// SPDX-License-Identifier: MIT
#ifndef _POP_UP_MENU_H
#define _POP_UP_MENU_H

#include <Menu.h>

// A menu that pops up at a point: by default in radio mode, with the
// label of the item that opens it taken from the marked item.
// clang-format off
class BPopUpMenu : public BMenu {
public:
							BPopUpMenu(const char* name,
								bool radioMode = true,
								bool labelFromMarked = true,
								menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual					~BPopUpMenu();

	// Opens the menu with its top left at where (screen coordinates) and
	// waits for the user's choice, which it returns; NULL when the menu
	// was closed without one. With deliversMessage the chosen item is
	// also invoked. With async the call returns NULL at once, the item is
	// invoked when chosen, and with AsyncAutoDestruct the menu deletes
	// itself when it closes.
			BMenuItem*		Go(BPoint where, bool deliversMessage = false,
								bool openAnyway = false, bool async = false);
			BMenuItem*		Go(BPoint where, bool deliversMessage,
								bool openAnyway, BRect clickToOpen,
								bool async = false);

			void			SetAsyncAutoDestruct(bool autoDestruct);
			bool			AsyncAutoDestruct() const;

private:
			bool			fAutoDestruct = false;
};
// clang-format on

#endif // _POP_UP_MENU_H
