// SPDX-License-Identifier: MIT
#ifndef X_SESSION_H
#define X_SESSION_H

#include <SupportDefs.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

// What the end-to-end tests need to use a real program as a person would:
// an X server of their own (Xvfb), xdotool to type and click, ImageMagick's
// import to look at the screen, and a polite close like a window manager's
// close box.
namespace XSession {

// Whether every program is on the PATH; the tests skip themselves if not.
bool HasPrograms(const std::vector<const char*>& programs);

// Runs a shell command; its standard output, or "" when it failed.
std::string Run(const std::string& command);

// Polls until the condition holds, for up to the given time.
bool Eventually(const std::function<bool()>& condition, int seconds = 10);


// Xvfb on a display number of its own choosing, stopped with the object.
// clang-format off
class Server {
public:
						~Server() { Stop(); }

			bool		Start();
			void		Stop();
			// ":N", to put into DISPLAY.
			const std::string& Display() const { return fDisplay; }

private:
			pid_t		fPid = -1;
			std::string	fDisplay;
};
// clang-format on


// A program started on the server's display with the environment of the
// test (HOME and the XDG folders of the test environment).
// clang-format off
class Program {
public:
						~Program();

			bool		Start(const std::string& path, const Server& server);
			// Waits for the program to end; its exit code, or -1 when it
			// did not end within the time or died of a signal.
			int			WaitForExit(int seconds = 10);

private:
			pid_t		fPid = -1;
};
// clang-format on


// The X window with exactly this title; "" when there is none yet.
std::string FindWindow(const Server& server, const std::string& title);
// Clicks the primary button at a point of the screen.
bool Click(const Server& server, int32 x, int32 y);
// Presses keys by xdotool name ("Insert", "Return", "ctrl+a").
bool Key(const Server& server, const std::string& keys);
bool Type(const Server& server, const std::string& text);
// Reads a rectangle of the screen as 0xRRGGBB pixels, row by row.
bool Grab(const Server& server, int32 left, int32 top, int32 width,
	int32 height, std::vector<uint32>& pixels);
// Types into the open editor of a list's cell and ends the cell with
// Enter, then waits, as a person would, until the list has taken it: the
// screen point inside the next cell turns white as the editor moves on
// there, or, after the last cell, stops being white as the editor goes.
// Enter reaches the list as a message queued behind any input already on
// its way, so what is typed or clicked before that lands in this cell.
bool CommitCell(const Server& server, const std::string& text, int32 x, int32 y,
	bool movesOn);
// Asks the window to close, as a window manager's close box does.
bool Close(const Server& server, const std::string& title, const char* wmclose);

} // namespace XSession

#endif // X_SESSION_H
