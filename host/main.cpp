// SPDX-License-Identifier: MIT
#include <Node.h>

#include <cstdio>
#include <cstring>

#include "AttributeSheet.h"
#include "HostApplication.h"
#include "LiveSettings.h"
#include "StatusText.h"


// The add-ons that a build of the program finds beside it, for running it
// from the build folder before anything is installed.
#ifndef TARNIX_BUILD_ADDON_DIR
#define TARNIX_BUILD_ADDON_DIR NULL
#endif


static void
PrintUsage(FILE* stream)
{
	fprintf(stream,
		"usage: tarnix-host <file>\n"
		"Shows the attributes of a file the way the Tarnix viewer does, one "
		"row each\n"
		"through the view add-ons, and lets you edit them. Save writes back "
		"the values\n"
		"you changed; closing with changes asks whether to save them.\n");
}


int
main(int argc, char** argv)
{
	if (argc == 2
		&& (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
		PrintUsage(stdout);
		return 0;
	}
	if (argc != 2) {
		PrintUsage(stderr);
		return 2;
	}

	BNode file(argv[1]);
	status_t status = file.InitCheck();
	if (status != B_OK) {
		fprintf(stderr, "tarnix-host: %s: %s\n", argv[1],
			StatusText(status).String());
		return 1;
	}
	file.Unset();

	// Declared before the application, so that they outlive its window.
	LiveSettings* settings = new LiveSettings(TARNIX_BUILD_ADDON_DIR);
	AttributeSheet sheet(settings->Current());
	status = sheet.SetTo(argv[1]);
	if (status != B_OK) {
		fprintf(stderr, "tarnix-host: %s: %s\n", argv[1],
			StatusText(status).String());
		return 1;
	}

	HostApplication application(&sheet);
	// The settings follow the documents from the application's looper.
	application.Lock();
	application.AddHandler(settings);
	application.Unlock();
	settings->StartWatching();
	application.Run();
	settings->StopWatching();
	application.Lock();
	application.RemoveHandler(settings);
	application.Unlock();
	delete settings;
	return 0;
}
