// SPDX-License-Identifier: MIT
#include "ViewerSettings.h"

#include <File.h>
#include <FindDirectory.h>
#include <Path.h>


const char* kLabelDocument = "labels";
const char* kPluginDocument = "plugins";
const char* kBanDocument = "bans";
const char* kTemplateDocument = "templates";

static const char* kSettingsFolder = "kelvaro/Tarnix";


// The preferences program replaces a document by renaming a complete new
// file over the old one, so a plain read sees either the old or the new
// document and needs no lock.
status_t
ReadViewerSettings(const char* name, BMessage* document)
{
	document->MakeEmpty();

	BPath path;
	status_t status = find_directory(B_USER_SETTINGS_DIRECTORY, &path);
	if (status == B_OK)
		status = path.Append(kSettingsFolder);
	if (status == B_OK)
		status = path.Append(name);
	if (status != B_OK)
		return status;

	BFile file(path.Path(), B_READ_ONLY);
	status = file.InitCheck();
	if (status == B_OK)
		status = document->Unflatten(&file);
	if (status != B_OK)
		document->MakeEmpty();
	return status;
}
