// SPDX-License-Identifier: MIT
#ifndef _NODE_H
#define _NODE_H

#include <string>
#include <vector>

#include <StorageDefs.h>
#include <Statable.h>
#include <fs_attr.h>

class BDirectory;
class BEntry;
class BString;
struct entry_ref;

// Names a node by its device and inode numbers.
// clang-format off
struct node_ref {
						node_ref();
						node_ref(dev_t dev, ino_t ino);
						node_ref(const node_ref& other);

			bool		operator==(const node_ref& other) const;
			bool		operator!=(const node_ref& other) const;
			bool		operator<(const node_ref& other) const;
			node_ref&	operator=(const node_ref& other);

			dev_t		device;
			ino_t		node;
};
// clang-format on

// A file, folder or link seen as data with typed attributes. The node
// holds an open descriptor while it is initialised.
// clang-format off
class BNode : public BStatable {
public:
						BNode();
						BNode(const entry_ref* ref);
						BNode(const BEntry* entry);
						BNode(const char* path);
						BNode(const BDirectory* dir, const char* path);
						BNode(const BNode& node);
	virtual				~BNode();

			status_t	InitCheck() const;

			status_t	SetTo(const entry_ref* ref);
			status_t	SetTo(const BEntry* entry);
			status_t	SetTo(const char* path);
			status_t	SetTo(const BDirectory* dir, const char* path);
			void		Unset();

			// An exclusive lock that other descriptors of the node, in this
			// process or another, see; it is given up by Unlock() or Unset().
			status_t	Lock();
			status_t	Unlock();

			status_t	Sync();

			ssize_t		WriteAttr(const char* name, type_code type,
							off_t offset, const void* buffer, size_t length);
			ssize_t		ReadAttr(const char* name, type_code type,
							off_t offset, void* buffer, size_t length) const;
			status_t	RemoveAttr(const char* name);
			status_t	RenameAttr(const char* oldName, const char* newName);
			status_t	GetAttrInfo(const char* name, attr_info* info) const;
			// B_ENTRY_NOT_FOUND after the last name, B_NOT_SUPPORTED on a
			// file system that keeps no attributes.
			status_t	GetNextAttrName(char* buffer);
			status_t	RewindAttrs();
			status_t	WriteAttrString(const char* name, const BString* data);
			status_t	ReadAttrString(const char* name, BString* result) const;

	virtual	status_t	GetStat(struct stat* st) const override;
			// The permission bits (07777) of the node.
			status_t	SetPermissions(mode_t permissions);

			int			Dup();

			bool		operator==(const BNode& node) const;
			bool		operator!=(const BNode& node) const;
			BNode&		operator=(const BNode& node);

protected:
			// For subclasses that open the node themselves: takes over fd,
			// or records the error when fd is negative.
			status_t	SetToDescriptor(int fd, status_t error);
			int			Descriptor() const { return fFd; }
			status_t	InitStatus() const { return fCStatus; }

private:
			int			fFd = -1;
			status_t	fCStatus = B_NO_INIT;
			bool		fLocked = false;
			std::vector<std::string> fAttrNames;
			size_t		fAttrIndex = 0;
			bool		fAttrsListed = false;
};
// clang-format on

#endif // _NODE_H
