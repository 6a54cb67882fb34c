// SPDX-License-Identifier: MIT
#include <File.h>

#include <Directory.h>
#include <Entry.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

#include <string>

#include "TestEnvironment.h"

using namespace TestEnvironment;


// Checks BFile from its open flags to a whole BMessage stored through it. The tests on real files
// work in scratch folders of their own and often compare what BFile reports with what is on disk,
// read separately through stat() or ReadFile(). Opening comes first, by mode and by failure, then
// reading, writing and seeking, then access rights and the other ways to open a file. A file that
// is not open is expected to report errors from its calls, not to crash.
TEST(FileTest, OpenModesHaveThePlatformNumbers)
{
	EXPECT_EQ(B_READ_ONLY | B_CREATE_FILE, 0x0200);
	// The line above puts the create flag in 0x0200, which leaves 0x0402 of this sum to read-write
	// and erase.
	EXPECT_EQ(B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE, 0x0602);
	EXPECT_EQ(B_WRITE_ONLY | B_FAIL_IF_EXISTS | B_OPEN_AT_END, 0x0901);
}


TEST(FileTest, OpenResultsByMode)
{
	// Two rows are easy to get wrong: erasing works even with B_READ_ONLY, and B_READ_ONLY with
	// B_CREATE_FILE makes a missing file. Without the create flag a missing file is an error and
	// nothing is left on disk.
	struct {
		const char* name;
		bool exists;
		uint32 mode;
		status_t status;
		bool existsAfter;
		std::string contentAfter;
	} const cases[] = {
		{"existing, read", true, B_READ_ONLY, B_OK, true, "old"},
		{"existing, write", true, B_WRITE_ONLY, B_OK, true, "old"},
		{"existing, create", true, B_READ_WRITE | B_CREATE_FILE, B_OK, true,
			"old"},
		{"existing, fail if exists", true,
			B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS,
			true, "old"},
		{"existing, erase", true, B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE,
			B_OK, true, ""},
		{"existing, read-only erase", true, B_READ_ONLY | B_ERASE_FILE, B_OK,
			true, ""},
		{"missing, read", false, B_READ_ONLY, B_ENTRY_NOT_FOUND, false, ""},
		{"missing, write", false, B_READ_WRITE, B_ENTRY_NOT_FOUND, false, ""},
		{"missing, create", false, B_READ_ONLY | B_CREATE_FILE, B_OK, true, ""},
		{"missing, fail if exists", false,
			B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_OK, true, ""},
	};
	std::string scratch = MakeScratchDir("file-modes");
	int counter = 0;
	for (const auto& test : cases) {
		// Each row gets a new name, so no row sees a file left by an earlier one.
		std::string path = scratch + "/f" + std::to_string(++counter);
		if (test.exists) {
			ASSERT_TRUE(WriteFile(path, "old"));
		}

		BFile file(path.c_str(), test.mode);
		EXPECT_EQ(file.InitCheck(), test.status) << test.name;
		struct stat st;
		EXPECT_EQ(stat(path.c_str(), &st) == 0, test.existsAfter) << test.name;
		if (test.existsAfter) {
			// Nothing has been written through the file, so any change in content comes from
			// opening it.
			EXPECT_EQ(ReadFile(path), test.contentAfter) << test.name;
		}
	}
}


TEST(FileTest, OpenFailures)
{
	std::string scratch = MakeScratchDir("file-fail");
	// The last row keeps a pointer into scratch, so that string has to outlive the table.
	struct {
		const char* name;
		const char* path;
		uint32 mode;
		status_t status;
	} const cases[] = {
		{"null path", nullptr, B_READ_ONLY, B_BAD_VALUE},
		{"missing folder", "/no/such/folder/file",
			B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE, B_ENTRY_NOT_FOUND},
		{"folder", scratch.c_str(), B_READ_ONLY, B_IS_A_DIRECTORY},
	};
	for (const auto& test : cases) {
		BFile file(test.path, test.mode);
		EXPECT_EQ(file.InitCheck(), test.status) << test.name;
	}

	BFile unset;
	char byte;
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	EXPECT_EQ(unset.Read(&byte, 1), B_FILE_ERROR);
	EXPECT_EQ(unset.Seek(0, SEEK_SET), B_FILE_ERROR);
	EXPECT_FALSE(unset.IsReadable());
}


TEST(FileTest, ReadsWritesSeeksAndSizes)
{
	std::string path = MakeScratchDir("file-io") + "/data";
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_TRUE(file.IsReadable());
	EXPECT_TRUE(file.IsWritable());

	EXPECT_EQ(file.Write("hello world", 11), 11);
	EXPECT_EQ(file.Position(), 11);
	// Five back from the end of 11 bytes is 6, the start of "world".
	EXPECT_EQ(file.Seek(-5, SEEK_END), 6);
	char buffer[16] = {};
	// A read near the end returns the 5 bytes there are, not the 16 asked for. The zeroed buffer
	// supplies the closing null for the string check.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 5);
	EXPECT_STREQ(buffer, "world");
	// At the end of the file a read gives 0, not an error.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0);

	EXPECT_EQ(file.WriteAt(0, "J", 1), 1);
	// WriteAt() leaves the position alone: it is still 11 from the earlier read, not 1.
	EXPECT_EQ(file.Position(), 11);
	EXPECT_EQ(file.ReadAt(0, buffer, 5), 5);
	EXPECT_EQ(std::string(buffer, 5), "Jello");
	EXPECT_EQ(file.Seek(2, SEEK_SET), 2);
	// From position 2, three further on is 5.
	EXPECT_EQ(file.Seek(3, SEEK_CUR), 5);
	// A target before the start of the file and an unknown seek mode are both refused with
	// B_BAD_VALUE.
	EXPECT_EQ(file.Seek(-1, SEEK_SET), B_BAD_VALUE);
	EXPECT_EQ(file.Seek(0, 7), B_BAD_VALUE);

	off_t size = 0;
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 11);
	ASSERT_EQ(file.SetSize(5), B_OK);
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 5);
	// The cut to 5 bytes keeps the start of "Jello world" and is visible on disk while the file is
	// still open.
	EXPECT_EQ(ReadFile(path), "Jello");
}


TEST(FileTest, AccessFollowsTheMode)
{
	std::string path = MakeScratchDir("file-access") + "/data";
	ASSERT_TRUE(WriteFile(path, "abc"));

	BFile reader(path.c_str(), B_READ_ONLY);
	EXPECT_TRUE(reader.IsReadable());
	EXPECT_FALSE(reader.IsWritable());
	EXPECT_LT(reader.Write("x", 1), 0);
	EXPECT_EQ(reader.SetSize(0), B_PERMISSION_DENIED);

	BFile writer(path.c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
	EXPECT_FALSE(writer.IsReadable());
	char byte;
	EXPECT_LT(writer.Read(&byte, 1), 0);
	// B_OPEN_AT_END puts the first write after "abc", so the file becomes "abcde" and nothing is
	// overwritten.
	EXPECT_EQ(writer.Write("de", 2), 2);
	EXPECT_EQ(ReadFile(path), "abcde");
}


TEST(FileTest, OpensThroughEntriesRefsAndFolders)
{
	std::string scratch = MakeScratchDir("file-ways");
	ASSERT_TRUE(WriteFile(scratch + "/doc", "content"));

	BEntry entry((scratch + "/doc").c_str());
	entry_ref ref;
	ASSERT_EQ(entry.GetRef(&ref), B_OK);
	BDirectory folder(scratch.c_str());

	BFile byEntry(&entry, B_READ_ONLY);
	BFile byRef(&ref, B_READ_ONLY);
	BFile byFolder(&folder, "doc", B_READ_ONLY);
	// Each file has its own position, so each reads all 7 bytes from the start. The eighth byte of
	// the buffer stays zero and ends the string.
	for (BFile* file : {&byEntry, &byRef, &byFolder}) {
		ASSERT_EQ(file->InitCheck(), B_OK);
		char buffer[8] = {};
		EXPECT_EQ(file->Read(buffer, 7), 7);
		EXPECT_STREQ(buffer, "content");
	}

	// A copy reads on its own position.
	BFile copy(byEntry);
	ASSERT_EQ(copy.InitCheck(), B_OK);
	EXPECT_TRUE(copy.IsReadable());
	// byEntry stands at 7 after the loop, so a 0 here shows that the copy does not share its
	// position.
	EXPECT_EQ(copy.Position(), 0);
}


TEST(FileTest, CarriesAFlattenedMessage)
{
	std::string path = MakeScratchDir("file-message") + "/settings";
	BMessage message('abcd');
	ASSERT_EQ(message.AddInt32("count", 42), B_OK);
	{
		// The inner block ends the writer's life, which closes the file before it is opened again
		// for reading.
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(message.Flatten(&file), B_OK);
	}

	BFile file(path.c_str(), B_READ_ONLY);
	BMessage loaded;
	ASSERT_EQ(loaded.Unflatten(&file), B_OK);
	// A multi-character constant has type int, so it is cast to match the unsigned what field.
	EXPECT_EQ(loaded.what, (uint32)'abcd');
	EXPECT_EQ(loaded.GetInt32("count", 0), 42);
}
