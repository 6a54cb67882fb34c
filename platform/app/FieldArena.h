// SPDX-License-Identifier: MIT
#ifndef FIELD_ARENA_H
#define FIELD_ARENA_H

#include <SupportDefs.h>

#include <vector>

// Inside the library only: calls between its parts go straight to them.
#pragma GCC visibility push(hidden)

namespace BPrivate {

// The bytes of a message's fields, handed out from a few large blocks, so
// that a field costs no heap block of its own and a message of a million
// fields is freed in a few calls. Blocks never move: what was handed out
// stays where it is until it is given back or the arena is cleared.
// Bytes given back are counted, so that the message can tell when it is
// worth copying its fields into a fresh arena.
// clang-format off
class FieldArena {
public:
	static const size_t	kAlignment = 8;

						FieldArena() = default;
						~FieldArena();
						FieldArena(const FieldArena&) = delete;
			FieldArena&	operator=(const FieldArena&) = delete;
	// clang-format on

	// Room for size bytes, starting on a multiple of kAlignment;
	// null when no memory is left.
	char* Allocate(size_t size)
	{
		size = Aligned(size);
		if ((size_t)(fEnd - fNext) < size)
			return _AllocateInNewBlock(size);
		char* bytes = fNext;
		fNext += size;
		fLast = bytes;
		fLive += size;
		return bytes;
	}
	// clang-format off
			// Grows the bytes last handed out, in place, when their block
			// has the room.
			bool		Extend(char* bytes, size_t size, size_t newSize);
			// Takes bytes back; the last ones handed out can be handed out
			// again.
			void		Release(char* bytes, size_t size);
			// The next block holds at least size bytes.
			void		Reserve(size_t size);
			// Gives the memory of the end of the last block that was
			// never handed out back to the system, after a message was
			// read into a block reserved for it.
			void		Trim();
			void		Clear();
			void		Swap(FieldArena& other);
			// Takes the other arena's blocks, to be freed with this one's;
			// what was handed out from them stays good.
			void		Adopt(FieldArena& other);

			// Bytes handed out and not given back, and given back.
			size_t		Live() const { return fLive; }
			size_t		Garbage() const { return fGarbage; }
	// clang-format on

	static size_t Aligned(size_t size)
	{
		return (size + kAlignment - 1) & ~(kAlignment - 1);
	}

	// clang-format off
private:
			char*		_AllocateInNewBlock(size_t size);
			bool		_AddBlock(size_t size);

			std::vector<char*> fBlocks;
			char*		fNext = NULL;
			char*		fEnd = NULL;
			char*		fLast = NULL;
			size_t		fLive = 0;
			size_t		fGarbage = 0;
			size_t		fAllocated = 0;
			size_t		fReserved = 0;
};
// clang-format on

} // namespace BPrivate

#pragma GCC visibility pop

#endif // FIELD_ARENA_H
