// SPDX-License-Identifier: MIT
#include "XSession.h"

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestEnvironment.h"
#include "display/FrameBuffer.h"


namespace XSession {


// Drives a real program on a private X server by forking processes and running shell commands
// against its display. Server::Start must succeed first, because the display number it reads back
// goes into the environment of Program::Start and, through OnDisplay, in front of the commands
// that click, type, grab and close. Nothing here is told when the program has reacted, so callers
// poll with Eventually, usually on a Grab of the screen or a FindWindow.
bool
HasPrograms(const std::vector<const char*>& programs)
{
	for (const char* program : programs) {
		std::string command
			= std::string("command -v ") + program + " >/dev/null 2>&1";
		if (system(command.c_str()) != 0)
			return false;
	}
	return true;
}


std::string
Run(const std::string& command)
{
	FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
	if (pipe == nullptr)
		return "";
	std::string output;
	char buffer[256];
	while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
		output += buffer;
	// The status is the shell's, so for a pipeline such as "xdotool ... | wc -l" it is that of the
	// last command. Output already read is dropped on failure.
	return pclose(pipe) == 0 ? output : "";
}


bool
Eventually(const std::function<bool()>& condition, int seconds)
{
	// Twenty tries a second, so 10 seconds give 200 tries; time spent inside the condition comes
	// on top, which makes a slow one wait longer.
	for (int attempt = 0; attempt < seconds * 20; attempt++) {
		if (condition())
			return true;
		usleep(50000);
	}
	return false;
}


// Xvfb writes the display number it chose to the descriptor it is given.
// Without -noreset it resets whenever its last client leaves, as each
// xdotool call does, and a program connecting during a reset finds no
// display.
bool
Server::Start()
{
	int fds[2];
	if (pipe(fds) != 0)
		return false;
	fPid = fork();
	if (fPid == 0) {
		close(fds[0]);
		if (freopen("/dev/null", "w", stderr) == nullptr)
			_exit(127);
		std::string fd = std::to_string(fds[1]);
		execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
			"1024x768x24", "-nolisten", "tcp", "-noreset", (char*)nullptr);
		// _exit rather than exit, so that the child does not flush stdio buffers or run exit
		// handlers copied from the test process.
		_exit(127);
	}
	// With the parent's write end closed, read() reports end of file if Xvfb dies early.
	close(fds[1]);
	if (fPid < 0) {
		close(fds[0]);
		return false;
	}

	std::string number;
	struct pollfd wait = {fds[0], POLLIN, 0};
	char c;
	// The 10 seconds apply to each byte, not to the whole number. The loop also ends on end of
	// file or the newline.
	while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
		number += c;
	close(fds[0]);
	if (number.empty()) {
		Stop();
		return false;
	}
	fDisplay = ":" + number;
	return true;
}


void
Server::Stop()
{
	// Makes a second call harmless, as when the destructor follows a failed Start. kill() with -1
	// would signal every process it may reach.
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	waitpid(fPid, nullptr, 0);
	fPid = -1;
}


Program::~Program()
{
	if (fPid > 0) {
		kill(fPid, SIGKILL);
		waitpid(fPid, nullptr, 0);
	}
}


bool
Program::Start(const std::string& path, const Server& server)
{
	fPid = fork();
	if (fPid == 0) {
		// Set after the fork, so the test process keeps its own values, such as the "offscreen"
		// TARNIX_DISPLAY.
		setenv("DISPLAY", server.Display().c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		setenv("SDL_VIDEODRIVER", "x11", 1);
		setenv("TARNIX_DISPLAY", "sdl", 1);
		setenv("LC_ALL", "C.UTF-8", 1);
		if (freopen("/dev/null", "w", stdout) == nullptr)
			_exit(127);
		execl(path.c_str(), path.c_str(), (char*)nullptr);
		_exit(127);
	}
	return fPid > 0;
}


int
Program::WaitForExit(int seconds)
{
	for (int tenth = 0; tenth < seconds * 10; tenth++) {
		int status = 0;
		if (waitpid(fPid, &status, WNOHANG) == fPid) {
			// The process is reaped and its pid may be reused, so the destructor must not kill it.
			fPid = -1;
			return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		}
		usleep(100000);
	}
	return -1;
}


static std::string
OnDisplay(const Server& server, const std::string& command)
{
	return "DISPLAY=" + server.Display() + " " + command;
}


std::string
FindWindow(const Server& server, const std::string& title)
{
	std::string found
		= Run(OnDisplay(server, "xdotool search --name '^" + title + "$'"));
	// Keeps the first of several matches; without a newline find() gives npos and the whole string
	// stays.
	return found.substr(0, found.find('\n'));
}


bool
Click(const Server& server, int32 x, int32 y)
{
	return system(OnDisplay(server,
			   "xdotool mousemove " + std::to_string(x) + " "
				   + std::to_string(y) + " click 1")
					  .c_str())
		== 0;
}


bool
Key(const Server& server, const std::string& keys)
{
	return system(OnDisplay(server, "xdotool key " + keys).c_str()) == 0;
}


bool
Type(const Server& server, const std::string& text)
{
	return system(OnDisplay(server, "xdotool type --delay 20 '" + text + "'")
					  .c_str())
		== 0;
}


bool
CommitCell(const Server& server, const std::string& text, int32 x, int32 y,
	bool movesOn)
{
	if ((!text.empty() && !Type(server, text)) || !Key(server, "Return"))
		return false;
	return Eventually([&] {
		std::vector<uint32> pixel;
		return Grab(server, x, y, 1, 1, pixel)
			&& (pixel[0] == 0xffffff) == movesOn;
	});
}


bool
Grab(const Server& server, int32 left, int32 top, int32 width, int32 height,
	std::vector<uint32>& pixels)
{
	std::string path = TestEnvironment::MakeScratchDir("grab") + "/screen.png";
	// For example "436x346+25+25": size first, then left and top.
	std::string geometry = std::to_string(width) + "x" + std::to_string(height)
		+ "+" + std::to_string(left) + "+" + std::to_string(top);
	if (system(OnDisplay(server,
			"import -window root -crop " + geometry + " +repage " + path)
				   .c_str())
		!= 0)
		return false;

	BPrivate::FrameBuffer frame;
	// A crop reaching past the screen's edge comes out smaller and is refused. The caller's pixels
	// are untouched up to here, so a failed grab leaves the previous picture in them.
	if (frame.ReadPNG(path.c_str()) != B_OK || frame.Width() != width
		|| frame.Height() != height)
		return false;
	pixels.clear();
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++)
			pixels.push_back(frame.PixelAt(x, y) & 0xffffff);
	}
	return true;
}


bool
Close(const Server& server, const std::string& title, const char* wmclose)
{
	return system(OnDisplay(server, std::string(wmclose) + " '" + title + "'")
					  .c_str())
		== 0;
}


} // namespace XSession
