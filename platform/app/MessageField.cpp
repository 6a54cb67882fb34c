// SPDX-License-Identifier: MIT
#include "MessageField.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <new>
#include <string>


namespace BPrivate {


// A field's data must stay addressable by the 32-bit sizes of the
// flattened form, size prefixes and padding included.
static const size_t kMaxFieldBytes = 1 << 30;


MessageField::MessageField(std::string_view name, type_code type,
	bool fixedSize) :
	fType(type),
	fFixedSize(fixedSize)
{
	// A new field has nothing to move aside: the name and its zeros are
	// written in place. Callers keep names within kMaxNameLength.
	size_t length = std::min(name.size(), kMaxNameLength);
	size_t start = _ItemsStartFor(length);
	if (start > kInlineSize && _Grow(start) != B_OK)
		throw std::bad_alloc();
	char* bytes = _Bytes();
	memcpy(bytes, name.data(), length);
	memset(bytes + length, 0, start - length);
	fNameLength = length;
	fLength = start;
}


MessageField::MessageField(const MessageField& other) :
	fDataSize(other.fDataSize),
	fType(other.fType),
	fCount(other.fCount),
	fNameLength(other.fNameLength),
	fFixedSize(other.fFixedSize)
{
	if (other.fLength > kInlineSize && _Grow(other.fLength) != B_OK)
		throw std::bad_alloc();
	memcpy(_Bytes(), other._Bytes(), other.fLength);
	fLength = other.fLength;
	if (other.fEnds)
		fEnds = std::make_unique<std::vector<uint32>>(*other.fEnds);
}


MessageField::MessageField(MessageField&& other) noexcept
{
	*this = std::move(other);
}


MessageField::~MessageField()
{
	_Free();
}


MessageField&
MessageField::operator=(MessageField&& other) noexcept
{
	if (this == &other)
		return *this;

	_Free();
	if (other.fHeap != NULL) {
		fHeap = other.fHeap;
		fCapacity = other.fCapacity;
		other.fHeap = NULL;
		other.fCapacity = 0;
	} else
		memcpy(fInline, other.fInline, other.fLength);
	fLength = other.fLength;
	fEnds = std::move(other.fEnds);
	fDataSize = other.fDataSize;
	fType = other.fType;
	fCount = other.fCount;
	fNameLength = other.fNameLength;
	fFixedSize = other.fFixedSize;

	// What is left behind is an empty field without a name.
	other.fLength = _ItemsStartFor(0);
	memset(other.fInline, 0, other.fLength);
	other.fNameLength = 0;
	other.fCount = 0;
	other.fDataSize = 0;
	return *this;
}


status_t
MessageField::SetName(std::string_view name)
{
	return _SetName(name);
}


void
MessageField::ItemAt(int32 index, const void** data, ssize_t* size) const
{
	size_t start = _ItemStart(index);
	*data = _Bytes() + _ItemsStart() + start;
	*size = _ItemEnd(index) - start;
}


status_t
MessageField::AddItem(const void* data, ssize_t size)
{
	if (size < 0 || (fFixedSize && size == 0))
		return B_BAD_VALUE;
	if (fFixedSize && fCount > 0 && (size_t)size != _FixedItemSize())
		return B_BAD_VALUE;
	size_t added = fFixedSize ? size : PaddedItemSize(size);
	if (fDataSize + added > kMaxFieldBytes)
		return B_NO_MEMORY;

	// The end of what is the last item so far.
	if (!fFixedSize && fCount > 0) {
		if (!fEnds)
			fEnds = std::make_unique<std::vector<uint32>>();
		fEnds->push_back(fLength - _ItemsStart());
	}

	status_t status = _Append(data, size);
	if (status != B_OK) {
		if (!fFixedSize && fCount > 0)
			fEnds->pop_back();
		return status;
	}
	fDataSize += added;
	fCount++;
	return B_OK;
}


status_t
MessageField::ReplaceItem(int32 index, const void* data, ssize_t size)
{
	if (size < 0 || (fFixedSize && (size_t)size != _FixedItemSize()))
		return B_BAD_VALUE;

	size_t start = _ItemStart(index);
	size_t oldSize = _ItemEnd(index) - start;
	size_t dataSize = fFixedSize
		? fDataSize
		: fDataSize - PaddedItemSize(oldSize) + PaddedItemSize(size);
	if (dataSize > kMaxFieldBytes)
		return B_NO_MEMORY;

	status_t status = _Splice(_ItemsStart() + start, oldSize, data, size);
	if (status != B_OK)
		return status;

	fDataSize = dataSize;
	if (fEnds) {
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

	// Taking bytes out never allocates.
	_Splice(_ItemsStart() + start, oldSize, NULL, 0);
	fDataSize -= fFixedSize ? oldSize : PaddedItemSize(oldSize);
	if (fEnds) {
		// The item's end, or for the last item the previous one's, goes.
		size_t removed = (size_t)index < fEnds->size() ? index : index - 1;
		fEnds->erase(fEnds->begin() + removed);
		for (size_t i = removed; i < fEnds->size(); i++)
			(*fEnds)[i] -= oldSize;
		if (fEnds->empty())
			fEnds.reset();
	}
	fCount--;
}


void
MessageField::Reserve(int32 count, ssize_t itemsSize)
{
	if (count <= 1 || itemsSize <= 0 || (size_t)itemsSize > kMaxFieldBytes)
		return;

	size_t length = _ItemsStart() + itemsSize;
	size_t capacity = fHeap != NULL ? fCapacity : kInlineSize;
	if (length > capacity)
		_Grow(length);
	if (!fFixedSize) {
		if (!fEnds)
			fEnds = std::make_unique<std::vector<uint32>>();
		fEnds->reserve(count - 1);
	}
}


bool
MessageField::HasSameItems(const MessageField& other) const
{
	if (fType != other.fType || fCount != other.fCount
		|| fLength - _ItemsStart() != other.fLength - other._ItemsStart()
		|| memcmp(_Bytes() + _ItemsStart(),
			   other._Bytes() + other._ItemsStart(), fLength - _ItemsStart())
			!= 0) {
		return false;
	}
	if (!fEnds || !other.fEnds)
		return !fEnds && !other.fEnds;
	return *fEnds == *other.fEnds;
}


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


// The name, its zero and zeros up to where the items start take the place
// of the old ones; the message keeps names within kMaxNameLength.
status_t
MessageField::_SetName(std::string_view name)
{
	size_t length = std::min(name.size(), kMaxNameLength);
	char start[_ItemsStartFor(kMaxNameLength)] = {};
	memcpy(start, name.data(), length);

	status_t status = _Splice(0, fLength == 0 ? 0 : _ItemsStart(), start,
		_ItemsStartFor(length));
	if (status == B_OK)
		fNameLength = length;
	return status;
}


status_t
MessageField::_Splice(size_t offset, size_t removed, const void* added,
	size_t addedSize)
{
	size_t length = fLength - removed + addedSize;
	size_t capacity = fHeap != NULL ? fCapacity : kInlineSize;

	// The new bytes may come from this field itself.
	std::string copy;
	const char* bytes = _Bytes();
	if (addedSize > 0 && (const char*)added >= bytes
		&& (const char*)added < bytes + fLength) {
		copy.assign((const char*)added, addedSize);
		added = copy.data();
	}

	if (length > capacity) {
		// Growing by half again at least keeps appending item by item
		// linear; the first move to the heap takes just what is needed.
		size_t grown = fHeap != NULL ? capacity + capacity / 2 : 0;
		status_t status = _Grow(std::max(length, grown));
		if (status != B_OK)
			return status;
	}

	char* to = _Bytes();
	memmove(to + offset + addedSize, to + offset + removed,
		fLength - offset - removed);
	if (addedSize > 0)
		memcpy(to + offset, added, addedSize);
	fLength = length;
	return B_OK;
}


// Adding at the end moves nothing: when the bytes fit and do not come
// from the field itself they are copied straight in, as a message being
// read adds every item.
status_t
MessageField::_Append(const void* added, size_t addedSize)
{
	size_t capacity = fHeap != NULL ? fCapacity : kInlineSize;
	const char* bytes = _Bytes();
	bool inside
		= (const char*)added >= bytes && (const char*)added < bytes + fLength;
	if (fLength + addedSize > capacity || inside || addedSize == 0)
		return _Splice(fLength, 0, added, addedSize);

	memcpy(_Bytes() + fLength, added, addedSize);
	fLength += addedSize;
	return B_OK;
}


status_t
MessageField::_Grow(size_t capacity)
{
	if (capacity > kMaxFieldBytes + kMaxNameLength + 1)
		return B_NO_MEMORY;

	char* heap;
	if (fHeap != NULL)
		heap = (char*)realloc(fHeap, capacity);
	else {
		heap = (char*)malloc(capacity);
		if (heap != NULL)
			memcpy(heap, fInline, fLength);
	}
	if (heap == NULL)
		return B_NO_MEMORY;

	fHeap = heap;
	fCapacity = capacity;
	return B_OK;
}


void
MessageField::_Free()
{
	free(fHeap);
	fHeap = NULL;
	fCapacity = 0;
}


} // namespace BPrivate
