// SPDX-License-Identifier: MIT
#include "MessageField.h"

#include "FieldArena.h"

#include <string.h>

#include <algorithm>
#include <new>
#include <string>


namespace BPrivate {


// Keeps the name and items of one field in a single run of arena bytes: the name, its zero and
// padding, then the items back to back. Fixed-size items are found by multiplying; for others,
// fEnds holds where each item but the last ends. Adding, replacing and renaming go through
// _Splice(), which calls _Grow() when the capacity is used up, while removals and simple appends
// work in place. Changes need the arena that holds the bytes; CopyTo() and MoveTo() take the one
// they go to.
void
MessageField::Free(FieldArena& arena)
{
	arena.Release(fBytes, fCapacity);
	fBytes = NULL;
	fCapacity = 0;
	delete fEnds;
	fEnds = NULL;
}


status_t
MessageField::CopyTo(FieldArena& arena, MessageField* copy) const
{
	*copy = *this;
	// The assignment above also copied the pointer to the ends. It is cleared before anything can
	// fail, so that _Clone(), freeing a half-made copy, does not delete the ends of the original.
	copy->fEnds = NULL;
	copy->fBytes = arena.Allocate(fLength);
	if (copy->fBytes == NULL)
		return B_NO_MEMORY;
	copy->fCapacity = FieldArena::Aligned(fLength);
	memcpy(copy->fBytes, fBytes, fLength);

	if (fEnds != NULL) {
		try {
			copy->fEnds = new std::vector<uint32>(*fEnds);
		} catch (const std::bad_alloc&) {
			return B_NO_MEMORY;
		}
	}
	return B_OK;
}


status_t
MessageField::MoveTo(FieldArena& arena)
{
	char* bytes = arena.Allocate(fLength);
	if (bytes == NULL)
		return B_NO_MEMORY;
	memcpy(bytes, fBytes, fLength);
	// The old bytes are not released here, since _Compact() gives up the old arena as a whole once
	// all fields have moved. The ends are not in the arena and stay where they are.
	fBytes = bytes;
	fCapacity = FieldArena::Aligned(fLength);
	return B_OK;
}


status_t
MessageField::SetName(FieldArena& arena, std::string_view name)
{
	// The name, its zero and zeros up to where the items start take the
	// place of the old ones; the message keeps names within
	// kMaxNameLength.
	size_t length = std::min(name.size(), kMaxNameLength);
	char start[_ItemsStartFor(kMaxNameLength)] = {};
	memcpy(start, name.data(), length);

	status_t status
		= _Splice(arena, 0, _ItemsStart(), start, _ItemsStartFor(length));
	// Set only after success: the items are found by the name's length, so after a failed splice
	// the old length must still stand.
	if (status == B_OK)
		fNameLength = length;
	return status;
}


void
MessageField::ItemAt(int32 index, const void** data, ssize_t* size) const
{
	size_t start = _ItemStart(index);
	*data = fBytes + _ItemsStart() + start;
	*size = _ItemEnd(index) - start;
}


status_t
MessageField::AddItem(FieldArena& arena, const void* data, ssize_t size)
{
	if (size < 0 || (fFixedSize && size == 0))
		return B_BAD_VALUE;
	if (fFixedSize && fCount > 0 && (size_t)size != _FixedItemSize())
		return B_BAD_VALUE;
	size_t added = fFixedSize ? size : PaddedItemSize(size);
	if (fDataSize + added > kMaxFieldBytes)
		return B_NO_MEMORY;

	// The end of what is the last item so far.
	uint32 end = fLength - _ItemsStart();
	// Items of 3, 5 and 2 bytes have the ends {3, 8}. The first item adds none, and the 8 goes in
	// only when the third item arrives.
	if (!fFixedSize && fCount > 0) {
		status_t status = _AddEnd(end);
		if (status != B_OK)
			return status;
	}

	// Adding at the end moves nothing when the bytes fit and do not come
	// from the field itself, as a message being read adds every item.
	const char* bytes = (const char*)data;
	bool inside = bytes >= fBytes && bytes < fBytes + fLength;
	status_t status = B_OK;
	if (fLength + size <= fCapacity && !inside) {
		if (size > 0)
			memcpy(fBytes + fLength, data, size);
		fLength += size;
	} else
		status = _Splice(arena, fLength, 0, data, size);

	if (status != B_OK) {
		// fCount has not gone up yet, so the same test as above tells whether an end was pushed
		// that must be taken back.
		if (!fFixedSize && fCount > 0)
			fEnds->pop_back();
		if (fEnds != NULL && fEnds->empty()) {
			delete fEnds;
			fEnds = NULL;
		}
		return status;
	}
	fDataSize += added;
	fCount++;
	return B_OK;
}


status_t
MessageField::ReplaceItem(FieldArena& arena, int32 index, const void* data,
	ssize_t size)
{
	if (size < 0 || (fFixedSize && (size_t)size != _FixedItemSize()))
		return B_BAD_VALUE;

	size_t start = _ItemStart(index);
	size_t oldSize = _ItemEnd(index) - start;
	// The limit applies to padded sizes where items vary in size, and is checked before any byte
	// moves.
	size_t dataSize = fFixedSize
		? fDataSize
		: fDataSize - PaddedItemSize(oldSize) + PaddedItemSize(size);
	if (dataSize > kMaxFieldBytes)
		return B_NO_MEMORY;

	status_t status
		= _Splice(arena, _ItemsStart() + start, oldSize, data, size);
	if (status != B_OK)
		return status;

	fDataSize = dataSize;
	if (fEnds != NULL) {
		// Ends from this item on shift by the difference. It wraps around when the item shrinks,
		// yet the sum comes out right in 32 bits: going from 5 bytes to 3 turns an end of 8 into
		// 6.
		for (size_t i = index; i < fEnds->size(); i++)
			(*fEnds)[i] += size - oldSize;
	}
	return B_OK;
}


void
MessageField::RemoveItem(int32 index)
{
	size_t start = _ItemStart(index);
	size_t oldSize = _ItemEnd(index) - start;

	// Taking bytes out moves the rest in place; it never allocates.
	size_t offset = _ItemsStart() + start;
	memmove(fBytes + offset, fBytes + offset + oldSize,
		fLength - offset - oldSize);
	fLength -= oldSize;
	fDataSize -= fFixedSize ? oldSize : PaddedItemSize(oldSize);
	if (fEnds != NULL) {
		// The item's end, or for the last item the previous one's, goes.
		size_t removed = (size_t)index < fEnds->size() ? index : index - 1;
		// With the ends {3, 8} for items of 3, 5 and 2 bytes, removing the first erases the 3 and
		// lowers the 8 to 5; removing the last erases the 8 and leaves {3}.
		fEnds->erase(fEnds->begin() + removed);
		for (size_t i = removed; i < fEnds->size(); i++)
			(*fEnds)[i] -= oldSize;
		if (fEnds->empty()) {
			delete fEnds;
			fEnds = NULL;
		}
	}
	fCount--;
}


// Only a hint: running out of memory is ignored here, as AddItem() grows the field when it has to.
// Room for count - 1 ends will do because the last item has none.
void
MessageField::Reserve(FieldArena& arena, int32 count, ssize_t itemsSize)
{
	if (count <= 1 || itemsSize <= 0 || (size_t)itemsSize > kMaxFieldBytes)
		return;

	size_t length = fLength + itemsSize;
	if (length > fCapacity)
		_Grow(arena, length);
	if (!fFixedSize) {
		try {
			if (fEnds == NULL)
				fEnds = new std::vector<uint32>();
			fEnds->reserve(count - 1);
		} catch (const std::bad_alloc&) {
		}
	}
}


bool
MessageField::HasSameItems(const MessageField& other) const
{
	if (fType != other.fType || fCount != other.fCount
		|| fLength - _ItemsStart() != other.fLength - other._ItemsStart()
		|| memcmp(fBytes + _ItemsStart(), other.fBytes + other._ItemsStart(),
			   fLength - _ItemsStart())
			!= 0) {
		return false;
	}
	if (fEnds == NULL || other.fEnds == NULL)
		return fEnds == NULL && other.fEnds == NULL;
	// Equal bytes can still be split differently: "ab", "c" and "a", "bc" are the same three
	// bytes, but their ends are {2} and {1}.
	return *fEnds == *other.fEnds;
}


// Counted from where the items start, not from fBytes. The index must be that of an existing item.
size_t
MessageField::_ItemStart(int32 index) const
{
	if (fFixedSize)
		return index * _FixedItemSize();
	return index == 0 ? 0 : (*fEnds)[index - 1];
}


size_t
MessageField::_ItemEnd(int32 index) const
{
	if (fFixedSize)
		return (index + 1) * _FixedItemSize();
	return index == fCount - 1 ? fLength - _ItemsStart() : (*fEnds)[index];
}


// Puts addedSize bytes in place of the removed ones at offset. Growing is the only step that can
// fail and comes before any byte moves, so the field's content is unchanged on failure.
status_t
MessageField::_Splice(FieldArena& arena, size_t offset, size_t removed,
	const void* added, size_t addedSize)
{
	size_t length = fLength - removed + addedSize;

	// The new bytes may come from this field itself.
	std::string copy;
	if (addedSize > 0 && (const char*)added >= fBytes
		&& (const char*)added < fBytes + fLength) {
		// Without a copy the source could be gone once _Grow() releases the old place, or be
		// overwritten as the tail moves.
		copy.assign((const char*)added, addedSize);
		added = copy.data();
	}

	if (length > fCapacity) {
		// Growing by half again at least keeps appending item by item
		// linear.
		status_t status
			= _Grow(arena, std::max(length, (size_t)fCapacity + fCapacity / 2));
		if (status != B_OK)
			return status;
	}

	// The tail makes room before the new bytes go in, and its old and new places may overlap. In
	// 20 bytes, putting 5 in place of 2 at offset 8 moves the 10 bytes at 10 to 13.
	memmove(fBytes + offset + addedSize, fBytes + offset + removed,
		fLength - offset - removed);
	if (addedSize > 0)
		memcpy(fBytes + offset, added, addedSize);
	fLength = length;
	return B_OK;
}


// Moves the bytes to a larger place in the arena, unless the place they
// are in can grow.
status_t
MessageField::_Grow(FieldArena& arena, size_t capacity)
{
	if (capacity > kMaxFieldBytes + kMaxNameLength + 1)
		return B_NO_MEMORY;

	capacity = FieldArena::Aligned(capacity);
	if (arena.Extend(fBytes, fCapacity, capacity)) {
		fCapacity = capacity;
		return B_OK;
	}

	char* bytes = arena.Allocate(capacity);
	if (bytes == NULL)
		return B_NO_MEMORY;
	memcpy(bytes, fBytes, fLength);
	// Released only after its bytes were copied out; a failed allocation returns earlier and
	// leaves the field where it was.
	arena.Release(fBytes, fCapacity);
	fBytes = bytes;
	fCapacity = capacity;
	return B_OK;
}


status_t
MessageField::_AddEnd(uint32 end)
{
	try {
		if (fEnds == NULL)
			fEnds = new std::vector<uint32>();
		fEnds->push_back(end);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	return B_OK;
}


} // namespace BPrivate
