// SPDX-License-Identifier: MIT
#include <Node.h>

#include <cstdio>
#include <cstring>

#include "AddOnCatalog.h"
#include "AttributeRules.h"
#include "AttributeSheet.h"
#include "HostApplication.h"
#include "StatusText.h"
#include "TemplateOrder.h"
#include "ViewerSettings.h"


// The add-ons that a build of the program finds beside it, for running it
// from the build folder before anything is installed.
#ifndef TARNIX_BUILD_ADDON_DIR
#define TARNIX_BUILD_ADDON_DIR NULL
#endif


static void
LoadAddOns(AddOnCatalog& catalog)
{
	BMessage order;
	ReadViewerSettings(kPluginFile, &order);

	BString folder;
	if (AddOnCatalog::DefaultFolder(&folder) == B_OK)
		catalog.Load(folder.String(), &order);

	const char* buildFolder = TARNIX_BUILD_ADDON_DIR;
	if (catalog.CountAddOns() == 0 && buildFolder != NULL) {
		fprintf(stderr,
			"tarnix-host: no view add-ons in %s; using those in "
			"%s\n",
			folder.String(), buildFolder);
		catalog.Load(buildFolder, &order);
	}

	for (const BString& problem : catalog.Problems())
		fprintf(stderr, "tarnix-host: add-on left out: %s\n", problem.String());
	if (catalog.CountAddOns() == 0)
		fprintf(stderr, "tarnix-host: no view add-on could be loaded\n");
}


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
	AddOnCatalog catalog;
	LoadAddOns(catalog);

	AttributeRules rules;
	rules.LoadSettings();

	TemplateOrder templates;
	templates.LoadSettings();

	AttributeSheet sheet(catalog, rules, &templates);
	status = sheet.SetTo(argv[1]);
	if (status != B_OK) {
		fprintf(stderr, "tarnix-host: %s: %s\n", argv[1],
			StatusText(status).String());
		return 1;
	}

	HostApplication application(&sheet);
	application.Run();
	return 0;
}
