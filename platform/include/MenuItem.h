// SPDX-License-Identifier: MIT
#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

#include <GraphicsDefs.h>
#include <Invoker.h>
#include <Message.h>
#include <Rect.h>
#include <String.h>

class BMenu;
class BMessage;
class BView;

// One entry of a BMenu: a label, a message sent when it is chosen, an
// optional keyboard shortcut (shown beside the label), a check mark and
// an enabled state. An item made from a BMenu opens that menu instead.
// clang-format off
class BMenuItem : public BInvoker {
public:
							BMenuItem(const char* label, BMessage* message,
								char shortcut = 0, uint32 modifiers = 0);
							BMenuItem(BMenu* menu, BMessage* message = NULL);
	virtual					~BMenuItem();

	virtual	void			SetLabel(const char* label);
			const char*		Label() const;
	virtual	void			SetEnabled(bool enabled);
			bool			IsEnabled() const;
	virtual	void			SetMarked(bool marked);
			bool			IsMarked() const;
	virtual	void			SetTrigger(char trigger);
			char			Trigger() const;
	virtual	void			SetShortcut(char shortcut, uint32 modifiers);
			char			Shortcut(uint32* modifiers = NULL) const;

			BMenu*			Submenu() const;
			BMenu*			Menu() const;
			BRect			Frame() const;
			bool			IsSelected() const;

	// Marks the item first when its menu is in radio mode, then sends a
	// copy of message (the item's own when NULL) with "when", "source"
	// and "index" added.
	virtual	status_t		Invoke(BMessage* message = NULL) override;

protected:
	// Drawing, into Menu() while the menu is shown.
	virtual	void			GetContentSize(float* width, float* height);
	virtual	void			DrawContent();
	virtual	void			Draw();
	virtual	void			Highlight(bool highlighted);
			BPoint			ContentLocation() const;

private:
	friend class BMenu;
	friend class BMenuField;

			void			_SetMenu(BMenu* menu);
			void			_SetSelected(bool selected);
			void			_GetSize(float* width, float* height);
			void			_DrawMark(rgb_color color);
			void			_DrawShortcut(rgb_color color);
			void			_DrawSubmenuArrow(rgb_color color);
			BString			_ShortcutText() const;
			void			_LabelChanged();

			char*			fLabel = NULL;
			BMenu*			fSubmenu = NULL;
			BMenu*			fSuper = NULL;
			// The field that shows this item, when it stands for a
			// field's menu.
			BView*			fOwnerField = NULL;
			BRect			fFrame;
			uint32			fModifiers = 0;
			char			fShortcut = 0;
			char			fTrigger = 0;
			bool			fEnabled = true;
			bool			fMarked = false;
			bool			fSelected = false;
};
// clang-format on


// A line between groups of items; it cannot be chosen.
// clang-format off
class BSeparatorItem : public BMenuItem {
public:
							BSeparatorItem();
	virtual					~BSeparatorItem();

	virtual	void			SetEnabled(bool enabled) override;

protected:
	virtual	void			GetContentSize(float* width, float* height)
								override;
	virtual	void			Draw() override;
};
// clang-format on

#endif // _MENU_ITEM_H
