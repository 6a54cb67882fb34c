// SPDX-License-Identifier: MIT
#ifndef _ALERT_H
#define _ALERT_H

#include <InterfaceDefs.h>
#include <Window.h>

class BButton;
class BInvoker;

enum alert_type {
	B_EMPTY_ALERT = 0,
	B_INFO_ALERT,
	B_IDEA_ALERT,
	B_WARNING_ALERT,
	B_STOP_ALERT
};

enum button_spacing {
	B_EVEN_SPACING = 0,
	B_OFFSET_SPACING
};

namespace BPrivate {
class AlertTextView;
}

// A small window that shows a message and up to three buttons, laid out
// from the right with the last one as the default button (Enter). Go()
// shows it and waits for a button, returning its index; Go(invoker)
// shows it and returns at once, and the chosen button's index reaches
// the invoker's target as the int32 "which" of the invoker's message.
// Either way the alert quits itself once answered. SetShortcut gives a
// button a key of its own (B_ESCAPE for a cancel button); closing the
// alert from outside answers as that button, or as the last one when no
// button has B_ESCAPE.
// clang-format off
class BAlert : public BWindow {
public:
							BAlert(const char* title, const char* text,
								const char* button0Label,
								const char* button1Label = NULL,
								const char* button2Label = NULL,
								button_width widthStyle = B_WIDTH_AS_USUAL,
								alert_type type = B_INFO_ALERT);
							BAlert(const char* title, const char* text,
								const char* button0Label,
								const char* button1Label,
								const char* button2Label,
								button_width widthStyle,
								button_spacing spacing,
								alert_type type = B_INFO_ALERT);
	virtual					~BAlert();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			DispatchMessage(BMessage* message,
								BHandler* target) override;
	virtual	bool			QuitRequested() override;

			void			SetShortcut(int32 index, char key);
			char			Shortcut(int32 index) const;

			int32			Go();
			status_t		Go(BInvoker* invoker);

			BButton*		ButtonAt(int32 index) const;
			int32			CountButtons() const;
			const char*		Text() const;
			alert_type		AlertType() const { return fType; }

private:
			void			_Init(const char* text, const char* labels[3],
								button_width widthStyle,
								button_spacing spacing);
			void			_LayOutButtons(button_width widthStyle,
								button_spacing spacing, float top,
								float height);
			int32			_EscapeIndex() const;
			void			_Answer(int32 index);

	static	const int32		kMaxButtons = 3;

			BPrivate::AlertTextView* fTextView = NULL;
			BButton*		fButtons[kMaxButtons] = {};
			char			fShortcuts[kMaxButtons] = {};
			int32			fButtonCount = 0;
			alert_type		fType;
			BInvoker*		fInvoker = NULL;
			struct SyncAnswer;
			SyncAnswer*		fSyncAnswer = NULL;
			bool			fAnswered = false;
};
// clang-format on

#endif // _ALERT_H
