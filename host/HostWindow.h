// SPDX-License-Identifier: MIT
#ifndef HOST_WINDOW_H
#define HOST_WINDOW_H

#include <String.h>
#include <Window.h>

#include <map>
#include <vector>

class AttributeRow;
class AttributeSheet;
class AttributeView;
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
//
// The window follows the file: what other programs change shows (a burst
// of changes at once), an edited value that another program changed too
// keeps the edit and Save asks before it replaces theirs, and a file that
// moves or goes away is said to have, so that Save never writes to a path
// that no longer leads to it. A new reading of the settings is applied to
// every row but those with unsaved edits.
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
			BButton*		RevertButton() const { return fRevertButton; }
			const char*		StatusMessage() const;
			float			Divider() const { return fDivider; }

	// What the "Save" button does; B_OK when every change was written.
	// When another program changed an edited value, or the file moved,
	// it asks first and gives B_WOULD_BLOCK; the answer saves or not.
			status_t		Save();

	// What the "Revert" button does: gives up every edit.
			void			Revert();

	// Whether the file is still where it was read from.
			bool			FileMoved() const { return fFileMoved; }
			bool			FileGone() const { return fFileGone; }
	// The text that tells about the file: changed on disk, moved, gone.
			const char*		FileNote() const { return fNote.String(); }

	static	const uint32	kMsgSave = 'hsav';
	static	const uint32	kMsgRevert = 'hrvt';
	// The answer to the question asked on closing with changes.
	static	const uint32	kMsgCloseAnswer = 'hcls';
	// The buttons of that question, by their index in the answer.
	enum {
		kCancelClose = 0,
		kCloseWithoutSaving = 1,
		kSaveAndClose = 2
	};
	// The question asked when another program changed an edited value.
	static	const uint32	kMsgConflictAnswer = 'hcnf';
	enum {
		kCancelSave = 0,
		kKeepTheirs = 1,
		kReplaceTheirs = 2
	};
	// That question's title and text, for the names of the attributes.
	static	const char*		kConflictTitle;
	static	BString			ConflictQuestion(
								const std::vector<BString>& names);
	// The question asked when the file moved: save where it is now?
	static	const char*		kMovedTitle;
	static	const uint32	kMsgMovedAnswer = 'hmov';
	enum {
		kDontSaveMoved = 0,
		kSaveWhereItIs = 1
	};
	// Reads the file again and shows what changed.
	static	const uint32	kMsgRefresh = 'hrfr';

private:
			void			_WatchFile();
			void			_NodeChanged(BMessage* message);
			void			_ScheduleRefresh();
			void			_Refresh();
			void			_ShowNewValues();
			void			_RebuildRows();
			void			_UpdateNote();
			status_t		_SaveNow();
			void			_Ask(const char* title, const BString& text,
								const char* first, const char* second,
								const char* third, int32 escapeButton,
								uint32 command);
			void			_AskAboutConflicts();
			void			_AskAboutMove();
			void			_ConflictAnswered(int32 which);
			void			_MoveAnswered(int32 which);
			void			_BuildLayout();
			float			_AddTypeLine(BView* background);
			void			_BuildRows(const std::map<AttributeView*,
								AttributeRow*>* kept = NULL);
			void			_AddHeading(const char* text);
			float			_DividerForLabels() const;
			BString			_LabelToShow(const SheetEntry& entry) const;
			void			_UpdateSaveButton();
			void			_AskBeforeClosing();
			void			_CloseAnswered(int32 which);
			void			_StackRows();
			void			_RestackIfResized();
			void			_UpdateScrollRange();
			void			_DeleteRows();

			AttributeSheet*	fSheet;
			BView*			fContainer = NULL;
			BScrollView*	fScrollView = NULL;
			BButton*		fSaveButton = NULL;
			BButton*		fRevertButton = NULL;
			BStringView*	fStatus = NULL;
			std::vector<AttributeRow*> fRows;
			// A template group's heading and the index of the row it
			// stands above.
			std::vector<std::pair<size_t, BStringView*>> fHeadings;
			float			fDivider = 100;
			float			fContentHeight = 0;
			bool			fAsking = false;
			bool			fMayClose = false;
			bool			fFileMoved = false;
			bool			fFileGone = false;
			BString			fMovedPath;
			BString			fNote;
			BString			fWatchProblem;
};
// clang-format on

#endif // HOST_WINDOW_H
