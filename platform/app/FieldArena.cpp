// SPDX-License-Identifier: MIT
#include "FieldArena.h"

#include "LargeBlock.h"

#include <stdlib.h>

#include <algorithm>


namespace BPrivate {


// A message of a few fields takes one small block; a large one grows by
// blocks as large as what it holds already, so that it takes a few dozen
// at most, and no block is so large that its unused end costs much.
static const size_t kFirstBlockSize = 256;
static const size_t kLargestBlockSize = 16 * 1024 * 1024;


FieldArena::~FieldArena()
{
	Clear();
}


char*
FieldArena::_AllocateInNewBlock(size_t size)
{
	size_t blockSize = std::max(fReserved,
		std::min(std::max(fAllocated, kFirstBlockSize), kLargestBlockSize));
	if (!_AddBlock(std::max(blockSize, size)))
		return NULL;
	return Allocate(size);
}


bool
FieldArena::Extend(char* bytes, size_t size, size_t newSize)
{
	size = Aligned(size);
	newSize = Aligned(newSize);
	if (bytes != fLast || bytes + size != fNext
		|| (size_t)(fEnd - bytes) < newSize) {
		return false;
	}
	fNext = bytes + newSize;
	fLive += newSize - size;
	return true;
}


void
FieldArena::Release(char* bytes, size_t size)
{
	if (bytes == NULL)
		return;
	size = Aligned(size);
	fLive -= size;
	if (bytes == fLast && bytes + size == fNext) {
		fNext = bytes;
		fLast = NULL;
		return;
	}
	fGarbage += size;
}


void
FieldArena::Reserve(size_t size)
{
	fReserved = Aligned(size);
}


void
FieldArena::Trim()
{
	if (fNext != NULL)
		LargeBlock::Trim(fNext, fEnd);
}


void
FieldArena::Clear()
{
	for (char* block : fBlocks)
		free(block);
	fBlocks.clear();
	fNext = fEnd = fLast = NULL;
	fLive = fGarbage = fAllocated = fReserved = 0;
}


void
FieldArena::Swap(FieldArena& other)
{
	std::swap(fBlocks, other.fBlocks);
	std::swap(fNext, other.fNext);
	std::swap(fEnd, other.fEnd);
	std::swap(fLast, other.fLast);
	std::swap(fLive, other.fLive);
	std::swap(fGarbage, other.fGarbage);
	std::swap(fAllocated, other.fAllocated);
	std::swap(fReserved, other.fReserved);
}


void
FieldArena::Adopt(FieldArena& other)
{
	fBlocks.insert(fBlocks.end(), other.fBlocks.begin(), other.fBlocks.end());
	fLive += other.fLive;
	fAllocated += other.fAllocated;
	other.fBlocks.clear();
	other.Clear();
}


bool
FieldArena::_AddBlock(size_t size)
{
	char* block = (char*)LargeBlock::Allocate(&size);
	if (block == NULL)
		return false;
	try {
		fBlocks.push_back(block);
	} catch (...) {
		free(block);
		return false;
	}

	fNext = block;
	fEnd = block + size;
	fLast = NULL;
	fAllocated += size;
	fReserved = 0;
	return true;
}


} // namespace BPrivate
