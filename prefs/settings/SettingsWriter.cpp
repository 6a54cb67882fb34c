// SPDX-License-Identifier: MIT
#include "SettingsWriter.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <NodeMetadata.h>
#include <Path.h>
#include <String.h>

#include "SettingsNode.h"


namespace {

const size_t kCopyStep = 64 * 1024;


void
RemoveEntry(const BPath& path)
{
	BEntry entry(path.Path());
	if (entry.Exists())
		entry.Remove();
}


// Writes through to the file and puts what it writes into a stamp.
// clang-format off
class StampingWriter : public BDataIO {
public:
	StampingWriter(BDataIO* target, SettingsStamp* stamp)
		:
		fTarget(target),
		fStamp(stamp)
	{
	}

	virtual ssize_t Read(void*, size_t) override
	{
		return B_NOT_ALLOWED;
	}

	virtual ssize_t Write(const void* buffer, size_t size) override
	{
		ssize_t result = fTarget->Write(buffer, size);
		if (result > 0)
			fStamp->AddContent(buffer, result);
		return result;
	}

private:
	BDataIO*	fTarget;
	SettingsStamp* fStamp;
};
// clang-format on

} // namespace


SettingsWriter::SettingsWriter(SettingsNode& node) :
	fNode(node)
{
}


status_t
SettingsWriter::Write(const BMessage& document)
{
	struct stat st;
	status_t status = fNode.File().GetStat(&st);
	if (status != B_OK)
		return status;

	mode_t permissions = st.st_mode & 07777;
	if (st.st_nlink > 1)
		return _RewriteInPlace(document, permissions);
	return _Replace(document, permissions);
}


status_t
SettingsWriter::_Replace(const BMessage& document, mode_t permissions)
{
	BPath newPath = fNode.NewContentPath();
	BFile file;
	status_t status = _CreateBeside(newPath, permissions, &file);
	ssize_t size = 0;
	if (status == B_OK)
		status = _FlattenInto(document, file, &size);
	if (status == B_OK)
		_PassMetadataOn(file, permissions);
	if (status == B_OK)
		status = file.Sync();
	SettingsStamp written = fWritten;
	fWritten.Forget();
	file.Unset();

	BEntry entry(newPath.Path());
	if (status == B_OK)
		status = entry.Rename(fNode.Target().Path(), true);
	if (status != B_OK) {
		entry.Remove();
		return status;
	}
	fWritten = written;

	// The whole new content is in place: a copy a rewrite in place left
	// behind has nothing more to give.
	RemoveEntry(fNode.OldContentPath());
	return _SyncFolder();
}


status_t
SettingsWriter::_RewriteInPlace(const BMessage& document, mode_t permissions)
{
	status_t status = _KeepOldContent(permissions);
	if (status != B_OK)
		return status;

	// A failure from here on keeps the copy: the file may be half
	// rewritten, and the copy is what the next Load reads.
	BFile& file = fNode.File();
	off_t position = file.Seek(0, SEEK_SET);
	ssize_t size = 0;
	status = position < 0 ? (status_t)position
						  : _FlattenInto(document, file, &size);
	if (status == B_OK)
		status = file.SetSize(size);
	if (status == B_OK)
		status = file.Sync();
	if (status != B_OK) {
		fWritten.Forget();
		return status;
	}

	RemoveEntry(fNode.OldContentPath());
	RemoveEntry(fNode.NewContentPath());
	return _SyncFolder();
}


// A whole copy left by an earlier rewrite cut short is the old content
// (the file may be torn); otherwise the file is copied.
status_t
SettingsWriter::_KeepOldContent(mode_t permissions)
{
	BMessage kept;
	if (fNode.ReadOldContent(&kept) == B_OK)
		return B_OK;

	status_t status = _CopyFileTo(fNode.OldContentPath(), permissions);
	if (status == B_OK)
		status = _SyncFolder();
	if (status != B_OK)
		RemoveEntry(fNode.OldContentPath());
	return status;
}


status_t
SettingsWriter::KeepDamaged()
{
	struct stat st;
	status_t status = fNode.File().GetStat(&st);
	if (status != B_OK)
		return status;

	// Written beside first and renamed into place, so an older copy is
	// replaced only by a whole new one.
	BPath copyPath = fNode.DamagedCopyPath();
	BPath newPath(copyPath.Path());
	BPath folder;
	copyPath.GetParent(&folder);
	BString name;
	name << "." << copyPath.Leaf() << ".tmp";
	newPath.SetTo(folder.Path(), name.String());

	status = _CopyFileTo(newPath, st.st_mode & 07777);
	BEntry entry(newPath.Path());
	if (status == B_OK)
		status = entry.Rename(copyPath.Path(), true);
	if (status != B_OK) {
		entry.Remove();
		return status;
	}
	return _SyncFolder();
}


// What a file manager or another user put on the old file (comments,
// tags, its owner and group) goes with the content. Not being able to is
// no reason to keep the old content; the caller is told. A change of
// owner may clear permission bits, so they are set again.
void
SettingsWriter::_PassMetadataOn(BFile& file, mode_t permissions)
{
	fMetadataStatus = copy_node_metadata(fNode.File(), file);
	file.SetPermissions(permissions);
}


// The stamp is of the file as written: the node's identity and the
// bytes that went into it.
status_t
SettingsWriter::_FlattenInto(const BMessage& document, BFile& file,
	ssize_t* size)
{
	struct stat st;
	status_t status = file.GetStat(&st);
	if (status != B_OK)
		return status;

	fWritten.Start(st);
	StampingWriter writer(&file, &fWritten);
	status = document.Flatten(&writer, size);
	if (status == B_OK)
		fWritten.Finish();
	else
		fWritten.Forget();
	return status;
}


status_t
SettingsWriter::_CopyFileTo(const BPath& path, mode_t permissions)
{
	BFile copy;
	status_t status = _CreateBeside(path, permissions, &copy);
	BFile& file = fNode.File();
	off_t position = status == B_OK ? file.Seek(0, SEEK_SET) : 0;
	if (position < 0)
		status = position;

	char buffer[kCopyStep];
	while (status == B_OK) {
		ssize_t read = file.Read(buffer, sizeof(buffer));
		if (read <= 0) {
			status = read;
			break;
		}
		status = copy.WriteExactly(buffer, read);
	}
	if (status == B_OK)
		status = copy.Sync();
	return status;
}


// A file of the same name left by a save cut short is removed first, so
// the new one is made afresh and never through a link someone put there.
// It gets the document's permission bits before anything is written.
status_t
SettingsWriter::_CreateBeside(const BPath& path, mode_t permissions,
	BFile* file)
{
	RemoveEntry(path);
	status_t status = file->SetTo(path.Path(),
		B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	if (status == B_OK)
		status = file->SetPermissions(permissions);
	return status;
}


status_t
SettingsWriter::_SyncFolder()
{
	BPath folder;
	status_t status = fNode.Target().GetParent(&folder);
	BDirectory directory;
	if (status == B_OK)
		status = directory.SetTo(folder.Path());
	if (status == B_OK)
		status = directory.Sync();
	return status;
}
