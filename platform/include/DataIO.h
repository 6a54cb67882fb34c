// SPDX-License-Identifier: MIT
#ifndef _DATA_IO_H
#define _DATA_IO_H

#include <SupportDefs.h>

// SEEK_SET, SEEK_CUR and SEEK_END, the modes of Seek().
#include <stdio.h>

// A stream of bytes that can be read and written.
// clang-format off
class BDataIO {
public:
						BDataIO();
	virtual				~BDataIO();

	virtual	ssize_t		Read(void* buffer, size_t size) = 0;
	virtual	ssize_t		Write(const void* buffer, size_t size) = 0;

			// Loop until all bytes moved; fail with the first error, or
			// B_PARTITION_TOO_SMALL (read) / B_IO_ERROR (write) on a short run.
			status_t	ReadExactly(void* buffer, size_t size,
							size_t* _bytesRead = NULL);
			status_t	WriteExactly(const void* buffer, size_t size,
							size_t* _bytesWritten = NULL);

private:
						BDataIO(const BDataIO&) = delete;
			BDataIO&	operator=(const BDataIO&) = delete;
};
// clang-format on

// A stream with a position and a size.
// clang-format off
class BPositionIO : public BDataIO {
public:
						BPositionIO();
	virtual				~BPositionIO();

	virtual	ssize_t		Read(void* buffer, size_t size) override;
	virtual	ssize_t		Write(const void* buffer, size_t size) override;

	virtual	ssize_t		ReadAt(off_t position, void* buffer, size_t size) = 0;
	virtual	ssize_t		WriteAt(off_t position, const void* buffer,
							size_t size) = 0;

	virtual	off_t		Seek(off_t position, uint32 seekMode) = 0;
	virtual	off_t		Position() const = 0;

	virtual	status_t	SetSize(off_t size);
	virtual	status_t	GetSize(off_t* size) const;
};
// clang-format on

// A fixed buffer seen as a stream; read-only when built from a const buffer.
// clang-format off
class BMemoryIO : public BPositionIO {
public:
						BMemoryIO(void* data, size_t length);
						BMemoryIO(const void* data, size_t length);
	virtual				~BMemoryIO();

	virtual	ssize_t		ReadAt(off_t position, void* buffer,
							size_t size) override;
	virtual	ssize_t		WriteAt(off_t position, const void* buffer,
							size_t size) override;
	virtual	off_t		Seek(off_t position, uint32 seekMode) override;
	virtual	off_t		Position() const override;
	virtual	status_t	SetSize(off_t size) override;

private:
			bool		fReadOnly;
			char*		fBuffer;
			size_t		fLength;
			size_t		fBufferSize;
			size_t		fPosition;
};
// clang-format on

// A growing buffer in memory seen as a stream.
// clang-format off
class BMallocIO : public BPositionIO {
public:
						BMallocIO();
	virtual				~BMallocIO();

	virtual	ssize_t		ReadAt(off_t position, void* buffer,
							size_t size) override;
	virtual	ssize_t		WriteAt(off_t position, const void* buffer,
							size_t size) override;
	virtual	off_t		Seek(off_t position, uint32 seekMode) override;
	virtual	off_t		Position() const override;
	virtual	status_t	SetSize(off_t size) override;

			void		SetBlockSize(size_t blockSize);
			const void*	Buffer() const;
			size_t		BufferLength() const;

private:
			// Room for at least size bytes; the length stays as it is.
			status_t	_Reserve(size_t size);

			size_t		fBlockSize;
			size_t		fMallocSize;
			size_t		fLength;
			char*		fData;
			off_t		fPosition;
};
// clang-format on

#endif // _DATA_IO_H
