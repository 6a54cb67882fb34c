// SPDX-License-Identifier: MIT
#include "HostSettings.h"

#include <cstdio>

#include "ViewerSettings.h"


std::shared_ptr<const HostSettings>
HostSettings::Read(const char* fallbackFolder, bool report)
{
	std::shared_ptr<HostSettings> settings(new HostSettings());
	settings->_LoadAddOns(fallbackFolder, report);

	BMessage labels;
	settings->_ReadDocument(kLabelFile, &labels);
	settings->fRules.SetLabels(labels);
	BMessage bans;
	settings->_ReadDocument(kBanFile, &bans);
	settings->fRules.SetBans(bans);
	BMessage templates;
	settings->_ReadDocument(kTemplateFile, &templates);
	settings->fTemplates.SetTemplates(templates);
	return settings;
}


bool
HostSettings::SameAs(const HostSettings& other) const
{
	return fFingerprint == other.fFingerprint;
}


// What was read goes into the fingerprint, so that a reading can tell
// that it says the same as another.
void
HostSettings::_ReadDocument(const char* name, BMessage* document)
{
	ReadViewerSettings(name, document);
	ssize_t size = document->FlattenedSize();
	std::string bytes(size > 0 ? (size_t)size : 0, '\0');
	if (size > 0 && document->Flatten(bytes.data(), size) == B_OK)
		fFingerprint += bytes;
	fFingerprint.push_back('\n');
}


void
HostSettings::_LoadAddOns(const char* fallbackFolder, bool report)
{
	BMessage order;
	_ReadDocument(kPluginFile, &order);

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
	for (int32 i = 0; i < fCatalog.CountAddOns(); i++)
		fFingerprint.append(fCatalog.AddOnAt(i)->name.String()).push_back('\n');
	if (!report)
		return;

	for (const BString& problem : fCatalog.Problems())
		fprintf(stderr, "tarnix-host: add-on left out: %s\n", problem.String());
	if (fCatalog.CountAddOns() == 0)
		fprintf(stderr, "tarnix-host: no view add-on could be loaded\n");
}
