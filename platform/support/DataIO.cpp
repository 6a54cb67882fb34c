// SPDX-License-Identifier: MIT
#include <DataIO.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>


// The new position for a seek, or B_BAD_VALUE for an unknown mode or a
// position before the start.
static off_t
SeekTarget(off_t position, uint32 seekMode, off_t current, off_t end)
{
	off_t base;
	switch (seekMode) {
		case SEEK_SET:
			base = 0;
			break;
		case SEEK_CUR:
			base = current;
			break;
		case SEEK_END:
			base = end;
			break;
		default:
			// Error codes are negative, so callers tell them from a position by the sign.
			return B_BAD_VALUE;
	}

	// Tested before adding, so that the sum cannot overflow; base is a length or position and not
	// negative. From 10, a step of -10 reaches 0 and -11 is refused.
	if (position < 0 ? position < -base : position > INT64_MAX - base)
		return B_BAD_VALUE;
	return base + position;
}


//	#pragma mark - BDataIO


BDataIO::BDataIO()
{
}


BDataIO::~BDataIO()
{
}


// Repeats Read() because it may deliver less than asked. If 10 bytes are wanted and the calls
// return 4, 4 and 0, the result is B_PARTITION_TOO_SMALL with a count of 8.
status_t
BDataIO::ReadExactly(void* buffer, size_t size, size_t* _bytesRead)
{
	char* to = (char*)buffer;
	size_t done = 0;
	status_t status = B_OK;
	while (done < size) {
		ssize_t read = Read(to + done, size - done);
		if (read <= 0) {
			status = read < 0 ? (status_t)read : B_PARTITION_TOO_SMALL;
			break;
		}
		done += read;
	}

	// Set on failure as well, so the caller knows how much of the buffer is filled.
	if (_bytesRead != NULL)
		*_bytesRead = done;
	return status;
}


status_t
BDataIO::WriteExactly(const void* buffer, size_t size, size_t* _bytesWritten)
{
	const char* from = (const char*)buffer;
	size_t done = 0;
	status_t status = B_OK;
	while (done < size) {
		ssize_t written = Write(from + done, size - done);
		// Zero counts as a failure too; going on would loop forever on a target that takes
		// nothing.
		if (written <= 0) {
			status = written < 0 ? (status_t)written : B_IO_ERROR;
			break;
		}
		done += written;
	}

	if (_bytesWritten != NULL)
		*_bytesWritten = done;
	return status;
}


//	#pragma mark - BPositionIO


BPositionIO::BPositionIO()
{
}


BPositionIO::~BPositionIO()
{
}


ssize_t
BPositionIO::Read(void* buffer, size_t size)
{
	ssize_t read = ReadAt(Position(), buffer, size);
	// Moves on by what was really read; at the end or on an error the position stays.
	if (read > 0)
		Seek(read, SEEK_CUR);
	return read;
}


ssize_t
BPositionIO::Write(const void* buffer, size_t size)
{
	ssize_t written = WriteAt(Position(), buffer, size);
	if (written > 0)
		Seek(written, SEEK_CUR);
	return written;
}


status_t
BPositionIO::SetSize(off_t /*size*/)
{
	// The answer for subclasses that don't provide resizing.
	return B_ERROR;
}


status_t
BPositionIO::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;

	// Seeking moves the position, which is not part of what the caller sees.
	BPositionIO* self = const_cast<BPositionIO*>(this);
	// Remembered so that the position can be restored after the seek to the end, whose result is
	// the size.
	off_t current = Position();
	off_t end = self->Seek(0, SEEK_END);
	if (end < 0)
		return (status_t)end;
	self->Seek(current, SEEK_SET);

	*size = end;
	return B_OK;
}


//	#pragma mark - BMemoryIO


BMemoryIO::BMemoryIO(void* data, size_t length) :
	fReadOnly(false),
	fBuffer((char*)data),
	fLength(length),
	fBufferSize(length),
	fPosition(0)
{
}


// The cast drops const so that both constructors can share fBuffer; fReadOnly is what makes
// WriteAt and SetSize refuse.
BMemoryIO::BMemoryIO(const void* data, size_t length) :
	fReadOnly(true),
	fBuffer((char*)data),
	fLength(length),
	fBufferSize(length),
	fPosition(0)
{
}


// Frees nothing: the memory belongs to the caller and must outlast this object.
BMemoryIO::~BMemoryIO()
{
}


ssize_t
BMemoryIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	// Past the end there is nothing to read, and the subtraction below would wrap around.
	if ((uint64)position >= fLength)
		return 0;

	size_t count = std::min(size, fLength - (size_t)position);
	memcpy(buffer, fBuffer + position, count);
	return count;
}


ssize_t
BMemoryIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	// The limit is the buffer, not the current length, so writing can extend the data again after
	// SetSize() has shortened it.
	if ((uint64)position >= fBufferSize)
		return 0;

	// The buffer never grows; what does not fit is not written.
	size_t count = std::min(size, fBufferSize - (size_t)position);
	memcpy(fBuffer + position, buffer, count);
	// With a 10-byte buffer cut to length 4, writing 8 bytes at 6 stores 4 and sets the length to
	// 10. Bytes 4 and 5 keep their old content.
	fLength = std::max(fLength, (size_t)position + count);
	return count;
}


off_t
BMemoryIO::Seek(off_t position, uint32 seekMode)
{
	// SEEK_END counts from fLength, not from the buffer's size. A target beyond the end is
	// accepted; reading there gives 0.
	off_t target = SeekTarget(position, seekMode, fPosition, fLength);
	if (target >= 0)
		fPosition = target;
	return target;
}


off_t
BMemoryIO::Position() const
{
	return fPosition;
}


status_t
BMemoryIO::SetSize(off_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (size < 0)
		return B_BAD_VALUE;
	if ((uint64)size > fBufferSize)
		return B_NO_MEMORY;

	// The position is left alone, even if it now lies past the end.
	fLength = size;
	return B_OK;
}


//	#pragma mark - BMallocIO


BMallocIO::BMallocIO() :
	fBlockSize(256),
	fMallocSize(0),
	fLength(0),
	fData(NULL),
	fPosition(0)
{
}


BMallocIO::~BMallocIO()
{
	free(fData);
}


ssize_t
BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if ((uint64)position >= fLength)
		return 0;

	size_t count = std::min(size, fLength - (size_t)position);
	memcpy(buffer, fData + position, count);
	return count;
}


ssize_t
BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	// Writing nothing past the end doesn't extend the data.
	if (size == 0)
		return 0;
	if ((uint64)position > (uint64)SSIZE_MAX - size)
		return B_NO_MEMORY;

	// Only a gap between the old end and the write is cleared; the bytes
	// written are not cleared first.
	size_t end = position + size;
	if (end > fLength) {
		// May move the block, so fData has to be used after this call. On failure the data and the
		// length are unchanged.
		status_t status = _Reserve(end);
		if (status != B_OK)
			return status;
		// With length 4, writing 3 bytes at 6 clears bytes 4 and 5 and sets the length to 9. The
		// gap could otherwise show leftovers from before a SetSize().
		if ((size_t)position > fLength)
			memset(fData + fLength, 0, position - fLength);
		fLength = end;
	}
	memcpy(fData + position, buffer, size);
	return size;
}


off_t
BMallocIO::Seek(off_t position, uint32 seekMode)
{
	off_t target = SeekTarget(position, seekMode, fPosition, fLength);
	if (target >= 0)
		fPosition = target;
	return target;
}


off_t
BMallocIO::Position() const
{
	return fPosition;
}


status_t
BMallocIO::SetSize(off_t size)
{
	if (size < 0)
		return B_BAD_VALUE;
	// Size 0 gives the memory back, after which Buffer() is NULL. Other reductions keep the
	// allocation for later growth.
	if (size == 0) {
		free(fData);
		fData = NULL;
		fMallocSize = 0;
		fLength = 0;
		return B_OK;
	}

	status_t status = _Reserve(size);
	if (status != B_OK)
		return status;

	if ((size_t)size > fLength)
		memset(fData + fLength, 0, size - fLength);
	fLength = size;
	return B_OK;
}


status_t
BMallocIO::_Reserve(size_t size)
{
	if (size <= fMallocSize)
		return B_OK;

	// Growing by at least half again keeps many small writes linear.
	size_t wanted = std::max(size, fMallocSize + fMallocSize / 2);
	// Rounds up to whole blocks. With 256 bytes allocated and 300 needed, wanted is 384, and (384
	// + 255) / 256 = 2 blocks make 512 bytes.
	size_t blocks = (wanted + fBlockSize - 1) / fBlockSize;
	char* data = (char*)realloc(fData, blocks * fBlockSize);
	// A failed realloc() leaves the old block valid, so fData must not be overwritten before this
	// test.
	if (data == NULL)
		return B_NO_MEMORY;
	fData = data;
	fMallocSize = blocks * fBlockSize;
	return B_OK;
}


void
BMallocIO::SetBlockSize(size_t blockSize)
{
	// _Reserve divides by the block size, so 0 becomes 1. The new size applies from the next
	// growth on.
	fBlockSize = blockSize == 0 ? 1 : blockSize;
}


// The pointer holds until the data grows into a new block or SetSize(0) frees it; it is NULL as
// long as nothing is allocated.
const void*
BMallocIO::Buffer() const
{
	return fData;
}


size_t
BMallocIO::BufferLength() const
{
	return fLength;
}
