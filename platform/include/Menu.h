// SPDX-License-Identifier: MIT
#ifndef _MENU_H
#define _MENU_H

#include <Messenger.h>
#include <View.h>

#include <vector>

class BMenuItem;

namespace BPrivate {
class MenuWindow;
}

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX
};


// A list of BMenuItem entries, shown in a window of its own while it is
// open. The menu owns its items and deletes them with itself. In radio
// mode marking an item unmarks the others; with label from marked the
// item that opens the menu shows the marked item's label.
// clang-format off
class BMenu : public BView {
public:
							BMenu(const char* name,
								menu_layout layout = B_ITEMS_IN_COLUMN);
							BMenu(const char* name, float width,
								float height);
	virtual					~BMenu();

	virtual	void			AttachedToWindow() override;
	virtual	void			DetachedFromWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;

	// Items
			bool			AddItem(BMenuItem* item);
			bool			AddItem(BMenuItem* item, int32 index);
			bool			AddItem(BMenuItem* item, BRect frame);
			bool			AddItem(BMenu* submenu);
			bool			AddItem(BMenu* submenu, int32 index);
			bool			AddSeparatorItem();
			bool			RemoveItem(BMenuItem* item);
			BMenuItem*		RemoveItem(int32 index);
			bool			RemoveItems(int32 index, int32 count,
								bool deleteItems = false);
			bool			RemoveItem(BMenu* submenu);

			BMenuItem*		ItemAt(int32 index) const;
			BMenu*			SubmenuAt(int32 index) const;
			int32			CountItems() const;
			int32			IndexOf(const BMenuItem* item) const;
			int32			IndexOf(const BMenu* submenu) const;
			BMenuItem*		FindItem(const char* label) const;
			BMenuItem*		FindItem(uint32 command) const;
			BMenuItem*		FindMarked() const;
			int32			FindMarkedIndex() const;

	virtual	status_t		SetTargetForItems(BHandler* target);
	virtual	status_t		SetTargetForItems(BMessenger messenger);

	virtual	void			SetEnabled(bool enabled);
			bool			IsEnabled() const;
	virtual	void			SetRadioMode(bool radioMode);
			bool			IsRadioMode() const;
	virtual	void			SetLabelFromMarked(bool labelFromMarked);
			bool			IsLabelFromMarked() const;

			menu_layout		Layout() const;
			BMenu*			Supermenu() const;
			BMenuItem*		Superitem() const;

	// The highlighted item while the menu is open.
			BMenuItem*		CurrentSelection() const;

protected:
	// Where a menu item's message goes when the item has no target.
			BMessenger		_DefaultTarget() const;

private:
	friend class BMenuItem;
	friend class BMenuField;
	friend class BPopUpMenu;
	friend class BPrivate::MenuWindow;

			bool			_AddItem(BMenuItem* item, int32 index);
			void			_ItemMarked(BMenuItem* item);
			void			_ItemChanged();
			void			_LayoutItems();
			void			_LayoutColumn();
			void			_LayoutRow();
			void			_Select(int32 index);
			int32			_ItemIndexAt(BPoint where) const;
			bool			_IsSelectable(int32 index) const;
			int32			_NextSelectable(int32 from, int32 step) const;
			void			_Choose(BMenuItem* item);
			void			_Cancel();
			void			_TrackPointer(BPoint where, bool released);
			void			_SetSuperitem(BMenuItem* item);
			void			_SetDefaultTarget(BMessenger target);
			BMenu*			_Root() const;
			void			_DrawBackground(BRect bounds);

			std::vector<BMenuItem*> fItems;
			BMenuItem*		fSuperitem = NULL;
			BMessenger		fDefaultTarget;
			menu_layout		fLayout;
			float			fMatrixWidth = 0.0f;
			float			fMatrixHeight = 0.0f;
			float			fMinWidth = 0.0f;
			float			fPreferredWidth = 0.0f;
			float			fPreferredHeight = 0.0f;
			int32			fSelected = -1;
			bool			fEnabled = true;
			bool			fRadioMode = false;
			bool			fLabelFromMarked = false;
			bool			fLayoutValid = false;

			// The press that opened the menu, until its release: a release
			// without movement keeps the menu open for a click.
			BPoint			fPressPoint;
			bool			fPointerSession = false;
			bool			fPointerMoved = false;
			// A press made inside the open menu.
			bool			fPressedInside = false;
};
// clang-format on

#endif // _MENU_H
