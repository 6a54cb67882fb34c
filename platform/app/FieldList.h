// SPDX-License-Identifier: MIT
#ifndef FIELD_LIST_H
#define FIELD_LIST_H

#include "LargeBlock.h"
#include "MessageField.h"

#include <stdlib.h>

#include <algorithm>
#include <new>
#include <vector>

// Inside the library only: calls between its parts go straight to them.
#pragma GCC visibility push(hidden)

namespace BPrivate {

// The fields of a message in order, in blocks that are never moved: a
// field stays where it is while others are added after it, a large
// message never holds its list twice while it grows, and the list takes
// little more than its fields. The first blocks are small, for the many
// messages of a few fields; from kLargeBlock fields on, every block holds
// that many. The large blocks are cut from chunks that grow with the list
// (LargeBlock), so that a list of a hundred thousand fields takes its
// memory in a few steps.
// clang-format off
class FieldList {
public:
						FieldList() = default;
						~FieldList() { Clear(); }
						FieldList(const FieldList&) = delete;
			FieldList&	operator=(const FieldList&) = delete;

			size_t		size() const { return fCount; }
			bool		empty() const { return fCount == 0; }

			MessageField& operator[](size_t index)
							{ return *_At(index); }
			const MessageField& operator[](size_t index) const
							{ return *_At(index); }
			MessageField& back() { return *_At(fCount - 1); }

			// False when no memory is left.
			bool		Append(const MessageField& field);
			// Room for one more field at the end, to be set up in place;
			// null when no memory is left.
			MessageField* AppendSlot();
			void		RemoveLast() { fCount--; }
			// The fields after it move up one place.
			void		Erase(size_t index);
			void		Clear();
			// The next chunk holds at least count fields more.
			void		Reserve(size_t count) { fReserved = count; }
			// Gives the memory of the end of the last chunk, which no
			// field uses, back to the system.
			void		Trim();

private:
	static constexpr size_t kFirstBlock = 8;
	static constexpr int kSmallBlocks = 8;
	static constexpr size_t kLargeBlock = kFirstBlock << (kSmallBlocks - 1);
	// The fields in the small blocks, 8 + 16 + ... + kLargeBlock.
	static constexpr size_t kSmallFields
							= kFirstBlock * ((1 << kSmallBlocks) - 1);
	// clang-format on

	static size_t _BlockSize(size_t block)
	{
		return block < kSmallBlocks ? kFirstBlock << block : kLargeBlock;
	}

	MessageField* _At(size_t index) const
	{
		if (index < kSmallFields) {
			size_t step = index / kFirstBlock + 1;
			int block = 63 - __builtin_clzll(step);
			return fBlocks[block]
				+ (index - kFirstBlock * ((size_t(1) << block) - 1));
		}
		index -= kSmallFields;
		return fBlocks[kSmallBlocks + index / kLargeBlock]
			+ index % kLargeBlock;
	}

	// clang-format off
			MessageField* _NewBlock(size_t size);
			MessageField* _CutLargeBlock();

	// The most fields a chunk holds: 16 MB of them.
	static constexpr size_t kLargestChunk = 16 * 1024 * 1024
							/ sizeof(MessageField);

			std::vector<MessageField*> fBlocks;
			// What is freed: the small blocks and the chunks.
			std::vector<void*> fOwned;
			MessageField* fChunkNext = NULL;
			MessageField* fChunkEnd = NULL;
			size_t		fCount = 0;
			size_t		fCapacity = 0;
			size_t		fReserved = 0;
};
// clang-format on


inline bool
FieldList::Append(const MessageField& field)
{
	MessageField* slot = AppendSlot();
	if (slot == NULL)
		return false;
	*slot = field;
	return true;
}


inline MessageField*
FieldList::AppendSlot()
{
	if (fCount == fCapacity) {
		size_t size = _BlockSize(fBlocks.size());
		if (_NewBlock(size) == NULL)
			return NULL;
		fCapacity += size;
	}
	return _At(fCount++);
}


inline MessageField*
FieldList::_NewBlock(size_t size)
{
	MessageField* block;
	try {
		fBlocks.reserve(fBlocks.size() + 1);
		fOwned.reserve(fOwned.size() + 1);
	} catch (const std::bad_alloc&) {
		return NULL;
	}
	if (fBlocks.size() < kSmallBlocks) {
		block = (MessageField*)malloc(size * sizeof(MessageField));
		if (block == NULL)
			return NULL;
		fOwned.push_back(block);
	} else if ((block = _CutLargeBlock()) == NULL)
		return NULL;
	fBlocks.push_back(block);
	return block;
}


// A large block from the chunk, after a new chunk as large as the list so
// far (or as was reserved) when it has no room left.
inline MessageField*
FieldList::_CutLargeBlock()
{
	if ((size_t)(fChunkEnd - fChunkNext) < kLargeBlock) {
		size_t count = std::max(fCapacity, fReserved);
		count = std::min(std::max(count, kLargeBlock), kLargestChunk);
		size_t bytes = count * sizeof(MessageField);
		void* chunk = LargeBlock::Allocate(&bytes);
		if (chunk == NULL)
			return NULL;
		fOwned.push_back(chunk);
		fChunkNext = (MessageField*)chunk;
		fChunkEnd = fChunkNext + bytes / sizeof(MessageField);
		fReserved = 0;
	}
	MessageField* block = fChunkNext;
	fChunkNext += kLargeBlock;
	return block;
}


inline void
FieldList::Trim()
{
	if (fChunkNext != NULL)
		LargeBlock::Trim((char*)fChunkNext, (char*)fChunkEnd);
}


inline void
FieldList::Erase(size_t index)
{
	for (size_t i = index; i + 1 < fCount; i++)
		*_At(i) = *_At(i + 1);
	fCount--;
}


inline void
FieldList::Clear()
{
	for (void* block : fOwned)
		free(block);
	fOwned.clear();
	fBlocks.clear();
	fChunkNext = fChunkEnd = NULL;
	fCount = 0;
	fCapacity = 0;
	fReserved = 0;
}

} // namespace BPrivate

#pragma GCC visibility pop

#endif // FIELD_LIST_H
