// SPDX-License-Identifier: MIT
#ifndef _MENU_FIELD_H
#define _MENU_FIELD_H

#include <Menu.h>

class BMenuItem;

namespace BPrivate {
class MenuWindow;
}

// A label and, right of the divider, a field that shows the menu's
// label (the marked item's label for a label-from-marked menu). A click,
// Space, Enter or the down arrow opens the menu over the field. The field
// reaches to the right edge of the view unless it was made with fixedSize
// false; then it is as wide as the label it shows.
// clang-format off
class BMenuField : public BView {
public:
							BMenuField(BRect frame, const char* name,
								const char* label, BMenu* menu,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
							BMenuField(BRect frame, const char* name,
								const char* label, BMenu* menu,
								bool fixedSize,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BMenuField();

	virtual	void			AttachedToWindow() override;
	virtual	void			DetachedFromWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			MakeFocus(bool focus = true) override;
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;

			BMenu*			Menu() const;
	// The item that stands for the menu in the field; its label is what
	// the field shows.
			BMenuItem*		MenuItem() const;

	virtual	void			SetLabel(const char* label);
			const char*		Label() const;
	virtual	void			SetEnabled(bool enabled);
			bool			IsEnabled() const;
	virtual	void			SetAlignment(alignment label);
			alignment		Alignment() const;
	virtual	void			SetDivider(float divider);
			float			Divider() const;

			void			ShowPopUpMarker();
			void			HidePopUpMarker();

	// The open menu's window, or NULL while the menu is closed.
			BWindow*		MenuWindow() const;

private:
			void			_Init(const char* label, bool fixedSize);
			BRect			_FieldFrame() const;
			void			_OpenMenu(const BPoint* pressPoint);
			void			_CloseMenu();
			void			_FinishMenu();
			void			_MenuClosed(BMessage* message);
			void			_DrawLabel(BRect bounds);
			void			_DrawField(BRect frame);

			BMenu*			fMenu;
			BMenuItem*		fMenuItem = NULL;
			char*			fLabel = NULL;
			float			fDivider = 0.0f;
			alignment		fAlignment = B_ALIGN_LEFT;
			bool			fEnabled = true;
			bool			fFixedSize = true;
			bool			fShowMarker = true;

			BPrivate::MenuWindow* fMenuWindow = NULL;
			BMessenger		fMenuMessenger;
			bool			fTrackingPointer = false;
};
// clang-format on

#endif // _MENU_FIELD_H
