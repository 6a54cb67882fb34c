// SPDX-License-Identifier: MIT
#include <Node.h>
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "XSession.h"

namespace fs = std::filesystem;


// tarnix-host as a person opens files with it: several names on its
// command line, one of them missing, and files dropped on a window from
// another program (a small XDND source of our own: xdotool cannot drag
// from one program to another).


namespace {

std::string
Title(const std::string& leaf)
{
	return "Attributes of " + leaf;
}


// The window's top left corner on the screen.
bool
WindowPosition(const XSession::Server& server, const std::string& window,
	int* x, int* y)
{
	std::string geometry = XSession::Run("DISPLAY=" + server.Display()
		+ " xdotool getwindowgeometry --shell " + window);
	std::istringstream lines(geometry);
	std::string line;
	bool haveX = false;
	bool haveY = false;
	while (std::getline(lines, line)) {
		if (line.rfind("X=", 0) == 0) {
			*x = std::stoi(line.substr(2));
			haveX = true;
		} else if (line.rfind("Y=", 0) == 0) {
			*y = std::stoi(line.substr(2));
			haveY = true;
		}
	}
	return haveX && haveY;
}


// A file:// URI, with the characters a URI may not hold escaped.
std::string
FileUri(const std::string& path)
{
	static const char* kHex = "0123456789ABCDEF";
	std::string uri = "file://";
	for (unsigned char c : path) {
		if (isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.'
			|| c == '~') {
			uri += (char)c;
		} else {
			uri += '%';
			uri += kHex[c >> 4];
			uri += kHex[c & 15];
		}
	}
	return uri;
}


class HostOpeningEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool"}))
			GTEST_SKIP() << "Xvfb or xdotool is not installed";
		fFolder = TestEnvironment::MakeScratchDir("opening");
		InstallAddOns();
		if (!fServer.Start())
			GTEST_SKIP() << "Xvfb did not start";
	}

	// The built add-ons in the user add-ons folder, so that the host says
	// nothing about where it found them.
	void InstallAddOns()
	{
		fs::path views = fs::path(TestEnvironment::DataHome()) / "add-ons"
			/ "Tarnix" / "views";
		fs::create_directories(views);
		for (const fs::directory_entry& entry :
			fs::directory_iterator(TARNIX_ADDON_DIR)) {
			fs::path link = views / entry.path().filename();
			if (!fs::exists(link))
				fs::create_symlink(entry.path(), link);
		}
	}

	std::string MakeFile(const std::string& leaf)
	{
		std::string path = fFolder + "/" + leaf;
		EXPECT_TRUE(TestEnvironment::WriteFile(path, "data"));
		BNode node(path.c_str());
		EXPECT_EQ(node.WriteAttr("META:title", B_STRING_TYPE, 0, "hello", 6),
			6);
		return path;
	}

	// Starts the host on the names, its standard error kept in a file.
	void StartHost(const std::vector<std::string>& names)
	{
		std::string script = fFolder + "/start-host";
		std::string command = "#!/bin/sh\nexec '" TARNIX_HOST_PROGRAM "'";
		for (const std::string& name : names)
			command += " '" + name + "'";
		command += " 2>'" + ErrorsPath() + "'\n";
		ASSERT_TRUE(TestEnvironment::WriteFile(script, command));
		fs::permissions(script, fs::perms::owner_all);
		ASSERT_TRUE(fProgram.Start(script, fServer));
	}

	std::string ErrorsPath() const { return fFolder + "/errors"; }
	std::string Errors() const
	{
		return TestEnvironment::ReadFile(ErrorsPath());
	}

	std::string WaitForWindow(const std::string& title)
	{
		std::string window;
		EXPECT_TRUE(XSession::Eventually(
			[&] {
				window = XSession::FindWindow(fServer, title);
				return !window.empty();
			},
			30))
			<< "no window \"" << title << "\"";
		return window;
	}

	// Runs the drag source; its report on failure.
	std::string Drop(const std::string& window,
		const std::vector<std::string>& paths)
	{
		std::string command = "DISPLAY=" + fServer.Display()
			+ " '" TARNIX_XDND_DROP_PROGRAM "' " + window;
		for (const std::string& path : paths)
			command += " '" + FileUri(path) + "'";
		command += " 2>&1 && echo dropped";
		return XSession::Run(command);
	}

	void Close(const std::string& title)
	{
		ASSERT_TRUE(XSession::Close(fServer, title, TARNIX_WMCLOSE_PROGRAM));
	}

	// clang-format off
	std::string				fFolder;
	XSession::Server		fServer;
	XSession::Program		fProgram;
};
// clang-format on

} // namespace


// Three names, one missing: a window for each of the two others, placed
// so that neither hides the other, one line for the missing one, and the
// program ends with status 0 once both windows are closed.
TEST_F(HostOpeningEndToEndTest, OpensAWindowPerFileAndTellsOfTheMissingOne)
{
	std::string first = MakeFile("first");
	std::string missing = fFolder + "/missing";
	std::string second = MakeFile("second");
	StartHost({first, missing, second});

	std::string firstWindow = WaitForWindow(Title("first"));
	std::string secondWindow = WaitForWindow(Title("second"));
	ASSERT_FALSE(firstWindow.empty());
	ASSERT_FALSE(secondWindow.empty());
	EXPECT_EQ(Errors(), "tarnix-host: " + missing + ": no such file\n");

	int x1, y1, x2, y2;
	ASSERT_TRUE(WindowPosition(fServer, firstWindow, &x1, &y1));
	ASSERT_TRUE(WindowPosition(fServer, secondWindow, &x2, &y2));
	EXPECT_GT(x2, x1);
	EXPECT_GT(y2, y1);

	Close(Title("first"));
	EXPECT_TRUE(XSession::Eventually(
		[&] { return XSession::FindWindow(fServer, Title("first")).empty(); }));
	EXPECT_FALSE(XSession::FindWindow(fServer, Title("second")).empty())
		<< "closing one window closed the other";
	Close(Title("second"));
	EXPECT_EQ(fProgram.WaitForExit(30), 0);
}


// Files dropped on a window from a file manager (an XDND drop of
// text/uri-list) open in new windows, the window dropped on keeps its
// file; a name with a space comes through its URI's escape.
TEST_F(HostOpeningEndToEndTest, AFileDroppedOnAWindowOpensInANewOne)
{
	std::string shown = MakeFile("shown");
	std::string dropped = MakeFile("dropped file");
	std::string other = MakeFile("other");
	StartHost({shown});
	std::string window = WaitForWindow(Title("shown"));
	ASSERT_FALSE(window.empty());

	ASSERT_EQ(Drop(window, {dropped, other}), "dropped\n");
	EXPECT_FALSE(WaitForWindow(Title("dropped file")).empty());
	EXPECT_FALSE(WaitForWindow(Title("other")).empty());
	EXPECT_FALSE(XSession::FindWindow(fServer, Title("shown")).empty());

	for (const char* leaf : {"shown", "dropped file", "other"})
		Close(Title(leaf));
	EXPECT_EQ(fProgram.WaitForExit(30), 0);
	EXPECT_EQ(Errors(), "");
}


// With nothing it can open the program ends with status 1 and no window.
TEST_F(HostOpeningEndToEndTest, EndsWithStatusOneWhenNothingOpens)
{
	StartHost({fFolder + "/missing", fFolder});
	EXPECT_EQ(fProgram.WaitForExit(30), 1);
	EXPECT_EQ(Errors(),
		"tarnix-host: " + fFolder
			+ "/missing: no such file\n"
			  "tarnix-host: "
			+ fFolder + ": is a folder, not a file\n");
}


// A second start while the host runs hands its files to the running one,
// which opens them (a relative name from the folder the second start ran
// in), and ends with status 0; it tells of the names it cannot open
// itself. With none it can open it hands nothing over and ends with 1.
TEST_F(HostOpeningEndToEndTest, ASecondStartHandsItsFilesToTheRunningOne)
{
	std::string first = MakeFile("first");
	MakeFile("second");
	StartHost({first});
	ASSERT_FALSE(WaitForWindow(Title("first")).empty());

	std::string errors = fFolder + "/second-errors";
	auto startAgain = [&](const std::string& names) {
		std::string command = "cd '" + fFolder
			+ "' && DISPLAY=" + fServer.Display()
			+ " SDL_VIDEODRIVER=x11 TARNIX_DISPLAY=sdl timeout 20 "
			  "'" TARNIX_HOST_PROGRAM "' "
			+ names + " >/dev/null 2>'" + errors + "'";
		int status = system(command.c_str());
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	};

	EXPECT_EQ(startAgain("second missing"), 0);
	EXPECT_EQ(TestEnvironment::ReadFile(errors),
		"tarnix-host: missing: no such file\n");
	EXPECT_FALSE(WaitForWindow(Title("second")).empty());

	EXPECT_EQ(startAgain("missing"), 1);
	EXPECT_EQ(TestEnvironment::ReadFile(errors),
		"tarnix-host: missing: no such file\n");

	Close(Title("second"));
	EXPECT_TRUE(XSession::Eventually([&] {
		return XSession::FindWindow(fServer, Title("second")).empty();
	}));
	Close(Title("first"));
	EXPECT_EQ(fProgram.WaitForExit(30), 0);
	EXPECT_EQ(Errors(), "");
}
