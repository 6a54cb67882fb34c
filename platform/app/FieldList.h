// SPDX-License-Identifier: MIT
#ifndef FIELD_LIST_H
#define FIELD_LIST_H

#include "MessageField.h"

#include <stdlib.h>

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
// that many.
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

private:
	static const size_t	kFirstBlock = 8;
	static const int	kSmallBlocks = 8;
	static const size_t	kLargeBlock = kFirstBlock << (kSmallBlocks - 1);
	// The fields in the small blocks, 8 + 16 + ... + kLargeBlock.
	static const size_t	kSmallFields = kFirstBlock * ((1 << kSmallBlocks) - 1);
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
			std::vector<MessageField*> fBlocks;
			size_t		fCount = 0;
			size_t		fCapacity = 0;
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
		MessageField* block
			= (MessageField*)malloc(size * sizeof(MessageField));
		if (block == NULL)
			return NULL;
		try {
			fBlocks.push_back(block);
		} catch (const std::bad_alloc&) {
			free(block);
			return NULL;
		}
		fCapacity += size;
	}
	return _At(fCount++);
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
	for (MessageField* block : fBlocks)
		free(block);
	fBlocks.clear();
	fCount = 0;
	fCapacity = 0;
}

} // namespace BPrivate

#pragma GCC visibility pop

#endif // FIELD_LIST_H
