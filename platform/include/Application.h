// SPDX-License-Identifier: MIT
#ifndef _APPLICATION_H
#define _APPLICATION_H

#include <Looper.h>
#include <Messenger.h>
#include <Roster.h>

class BWindow;

// The application object: a looper whose loop runs on the thread that
// calls Run(). There is one at a time; be_app points at it.
// clang-format off
class BApplication : public BLooper {
public:
							BApplication(const char* signature);
							BApplication(const char* signature,
								status_t* error);
	virtual					~BApplication();

			status_t		InitCheck() const;

	// Runs the loop on the calling thread and returns when the
	// application quits. ReadyToRun() comes first, before any message.
	virtual	thread_id		Run() override;
	// From the loop's own thread the loop ends after the current message;
	// from another thread a quit is posted. Unlike a looper, the
	// application is not deleted: whoever created it does that.
	virtual	void			Quit() override;
	// Asks every window; true when all of them agree and have quit.
	virtual	bool			QuitRequested() override;

	virtual	void			ReadyToRun();
	virtual	void			ArgvReceived(int32 argc, char** argv);
	virtual	void			AppActivated(bool active);
	virtual	void			RefsReceived(BMessage* message);
	virtual	void			AboutRequested();
	virtual	void			Pulse();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			DispatchMessage(BMessage* message,
								BHandler* handler) override;

			status_t		GetAppInfo(app_info* info) const;

			int32			CountWindows() const;
			BWindow*		WindowAt(int32 index) const;

private:
			void			_Init(const char* signature);
			bool			_QuitAllWindows(bool force);
			void			_ArgvReceived(BMessage* message);
			void			_Relaunched();

			char			fSignature[B_MIME_TYPE_LENGTH] = {};
			status_t		fInitError = B_NO_INIT;
			thread_id		fMainThread = -1;
			bool			fReadyToRunCalled = false;
};
// clang-format on

extern BApplication* be_app;
extern BMessenger be_app_messenger;

#endif // _APPLICATION_H
