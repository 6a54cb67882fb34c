// SPDX-License-Identifier: MIT
#include <Path.h>

#include <stdlib.h>
#include <string.h>

#include <string>

#include <Directory.h>
#include <Entry.h>

#include "storage/HostPath.h"
#include "storage/PathString.h"

using namespace BPrivate;


// Keeps one absolute path as a heap string in fName, together with the status of the last attempt
// to set it. String and folder arguments are joined with their leaf and go to _Set, which makes
// the result absolute, cleans it and replaces fName; an entry fills in the path itself. Each
// object owns its string: assignment duplicates it and Unset frees it.
BPath::BPath()
{
}


BPath::BPath(const BPath& path)
{
	*this = path;
}


BPath::BPath(const entry_ref* ref)
{
	SetTo(ref);
}


BPath::BPath(const BEntry* entry)
{
	SetTo(entry);
}


BPath::BPath(const char* dir, const char* leaf, bool normalize)
{
	SetTo(dir, leaf, normalize);
}


BPath::BPath(const BDirectory* dir, const char* leaf, bool normalize)
{
	SetTo(dir, leaf, normalize);
}


BPath::~BPath()
{
	Unset();
}


status_t
BPath::InitCheck() const
{
	return fCStatus;
}


status_t
BPath::SetTo(const entry_ref* ref)
{
	if (ref == NULL) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	BEntry entry(ref);
	return SetTo(&entry);
}


status_t
BPath::SetTo(const BEntry* entry)
{
	if (entry == NULL) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	status_t status = entry->GetPath(this);
	if (status != B_OK) {
		// Unset sets B_NO_INIT, so the entry's error is stored after it.
		Unset();
		fCStatus = status;
	}
	return status;
}


status_t
BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
	// A leaf must be relative; NULL or "" stands for the path alone.
	if (path == NULL || path[0] == '\0' || (leaf != NULL && leaf[0] == '/')) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}

	// The join makes a copy, so path may point into this object's own fName, which _Set frees
	// later.
	std::string joined = JoinPath(path, leaf != NULL ? leaf : "");
	return _Set(joined.c_str(), normalize);
}


status_t
BPath::SetTo(const BDirectory* dir, const char* leaf, bool normalize)
{
	if (dir == NULL || dir->InitCheck() != B_OK) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	std::string folder = dir->fPath;
	return SetTo(folder.c_str(), leaf, normalize);
}


void
BPath::Unset()
{
	free(fName);
	fName = NULL;
	fCStatus = B_NO_INIT;
}


// A failed append leaves the path as it was.
status_t
BPath::Append(const char* path, bool normalize)
{
	if (fCStatus != B_OK)
		return B_NO_INIT;
	if (path != NULL && path[0] == '/')
		return B_BAD_VALUE;

	// Appending NULL or "" adds nothing, but with normalize set it still cleans the stored path.
	std::string joined = JoinPath(fName, path != NULL ? path : "");
	return _Set(joined.c_str(), normalize);
}


const char*
BPath::Path() const
{
	return fName;
}


// The result points into fName and lasts until the path changes. For "/" it is the empty string.
// An absolute path contains a slash, which strrchr relies on.
const char*
BPath::Leaf() const
{
	if (fName == NULL)
		return NULL;
	return strrchr(fName, '/') + 1;
}


status_t
BPath::GetParent(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;
	if (strcmp(fName, "/") == 0)
		return B_ENTRY_NOT_FOUND;

	// A separate string, so that path may be this very object.
	std::string parent = ParentOf(fName);
	return path->SetTo(parent.c_str());
}


bool
BPath::operator==(const BPath& item) const
{
	return *this == item.Path();
}


bool
BPath::operator==(const char* path) const
{
	if (fName == NULL || path == NULL)
		return fName == NULL && path == NULL;
	// Compares the text as it stands: "/a" and "/a/" differ, since the argument is not cleaned
	// first.
	return strcmp(fName, path) == 0;
}


bool
BPath::operator!=(const BPath& item) const
{
	return !(*this == item);
}


bool
BPath::operator!=(const char* path) const
{
	return !(*this == path);
}


BPath&
BPath::operator=(const BPath& item)
{
	if (this == &item)
		return *this;

	if (item.fName == NULL) {
		// An unset source passes on its error code too, not just its lack of a path.
		Unset();
		fCStatus = item.fCStatus;
		return *this;
	}
	char* copy = strdup(item.fName);
	Unset();
	fName = copy;
	fCStatus = copy != NULL ? B_OK : B_NO_MEMORY;
	return *this;
}


BPath&
BPath::operator=(const char* path)
{
	// NULL leaves B_NO_INIT, whereas "" goes through SetTo and leaves B_BAD_VALUE.
	if (path == NULL)
		Unset();
	else
		SetTo(path);
	return *this;
}


// Stores an absolute form of path: relative paths start at the current
// folder, trailing slashes go, and platform folders become host folders.
// Only normalize resolves "." and ".." and folds double slashes.
status_t
BPath::_Set(const char* path, bool normalize)
{
	// Must come before normalizing. In /home/u, "../x" becomes "/home/u/../x" and then "/home/x";
	// normalized on its own it would lose the "..".
	std::string absolute = AbsolutePath(path);
	absolute
		= normalize ? NormalizePath(absolute) : TrimTrailingSlashes(absolute);
	absolute = HostPath(absolute);

	char* copy = strdup(absolute.c_str());
	if (copy == NULL) {
		Unset();
		return fCStatus = B_NO_MEMORY;
	}
	free(fName);
	fName = copy;
	return fCStatus = B_OK;
}
