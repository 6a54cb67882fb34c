// SPDX-License-Identifier: MIT
#include <Entry.h>
#include <MimeType.h>
#include <Node.h>

#include <Message.h>

#include <gtest/gtest.h>

#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "MimeDatabaseFixture.h"
#include "TestEnvironment.h"

using namespace TestEnvironment;
using namespace std::string_literals;


namespace {

const char* const kPngBytes = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
const size_t kPngLength = 16;


bool
HasInstalledDatabase()
{
	struct stat info;
	return stat("/usr/share/mime/mime.cache", &info) == 0;
}


// What `gio info` says the file's type is; empty when it says nothing.
std::string
GioContentType(const std::string& path)
{
	std::string command
		= "gio info -a standard::content-type '" + path + "' 2>/dev/null";
	FILE* output = popen(command.c_str(), "r");
	if (output == nullptr)
		return "";
	const char kKey[] = "standard::content-type: ";
	std::string type;
	char line[1024];
	while (fgets(line, sizeof(line), output) != nullptr) {
		const char* found = strstr(line, kKey);
		if (found != nullptr) {
			type = found + strlen(kKey);
			type.erase(type.find_last_not_of("\r\n") + 1);
		}
	}
	pclose(output);
	return type;
}


std::string
Attributes(const std::string& path)
{
	char names[4096];
	ssize_t length = listxattr(path.c_str(), names, sizeof(names));
	return length > 0 ? std::string(names, length) : std::string();
}


// The guesses are made from the database this machine has installed,
// which the guessing library reads from the environment of the first
// guess, so every test here points it there before guessing.
// clang-format off
class MimeGuess : public MimeDatabaseFixture {
protected:
	void SetUp() override
	{
		MimeDatabaseFixture::SetUp();
		if (!HasInstalledDatabase())
			GTEST_SKIP() << "no MIME database in /usr/share/mime";
		SetVariable("XDG_DATA_DIRS", "/usr/share");
		fFolder = MakeScratchDir("guess");
	}

	std::string Write(const std::string& name, const std::string& bytes)
	{
		std::string path = fFolder + "/" + name;
		EXPECT_TRUE(WriteFile(path, bytes)) << path;
		return path;
	}

	// The type guessed for the file at path, or the error's name.
	static std::string GuessFile(const std::string& path)
	{
		entry_ref ref;
		if (get_ref_for_path(path.c_str(), &ref) != B_OK)
			return "(no ref)";
		BMimeType type;
		status_t status = BMimeType::GuessMimeType(&ref, &type);
		if (status != B_OK)
			return "(error " + std::to_string(status) + ")";
		return type.Type();
	}

	std::string	fFolder;
};
// clang-format on


// The files of a desktop, each guessed as GIO's own file query guesses
// it, from the name first and the content where the name does not tell.
TEST_F(MimeGuess, FilesAsTheDesktopSeesThem)
{
	std::string png(kPngBytes, kPngLength);
	std::string script = "#!/bin/sh\necho hello\n";
	std::string text = "Buy milk.\nCall the plumber.\n";
	struct Case {
		std::string path;
		const char* type;
	} cases[] = {
		{Write("picture.png", png), "image/png"},
		{Write("picture", png), "image/png"},
		{Write("report.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"),
			"application/pdf"},
		{Write("build.sh", script), "application/x-shellscript"},
		{Write("build", script), "application/x-shellscript"},
		{Write("notes.txt", text), "text/plain"},
		{Write("NOTES.TXT", text), "text/plain"},
		{Write("notes", text), "text/plain"},
		// The name wins over the content when it is sure.
		{Write("photo.txt", png), "text/plain"},
		{Write("archive.tar.gz", "\x1f\x8b\x08\0"s),
			"application/x-compressed-tar"},
		{Write("data", "\x01\x02\x03\xff\xfe\0\x07"s),
			"application/octet-stream"},
		{fFolder, "inode/directory"},
	};
	for (const Case& test : cases) {
		EXPECT_EQ(GuessFile(test.path), test.type) << test.path;
		EXPECT_EQ(GioContentType(test.path), test.type) << test.path;
	}

	// An empty file's content is empty; GIO's file query calls every
	// empty file text, so that a new one opens in an editor.
	std::string empty = Write("empty", "");
	EXPECT_EQ(GuessFile(empty), "application/x-zerosize");
	EXPECT_EQ(GioContentType(empty), "text/plain");
	EXPECT_EQ(GuessFile(Write("empty.png", "")), "image/png");

	std::string link = fFolder + "/nowhere-link";
	ASSERT_EQ(symlink((fFolder + "/missing").c_str(), link.c_str()), 0);
	EXPECT_EQ(GuessFile(link), "inode/symlink");
	EXPECT_EQ(GioContentType(link), "inode/symlink");
	// Known by its kind: a FIFO is never opened, which would block.
	std::string fifo = fFolder + "/pipe.txt";
	ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
	EXPECT_EQ(GuessFile(fifo), "inode/fifo");
	EXPECT_EQ(GioContentType(fifo), "inode/fifo");
	EXPECT_EQ(GuessFile(fFolder + "/missing"),
		"(error " + std::to_string(B_ENTRY_NOT_FOUND) + ")");
}


TEST_F(MimeGuess, ContentAloneAndNameAlone)
{
	struct Content {
		std::string bytes;
		const char* type;
	} contents[] = {
		{std::string(kPngBytes, kPngLength), "image/png"},
		{"%PDF-1.4\n", "application/pdf"},
		{"#!/bin/sh\necho\n", "application/x-shellscript"},
		{"hello world\n", "text/plain"},
		{"", "application/x-zerosize"},
		{"\x01\x02\xff\0"s, "application/octet-stream"},
	};
	for (const Content& test : contents) {
		BMimeType type;
		ASSERT_EQ(BMimeType::GuessMimeType(test.bytes.data(),
					  (int32)test.bytes.size(), &type),
			B_OK);
		EXPECT_STREQ(type.Type(), test.type) << test.bytes;
	}

	struct Name {
		const char* name;
		const char* type;
	} names[] = {
		{"notes.txt", "text/plain"},
		{"PICTURE.PNG", "image/png"},
		{"backup.tar.gz", "application/x-compressed-tar"},
		{"Makefile", "text/x-makefile"},
		{"/some/folder/main.c", "text/x-csrc"},
		{"no-extension", "application/octet-stream"},
	};
	for (const Name& test : names) {
		BMimeType type;
		ASSERT_EQ(BMimeType::GuessMimeType(test.name, &type), B_OK);
		EXPECT_STREQ(type.Type(), test.type) << test.name;
	}

	BMimeType type;
	entry_ref none;
	EXPECT_EQ(BMimeType::GuessMimeType((const char*)nullptr, &type),
		B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GuessMimeType("", &type), B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GuessMimeType("a.txt", nullptr), B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GuessMimeType((const void*)nullptr, 4, &type),
		B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GuessMimeType("abc", -1, &type), B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GuessMimeType((const entry_ref*)nullptr, &type),
		B_BAD_VALUE);
	EXPECT_NE(BMimeType::GuessMimeType(&none, &type), B_OK);
}


// The stored type first, then the desktop's attribute, then the guess;
// a value that is no type is passed over. Nothing is written to the file.
TEST_F(MimeGuess, EffectiveTypeAndWhereItCameFrom)
{
	auto store = [](const std::string& path, const char* type) {
		BNode node(path.c_str());
		ASSERT_EQ(node.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, type,
					  strlen(type) + 1),
			(ssize_t)strlen(type) + 1);
	};
	auto tag = [](const std::string& path, const std::string& type) {
		ASSERT_EQ(setxattr(path.c_str(), "user.mime_type", type.data(),
					  type.size(), 0),
			0);
	};

	std::string plain = Write("notes.txt", "Buy milk.\n");
	std::string stored = Write("stored.txt", "Buy milk.\n");
	store(stored, "application/x-vnd.Tarnix-note");
	std::string tagged = Write("tagged.txt", "Buy milk.\n");
	tag(tagged, "text/markdown");
	std::string both = Write("both.txt", "Buy milk.\n");
	store(both, "text/x-stored");
	tag(both, "text/x-tagged");
	std::string badStored = Write("bad-stored.txt", "Buy milk.\n");
	store(badStored, "not a type");
	tag(badStored, "text/x-tagged\n");
	std::string badTag = Write("bad-tag", "Buy milk.\n");
	tag(badTag, "text/x tagged");
	std::string folder = fFolder + "/folder";
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
	std::string link = fFolder + "/nowhere";
	ASSERT_EQ(symlink((fFolder + "/missing").c_str(), link.c_str()), 0);

	struct Case {
		std::string path;
		const char* type;
		mime_type_source source;
	} cases[] = {
		{plain, "text/plain", B_MIME_TYPE_GUESSED},
		{stored, "application/x-vnd.Tarnix-note", B_MIME_TYPE_STORED},
		{tagged, "text/markdown", B_MIME_TYPE_FROM_ATTRIBUTE},
		{both, "text/x-stored", B_MIME_TYPE_STORED},
		{badStored, "text/x-tagged", B_MIME_TYPE_FROM_ATTRIBUTE},
		{badTag, "text/plain", B_MIME_TYPE_GUESSED},
		{folder, "inode/directory", B_MIME_TYPE_GUESSED},
		{link, "inode/symlink", B_MIME_TYPE_GUESSED},
	};
	for (const Case& test : cases) {
		std::string before = Attributes(test.path);
		entry_ref ref;
		ASSERT_EQ(get_ref_for_path(test.path.c_str(), &ref), B_OK);
		BMimeType type;
		mime_type_source source = mime_type_source(-1);
		ASSERT_EQ(BMimeType::GetEffectiveType(&ref, &type, &source), B_OK)
			<< test.path;
		EXPECT_STREQ(type.Type(), test.type) << test.path;
		EXPECT_EQ(source, test.source) << test.path;
		EXPECT_EQ(Attributes(test.path), before) << test.path;
	}
	EXPECT_EQ(Attributes(plain), "");

	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(plain.c_str(), &ref), B_OK);
	BMimeType type;
	EXPECT_EQ(BMimeType::GetEffectiveType(&ref, &type), B_OK);
	EXPECT_EQ(BMimeType::GetEffectiveType(&ref, nullptr), B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GetEffectiveType(nullptr, &type), B_BAD_VALUE);
}


bool
GioLoaded()
{
	return dl_iterate_phdr(
			   [](struct dl_phdr_info* info, size_t, void*) {
				   const char* name = info->dlpi_name;
				   return name != nullptr
						   && strstr(name, "libgio-2.0") != nullptr
					   ? 1
					   : 0;
			   },
			   nullptr)
		!= 0;
}


// A program that reads the database but never guesses loads none of the
// guessing library; the first guess loads it. In a process of its own, as
// other tests of this program may have guessed already.
TEST_F(MimeGuess, TheLibraryComesWithTheFirstGuess)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			BMessage types;
			char description[B_MIME_TYPE_LENGTH];
			bool read = BMimeType::GetInstalledTypes("text", &types) == B_OK
				&& BMimeType("text/plain").GetShortDescription(description)
					== B_OK;
			if (!read || GioLoaded()) {
				fprintf(stderr, "before a guess: %s, %s\n",
					read ? "read" : "not read",
					GioLoaded() ? "loaded" : "not loaded");
				exit(1);
			}
			BMimeType type;
			if (BMimeType::GuessMimeType("notes.txt", &type) != B_OK
				|| !GioLoaded()) {
				fprintf(stderr, "after a guess: %s\n",
					GioLoaded() ? "loaded" : "not loaded");
				exit(1);
			}
			exit(0);
		},
		::testing::ExitedWithCode(0), "");
}

} // namespace
