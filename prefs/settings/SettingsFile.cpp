#include "SettingsFile.h"

#include <Application.h>
#include <DataIO.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <OS.h>
#include <Roster.h>
#include <String.h>

#include <string.h>


static const char* kDefaultName = "Settings";
static const char* kVendorPrefix = "application/x-vnd.";
static const char* kApplicationPrefix = "application/";


SettingsFile::SettingsFile(const char* name, const char* base,
	directory_which which)
	:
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
// vorne/tarnix-preflet.
status_t
SettingsFile::_AppendSignatureFolder()
{
	if (be_app == NULL)
		return B_NO_INIT;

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
	BFile file(fPath.Path(), B_READ_ONLY | B_CREATE_FILE);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;

	status = file.Lock();
	if (status != B_OK)
		return status;

	status = Unflatten(&file);
	file.Unlock();
	if (status != B_OK)
		MakeEmpty();
	return status;
}


// Save never erases the file before the new content is safely on disk: it
// writes the whole document to a new file in the same folder, flushes it
// and renames it over the old one, so a failure at any point leaves the
// old file exactly as it was. The old file's node lock is held meanwhile,
// so a reader in another process never sees a half-done replacement.
status_t
SettingsFile::Save() const
{
	if (fPath.InitCheck() != B_OK)
		return B_NO_INIT;

	BMallocIO buffer;
	status_t status = Flatten(&buffer);
	if (status != B_OK)
		return status;

	BPath folder;
	status = fPath.GetParent(&folder);
	if (status != B_OK)
		return status;

	BNode current(fPath.Path());
	if (current.InitCheck() == B_OK) {
		status = current.Lock();
		if (status != B_OK)
			return status;
	}

	status = _WriteReplacement(folder, buffer.Buffer(), buffer.BufferLength());

	if (current.InitCheck() == B_OK)
		current.Unlock();
	return status;
}


status_t
SettingsFile::_WriteReplacement(const BPath& folder, const void* bytes,
	size_t size) const
{
	BString tempName;
	tempName.SetToFormat(".%s.%d-%lld.tmp", fPath.Leaf(), (int)current_team(),
		(long long)system_time());
	BPath tempPath(folder.Path(), tempName.String());

	uint32 mode = B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS;
	BFile temp(tempPath.Path(), mode);
	status_t status = temp.InitCheck();
	if (status == B_ENTRY_NOT_FOUND || status == B_BAD_VALUE) {
		// First save: the folder chain does not exist yet.
		status = create_directory(folder.Path(), 0777);
		if (status != B_OK)
			return status;
		status = temp.SetTo(tempPath.Path(), mode);
	}
	if (status != B_OK)
		return status;

	status = temp.WriteExactly(bytes, size);
	if (status == B_OK)
		status = temp.Sync();
	temp.Unset();

	BEntry tempEntry(tempPath.Path());
	if (status == B_OK)
		status = tempEntry.Rename(fPath.Path(), true);
	if (status != B_OK)
		tempEntry.Remove();
	return status;
}
