// SPDX-License-Identifier: MIT
#include "display/SdlDisplay.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ScopedVariables.h"
#include "TestEnvironment.h"
#include "WestonSession.h"
#include "XSession.h"

using namespace BPrivate;


// For sanitizer builds: SDL holds a session bus connection whose last
// bytes libdbus never frees.
extern "C" const char*
__lsan_default_suppressions()
{
	return "leak:libdbus-1.so\n";
}


// The screen display on Wayland: weston's headless back-end, which offers
// no seat, and weston's X11 back-end on an Xvfb of its own, which does,
// as a desktop session's compositor does.
namespace {

// The panel grey of the platform, which most of the window shows.
const uint32 kPanelGrey = 0xd8d8d8;

XSession::Server* sX = nullptr;
WestonSession* sNested = nullptr;
WestonSession* sHeadless = nullptr;


std::string
SocketOf(const WestonSession& session)
{
	return session.RuntimeDir() + "/" + session.Name();
}


struct PrefsRun {
	int status = -1;
	std::string errors;
	bool framed = false;
};


// Starts Tarnix Prefs with this environment, and waits for it to end or,
// with `whileShown`, until it reports its first frame on the screen; it
// runs `whileShown` then and is ended.
PrefsRun
RunPrefs(const std::vector<std::string>& environment,
	const std::function<void()>& whileShown = nullptr)
{
	bool untilFrame = whileShown != nullptr;
	int errors[2];
	int frame[2];
	PrefsRun run;
	if (pipe(errors) != 0 || pipe(frame) != 0)
		return run;
	std::vector<std::string> strings = environment;
	strings.push_back("TARNIX_FIRST_FRAME_FD=" + std::to_string(frame[1]));
	pid_t child = fork();
	if (child == 0) {
		for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY",
				 "SDL_VIDEODRIVER", "TARNIX_DISPLAY", "XDG_RUNTIME_DIR"})
			unsetenv(name);
		for (std::string& variable : strings)
			putenv(variable.data());
		dup2(errors[1], STDERR_FILENO);
		close(errors[0]);
		close(frame[0]);
		execl(TARNIX_PREFS_PROGRAM, TARNIX_PREFS_PROGRAM, (char*)nullptr);
		_exit(127);
	}
	close(errors[1]);
	close(frame[1]);
	if (untilFrame) {
		struct pollfd wait = {frame[0], POLLIN, 0};
		char byte;
		run.framed
			= poll(&wait, 1, 20000) == 1 && read(frame[0], &byte, 1) == 1;
	}
	close(frame[0]);
	if (run.framed)
		whileShown();

	int status = 0;
	if (untilFrame && waitpid(child, &status, WNOHANG) == 0) {
		// Still running, as it should: the test ends it.
		run.status = 0;
		kill(child, SIGKILL);
		waitpid(child, &status, 0);
	} else {
		waitpid(child, &status, 0);
		run.status
			= WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	}
	char buffer[512];
	ssize_t got;
	while ((got = read(errors[0], buffer, sizeof(buffer))) > 0)
		run.errors.append(buffer, got);
	close(errors[0]);
	return run;
}


class WaylandDisplayTest : public ::testing::Test {
protected:
	static void SetUpTestSuite()
	{
		if (!XSession::HasPrograms({"weston", "Xvfb", "import"})) {
			sSkipReason = "weston, Xvfb or import is not installed";
			return;
		}
		sX = new XSession::Server;
		sNested = new WestonSession;
		sHeadless = new WestonSession;
		if (!sX->Start() || !sNested->StartOnX(sX->Display())
			|| !sHeadless->StartHeadless())
			sSkipReason = "Xvfb or weston did not start";
	}

	static void TearDownTestSuite()
	{
		delete sHeadless;
		delete sNested;
		delete sX;
	}

	void SetUp() override
	{
		if (!sSkipReason.empty())
			GTEST_SKIP() << sSkipReason;
	}

	void Set(const char* name, const char* value)
	{
		fVariables.Set(name, value);
	}

	static std::string sSkipReason;

private:
	ScopedVariables fVariables;
};

std::string WaylandDisplayTest::sSkipReason;


// SDL 2.26 crashes setting up on a compositor without a seat; the screen
// says so in one line instead, and the program ends with status 1.
TEST_F(WaylandDisplayTest, ACompositorWithoutASeatIsSaidNotCrashedOn)
{
	PrefsRun run = RunPrefs({"XDG_RUNTIME_DIR=" + sHeadless->RuntimeDir(),
		"WAYLAND_DISPLAY=" + sHeadless->Name()});
	EXPECT_EQ(run.status, 1) << run.errors;
	std::string expected = "tarnix-prefs: cannot open the display "
		+ sHeadless->Name() + ": the Wayland compositor at "
		+ SocketOf(*sHeadless) + " offers no seat (no keyboard or pointer)";
	EXPECT_EQ(run.errors.rfind(expected, 0), 0u) << run.errors;
	EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1)
		<< run.errors;
}


// With only WAYLAND_DISPLAY set the window shows on the compositor: its
// first frame is put on the screen, and weston's output shows it.
TEST_F(WaylandDisplayTest, TarnixPrefsShowsItsWindowOnWayland)
{
	std::string home = TestEnvironment::MakeScratchDir("home");
	int32 grey = 0;
	PrefsRun run
		= RunPrefs({"XDG_RUNTIME_DIR=" + sNested->RuntimeDir(),
					   "WAYLAND_DISPLAY=" + sNested->Name(), "HOME=" + home,
					   "XDG_CONFIG_HOME=" + home + "/config"},
			[&] {
				// The frame went to weston, which shows its output in the X
				// server.
				std::vector<uint32> pixels;
				XSession::Eventually([&] {
					if (!XSession::Grab(*sX, 0, 0, 800, 600, pixels))
						return false;
					grey = std::count(pixels.begin(), pixels.end(), kPanelGrey);
					return grey > 20000;
				});
			});
	EXPECT_TRUE(run.framed) << run.errors;
	EXPECT_GT(grey, 20000);
	EXPECT_EQ(run.status, 0) << "it ended before it was closed: " << run.errors;
	EXPECT_EQ(run.errors, "");
}


// Which window system a screen set up in a process of its own took: the
// SDL driver's name, or the reason it failed.
void
ExpectSetUp(const char* driverOrReason, bool succeeds)
{
	EXPECT_EXIT(
		{
			SdlDisplay display;
			if (display.Prepare() != B_OK) {
				fprintf(stderr, "failed: %s\n", display.SetUpError());
				exit(10);
			}
			fprintf(stderr, "driver: %s\n", SDL_GetCurrentVideoDriver());
			// Without the exit handlers: SDL's Wayland driver keeps a few
			// bytes to the end, which are not ours to report.
			display.Close();
			_exit(0);
		},
		::testing::ExitedWithCode(succeeds ? 0 : 10), driverOrReason);
}


// On a session with both, SDL's own choice holds (X11 first) and
// SDL_VIDEODRIVER can force either; a compositor that cannot serve is left
// out of SDL's choice while X11 remains.
TEST_F(WaylandDisplayTest, SdlChoosesWhereBothAreNamed)
{
	struct Case {
		WestonSession* compositor;
		const char* driver;
		const char* expected;
		bool succeeds;
	} const cases[] = {
		{sNested, nullptr, "driver: x11", true},
		{sNested, "wayland", "driver: wayland", true},
		{sNested, "x11", "driver: x11", true},
		{sHeadless, nullptr, "driver: x11", true},
		{sHeadless, "wayland,x11", "driver: x11", true},
		{sHeadless, "wayland",
			"failed: the Wayland compositor .* offers no seat", false},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(
			std::string(test.compositor == sNested ? "nested" : "headless")
			+ " " + (test.driver != nullptr ? test.driver : "(SDL's choice)"));
		Set("DISPLAY", sX->Display().c_str());
		Set("XDG_RUNTIME_DIR", test.compositor->RuntimeDir().c_str());
		Set("WAYLAND_DISPLAY", test.compositor->Name().c_str());
		Set("SDL_VIDEODRIVER", test.driver);
		ExpectSetUp(test.expected, test.succeeds);
	}
}

} // namespace
