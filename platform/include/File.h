// SPDX-License-Identifier: MIT
#ifndef _FILE_H
#define _FILE_H

#include <DataIO.h>
#include <Node.h>
#include <StorageDefs.h>

// A plain file opened for reading, writing or both, seen as a stream.
// clang-format off
class BFile : public BNode, public BPositionIO {
public:
						BFile();
						// Has to be written out: BDataIO deletes its copy constructor, so a
						// defaulted one would be deleted too. The stream base therefore starts
						// fresh, and only the file's own state can be taken over.
						BFile(const BFile& file);
						BFile(const entry_ref* ref, uint32 openMode);
						BFile(const BEntry* entry, uint32 openMode);
						BFile(const char* path, uint32 openMode);
						BFile(const BDirectory* dir, const char* path,
							uint32 openMode);
	virtual				~BFile();

			status_t	SetTo(const entry_ref* ref, uint32 openMode);
			status_t	SetTo(const BEntry* entry, uint32 openMode);
			status_t	SetTo(const char* path, uint32 openMode);
			status_t	SetTo(const BDirectory* dir, const char* path,
							uint32 openMode);

			bool		IsReadable() const;
			bool		IsWritable() const;

	virtual	ssize_t		Read(void* buffer, size_t size) override;
	virtual	ssize_t		ReadAt(off_t location, void* buffer,
							size_t size) override;
	virtual	ssize_t		Write(const void* buffer, size_t size) override;
	virtual	ssize_t		WriteAt(off_t location, const void* buffer,
							size_t size) override;

	virtual	off_t		Seek(off_t offset, uint32 seekMode) override;
	virtual	off_t		Position() const override;

	virtual	status_t	SetSize(off_t size) override;
	virtual	status_t	GetSize(off_t* size) const override;

			// Written out for the same reason, since BDataIO also deletes its assignment.
			BFile&		operator=(const BFile& file);

private:
			// Takes only a path, so a ref, an entry or a directory with a relative path must be
			// resolved to one before this call.
			status_t	_Open(const char* path, uint32 openMode);

			uint32		fMode = 0;
};
// clang-format on

#endif // _FILE_H
