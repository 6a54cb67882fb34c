// SPDX-License-Identifier: MIT
#include "SettingsFile.h"

#include <Application.h>
#include <Directory.h>
#include <Entry.h>
#include <Roster.h>
#include <String.h>

#include <string.h>

#include <vector>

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


bool
SettingsFile::LastLoadFoundDamage() const
{
	return fLoadFoundDamage;
}


const char*
SettingsFile::LastSaveKeptCopy() const
{
	return fKeptCopy.Path() != NULL ? fKeptCopy.Path() : "";
}


status_t
SettingsFile::LastSaveMetadataStatus() const
{
	return fMetadataStatus;
}


void
SettingsFile::AllowReplacingChanges()
{
	fChangesAllowed = true;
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
	fLoadFoundDamage = false;
	fStamp.Forget();
	fStampDamaged = false;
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
		if (status == B_ENTRY_NOT_FOUND)
			fStamp.SetEmpty();
		return status;
	}

	SettingsNode::ReadResult result;
	status = node.ReadDocument(this, &result);
	*missedContent = result.readFailed || result.damaged;
	fLoadFoundDamage = result.damaged;
	fStamp = result.stamp;
	fStampDamaged = result.damaged;
	return status;
}


// Save never erases the file before the new content is safely on disk
// (see SettingsWriter); the file's node lock is held meanwhile, so a
// reader in another process never sees a half-done replacement.
status_t
SettingsFile::Save() const
{
	bool changesAllowed = fChangesAllowed;
	fChangesAllowed = false;
	fKeptCopy.Unset();
	fMetadataStatus = B_OK;
	if (fStatus != B_OK)
		return fStatus;

	// Refused before the file is touched: the file keeps what it holds.
	status_t status = _CheckNesting(*this, kMaxNesting);
	if (status != B_OK)
		return status;

	SettingsNode node;
	status = _OpenForSaving(node);
	bool damaged = false;
	if (status == B_OK)
		status = _CheckFile(node, changesAllowed, &damaged);
	if (status == B_OK)
		status = _Write(node, damaged);
	return status;
}


status_t
SettingsFile::CheckUnchanged() const
{
	if (fStatus != B_OK || !fStamp.IsKnown())
		return B_OK;

	SettingsNode node;
	status_t status = node.Open(fPath.Path(), B_READ_ONLY);
	SettingsStamp current;
	if (status == B_ENTRY_NOT_FOUND)
		current.SetEmpty();
	else if (status != B_OK)
		return status;
	else {
		struct stat st;
		status = node.File().GetStat(&st);
		if (status == B_OK)
			status = SettingsStamp::Of(node.File(), st, &current);
		if (status != B_OK)
			return status;
	}
	return fStamp.Matches(current) ? B_OK : kSettingsChangedElsewhere;
}


// Whether the open file is still the one last read or written, and
// whether what it holds is damaged. A file this document knows nothing of
// (it never read it, or was told to replace it anyway) is looked at
// afresh.
status_t
SettingsFile::_CheckFile(SettingsNode& node, bool changesAllowed,
	bool* damaged) const
{
	struct stat st;
	status_t status = node.File().GetStat(&st);
	if (status != B_OK)
		return status;

	if (!changesAllowed && fStamp.IsKnown()) {
		SettingsStamp current;
		status = SettingsStamp::Of(node.File(), st, &current);
		if (status != B_OK)
			return status;
		if (!fStamp.Matches(current))
			return kSettingsChangedElsewhere;
		*damaged = fStampDamaged && st.st_size > 0;
		return B_OK;
	}

	if (st.st_size == 0)
		return B_OK;
	BMessage held;
	SettingsNode::ReadResult result;
	node.ReadDocument(&held, &result);
	if (result.readFailed)
		return B_IO_ERROR;
	*damaged = result.damaged;
	return B_OK;
}


// A damaged file's bytes are kept before anything replaces them; a copy
// that cannot be made ends the save with nothing written.
status_t
SettingsFile::_Write(SettingsNode& node, bool damaged) const
{
	SettingsWriter writer(node);
	status_t status = B_OK;
	if (damaged) {
		status = writer.KeepDamaged();
		if (status != B_OK)
			return status;
		fKeptCopy = node.DamagedCopyPath();
	}

	status = writer.Write(*this);
	if (writer.Written().IsKnown()) {
		fStamp = writer.Written();
		fStampDamaged = false;
	}
	fMetadataStatus = writer.MetadataStatus();
	return status;
}


// Each nested message is read back as a Load would read it, so one that
// the reader refuses counts as nested too deep.
status_t
SettingsFile::_CheckNesting(const BMessage& message, int32 levelsLeft)
{
	const char* name;
	type_code type;
	int32 count;
	for (int32 i = 0;
		 message.GetInfo(B_MESSAGE_TYPE, i, &name, &type, &count) == B_OK;
		 i++) {
		for (int32 k = 0; k < count; k++) {
			BMessage nested;
			if (levelsLeft == 0
				|| message.FindMessage(name, k, &nested) != B_OK)
				return kSettingsNestedTooDeep;
			status_t status = _CheckNesting(nested, levelsLeft - 1);
			if (status != B_OK)
				return status;
		}
	}
	return B_OK;
}


// What was just written is this document byte for byte, so a copy of it
// is what reading the file back would give, without reading it. After a
// failure the snapshot reads the file, which may hold the old content or
// the new; when that read fails too, or nothing was written, it stays as
// it was.
status_t
SettingsFile::Save(SettingsFile& snapshot) const
{
	status_t status = Save();
	if (status != B_OK) {
		if (status == kSettingsChangedElsewhere
			|| status == kSettingsNestedTooDeep)
			return status;
		SettingsFile reread(*this);
		reread.MakeEmpty();
		if (reread.Load() == B_OK) {
			snapshot.MakeEmpty();
			snapshot._CopyLoaded(reread);
		}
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
	fLoadFoundDamage = false;
	fStamp = other.fStamp;
	fStampDamaged = other.fStampDamaged;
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
		status = _MakeFolders(folder);
	if (status == B_OK)
		status = node.Open(fPath.Path(), openMode);
	return status;
}


// Each folder made is flushed into its parent, so that a power cut after
// the save said it was done cannot take the folders, and the file in
// them, away again. The document's own folder is flushed after the file
// is in it.
status_t
SettingsFile::_MakeFolders(const BPath& folder)
{
	std::vector<BPath> parents;
	BPath missing = folder;
	while (!BEntry(missing.Path()).Exists()) {
		BPath parent;
		if (missing.GetParent(&parent) != B_OK)
			break;
		parents.push_back(parent);
		missing = parent;
	}

	status_t status = create_directory(folder.Path(), 0777);
	for (auto parent = parents.rbegin();
		 status == B_OK && parent != parents.rend(); parent++) {
		BDirectory directory;
		status = directory.SetTo(parent->Path());
		if (status == B_OK)
			status = directory.Sync();
	}
	return status;
}
