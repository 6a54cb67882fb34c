// SPDX-License-Identifier: MIT
#ifndef HOST_WINDOW_H
#define HOST_WINDOW_H

#include <Window.h>

#include <vector>

class AttributeRow;
class AttributeSheet;
class BString;
struct SheetEntry;
class BButton;
class BScrollView;
class BStringView;

// Shows one file's attributes as a column of rows, one add-on view each,
// with their dividers lined up (under a heading per template group when
// the file's type has a template), and a "Save" button that writes back what
// the user changed. "Save" is enabled only while some view reports a
// change, and closing the window with changes asks whether to save them.
// clang-format off
class HostWindow : public BWindow {
public:
	// The sheet must outlive the window.
							HostWindow(BRect frame, AttributeSheet* sheet);
	virtual					~HostWindow();

	virtual	void			DispatchMessage(BMessage* message,
								BHandler* target) override;
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			FrameResized(float width, float height) override;
	virtual	bool			QuitRequested() override;

			int32			CountRows() const
								{ return (int32)fRows.size(); }
			AttributeRow*	RowAt(int32 index) const;
			BView*			RowContainer() const { return fContainer; }
			BButton*		SaveButton() const { return fSaveButton; }
			const char*		StatusMessage() const;
			float			Divider() const { return fDivider; }

	// What the "Save" button does; B_OK when every change was written.
			status_t		Save();

	static	const uint32	kMsgSave = 'hsav';
	// The answer to the question asked on closing with changes.
	static	const uint32	kMsgCloseAnswer = 'hcls';
	// The buttons of that question, by their index in the answer.
	enum {
		kCancelClose = 0,
		kCloseWithoutSaving = 1,
		kSaveAndClose = 2
	};

private:
			void			_BuildLayout();
			float			_AddTypeLine(BView* background);
			void			_BuildRows();
			void			_AddHeading(const char* text);
			float			_DividerForLabels() const;
			BString			_LabelToShow(const SheetEntry& entry) const;
			void			_UpdateSaveButton();
			void			_AskBeforeClosing();
			void			_CloseAnswered(int32 which);
			void			_StackRows();
			void			_UpdateScrollRange();
			void			_DeleteRows();

			AttributeSheet*	fSheet;
			BView*			fContainer = NULL;
			BScrollView*	fScrollView = NULL;
			BButton*		fSaveButton = NULL;
			BStringView*	fStatus = NULL;
			std::vector<AttributeRow*> fRows;
			// A template group's heading and the index of the row it
			// stands above.
			std::vector<std::pair<size_t, BStringView*>> fHeadings;
			float			fDivider = 100;
			float			fContentHeight = 0;
			bool			fAsking = false;
			bool			fMayClose = false;
};
// clang-format on

#endif // HOST_WINDOW_H
