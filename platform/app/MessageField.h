// SPDX-License-Identifier: MIT
#ifndef MESSAGE_FIELD_H
#define MESSAGE_FIELD_H

#include <SupportDefs.h>

#include "FieldArena.h"

#include <string.h>

#include <string_view>
#include <vector>

// Inside the library only: calls between its parts go straight to them.
#pragma GCC visibility push(hidden)

namespace BPrivate {

// One named field of a message: a type, a fixed-size flag and an ordered
// array of items. The name, its terminating zero and the items are kept
// in one run of bytes in the message's arena; for variable-size items the
// end of every item but the last is remembered. Documents hold millions
// of such fields, so the field itself is a small record without a heap
// block of its own. The items start on a multiple of eight, so that the
// first one can be read in place as the value it holds.
//
// The record is copied as plain bytes when a field before it is taken
// out; the message gives its bytes and ends back with Free().
// clang-format off
class MessageField {
public:
	static constexpr size_t kMaxNameLength = 255;
	// A field's data must stay addressable by the 32-bit sizes of the
	// flattened form, size prefixes and padding included.
	static constexpr size_t kMaxFieldBytes = 1 << 30;

			// The field's name and room for itemsSize bytes of items in
			// the arena; B_NO_MEMORY when none is left. Callers keep names
			// within kMaxNameLength.
			status_t	Init(FieldArena& arena, std::string_view name,
							type_code type, bool fixedSize,
							size_t itemsSize = 0);
			// The same with its one item.
			status_t	InitWithItem(FieldArena& arena,
							std::string_view name, type_code type,
							bool fixedSize, const void* item, size_t size);
			void		Free(FieldArena& arena);
			// The field as it is, in bytes of its own from the arena.
			status_t	CopyTo(FieldArena& arena, MessageField* copy) const;
			// Takes bytes of its own from the arena and leaves the old ones
			// as they are, for an arena that is about to go as a whole.
			status_t	MoveTo(FieldArena& arena);
			bool		HasEnds() const { return fEnds != NULL; }

			std::string_view Name() const
							{ return std::string_view(fBytes, fNameLength); }
			// The name with its terminating zero.
			const char*	NameString() const { return fBytes; }
			status_t	SetName(FieldArena& arena, std::string_view name);
			type_code	Type() const { return fType; }
			bool		IsFixedSize() const { return fFixedSize; }
			int32		CountItems() const { return fCount; }

			// The caller checks the index. The pointer stays good until the
			// field changes.
			void		ItemAt(int32 index, const void** data,
							ssize_t* size) const;

			// A fixed-size field takes only items of the size of its first.
			status_t	AddItem(FieldArena& arena, const void* data,
							ssize_t size);
			status_t	ReplaceItem(FieldArena& arena, int32 index,
							const void* data, ssize_t size);
			void		RemoveItem(int32 index);
			// Room for the items, their bytes in all (without size
			// prefixes); only worth it for more than one item.
			void		Reserve(FieldArena& arena, int32 count,
							ssize_t itemsSize);

			// The bytes of the field's data in the flattened R5 form: the
			// items back to back, or each variable item behind its size and
			// padded to a multiple of eight.
			size_t		FlattenedDataSize() const { return fDataSize; }

			bool		HasSameItems(const MessageField& other) const;

	static	size_t		PaddedItemSize(size_t size)
							{ return (4 + size + 7) & ~size_t(7); }

private:
			size_t		_ItemsStart() const
							{ return _ItemsStartFor(fNameLength); }
	// clang-format on
	static constexpr size_t _ItemsStartFor(size_t nameLength)
	{
		return (nameLength + 1 + 7) & ~size_t(7);
	}
	// clang-format off
			size_t		_FixedItemSize() const
							{ return fCount > 0 ? fDataSize / fCount : 0; }
			// Offsets from the start of the items.
			size_t		_ItemStart(int32 index) const;
			size_t		_ItemEnd(int32 index) const;

			// Replaces the removed bytes at the offset by the added ones.
			status_t	_Splice(FieldArena& arena, size_t offset,
							size_t removed, const void* added,
							size_t addedSize);
			status_t	_Grow(FieldArena& arena, size_t capacity);
			status_t	_AddEnd(uint32 end);

			char*		fBytes;
			// Variable fields with more than one item only.
			std::vector<uint32>* fEnds;
			uint32		fCapacity;
			// Bytes in use: name, zero, items.
			uint32		fLength;
			// FlattenedDataSize(), kept up to date; for a fixed field also
			// the count times the size of every item.
			uint32		fDataSize;
			type_code	fType;
			int32		fCount;
			uint8		fNameLength;
			bool		fFixedSize;
};
// clang-format on

// Copies a name or a short item with a few moves of fixed size, where
// the library's copy costs more to start than the copy itself.
inline void
CopyShortBytes(char* to, const char* from, size_t size)
{
	if (size >= 16) {
		for (size_t i = 0; i + 16 < size; i += 16)
			memcpy(to + i, from + i, 16);
		memcpy(to + size - 16, from + size - 16, 16);
	} else if (size >= 8) {
		memcpy(to, from, 8);
		memcpy(to + size - 8, from + size - 8, 8);
	} else if (size >= 4) {
		memcpy(to, from, 4);
		memcpy(to + size - 4, from + size - 4, 4);
	} else if (size > 0) {
		to[0] = from[0];
		to[size / 2] = from[size / 2];
		to[size - 1] = from[size - 1];
	}
}


inline status_t
MessageField::Init(FieldArena& arena, std::string_view name, type_code type,
	bool fixedSize, size_t itemsSize)
{
	size_t length = std::min(name.size(), kMaxNameLength);
	size_t start = _ItemsStartFor(length);
	fEnds = NULL;
	fLength = start;
	fDataSize = 0;
	fType = type;
	fCount = 0;
	fNameLength = length;
	fFixedSize = fixedSize;
	fCapacity = 0;

	if (itemsSize > kMaxFieldBytes)
		itemsSize = 0;
	fBytes = arena.Allocate(start + itemsSize);
	if (fBytes == NULL)
		return B_NO_MEMORY;
	fCapacity = FieldArena::Aligned(start + itemsSize);

	// A new field has nothing to move aside: the name and its zeros are
	// written in place. The zeros lie in the name's last eight bytes.
	memset(fBytes + start - 8, 0, 8);
	CopyShortBytes(fBytes, name.data(), length);
	return B_OK;
}


inline status_t
MessageField::InitWithItem(FieldArena& arena, std::string_view name,
	type_code type, bool fixedSize, const void* item, size_t size)
{
	if (size > kMaxFieldBytes || (fixedSize && size == 0))
		return B_BAD_VALUE;
	status_t status = Init(arena, name, type, fixedSize, size);
	if (status != B_OK)
		return status;

	if (size <= 256)
		CopyShortBytes(fBytes + fLength, (const char*)item, size);
	else
		memcpy(fBytes + fLength, item, size);
	fLength += size;
	fDataSize = fixedSize ? size : PaddedItemSize(size);
	fCount = 1;
	return B_OK;
}


} // namespace BPrivate

#pragma GCC visibility pop

#endif // MESSAGE_FIELD_H
