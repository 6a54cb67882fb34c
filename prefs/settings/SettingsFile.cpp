// SPDX-License-Identifier: MIT
#include "SettingsFile.h"

#include <Application.h>
#include <Directory.h>
#include <Roster.h>
#include <String.h>

#include <string.h>

#include "SettingsNode.h"
#include "SettingsWriter.h"


static const char* kDefaultName = "Settings";
static const char* kVendorPrefix = "application/x-vnd.";
static const char* kApplicationPrefix = "application/";


SettingsFile::SettingsFile(const char* name, const char* base,
	directory_which which) :
	BMessage(0),
	fStatus(B_OK)
{
	fStatus = _BuildPath(name, base, which);
}


SettingsFile::~SettingsFile()
{
}


status_t
SettingsFile::InitCheck() const
{
	return fStatus;
}


const char*
SettingsFile::Path() const
{
	return fPath.Path();
}


status_t
SettingsFile::LastLoadStatus() const
{
	return fLoadStatus;
}


bool
SettingsFile::LastLoadMissedContent() const
{
	return fLoadMissedContent;
}


status_t
SettingsFile::_BuildPath(const char* name, const char* base,
	directory_which which)
{
	status_t status;
	if ((int32)which == -1)
		status = fPath.SetTo("/");
	else
		status = find_directory(which, &fPath, false);
	if (status != B_OK)
		return status;

	status = base != NULL ? fPath.Append(base) : _AppendSignatureFolder();
	if (status == B_OK)
		status = fPath.Append(name != NULL ? name : kDefaultName);

	if (status != B_OK)
		fPath.Unset();
	return status;
}


// The folder of a document without a base comes from the running
// application's signature: "application/x-vnd.vorne.tarnix.prefs" gives
// vorne/tarnix/prefs, "application/x-vnd.vorne-tarnix-preflet" gives
// vorne/tarnix-preflet. Without a running application there is no such
// signature; an application object refuses any signature that is not an
// "application/" one and does not run.
status_t
SettingsFile::_AppendSignatureFolder()
{
	if (be_app == NULL)
		return B_BAD_VALUE;

	app_info info;
	status_t status = be_app->GetAppInfo(&info);
	if (status != B_OK)
		return status;

	BString folder(info.signature);
	if (folder.StartsWith(kVendorPrefix))
		folder.Remove(0, strlen(kVendorPrefix));
	else if (folder.StartsWith(kApplicationPrefix))
		folder.Remove(0, strlen(kApplicationPrefix));
	else
		return B_BAD_VALUE;

	if (folder.FindFirst('.') >= 0)
		folder.ReplaceAll('.', '/');
	else
		folder.ReplaceFirst('-', '/');

	return fPath.Append(folder.String());
}


status_t
SettingsFile::Load()
{
	fLoadMissedContent = false;
	fLoadStatus = _Load(&fLoadMissedContent);
	return fLoadStatus;
}


status_t
SettingsFile::_Load(bool* missedContent)
{
	if (fStatus != B_OK)
		return fStatus;

	SettingsNode node;
	status_t status = node.Open(fPath.Path(), B_READ_ONLY | B_CREATE_FILE);
	if (status != B_OK) {
		// A folder that does not exist holds nothing to miss.
		*missedContent = status != B_ENTRY_NOT_FOUND;
		return status;
	}

	return node.ReadDocument(this, missedContent);
}


// Save never erases the file before the new content is safely on disk
// (see SettingsWriter); the file's node lock is held meanwhile, so a
// reader in another process never sees a half-done replacement.
status_t
SettingsFile::Save() const
{
	if (fStatus != B_OK)
		return fStatus;

	SettingsNode node;
	status_t status = _OpenForSaving(node);
	if (status != B_OK)
		return status;
	return SettingsWriter(node).Write(*this);
}


// What was just written is this document byte for byte, so a copy of it
// is what reading the file back would give, without reading it.
status_t
SettingsFile::Save(SettingsFile& snapshot) const
{
	status_t status = Save();
	if (status != B_OK) {
		snapshot.Load();
		return status;
	}

	// The old content goes first, so that the two are never held at once.
	snapshot.MakeEmpty();
	snapshot._CopyLoaded(*this);
	return B_OK;
}


status_t
SettingsFile::LoadCopyOf(const SettingsFile& loaded)
{
	bool sameFile = fStatus == B_OK && loaded.fStatus == B_OK
		&& strcmp(fPath.Path(), loaded.fPath.Path()) == 0;
	if (!sameFile || loaded.fLoadStatus != B_OK || loaded.fLoadMissedContent)
		return Load();

	MakeEmpty();
	_CopyLoaded(loaded);
	return B_OK;
}


// Takes the other document's content as a Load that read it would.
void
SettingsFile::_CopyLoaded(const SettingsFile& other)
{
	BMessage::operator=(other);
	fLoadStatus = B_OK;
	fLoadMissedContent = false;
}


status_t
SettingsFile::_OpenForSaving(SettingsNode& node) const
{
	const uint32 openMode = B_READ_WRITE | B_CREATE_FILE;
	status_t status = node.Open(fPath.Path(), openMode);
	if (status != B_ENTRY_NOT_FOUND && status != B_BAD_VALUE)
		return status;

	// First save: the folder chain does not exist yet.
	BPath folder;
	status = fPath.GetParent(&folder);
	if (status == B_OK)
		status = create_directory(folder.Path(), 0777);
	if (status == B_OK)
		status = node.Open(fPath.Path(), openMode);
	return status;
}
