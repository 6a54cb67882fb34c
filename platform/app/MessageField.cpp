#include "MessageField.h"

#include <string.h>


namespace BPrivate {


// A field's bytes must stay addressable by the 32-bit sizes of the
// flattened form, size prefixes and padding included.
static const size_t kMaxFieldBytes = 1 << 30;


MessageField::MessageField(std::string_view name, type_code type,
	bool fixedSize)
	:
	fName(name),
	fType(type),
	fFixedSize(fixedSize)
{
}


void
MessageField::ItemAt(int32 index, const void** data, ssize_t* size) const
{
	size_t start = _ItemStart(index);
	*data = fBytes.data() + start;
	*size = _ItemEnd(index) - start;
}


status_t
MessageField::AddItem(const void* data, ssize_t size)
{
	if (size < 0 || (fFixedSize && size == 0))
		return B_BAD_VALUE;
	if (fFixedSize && fCount > 0 && (size_t)size != fItemSize)
		return B_BAD_VALUE;
	if (fBytes.size() + PaddedItemSize(size) > kMaxFieldBytes)
		return B_NO_MEMORY;

	if (fFixedSize)
		fItemSize = size;
	else {
		if (fCount > 0)
			fEnds.push_back(fBytes.size());
		fPaddedSize += PaddedItemSize(size);
	}
	fBytes.append((const char*)data, size);
	fCount++;
	return B_OK;
}


status_t
MessageField::ReplaceItem(int32 index, const void* data, ssize_t size)
{
	if (size < 0 || (fFixedSize && (size_t)size != fItemSize))
		return B_BAD_VALUE;

	size_t start = _ItemStart(index);
	size_t oldSize = _ItemEnd(index) - start;
	if (fBytes.size() - oldSize + PaddedItemSize(size) > kMaxFieldBytes)
		return B_NO_MEMORY;

	fBytes.replace(start, oldSize, (const char*)data, size);
	if (!fFixedSize) {
		fPaddedSize += PaddedItemSize(size) - PaddedItemSize(oldSize);
		for (size_t i = index; i < fEnds.size(); i++)
			fEnds[i] += size - oldSize;
	}
	return B_OK;
}


void
MessageField::RemoveItem(int32 index)
{
	size_t start = _ItemStart(index);
	size_t oldSize = _ItemEnd(index) - start;

	fBytes.erase(start, oldSize);
	if (!fFixedSize) {
		fPaddedSize -= PaddedItemSize(oldSize);
		// The item's end, or for the last item the previous one's, goes.
		size_t removed = (size_t)index < fEnds.size() ? index : index - 1;
		if (!fEnds.empty())
			fEnds.erase(fEnds.begin() + removed);
		for (size_t i = removed; i < fEnds.size(); i++)
			fEnds[i] -= oldSize;
	}
	fCount--;
}


void
MessageField::Reserve(int32 count, ssize_t itemSize)
{
	if (count <= 1 || itemSize <= 0)
		return;
	if ((size_t)count * itemSize <= kMaxFieldBytes)
		fBytes.reserve((size_t)count * itemSize);
	if (!fFixedSize)
		fEnds.reserve(count - 1);
}


size_t
MessageField::FlattenedDataSize() const
{
	return fFixedSize ? fBytes.size() : fPaddedSize;
}


bool
MessageField::HasSameItems(const MessageField& other) const
{
	return fType == other.fType && fCount == other.fCount
		&& fBytes == other.fBytes && fEnds == other.fEnds;
}


size_t
MessageField::_ItemStart(int32 index) const
{
	if (fFixedSize)
		return index * fItemSize;
	return index == 0 ? 0 : fEnds[index - 1];
}


size_t
MessageField::_ItemEnd(int32 index) const
{
	if (fFixedSize)
		return (index + 1) * fItemSize;
	return index == fCount - 1 ? fBytes.size() : fEnds[index];
}


}	// namespace BPrivate
