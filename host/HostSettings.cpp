// SPDX-License-Identifier: MIT
#include "HostSettings.h"

#include <cstdio>

#include "ViewerSettings.h"


std::shared_ptr<const HostSettings>
HostSettings::Read(const char* fallbackFolder, bool report)
{
	std::shared_ptr<HostSettings> settings(new HostSettings());
	settings->_LoadAddOns(fallbackFolder, report);
	settings->fRules.LoadSettings();
	settings->fTemplates.LoadSettings();
	return settings;
}


void
HostSettings::_LoadAddOns(const char* fallbackFolder, bool report)
{
	BMessage order;
	ReadViewerSettings(kPluginFile, &order);

	BString folder;
	if (AddOnCatalog::DefaultFolder(&folder) == B_OK)
		fCatalog.Load(folder.String(), &order);

	if (fCatalog.CountAddOns() == 0 && fallbackFolder != NULL) {
		if (report) {
			fprintf(stderr,
				"tarnix-host: no view add-ons in %s; using those in %s\n",
				folder.String(), fallbackFolder);
		}
		fCatalog.Load(fallbackFolder, &order);
	}
	if (!report)
		return;

	for (const BString& problem : fCatalog.Problems())
		fprintf(stderr, "tarnix-host: add-on left out: %s\n", problem.String());
	if (fCatalog.CountAddOns() == 0)
		fprintf(stderr, "tarnix-host: no view add-on could be loaded\n");
}
