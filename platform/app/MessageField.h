// SPDX-License-Identifier: MIT
#ifndef MESSAGE_FIELD_H
#define MESSAGE_FIELD_H

#include <SupportDefs.h>

#include <memory>
#include <string_view>
#include <vector>

namespace BPrivate {

// One named field of a message: a type, a fixed-size flag and an ordered
// array of items. The name, its terminating zero and the items are kept
// in one buffer, inside the field itself while they are small (a typical
// settings entry: a short name and a short string) and on the heap once
// they grow; for variable-size items the end of every item but the last
// is remembered. Documents hold millions of such fields, so each costs
// little more than its bytes. The items start on a multiple of eight, so
// that the first one can be read in place as the value it holds.
// clang-format off
class MessageField {
public:
	static constexpr size_t kMaxNameLength = 255;

						MessageField(std::string_view name, type_code type,
							bool fixedSize);
						MessageField(const MessageField& other);
						MessageField(MessageField&& other) noexcept;
						~MessageField();

			MessageField& operator=(MessageField&& other) noexcept;
			MessageField& operator=(const MessageField& other) = delete;

			std::string_view Name() const
							{ return std::string_view(_Bytes(), fNameLength); }
			// The name with its terminating zero.
			const char*	NameString() const { return _Bytes(); }
			status_t	SetName(std::string_view name);
			type_code	Type() const { return fType; }
			bool		IsFixedSize() const { return fFixedSize; }
			int32		CountItems() const { return fCount; }

			// The caller checks the index. The pointer stays good until the
			// field changes.
			void		ItemAt(int32 index, const void** data,
							ssize_t* size) const;

			// A fixed-size field takes only items of the size of its first.
			status_t	AddItem(const void* data, ssize_t size);
			status_t	ReplaceItem(int32 index, const void* data,
							ssize_t size);
			void		RemoveItem(int32 index);
			// Room for the items, their bytes in all (without size
			// prefixes); only worth it for more than one item.
			void		Reserve(int32 count, ssize_t itemsSize);

			// The bytes of the field's data in the flattened R5 form: the
			// items back to back, or each variable item behind its size and
			// padded to a multiple of eight.
			size_t		FlattenedDataSize() const { return fDataSize; }

			bool		HasSameItems(const MessageField& other) const;

	static	size_t		PaddedItemSize(size_t size)
							{ return (4 + size + 7) & ~size_t(7); }

private:
	// Enough for a label entry, a name of up to 23 bytes ("META:email",
	// "Audio:Artist") and a string of up to 31 with their zeros, so that
	// reading a labels document allocates nothing per field; the field
	// then takes 96 bytes in all, less than a 72-byte one with its heap
	// block.
	static constexpr size_t kInlineSize = 56;

			const char*	_Bytes() const
							{ return fHeap != NULL ? fHeap : fInline; }
			char*		_Bytes()
							{ return fHeap != NULL ? fHeap : fInline; }
			size_t		_ItemsStart() const
							{ return _ItemsStartFor(fNameLength); }
	static constexpr size_t _ItemsStartFor(size_t nameLength)
							{ return (nameLength + 1 + 7) & ~size_t(7); }
			status_t	_SetName(std::string_view name);
			size_t		_FixedItemSize() const
							{ return fCount > 0 ? fDataSize / fCount : 0; }
			// Offsets from the start of the items.
			size_t		_ItemStart(int32 index) const;
			size_t		_ItemEnd(int32 index) const;

			// Replaces the removed bytes at the offset by the added ones.
			status_t	_Splice(size_t offset, size_t removed,
							const void* added, size_t addedSize);
			status_t	_Append(const void* added, size_t addedSize);
			status_t	_Grow(size_t capacity);
			void		_Free();

			char*		fHeap = NULL;
			uint32		fCapacity = 0;
			// Bytes in use: name, zero, items.
			uint32		fLength = 0;
			// Variable fields with more than one item only.
			std::unique_ptr<std::vector<uint32>> fEnds;
			// FlattenedDataSize(), kept up to date; for a fixed field also
			// the count times the size of every item.
			uint32		fDataSize = 0;
			type_code	fType;
			int32		fCount = 0;
			uint8		fNameLength = 0;
			bool		fFixedSize;
	alignas(8)	char		fInline[kInlineSize];
};
// clang-format on

} // namespace BPrivate

#endif // MESSAGE_FIELD_H
