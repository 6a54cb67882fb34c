// SPDX-License-Identifier: MIT
#ifndef P_APPLICATION_H
#define P_APPLICATION_H

#include <Application.h>

class PWindow;

// The application object of Tarnix Prefs: opens the preferences window
// when the loop starts and quits when asked, without asking anyone.
// clang-format off
class PApplication : public BApplication {
public:
							PApplication();
	virtual					~PApplication();

	virtual	void			MessageReceived(BMessage* message) override;
	virtual	bool			QuitRequested() override;
	virtual	void			ReadyToRun() override;

			PWindow*		Window() const { return fWindow; }

private:
			PWindow*		fWindow = NULL;
};
// clang-format on

#endif // P_APPLICATION_H
