// SPDX-License-Identifier: MIT
#include "ViewerSettings.h"

#include <FindDirectory.h>
#include <Path.h>

#include "SettingsNode.h"


// Through the preferences program's own reader, but opened read-only: the
// viewer only looks, and a document it reads is never created.
status_t
ReadViewerSettings(const char* name, BMessage* document)
{
	document->MakeEmpty();

	BPath path;
	status_t status = find_directory(kSettingsDirectory, &path);
	if (status == B_OK)
		status = path.Append(kSettingsFolder);
	if (status == B_OK)
		status = path.Append(name);
	if (status != B_OK)
		return status;

	SettingsNode node;
	status = node.Open(path.Path(), B_READ_ONLY);
	if (status != B_OK)
		return status;
	bool readFailed = false;
	return node.ReadDocument(document, &readFailed);
}
