// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TestEnvironment.h"


// The program as a person starts it from a terminal, for what it does
// before any window: options, and names it cannot open. Nothing here
// needs a display; `timeout` turns a program that hangs into a failure.


namespace {

struct Outcome {
	int status = -1;
	std::string out;
	std::string err;
};


Outcome
RunHost(const std::string& arguments)
{
	std::string folder = TestEnvironment::MakeScratchDir("run");
	std::string command
		= "TARNIX_DISPLAY=offscreen timeout 20 '" TARNIX_HOST_PROGRAM "' "
		+ arguments + " >'" + folder + "/out' 2>'" + folder + "/err'";
	Outcome outcome;
	int status = system(command.c_str());
	if (WIFEXITED(status))
		outcome.status = WEXITSTATUS(status);
	outcome.out = TestEnvironment::ReadFile(folder + "/out");
	outcome.err = TestEnvironment::ReadFile(folder + "/err");
	return outcome;
}


int
CountLines(const std::string& text)
{
	int lines = 0;
	for (char c : text)
		lines += c == '\n';
	return lines;
}

} // namespace


TEST(HostCommandLineTest, OptionsAndUsage)
{
	Outcome help = RunHost("--help");
	EXPECT_EQ(help.status, 0);
	EXPECT_NE(help.out.find("usage: tarnix-host"), std::string::npos);
	EXPECT_NE(help.out.find("--version"), std::string::npos);
	EXPECT_EQ(help.err, "");

	Outcome version = RunHost("--version");
	EXPECT_EQ(version.status, 0);
	EXPECT_EQ(version.out.rfind("tarnix-host ", 0), 0u) << version.out;
	EXPECT_EQ(CountLines(version.out), 1);

	struct Case {
		const char* arguments;
		const char* firstLine;
	} usageErrors[] = {
		{"", "usage: tarnix-host"},
		{"--frobnicate /etc/hostname",
			"tarnix-host: unknown option --frobnicate"},
	};
	for (const Case& test : usageErrors) {
		SCOPED_TRACE(test.arguments);
		Outcome outcome = RunHost(test.arguments);
		EXPECT_EQ(outcome.status, 2);
		EXPECT_EQ(outcome.err.rfind(test.firstLine, 0), 0u) << outcome.err;
		EXPECT_EQ(outcome.out, "");
	}
}


// Each name that cannot be shown gets one line naming it and why, at once:
// a FIFO or a device is never opened, so nothing waits on it. With none
// left to open, the status is 1.
TEST(HostCommandLineTest, NamesThatCannotBeOpenedAreToldOfOneLineEach)
{
	std::string folder = TestEnvironment::MakeScratchDir("names");
	std::string fifo = folder + "/pipe";
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	std::string unreadable = folder + "/locked";
	ASSERT_TRUE(TestEnvironment::WriteFile(unreadable, "x"));
	ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
	bool root = geteuid() == 0;

	struct Case {
		std::string name;
		const char* reason;
	} cases[] = {
		{folder + "/missing", "no such file"},
		{fifo, "is a FIFO (named pipe), not a file"},
		{folder, "is a folder, not a file"},
		{"/dev/null", "is a device, not a file"},
		{unreadable, "permission denied"},
	};
	std::string all;
	std::string expected;
	for (const Case& test : cases) {
		if (root && test.name == unreadable)
			continue;
		SCOPED_TRACE(test.name);
		Outcome outcome = RunHost("'" + test.name + "'");
		std::string line
			= "tarnix-host: " + test.name + ": " + test.reason + "\n";
		EXPECT_EQ(outcome.status, 1);
		EXPECT_EQ(outcome.err, line);
		all += " '" + test.name + "'";
		expected += line;
	}

	// All at once: one line each, in order.
	Outcome outcome = RunHost(all);
	EXPECT_EQ(outcome.status, 1);
	EXPECT_EQ(outcome.err, expected);
}


// The entry a file manager offers in "Open With": it starts the host on
// the chosen files and passes the desktop's own check.
TEST(HostCommandLineTest, TheDesktopEntryOpensAnyFile)
{
	std::string entry = TestEnvironment::ReadFile(TARNIX_HOST_DESKTOP_ENTRY);
	ASSERT_NE(entry, "");
	EXPECT_NE(entry.find("\nExec="), std::string::npos);
	EXPECT_NE(entry.find("/tarnix-host %F\n"), std::string::npos);
	EXPECT_NE(entry.find("\nName="), std::string::npos);
	EXPECT_NE(entry.find("\nComment="), std::string::npos);
	EXPECT_NE(entry.find("\nIcon=tarnix-host\n"), std::string::npos);
	EXPECT_EQ(entry.find("NoDisplay"), std::string::npos);

	if (system("command -v desktop-file-validate >/dev/null") != 0)
		GTEST_SKIP() << "desktop-file-validate is not installed";
	std::string folder = TestEnvironment::MakeScratchDir("validate");
	std::string command = "desktop-file-validate '" TARNIX_HOST_DESKTOP_ENTRY
						  "' >'"
		+ folder + "/report' 2>&1";
	EXPECT_EQ(system(command.c_str()), 0)
		<< TestEnvironment::ReadFile(folder + "/report");
	EXPECT_EQ(TestEnvironment::ReadFile(folder + "/report"), "");
}
