// SPDX-License-Identifier: MIT
// Fuzzed bytes as a type's file of the MIME database: the comment read by
// the byte scan and the decoding of the chosen element alone must be the
// one a parse of the whole file gives, untranslated and in a few
// language lists, whatever the bytes.

#include <stdint.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "storage/MimeComment.h"


namespace {


typedef std::vector<std::string> Languages;

const Languages kLanguageLists[] = {
	{},
	{"de_DE", "de"},
	{"pt_BR", "pt"},
	{"sr@latin", "sr"},
	{"xx", "de"},
};


// The answer of one reader from the start of the file; "(none)" when it
// found none.
std::string
Answer(int fd, const Languages& languages, bool whole)
{
	Require(lseek(fd, 0, SEEK_SET) == 0, "the file can be read again");
	std::string comment;
	bool found = whole ? BPrivate::ParseMimeComment(fd, languages, comment)
					   : BPrivate::ReadMimeComment(fd, languages, comment);
	return found ? "+" + comment : "(none)";
}


} // namespace


extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	int fd = memfd_create("type.xml", MFD_CLOEXEC);
	Require(fd >= 0, "a file in memory can be made");
	Require(size == 0 || write(fd, data, size) == (ssize_t)size,
		"the input is written whole");

	for (const Languages& languages : kLanguageLists) {
		Require(Answer(fd, languages, false) == Answer(fd, languages, true),
			"the scan answers as the whole parse does");
	}
	close(fd);
	return 0;
}
