// SPDX-License-Identifier: MIT
#include "AppResources.h"

#include <AppFileInfo.h>
#include <Roster.h>

#include <elf.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <vector>

#include "support/ErrnoStatus.h"


namespace BPrivate {

namespace {

// Reads the flattened message stored in an ELF section of a program file. The section is found by
// name through the section header table, then read whole and unflattened. For the running program
// this happens once, on first use, and the launch flags are taken from that shared message.
const char* kSectionName = ".be_resources";
const off_t kMaxResourceSize = 16 * 1024 * 1024;


class FileCloser {
public:
	explicit FileCloser(int fd) :
		fFD(fd)
	{
	}
	~FileCloser()
	{
		if (fFD >= 0)
			close(fFD);
	}
	// clang-format off
private:
	int fFD;
};
// clang-format on


bool
ReadAt(int fd, off_t offset, void* buffer, size_t size)
{
	// A short read counts as failure. pread() leaves the file position alone, so the seek that
	// measures the file does not disturb later reads.
	return pread(fd, buffer, size, offset) == (ssize_t)size;
}


// Finds the section by name through the section header table, checking
// every offset and size against the file before using it.
status_t
FindSection(int fd, off_t fileSize, off_t* offset, off_t* size)
{
	Elf64_Ehdr header;
	// The entry size must match because the table is read straight into an array of Elf64_Shdr.
	// The index test keeps the name table lookup below in range and also rejects a file with no
	// sections, since no index is below 0.
	if (!ReadAt(fd, 0, &header, sizeof(header))
		|| memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
		|| header.e_ident[EI_CLASS] != ELFCLASS64
		|| header.e_shentsize != sizeof(Elf64_Shdr)
		|| header.e_shstrndx >= header.e_shnum)
		return B_BAD_DATA;
	if ((off_t)(header.e_shoff + header.e_shnum * sizeof(Elf64_Shdr))
		> fileSize)
		return B_BAD_DATA;

	std::vector<Elf64_Shdr> sections(header.e_shnum);
	if (!ReadAt(fd, header.e_shoff, sections.data(),
			sections.size() * sizeof(Elf64_Shdr)))
		return B_IO_ERROR;

	const Elf64_Shdr& names = sections[header.e_shstrndx];
	if ((off_t)(names.sh_offset + names.sh_size) > fileSize
		|| names.sh_size > (Elf64_Xword)kMaxResourceSize)
		return B_BAD_DATA;
	// The extra zero byte ends the last name even when the table itself does not, so strcmp()
	// stops inside the buffer.
	std::vector<char> nameTable(names.sh_size + 1, '\0');
	if (!ReadAt(fd, names.sh_offset, nameTable.data(), names.sh_size))
		return B_IO_ERROR;

	for (const Elf64_Shdr& section : sections) {
		if (section.sh_name >= names.sh_size
			|| strcmp(nameTable.data() + section.sh_name, kSectionName) != 0)
			continue;
		if ((off_t)(section.sh_offset + section.sh_size) > fileSize
			|| (off_t)section.sh_size > kMaxResourceSize)
			return B_BAD_DATA;
		*offset = section.sh_offset;
		*size = section.sh_size;
		return B_OK;
	}
	return B_NAME_NOT_FOUND;
}

} // namespace


status_t
ReadResourcesOfFile(const char* path, BMessage* resources)
{
	resources->MakeEmpty();
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return LastErrorStatus();
	// Closes the descriptor on every return below.
	FileCloser closer(fd);

	off_t fileSize = lseek(fd, 0, SEEK_END);
	off_t offset = 0;
	off_t size = 0;
	status_t status = FindSection(fd, fileSize, &offset, &size);
	if (status != B_OK)
		return status;

	std::vector<char> bytes(size);
	if (!ReadAt(fd, offset, bytes.data(), size))
		return B_IO_ERROR;
	return resources->Unflatten(bytes.data(), size);
}


const BMessage&
AppResources()
{
	static BMessage sResources;
	static std::once_flag sRead;
	// call_once makes threads that arrive during the first read wait for it. The status is
	// dropped: a program without the section just leaves the message empty. /proc/self/exe names
	// the running program's file whatever the working directory or argv[0].
	std::call_once(sRead,
		[] { ReadResourcesOfFile("/proc/self/exe", &sResources); });
	return sResources;
}


uint32
AppLaunchFlags()
{
	const void* data;
	ssize_t size;
	if (AppResources().FindData("BEOS:APP_FLAGS", B_APP_FLAGS_TYPE, &data,
			&size)
			!= B_OK
		|| size != sizeof(uint32))
		return B_MULTIPLE_LAUNCH;
	uint32 flags;
	// Copied bytewise because the data pointer need not be aligned for a uint32.
	memcpy(&flags, data, sizeof(flags));
	return flags;
}


} // namespace BPrivate
