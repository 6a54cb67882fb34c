// SPDX-License-Identifier: MIT
#include "LargeBlock.h"

#include <stdint.h>
#include <sys/mman.h>
#include <unistd.h>


namespace BPrivate {


void*
LargeBlock::Allocate(size_t* size)
{
	if (*size < kLargePage)
		return malloc(*size);

	size_t rounded = (*size + kLargePage - 1) & ~(kLargePage - 1);
	void* block;
	if (posix_memalign(&block, kLargePage, rounded) != 0)
		return NULL;
	// Only advice: without large pages the block works as any other.
	madvise(block, rounded, MADV_HUGEPAGE);
	*size = rounded;
	return block;
}


void
LargeBlock::Trim(char* start, char* end)
{
	static const uintptr_t kPage = sysconf(_SC_PAGESIZE);
	uintptr_t from = ((uintptr_t)start + kPage - 1) & ~(kPage - 1);
	uintptr_t to = (uintptr_t)end & ~(kPage - 1);
	if (to > from)
		madvise((void*)from, to - from, MADV_DONTNEED);
}


} // namespace BPrivate
