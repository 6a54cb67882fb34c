// SPDX-License-Identifier: MIT
#include "SettingsNode.h"

#include <DataIO.h>
#include <Entry.h>
#include <Message.h>
#include <Node.h>
#include <OS.h>
#include <String.h>

#include <algorithm>


namespace {

// Another holder of the lock (the viewer, a second copy of this program)
// keeps it for the length of one read or write; waiting for it a moment
// spares the caller a failure it could do nothing about.
const bigtime_t kLockWait = 500000;
const bigtime_t kFirstDelay = 1000;
const bigtime_t kLongestDelay = 8000;


status_t
CheckPlainFile(const struct stat& st)
{
	if (S_ISREG(st.st_mode))
		return B_OK;
	return S_ISDIR(st.st_mode) ? (status_t)B_IS_A_DIRECTORY
							   : (status_t)B_BAD_TYPE;
}


// Reads through to the file and remembers whether the file itself failed,
// which tells a read error apart from content that is not a message; what
// it reads goes into the stamp.
// clang-format off
class WatchedReader : public BDataIO {
public:
	WatchedReader(BDataIO* source, SettingsStamp* stamp)
		:
		fSource(source),
		fStamp(stamp)
	{
	}

	virtual ssize_t Read(void* buffer, size_t size) override
	{
		ssize_t result = fSource->Read(buffer, size);
		if (result < 0)
			fFailed = true;
		else if (result > 0) {
			fStamp->AddContent(buffer, result);
			fRead = true;
		}
		return result;
	}

	// Reads what the message left, so that the stamp covers the file.
	void ReadToEnd()
	{
		char buffer[4096];
		while (!fFailed && Read(buffer, sizeof(buffer)) > 0) {
		}
	}

	virtual ssize_t Write(const void*, size_t) override
	{
		return B_NOT_ALLOWED;
	}

	bool Failed() const { return fFailed; }
	bool ReadAny() const { return fRead; }

private:
	BDataIO*	fSource;
	SettingsStamp* fStamp;
	bool		fFailed = false;
	bool		fRead = false;
};
// clang-format on

} // namespace


// The lock is taken on the file the path names when it is taken: a save
// in another process may have renamed a new file into place after this one
// opened the old one, and the old one's lock keeps nobody out.
status_t
SettingsNode::Open(const char* path, uint32 openMode)
{
	bigtime_t deadline = system_time() + kLockWait;
	bigtime_t delay = kFirstDelay;
	for (;;) {
		status_t status = _OpenFile(path, openMode);
		if (status != B_OK)
			return status;

		status = fFile.Lock();
		if (status == B_OK && _IsStillAt(path))
			return B_OK;

		bool replaced = status == B_OK;
		fFile.Unset();
		if (!replaced && status != B_BUSY)
			return status;
		if (replaced) {
			if (system_time() > deadline)
				return B_BUSY;
			continue;
		}

		if (system_time() + delay > deadline)
			return B_BUSY;
		snooze(delay);
		delay = std::min(delay * 2, kLongestDelay);
	}
}


BPath
SettingsNode::NewContentPath() const
{
	return _Beside(".tmp");
}


BPath
SettingsNode::OldContentPath() const
{
	return _Beside(".old");
}


BPath
SettingsNode::DamagedCopyPath() const
{
	BPath folder;
	fTarget.GetParent(&folder);
	BString name;
	name << fTarget.Leaf() << ".damaged";
	return BPath(folder.Path(), name.String());
}


status_t
SettingsNode::ReadDocument(BMessage* message, ReadResult* result)
{
	*result = ReadResult();
	BMessage kept;
	if (ReadOldContent(&kept) == B_OK) {
		// The file itself may be torn: what it holds tells nothing.
		*message = kept;
		return B_OK;
	}

	struct stat st;
	status_t status = fFile.GetStat(&st);
	if (status != B_OK) {
		result->readFailed = true;
		return status;
	}
	result->stamp.Start(st);

	WatchedReader reader(&fFile, &result->stamp);
	status = message->Unflatten(&reader);
	if (status != B_OK)
		message->MakeEmpty();
	reader.ReadToEnd();
	result->readFailed = reader.Failed();
	result->damaged = status != B_OK && !reader.Failed() && reader.ReadAny();
	if (reader.Failed())
		result->stamp.Forget();
	else
		result->stamp.Finish();
	return status;
}


status_t
SettingsNode::ReadDocument(BMessage* message, bool* readFailed)
{
	ReadResult result;
	status_t status = ReadDocument(message, &result);
	*readFailed = result.readFailed;
	return status;
}


status_t
SettingsNode::ReadOldContent(BMessage* message) const
{
	BFile copy(OldContentPath().Path(), B_READ_ONLY);
	status_t status = copy.InitCheck();
	if (status == B_OK && !copy.IsFile())
		status = B_BAD_TYPE;
	if (status == B_OK)
		status = message->Unflatten(&copy);
	return status;
}


// The path is looked at before it is opened, so that a FIFO or a device
// is not even opened; the open file is looked at again, since the path
// may have changed in between.
status_t
SettingsNode::_OpenFile(const char* path, uint32 openMode)
{
	BEntry entry(path, true);
	status_t status = entry.InitCheck();
	if (status != B_OK)
		return status;

	struct stat st;
	if (entry.GetStat(&st) == B_OK) {
		status = CheckPlainFile(st);
		if (status != B_OK)
			return status;
	}

	status = entry.GetPath(&fTarget);
	if (status == B_OK)
		status = fFile.SetTo(fTarget.Path(), openMode);
	if (status == B_OK)
		status = fFile.GetStat(&st);
	if (status == B_OK)
		status = CheckPlainFile(st);
	if (status != B_OK)
		fFile.Unset();
	return status;
}


bool
SettingsNode::_IsStillAt(const char* path) const
{
	BEntry entry(path, true);
	node_ref atPath;
	node_ref locked;
	return entry.GetNodeRef(&atPath) == B_OK
		&& fFile.GetNodeRef(&locked) == B_OK && atPath == locked;
}


BPath
SettingsNode::_Beside(const char* suffix) const
{
	BPath folder;
	fTarget.GetParent(&folder);
	BString name;
	name << "." << fTarget.Leaf() << suffix;
	return BPath(folder.Path(), name.String());
}
