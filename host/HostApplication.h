// SPDX-License-Identifier: MIT
#ifndef HOST_APPLICATION_H
#define HOST_APPLICATION_H

#include <Application.h>
#include <Rect.h>
#include <String.h>

#include <memory>
#include <vector>

class AttributeSheet;
class LiveSettings;

// The reference host: one window per file, each on a sheet of its own,
// placed in a cascade. Files come from the command line, from a later
// start of the program (B_ARGV_RECEIVED, relative names taken from the
// folder it ran in) and from files dropped on a window
// (B_REFS_RECEIVED). Every window shows the current reading of the
// settings, which the application keeps up to date. The application quits
// when its last window has closed.
// clang-format off
class HostApplication : public BApplication {
public:
	// Reads the settings and loads the add-ons once it is the host that
	// runs; fallbackFolder (may be NULL) holds add-ons to use while the
	// user add-ons folder has none.
							HostApplication(const char* fallbackFolder);
	virtual					~HostApplication();

	// The files to open once the application runs.
			void			SetStartFiles(const std::vector<BString>& paths);

	virtual	void			ReadyToRun() override;
	virtual	void			ArgvReceived(int32 argc, char** argv) override;
	virtual	void			RefsReceived(BMessage* message) override;
	virtual	void			MessageReceived(BMessage* message) override;

	// Opens a window on the file; on failure says why in reason and opens
	// nothing.
			status_t		OpenFile(const char* path, BString* reason);

			int32			CountOpenWindows() const
								{ return (int32)fSheets.size(); }
	// 1 when none of the start files could be opened, else 0.
			int				ExitStatus() const { return fExitStatus; }

	// Sent by a host window as it goes, with the sheet it showed.
	static	const uint32	kMsgWindowClosed = 'hwcl';

private:
			BRect			_NextFrame();
			void			_WindowClosed(BMessage* message);

			LiveSettings*	fSettings = NULL;
			std::vector<BString> fStartFiles;
			std::vector<std::unique_ptr<AttributeSheet>> fSheets;
			int32			fPlaced = 0;
			int				fExitStatus = 0;
};
// clang-format on

#endif // HOST_APPLICATION_H
