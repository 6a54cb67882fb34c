// SPDX-License-Identifier: MIT
#ifndef LARGE_BLOCK_H
#define LARGE_BLOCK_H

#include <SupportDefs.h>

#include <stdlib.h>

#include <new>

// Inside the library only: calls between its parts go straight to them.
#pragma GCC visibility push(hidden)

namespace BPrivate {

// Memory for the large blocks of a message's storage. A document of a
// hundred thousand fields fills megabytes of new memory at once, and
// taking it from the system a page of 4 KB at a time costs more than
// filling it: a block of 2 MB or more is therefore aligned and asked to
// be backed by 2 MB pages, which the system fills in one go. A block is
// freed with free().
// clang-format off
class LargeBlock {
public:
	static constexpr size_t kLargePage = 2 * 1024 * 1024;

	// Room for at least *size bytes, or null; *size becomes the room
	// given, which for a large block is a whole number of large pages.
	static	void*		Allocate(size_t* size);
	// Gives the memory of the bytes from start to end back to the system
	// and leaves them to be used again, as zeros; a block of large pages
	// whose end is not used costs only what is.
	static	void		Trim(char* start, char* end);
};


// An allocator for a vector whose one block can be large.
template<typename T>
struct LargeBlockAllocator {
	typedef T value_type;

	LargeBlockAllocator() = default;
	// clang-format on
	template<typename U> LargeBlockAllocator(const LargeBlockAllocator<U>&) {}

	T* allocate(size_t count)
	{
		size_t size = count * sizeof(T);
		void* block = LargeBlock::Allocate(&size);
		if (block == NULL)
			throw std::bad_alloc();
		return (T*)block;
	}
	void deallocate(T* block, size_t) { free(block); }

	template<typename U> bool operator==(const LargeBlockAllocator<U>&) const
	{
		return true;
	}
	template<typename U> bool operator!=(const LargeBlockAllocator<U>&) const
	{
		return false;
	}
};

} // namespace BPrivate

#pragma GCC visibility pop

#endif // LARGE_BLOCK_H
