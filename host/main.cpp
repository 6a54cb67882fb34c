// SPDX-License-Identifier: MIT
#include <String.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "FileChecker.h"
#include "HostApplication.h"
#include "StatusText.h"


// The add-ons that a build of the program finds beside it, for running it
// from the build folder before anything is installed.
#ifndef TARNIX_BUILD_ADDON_DIR
#define TARNIX_BUILD_ADDON_DIR NULL
#endif
#ifndef TARNIX_VERSION
#define TARNIX_VERSION "0"
#endif


static void
PrintUsage(FILE* stream)
{
	fprintf(stream,
		"usage: tarnix-host [--help | --version] FILE...\n"
		"Shows the attributes of each file in a window of its own, the way "
		"the Tarnix\n"
		"viewer does: one row each through the view add-ons, which let you "
		"edit them.\n"
		"Save writes back the values you changed; closing a window with "
		"changes asks\n"
		"whether to save them. A file dropped on a window opens in a new "
		"one, and\n"
		"starting tarnix-host again while it runs opens the files in the "
		"running one.\n"
		"\n"
		"  -h, --help     show this help and exit\n"
		"      --version  show the version and exit\n"
		"\n"
		"Exit status: 0 when some file was opened, 1 when none could be, 2 "
		"for a\n"
		"command line it does not understand.\n");
}


enum {
	kRun = -1,
	kExitUsage = 2
};


// Sorts the arguments into files and the options that end the program at
// once; returns kRun, or the exit status.
static int
ReadArguments(int argc, char** argv, std::vector<BString>* files)
{
	bool options = true;
	for (int i = 1; i < argc; i++) {
		const char* argument = argv[i];
		if (options && argument[0] == '-' && argument[1] != '\0') {
			if (strcmp(argument, "--") == 0) {
				options = false;
			} else if (strcmp(argument, "--help") == 0
				|| strcmp(argument, "-h") == 0) {
				PrintUsage(stdout);
				return 0;
			} else if (strcmp(argument, "--version") == 0) {
				printf("tarnix-host %s\n", TARNIX_VERSION);
				return 0;
			} else {
				fprintf(stderr, "tarnix-host: unknown option %s\n", argument);
				PrintUsage(stderr);
				return kExitUsage;
			}
			continue;
		}
		files->push_back(BString(argument));
	}
	if (files->empty()) {
		PrintUsage(stderr);
		return kExitUsage;
	}
	return kRun;
}


// Each name that cannot be opened gets one line; the others open.
static std::vector<BString>
OpenableFiles(const std::vector<BString>& files)
{
	std::vector<BString> openable;
	for (const BString& file : files) {
		BString reason;
		if (FileChecker::Check(file.String(), &reason) == B_OK)
			openable.push_back(file);
		else
			fprintf(stderr, "tarnix-host: %s: %s\n", file.String(),
				reason.String());
	}
	return openable;
}


int
main(int argc, char** argv)
{
	std::vector<BString> files;
	int status = ReadArguments(argc, argv, &files);
	if (status != kRun)
		return status;

	std::vector<BString> openable = OpenableFiles(files);
	if (openable.empty())
		return 1;

	// A later start hands its files to the running host and ends here,
	// before it reads any settings or loads any add-on.
	HostApplication application(TARNIX_BUILD_ADDON_DIR);
	if (application.InitCheck() != B_OK) {
		fprintf(stderr, "tarnix-host: cannot start: %s\n",
			StatusText(application.InitCheck()).String());
		return 1;
	}

	application.SetStartFiles(openable);
	application.Run();
	return application.ExitStatus();
}
