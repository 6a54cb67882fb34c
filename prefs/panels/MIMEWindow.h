// SPDX-License-Identifier: MIT
#ifndef MIME_WINDOW_H
#define MIME_WINDOW_H

#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include <memory>

class BBox;
class BButton;
class BColumnListView;
class BMenuField;
class BString;
class BView;

// The "New Template" chooser: a pop-up menu of installed supertypes as the
// label of a box, and below it the types of the marked supertype with
// their short descriptions. "Create" (or a double-click on a row) answers
// the opener with the chosen type, "Cancel" or the close box answers that
// nothing was chosen; either way the window answers once and closes.
//
// The types come from the opener's MIME type table: one message field per
// supertype holding one string field per type (name the type, value its
// short description). The window copies the table when it is made, so the
// opener may drop its own at any time. A lister thread of its own per
// supertype choice hands the rows to the window by message.
// clang-format off
class MIMEWindow : public BWindow {
public:
							MIMEWindow(BPoint where, BMessenger target,
								BMessage* reply, BMessage* mimeTypes);
	virtual					~MIMEWindow();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	bool			QuitRequested() override;

			void			CreateListContents();
	// The thread function of one lister run.
	static	status_t		Lister(void* run);

private:
	struct ListerRun;

	static	bool			_ReadWindow(const ListerRun& run,
								int32* rowCount, BString* supertype,
								bool* marked);
	static	void			_SendRows(const ListerRun& run,
								BMessage* types);
	static	status_t		_SendToWindow(const ListerRun& run,
								BMessage* message);

			void			_BuildViews();
			void			_BuildButtons();
			void			_BuildBox();
			void			_BuildList();
			void			_BuildSupertypeMenu();

			bool			_IsFromEarlierRun(BMessage* message) const;
			void			_Create();
			void			_Cancel();
			void			_Close();
			void			_Answer(bool submit, const char* supertype = NULL,
								const char* type = NULL,
								const char* shortDescription = NULL);
			void			_AddRow(BMessage* message);
			void			_RemoveRow(BMessage* message);
			void			_SetColumnWidths(BMessage* message);
			void			_UpdateCreateButton();

			BView*			fRootView = NULL;
			BBox*			fBox = NULL;
			BColumnListView* fList = NULL;
			BMenuField*		fMenuField = NULL;
			BMessage*		fReply;
			BMessenger		fTarget;
			float			fFontHeight = 0;
			BButton*		fCreateButton = NULL;
			BButton*		fCancelButton = NULL;
	// The window's own copy of the table, shared with the lister runs, so
	// that a run still going when the window closes reads valid memory.
			std::shared_ptr<const BMessage> fMIMETypes;
			thread_id		fListerThread = 0;
			bool			fAnswered = false;
};
// clang-format on

#endif // MIME_WINDOW_H
