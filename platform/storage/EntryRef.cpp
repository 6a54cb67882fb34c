// SPDX-License-Identifier: MIT
#include <Entry.h>

#include <stdlib.h>
#include <string.h>

#include <tuple>


// Names a directory entry by its folder's device and inode numbers plus a name that each ref owns
// as its own heap copy. Constructors set name to NULL before calling set_name(), because that
// frees the old name.
entry_ref::entry_ref() :
	device((dev_t)-1),
	directory((ino_t)-1),
	name(NULL)
{
}


entry_ref::entry_ref(dev_t dev, ino_t dir, const char* name) :
	device(dev),
	directory(dir),
	name(NULL)
{
	set_name(name);
}


entry_ref::entry_ref(const entry_ref& other) :
	device(other.device),
	directory(other.directory),
	name(NULL)
{
	set_name(other.name);
}


entry_ref::~entry_ref()
{
	free(name);
}


status_t
entry_ref::set_name(const char* newName)
{
	char* copy = NULL;
	if (newName != NULL) {
		// Copied before the old name is freed, so newName may point into it, and running out of
		// memory leaves the ref's name as it was.
		copy = strdup(newName);
		if (copy == NULL)
			return B_NO_MEMORY;
	}
	free(name);
	name = copy;
	return B_OK;
}


bool
entry_ref::operator==(const entry_ref& other) const
{
	if (device != other.device || directory != other.directory)
		return false;
	if (name == NULL || other.name == NULL)
		return name == other.name;
	return strcmp(name, other.name) == 0;
}


bool
entry_ref::operator!=(const entry_ref& other) const
{
	return !(*this == other);
}


entry_ref&
entry_ref::operator=(const entry_ref& other)
{
	if (this != &other) {
		device = other.device;
		directory = other.directory;
		set_name(other.name);
	}
	return *this;
}


bool
operator<(const entry_ref& a, const entry_ref& b)
{
	if (a.device != b.device || a.directory != b.directory)
		return std::tie(a.device, a.directory)
			< std::tie(b.device, b.directory);
	// A missing name sorts before any other, and two missing ones are equal, in agreement with
	// operator==.
	if (a.name == NULL || b.name == NULL)
		return a.name == NULL && b.name != NULL;
	return strcmp(a.name, b.name) < 0;
}
