// SPDX-License-Identifier: MIT
#include <Node.h>

#include <File.h>
#include <String.h>
#include <TypeConstants.h>
#include <fs_attr.h>

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TestEnvironment.h"

using namespace TestEnvironment;


namespace {

// Checks that a BNode's attributes keep their type, size and bytes, and that they lie on the host
// as extended attributes in one fixed form. The fixture gives a test a new file and an open node
// on it, so a test can write through the node and look from the host's side with getxattr, or the
// other way round with setxattr. RoundTrip writes a value, asks for its type and size, then reads
// it back; several tests share it for different nodes. The other tests cover partial reads,
// errors, renaming, iteration, and hosts that refuse large values or user attributes.
std::vector<char>
Pattern(size_t size)
{
	std::vector<char> bytes(size);
	// The step of 7 is odd, so 256 neighbouring bytes all differ, and a shifted or zeroed value
	// does not compare equal. Index 36 gives 255; index 37 gives 262, which the cast cuts to 6.
	for (size_t i = 0; i < size; i++)
		bytes[i] = (char)(i * 7 + 3);
	return bytes;
}


// Goes past BNode to the host, so the name must carry the "user." prefix. A failed call, which
// includes a value longer than the 256 byte buffer, gives "<missing>". The string is built from
// the returned size, so zero bytes inside the value are kept.
std::string
RawAttribute(const std::string& path, const char* name)
{
	char value[256];
	ssize_t size = getxattr(path.c_str(), name, value, sizeof(value));
	return size < 0 ? std::string("<missing>") : std::string(value, size);
}


// A node on a fresh, empty file.
// clang-format off
class NodeAttributeTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPath = MakeScratchDir("attr") + "/node";
		ASSERT_TRUE(WriteFile(fPath, "data"));
		// A fatal failure in SetUp keeps the test body from running, so the tests can rely on
		// fNode being open.
		ASSERT_EQ(fNode.SetTo(fPath.c_str()), B_OK);
	}

	// The attribute name is fixed, so a second call on the same node also checks that a value of
	// another type and size is replaced. A failed ASSERT leaves just this helper, and the caller
	// carries on; the size in the output tells which case failed.
	void RoundTrip(BNode& node, type_code type, size_t size)
	{
		std::vector<char> written = Pattern(size);
		ASSERT_EQ(node.WriteAttr("test:attr", type, 0, written.data(), size),
			(ssize_t)size) << size;

		attr_info info;
		ASSERT_EQ(node.GetAttrInfo("test:attr", &info), B_OK) << size;
		EXPECT_EQ(info.type, type) << size;
		EXPECT_EQ(info.size, (off_t)size) << size;

		// The read asks for 16 bytes more than were stored, so the result must be the stored size
		// and not the requested one. For size 0 this still gives a real buffer.
		std::vector<char> read(size + 16, 'x');
		ASSERT_EQ(node.ReadAttr("test:attr", type, 0, read.data(), read.size()),
			(ssize_t)size) << size;
		read.resize(size);
		EXPECT_TRUE(read == written) << size;
	}

	std::string	fPath;
	BNode		fNode;
};
// clang-format on

} // namespace


TEST_F(NodeAttributeTest, RoundTripsTypesAndSizes)
{
	struct {
		// The cases include an empty value, which must exist with size 0, and bare numbers as
		// types, which must come back unchanged. As they share one attribute, 17 bytes follow 1024
		// and nothing of the longer value may remain.
		type_code type;
		size_t size;
	} const cases[] = {
		{B_RAW_TYPE, 0},
		{B_INT8_TYPE, 1},
		{B_MINI_ICON_TYPE, 256},
		{B_LARGE_ICON_TYPE, 1024},
		{B_MIME_STRING_TYPE, 17},
		{0x00000001, 4},
		{0xFFFFFFFF, 3},
	};
	for (const auto& test : cases)
		RoundTrip(fNode, test.type, test.size);
}


// The host's ext4 holds all attributes of a file in one block, so a large
// value needs a file system such as tmpfs.
TEST_F(NodeAttributeTest, RoundTripsLargeValuesWhereTheHostAllows)
{
	// The process id keeps test programs that run at the same time from sharing a file in this
	// common folder.
	std::string path = "/dev/shm/tarnix-attr-" + std::to_string(getpid());
	ASSERT_TRUE(WriteFile(path, ""));
	BNode node(path.c_str());
	ASSERT_EQ(node.InitCheck(), B_OK);
	std::vector<char> probe(60 * 1024);
	// The host is asked directly first, so a file system that refuses the size leads to a skip,
	// while a fault in BNode still fails the test. 60 KiB plus the four type bytes stays below
	// Linux's limit of 64 KiB for one value.
	bool supported
		= setxattr(path.c_str(), "user.probe", probe.data(), probe.size(), 0)
		== 0;
	if (supported)
		RoundTrip(node, B_RAW_TYPE, 60 * 1024);
	// The file goes before the skip, because GTEST_SKIP returns from the test. A failed ASSERT in
	// RoundTrip does not get past this line, since it ends the helper alone.
	unlink(path.c_str());
	if (!supported)
		GTEST_SKIP() << "no file system here takes 60 KiB attributes";
}


// ext4 keeps all of a file's attributes in one block: a value that does
// not fit is too large, not a full disk, and writes nothing.
TEST_F(NodeAttributeTest, TooLargeForTheFileSystemWritesNothing)
{
	std::vector<char> bytes(60 * 1024, 'b');
	for (const char* name : {"xdg.comment", "big"}) {
		ssize_t result = fNode.WriteAttr(name, B_STRING_TYPE, 0, bytes.data(),
			bytes.size());
		if (result == (ssize_t)bytes.size())
			GTEST_SKIP() << "this file system takes 60 KiB attributes";
		EXPECT_EQ(result, B_FILE_TOO_LARGE) << name;
		attr_info info;
		EXPECT_EQ(fNode.GetAttrInfo(name, &info), B_ENTRY_NOT_FOUND) << name;
	}
}


TEST_F(NodeAttributeTest, UsesTheDocumentedHostForm)
{
	// The 11 bytes are the ten of "text/plain" and its terminator.
	ASSERT_EQ(fNode.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, "text/plain",
				  11),
		11);
	// The host value is four type characters followed by the data, here 4 + 11 = 15 bytes. The
	// length is given because the literal's zero byte would otherwise end the expected string
	// early.
	EXPECT_EQ(RawAttribute(fPath, "user.BEOS:TYPE"),
		std::string("MIMStext/plain\0", 15));

	int32 value = 0x01020304;
	ASSERT_EQ(fNode.WriteAttr("count", B_INT32_TYPE, 0, &value, 4), 4);
	// The number is stored in the machine's byte order; the expected 04 03 02 01 holds on a
	// little-endian host.
	EXPECT_EQ(RawAttribute(fPath, "user.count"),
		std::string("LONG\x04\x03\x02\x01", 8));

	// Writing replaces the whole value and its type.
	ASSERT_EQ(fNode.WriteAttr("count", B_INT8_TYPE, 0, "\x07", 1), 1);
	EXPECT_EQ(RawAttribute(fPath, "user.count"), "BYTE\x07");
}


TEST_F(NodeAttributeTest, ReadsValuesWrittenByOtherPrograms)
{
	// Four of the six bytes are the type, which leaves "hi" and a size of 2.
	ASSERT_EQ(setxattr(fPath.c_str(), "user.shell", "CSTRhi", 6, 0), 0);
	ASSERT_EQ(setxattr(fPath.c_str(), "user.short", "ab", 2, 0), 0);

	attr_info info;
	ASSERT_EQ(fNode.GetAttrInfo("shell", &info), B_OK);
	EXPECT_EQ(info.type, (uint32)B_STRING_TYPE);
	EXPECT_EQ(info.size, 2);

	// Two bytes cannot hold a type, so the value counts as raw data and is given back whole.
	ASSERT_EQ(fNode.GetAttrInfo("short", &info), B_OK);
	EXPECT_EQ(info.type, (uint32)B_RAW_TYPE);
	EXPECT_EQ(info.size, 2);
	char buffer[4] = {};
	EXPECT_EQ(fNode.ReadAttr("short", B_RAW_TYPE, 0, buffer, sizeof(buffer)),
		2);
	EXPECT_STREQ(buffer, "ab");
}


TEST_F(NodeAttributeTest, ReadsPartsOfAValue)
{
	ASSERT_EQ(fNode.WriteAttr("text", B_STRING_TYPE, 0, "abcdef", 6), 6);
	struct {
		// A read is cut at the end of the value: from offset 4 of 6 bytes, a request for 10 gives
		// 2. An offset at or past the end gives 0 and no error, while a negative offset is an
		// error.
		off_t offset;
		size_t length;
		ssize_t result;
		const char* bytes;
	} const cases[] = {
		{0, 3, 3, "abc"},
		{2, 3, 3, "cde"},
		{4, 10, 2, "ef"},
		{6, 4, 0, ""},
		{100, 4, 0, ""},
		{-1, 4, B_BAD_VALUE, ""},
	};
	for (const auto& test : cases) {
		// The buffer is cleared for each case and is longer than the largest request, 10 bytes, so
		// the text read is always terminated for the comparison.
		char buffer[16] = {};
		EXPECT_EQ(fNode.ReadAttr("text", B_STRING_TYPE, test.offset, buffer,
					  test.length),
			test.result)
			<< test.offset;
		if (test.result >= 0) {
			EXPECT_STREQ(buffer, test.bytes) << test.offset;
		}
	}
}


TEST_F(NodeAttributeTest, ReportsErrors)
{
	char buffer[8];
	attr_info info;
	std::string longName(B_ATTR_NAME_LENGTH + 1, 'n');
	std::string hostLimitName(251, 'n');

	char name[B_ATTR_NAME_LENGTH];
	EXPECT_EQ(fNode.GetNextAttrName(name), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fNode.ReadAttr("missing", B_RAW_TYPE, 0, buffer, 8),
		B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fNode.GetAttrInfo("missing", &info), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fNode.RemoveAttr("missing"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fNode.WriteAttr(longName.c_str(), B_RAW_TYPE, 0, "x", 1),
		B_NAME_TOO_LONG);
	EXPECT_EQ(fNode.WriteAttr(hostLimitName.c_str(), B_RAW_TYPE, 0, "x", 1),
		B_NAME_TOO_LONG);
	EXPECT_EQ(fNode.WriteAttr(nullptr, B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE);
	EXPECT_EQ(fNode.ReadAttr("x", B_RAW_TYPE, 0, nullptr, 8), B_BAD_VALUE);
	EXPECT_EQ(fNode.GetAttrInfo("x", nullptr), B_BAD_VALUE);

	BNode unset;
	EXPECT_EQ(unset.ReadAttr("x", B_RAW_TYPE, 0, buffer, 8), B_FILE_ERROR);
	EXPECT_EQ(unset.WriteAttr("x", B_RAW_TYPE, 0, buffer, 8), B_FILE_ERROR);
	EXPECT_EQ(unset.GetAttrInfo("x", &info), B_FILE_ERROR);
	EXPECT_EQ(unset.GetNextAttrName(buffer), B_FILE_ERROR);
}


TEST_F(NodeAttributeTest, RemovesAndRenames)
{
	ASSERT_EQ(fNode.WriteAttr("old", B_INT8_TYPE, 0, "\x05", 1), 1);
	ASSERT_EQ(fNode.RenameAttr("old", "new"), B_OK);
	attr_info info;
	EXPECT_EQ(fNode.GetAttrInfo("old", &info), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(fNode.GetAttrInfo("new", &info), B_OK);
	// The type must move with the value, as a plain copy of the data under the new name would lose
	// it.
	EXPECT_EQ(info.type, (uint32)B_INT8_TYPE);

	ASSERT_EQ(fNode.RemoveAttr("new"), B_OK);
	EXPECT_EQ(fNode.GetAttrInfo("new", &info), B_ENTRY_NOT_FOUND);
}


TEST_F(NodeAttributeTest, IteratesUserAttributesAndRewinds)
{
	ASSERT_EQ(fNode.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, "a/b", 4), 4);
	// The temporary vector lives until the full expression ends, so its data is still there while
	// WriteAttr runs.
	ASSERT_EQ(fNode.WriteAttr("BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 0,
				  Pattern(256).data(), 256),
		256);
	// This attribute has no type in front, yet it must be listed like the others, without its
	// "user." prefix.
	ASSERT_EQ(setxattr(fPath.c_str(), "user.foreign", "zz", 2, 0), 0);

	// Reads on from the node's current position to the end. The set makes the order of the names
	// irrelevant.
	auto collect = [this]() {
		std::set<std::string> names;
		char name[B_ATTR_NAME_LENGTH];
		while (fNode.GetNextAttrName(name) == B_OK)
			names.insert(name);
		return names;
	};
	const std::set<std::string> expected
		= {"BEOS:TYPE", "BEOS:M:STD_ICON", "foreign"};
	EXPECT_EQ(collect(), expected);

	char name[B_ATTR_NAME_LENGTH];
	// The end is lasting: further calls keep failing until RewindAttrs starts the list again.
	EXPECT_EQ(fNode.GetNextAttrName(name), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(fNode.RewindAttrs(), B_OK);
	EXPECT_EQ(collect(), expected);
	EXPECT_EQ(fNode.GetNextAttrName(nullptr), B_BAD_VALUE);
}


TEST_F(NodeAttributeTest, WorksOnFoldersAndReadOnlyFiles)
{
	std::string folder = MakeScratchDir("attr-folder");
	BNode node(folder.c_str());
	RoundTrip(node, B_STRING_TYPE, 5);

	// Linux checks the file's permissions for attributes, not the mode it was opened with, so a
	// file opened for reading can still take them.
	BFile file(fPath.c_str(), B_READ_ONLY);
	RoundTrip(file, B_STRING_TYPE, 5);
}


TEST_F(NodeAttributeTest, StringHelpersKeepTheTerminator)
{
	BString text("hello");
	ASSERT_EQ(fNode.WriteAttrString("note", &text), B_OK);
	attr_info info;
	ASSERT_EQ(fNode.GetAttrInfo("note", &info), B_OK);
	EXPECT_EQ(info.type, (uint32)B_STRING_TYPE);
	// Five letters and the terminator.
	EXPECT_EQ(info.size, 6);

	BString read;
	ASSERT_EQ(fNode.ReadAttrString("note", &read), B_OK);
	EXPECT_STREQ(read.String(), "hello");
}


TEST(NodeAttributeHostTest, FileSystemWithoutUserAttributes)
{
	// /proc files refuse user attributes.
	int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		GTEST_SKIP() << "/proc is not readable here";
	BNode node("/proc/self/status");
	ASSERT_EQ(node.InitCheck(), B_OK);

	for (const char* name : {"xdg.comment", "META:note"}) {
		SCOPED_TRACE(name);
		EXPECT_EQ(node.WriteAttr(name, B_STRING_TYPE, 0, "x", 1),
			B_NOT_SUPPORTED);
		errno = 0;
		EXPECT_EQ(fs_write_attr(fd, name, B_STRING_TYPE, 0, "x", 1), -1);
		EXPECT_EQ(errno, B_NOT_SUPPORTED);
		attr_info info;
		EXPECT_EQ(node.GetAttrInfo(name, &info), B_NOT_SUPPORTED);
	}
	// Listing says so too, rather than finding no attributes.
	char name[B_ATTR_NAME_LENGTH];
	EXPECT_EQ(node.GetNextAttrName(name), B_NOT_SUPPORTED);
	close(fd);
}
