// SPDX-License-Identifier: MIT
#include <Node.h>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <Directory.h>
#include <Entry.h>
#include <Path.h>
#include <String.h>
#include <TypeConstants.h>

#include "storage/AttributeCodec.h"
#include "storage/HostPath.h"
#include "support/ErrnoStatus.h"

using namespace BPrivate;


namespace {

// A node is opened for its attributes and its lock, never for its data,
// so opening a FIFO or a device must not wait for the other end.
int
OpenNode(const std::string& hostPath)
{
	// Reading rights on the descriptor are enough even for fsetxattr and fchmod, which check the
	// rights on the node itself. O_NOCTTY keeps a terminal from becoming the controlling one.
	// Symbolic links are followed.
	return open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

} // namespace


// #pragma mark - node_ref


node_ref::node_ref() :
	device((dev_t)-1),
	node((ino_t)-1)
{
}


node_ref::node_ref(dev_t dev, ino_t ino) :
	device(dev),
	node(ino)
{
}


node_ref::node_ref(const node_ref& other) :
	device(other.device),
	node(other.node)
{
}


bool
node_ref::operator==(const node_ref& other) const
{
	return device == other.device && node == other.node;
}


bool
node_ref::operator!=(const node_ref& other) const
{
	return !(*this == other);
}


// Sorts by device, then by node number. Two references are equivalent here exactly when operator==
// holds, as ordered containers need.
bool
node_ref::operator<(const node_ref& other) const
{
	if (device != other.device)
		return device < other.device;
	return node < other.node;
}


node_ref&
node_ref::operator=(const node_ref& other)
{
	device = other.device;
	node = other.node;
	return *this;
}


// #pragma mark - BNode


BNode::BNode()
{
}


BNode::BNode(const entry_ref* ref)
{
	SetTo(ref);
}


BNode::BNode(const BEntry* entry)
{
	SetTo(entry);
}


BNode::BNode(const char* path)
{
	SetTo(path);
}


BNode::BNode(const BDirectory* dir, const char* path)
{
	SetTo(dir, path);
}


BNode::BNode(const BNode& node) :
	BStatable()
{
	*this = node;
}


BNode::~BNode()
{
	Unset();
}


status_t
BNode::InitCheck() const
{
	return fCStatus;
}


status_t
BNode::SetTo(const entry_ref* ref)
{
	if (ref == NULL) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	// The true asks the entry to follow a symbolic link, so the node is the link's target.
	BEntry entry(ref, true);
	return SetTo(&entry);
}


status_t
BNode::SetTo(const BEntry* entry)
{
	BPath path;
	status_t status = entry != NULL ? entry->GetPath(&path) : B_BAD_VALUE;
	if (status != B_OK) {
		// Has to precede the assignment of the status, because Unset sets fCStatus to B_NO_INIT.
		Unset();
		return fCStatus = status;
	}
	return SetTo(path.Path());
}


status_t
BNode::SetTo(const char* path)
{
	if (path == NULL) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	int fd = OpenNode(HostPath(path));
	// The error is read here, before SetToDescriptor runs: the close() in Unset could change
	// errno.
	return SetToDescriptor(fd, fd < 0 ? LastErrorStatus() : B_OK);
}


status_t
BNode::SetTo(const BDirectory* dir, const char* path)
{
	BEntry entry(dir, path);
	return SetTo(&entry);
}


// Closing the descriptor also gives up the lock, unless a descriptor from Dup() still refers to
// the same open file description.
void
BNode::Unset()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fCStatus = B_NO_INIT;
	fLocked = false;
	fAttrNames.clear();
	fAttrIndex = 0;
	fAttrsListed = false;
}


// flock() locks belong to one open file description, so a second BNode
// on the same file, in this process or another, is refused too.
status_t
BNode::Lock()
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	// flock() would succeed again on a description that already holds the lock, so a second Lock()
	// on this object has to be caught by the flag.
	if (fLocked)
		return B_BUSY;

	// LOCK_NB makes the call return at once instead of waiting for the holder.
	if (flock(fFd, LOCK_EX | LOCK_NB) != 0)
		return errno == EWOULDBLOCK ? B_BUSY : LastErrorStatus();
	fLocked = true;
	return B_OK;
}


status_t
BNode::Unlock()
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	if (!fLocked)
		return B_BAD_VALUE;

	// If this fails, fLocked stays true and Unlock() can be tried again.
	if (flock(fFd, LOCK_UN) != 0)
		return LastErrorStatus();
	fLocked = false;
	return B_OK;
}


status_t
BNode::Sync()
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	return fsync(fFd) == 0 ? B_OK : LastErrorStatus();
}


ssize_t
BNode::WriteAttr(const char* name, type_code type, off_t /*offset*/,
	const void* buffer, size_t length)
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	return WriteAttribute(fFd, name, type, buffer, length);
}


ssize_t
BNode::ReadAttr(const char* name, type_code /*type*/, off_t offset,
	void* buffer, size_t length) const
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	return ReadAttribute(fFd, name, offset, buffer, length);
}


status_t
BNode::RemoveAttr(const char* name)
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	return RemoveAttribute(fFd, name);
}


status_t
BNode::RenameAttr(const char* oldName, const char* newName)
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	return RenameAttribute(fFd, oldName, newName);
}


status_t
BNode::GetAttrInfo(const char* name, attr_info* info) const
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	return StatAttribute(fFd, name, info);
}


// The names are listed once, on the first call after a rewind, so that
// attributes written during the walk do not disturb it.
status_t
BNode::GetNextAttrName(char* buffer)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_FILE_ERROR;

	if (!fAttrsListed) {
		status_t status = ListAttributes(fFd, fAttrNames);
		if (status != B_OK)
			return status;
		fAttrsListed = true;
		fAttrIndex = 0;
	}
	if (fAttrIndex >= fAttrNames.size())
		return B_ENTRY_NOT_FOUND;

	const std::string& name = fAttrNames[fAttrIndex++];
	size_t length = std::min(name.size(), (size_t)B_ATTR_NAME_LENGTH - 1);
	memcpy(buffer, name.data(), length);
	buffer[length] = '\0';
	return B_OK;
}


status_t
BNode::RewindAttrs()
{
	if (fCStatus != B_OK)
		return B_FILE_ERROR;
	fAttrNames.clear();
	fAttrIndex = 0;
	fAttrsListed = false;
	return B_OK;
}


// The text keeps its terminating zero byte, as the platform stores
// strings, except under the names the desktop's programs share: they
// store text without one, and would show it as part of the text.
status_t
BNode::WriteAttrString(const char* name, const BString* data)
{
	if (data == NULL)
		return B_BAD_VALUE;
	size_t length = data->Length() + (IsPlainTextAttribute(name) ? 0 : 1);
	ssize_t written = WriteAttr(name, B_STRING_TYPE, 0, data->String(), length);
	return written < 0 ? (status_t)written : B_OK;
}


status_t
BNode::ReadAttrString(const char* name, BString* result) const
{
	if (result == NULL)
		return B_BAD_VALUE;

	attr_info info;
	status_t status = GetAttrInfo(name, &info);
	if (status != B_OK)
		return status;

	// The extra byte holds a terminator for text that was stored without one.
	std::vector<char> text(info.size + 1, '\0');
	ssize_t read = ReadAttr(name, B_STRING_TYPE, 0, text.data(), info.size);
	if (read < 0)
		return read;
	// The attribute may have become shorter since GetAttrInfo, so the end is set by what was
	// really read.
	text[read] = '\0';
	result->SetTo(text.data());
	return B_OK;
}


status_t
BNode::SetPermissions(mode_t permissions)
{
	if (fCStatus != B_OK)
		return fCStatus;
	// The mask drops the file type bits, so an st_mode can be passed as it is: 0100644 becomes
	// 0644.
	return fchmod(fFd, permissions & 07777) == 0 ? B_OK : LastErrorStatus();
}


status_t
BNode::GetStat(struct stat* st) const
{
	if (st == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	return fstat(fFd, st) == 0 ? B_OK : LastErrorStatus();
}


// The caller owns the new descriptor and must close it. It shares this node's open file
// description, and with it the lock.
int
BNode::Dup()
{
	if (fCStatus != B_OK)
		return -1;
	return fcntl(fFd, F_DUPFD_CLOEXEC, 0);
}


bool
BNode::operator==(const BNode& node) const
{
	if (fCStatus != B_OK || node.fCStatus != B_OK)
		return fCStatus != B_OK && node.fCStatus != B_OK;

	// Compares device and inode, so two hard links to one file are equal.
	node_ref mine;
	node_ref theirs;
	return GetNodeRef(&mine) == B_OK && node.GetNodeRef(&theirs) == B_OK
		&& mine == theirs;
}


bool
BNode::operator!=(const BNode& node) const
{
	return !(*this == node);
}


// The copy opens the node afresh instead of sharing the descriptor, so
// it has a lock of its own.
BNode&
BNode::operator=(const BNode& node)
{
	// Unset() below would close the very descriptor that is to be reopened.
	if (this == &node)
		return *this;

	Unset();
	if (node.fCStatus != B_OK) {
		fCStatus = node.fCStatus;
		return *this;
	}
	int flags = fcntl(node.fFd, F_GETFL);
	// Opening "/proc/self/fd/7" for descriptor 7 reaches the same node even if its path has since
	// been renamed. The access mode and O_APPEND carry over.
	std::string self = "/proc/self/fd/" + std::to_string(node.fFd);
	int fd = flags < 0
		? -1
		: open(self.c_str(), (flags & (O_ACCMODE | O_APPEND)) | O_CLOEXEC);
	SetToDescriptor(fd, fd < 0 ? LastErrorStatus() : B_OK);
	return *this;
}


// Takes ownership of fd, which must not be the current fFd, as Unset() closes that one. A negative
// fd always ends in an error status, B_FILE_ERROR if the caller gave B_OK.
status_t
BNode::SetToDescriptor(int fd, status_t error)
{
	Unset();
	if (fd < 0)
		return fCStatus = error != B_OK ? error : B_FILE_ERROR;
	fFd = fd;
	return fCStatus = B_OK;
}
