// SPDX-License-Identifier: MIT
#ifndef P_WINDOW_H
#define P_WINDOW_H

#include <Window.h>

class BBox;
class BButton;
class BListItem;
class BListView;
class BView;

// The preferences window: a list of the four panels on the left, the
// visible panel in a labelled box on the right, and "Save" and "Revert"
// below the box, which always command the visible panel. A panel's row
// in the list is marked while the panel holds edits that are not saved.
// clang-format off
class PWindow : public BWindow {
public:
	static constexpr int32	kPanelCount = 4;

							PWindow();
	virtual					~PWindow();

	virtual	void			DispatchMessage(BMessage* message,
								BHandler* handler) override;
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	bool			QuitRequested() override;

private:
			void			_BuildBackground();
			void			_BuildList();
			void			_BuildBox();
			void			_FillList();
			BRect			_PanelFrame() const;
			void			_BuildPanels(BRect panelFrame);
			void			_BuildButtons();
			void			_ShowPanel(int32 index);
			// Marks the panel's row while the panel holds unsaved edits.
			void			_UpdateMark(int32 index);
	static	bool			_EndsAnEdit(BMessage* message);
			void			_RemoveAndDelete(BView* view);

			BView*			fPrefView = NULL;
			BButton*		fSaveButton = NULL;
			BButton*		fRevertButton = NULL;
			BListView*		fListView = NULL;
			BBox*			fBox = NULL;
			// The visible panel's row. Nothing reads it, as fCurrentPanel
			// says the same; it is kept in step so that the window's state
			// names the row as well as the panel.
			BListItem*		fCurrentItem = NULL;
			BView*			fPanels[kPanelCount] = {};
			int32			fCurrentPanel = 0;
			float			fLabelHeight = 0;
};
// clang-format on

#endif // P_WINDOW_H
