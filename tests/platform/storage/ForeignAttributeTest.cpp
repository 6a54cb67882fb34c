// SPDX-License-Identifier: MIT
#include <Node.h>

#include <Errors.h>
#include <String.h>
#include <TypeConstants.h>
#include <fs_attr.h>

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestEnvironment.h"

using namespace TestEnvironment;


// Attributes as other programs of the desktop write them, read and written
// through both ways in: BNode and the fs_*_attr() calls on a descriptor.
namespace {

// The stored bytes as getfattr itself prints them; "<missing>" when it
// finds no such attribute.
std::string
Getfattr(const std::string& path, const std::string& name)
{
	std::string command = "getfattr --absolute-names --only-values -n 'user."
		+ name + "' '" + path + "' 2>/dev/null";
	FILE* pipe = popen(command.c_str(), "r");
	if (pipe == nullptr)
		return "<no getfattr>";
	std::string bytes;
	char buffer[4096];
	size_t count;
	while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
		bytes.append(buffer, count);
	return pclose(pipe) == 0 ? bytes : std::string("<missing>");
}


bool
HasGetfattr()
{
	return system("getfattr --version >/dev/null 2>&1") == 0;
}


// One way of reaching a file's attributes.
// clang-format off
struct AttributeAccess {
	const char*	what;
	std::function<status_t(const char* name, attr_info* info)> stat;
	std::function<ssize_t(const char* name, void* buffer, size_t length)> read;
	std::function<ssize_t(const char* name, type_code type, const void* buffer,
		size_t length)> write;
};
// clang-format on


// The result of an fs_*_attr() call in BNode's form: the status from
// errno on failure.
ssize_t
AsStatus(ssize_t result)
{
	return result >= 0 ? result : (ssize_t)errno;
}


// clang-format off
class ForeignAttributeTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPath = MakeScratchDir("foreign") + "/file";
		ASSERT_TRUE(WriteFile(fPath, "data"));
		ASSERT_EQ(fNode.SetTo(fPath.c_str()), B_OK);
		fFd = open(fPath.c_str(), O_RDONLY | O_CLOEXEC);
		ASSERT_GE(fFd, 0);
	}

	void TearDown() override
	{
		if (fFd >= 0)
			close(fFd);
	}

	std::vector<AttributeAccess> Accesses()
	{
		AttributeAccess node{"BNode",
			[this](const char* name, attr_info* info) {
				return fNode.GetAttrInfo(name, info);
			},
			[this](const char* name, void* buffer, size_t length) {
				return fNode.ReadAttr(name, B_ANY_TYPE, 0, buffer, length);
			},
			[this](const char* name, type_code type, const void* buffer,
				size_t length) {
				return fNode.WriteAttr(name, type, 0, buffer, length);
			}};
		AttributeAccess calls{"fs_*_attr",
			[this](const char* name, attr_info* info) {
				return (status_t)AsStatus(fs_stat_attr(fFd, name, info));
			},
			[this](const char* name, void* buffer, size_t length) {
				return AsStatus(
					fs_read_attr(fFd, name, B_ANY_TYPE, 0, buffer, length));
			},
			[this](const char* name, type_code type, const void* buffer,
				size_t length) {
				return AsStatus(
					fs_write_attr(fFd, name, type, 0, buffer, length));
			}};
		return {node, calls};
	}

	void SetRaw(const std::string& name, const std::string& bytes)
	{
		ASSERT_EQ(setxattr(fPath.c_str(), ("user." + name).c_str(),
			bytes.data(), bytes.size(), 0), 0) << name;
	}

	std::string	fPath;
	BNode		fNode;
	int			fFd = -1;
};
// clang-format on


// What a stored value reads as, and what writing that back stores. The
// platform itself writes the value of a case marked so; other programs
// write the rest.
// clang-format off
struct ForeignCase {
	const char*	name;
	std::string	stored;
	type_code	type;
	std::string	data;
	std::string	storedAfter;
	bool		platformWrites = false;
};
// clang-format on

const std::string kSame = "<same>";

const ForeignCase kCases[] = {
	// The desktop's plain text names: exactly their bytes, whatever they are.
	{"xdg.comment", "A note from the file manager", B_STRING_TYPE,
		"A note from the file manager", kSame},
	{"xdg.tags", "Grüße,ünïcödé,✓", B_STRING_TYPE, "Grüße,ünïcödé,✓", kSame},
	{"baloo.rating", "8", B_STRING_TYPE, "8", kSame},
	{"xdg.language", "de", B_STRING_TYPE, "de", kSame},
	{"checksum.md5", "abc", B_STRING_TYPE, "abc", kSame},
	{"dublincore.title", "four", B_STRING_TYPE, "four", kSame},
	{"xdg.origin.url", "CSTRhttps://example.org/", B_STRING_TYPE,
		"CSTRhttps://example.org/", kSame},
	{"xdg.creator", std::string("a\0b\0", 4), B_STRING_TYPE,
		std::string("a\0b\0", 4), kSame},
	{"xdg.publisher", "", B_STRING_TYPE, "", kSame},
	{"mime_type", "text/plain", B_STRING_TYPE, "text/plain", kSame},
	{"charset", "utf-8", B_STRING_TYPE, "utf-8", kSame},
	// Every other name: a type code, then the data.
	{"META:count", std::string("LONG\x05\0\0\0", 8), B_INT32_TYPE,
		std::string("\x05\0\0\0", 4), kSame, true},
	{"BEOS:TYPE", std::string("MIMStext/plain\0", 15), B_MIME_STRING_TYPE,
		std::string("text/plain\0", 11), kSame, true},
	{"XDG.comment", "CSTRhi", B_STRING_TYPE, "hi", kSame},
	{"xdgcomment", "CSTRhi", B_STRING_TYPE, "hi", kSame},
	{"short", "abc", B_RAW_TYPE, "abc", "RAWTabc"},
	{"empty", "", B_RAW_TYPE, "", "RAWT"},
	{"blob", std::string("\x00\xff\x10\x80\x01\x02\x00", 7), 0x00ff1080,
		std::string("\x01\x02\x00", 3), kSame},
};

} // namespace


TEST_F(ForeignAttributeTest, ReadWriteBackAndGetfattrAgree)
{
	if (!HasGetfattr())
		GTEST_SKIP() << "getfattr is not installed";

	for (const AttributeAccess& access : Accesses()) {
		for (const ForeignCase& test : kCases) {
			SCOPED_TRACE(std::string(access.what) + " " + test.name);
			if (test.platformWrites) {
				ASSERT_EQ(access.write(test.name, test.type, test.data.data(),
							  test.data.size()),
					(ssize_t)test.data.size());
				ASSERT_EQ(Getfattr(fPath, test.name), test.stored);
			} else {
				SetRaw(test.name, test.stored);
			}

			attr_info info;
			ASSERT_EQ(access.stat(test.name, &info), B_OK);
			EXPECT_EQ(info.type, test.type);
			EXPECT_EQ(info.size, (off_t)test.data.size());
			std::string data(test.data.size() + 8, 'x');
			ssize_t read = access.read(test.name, data.data(), data.size());
			ASSERT_GE(read, 0);
			data.resize((size_t)read);
			EXPECT_EQ(data, test.data);

			ASSERT_EQ(access.write(test.name, info.type, data.data(),
						  data.size()),
				(ssize_t)data.size());
			std::string after
				= test.storedAfter == kSame ? test.stored : test.storedAfter;
			EXPECT_EQ(Getfattr(fPath, test.name), after);

			ASSERT_EQ(access.stat(test.name, &info), B_OK);
			EXPECT_EQ(info.type, test.type);
			std::string again(test.data.size(), 'x');
			EXPECT_EQ(access.read(test.name, again.data(), again.size()),
				(ssize_t)again.size());
			EXPECT_EQ(again, test.data);
		}
	}
}


TEST_F(ForeignAttributeTest, PlainTextNamesTakeOnlyStrings)
{
	if (!HasGetfattr())
		GTEST_SKIP() << "getfattr is not installed";

	for (const AttributeAccess& access : Accesses()) {
		SCOPED_TRACE(access.what);
		// A new one is the bytes given, nothing added or taken away.
		ASSERT_EQ(access.write("xdg.comment", B_STRING_TYPE, "new note", 8), 8);
		EXPECT_EQ(Getfattr(fPath, "xdg.comment"), "new note");

		int32 number = 7;
		EXPECT_EQ(access.write("xdg.comment", B_INT32_TYPE, &number, 4),
			B_BAD_TYPE);
		EXPECT_EQ(access.write("mime_type", B_MIME_STRING_TYPE, "a/b", 4),
			B_BAD_TYPE);
		EXPECT_EQ(access.write("baloo.rating", B_RAW_TYPE, "8", 1), B_BAD_TYPE);
		EXPECT_EQ(Getfattr(fPath, "xdg.comment"), "new note");
		EXPECT_EQ(Getfattr(fPath, "mime_type"), "<missing>");
		EXPECT_EQ(Getfattr(fPath, "baloo.rating"), "<missing>");
	}
}


// The string helpers store text under the plain text names as the
// desktop's programs do, without a terminating zero byte.
TEST_F(ForeignAttributeTest, StringHelpersUnderPlainTextNames)
{
	if (!HasGetfattr())
		GTEST_SKIP() << "getfattr is not installed";

	SetRaw("xdg.comment", "from elsewhere");
	BString text;
	ASSERT_EQ(fNode.ReadAttrString("xdg.comment", &text), B_OK);
	EXPECT_STREQ(text.String(), "from elsewhere");

	text = "ours";
	ASSERT_EQ(fNode.WriteAttrString("xdg.comment", &text), B_OK);
	EXPECT_EQ(Getfattr(fPath, "xdg.comment"), "ours");
	ASSERT_EQ(fNode.ReadAttrString("xdg.comment", &text), B_OK);
	EXPECT_STREQ(text.String(), "ours");
	ASSERT_EQ(fNode.WriteAttrString("META:note", &text), B_OK);
	EXPECT_EQ(Getfattr(fPath, "META:note"), std::string("CSTRours\0", 9));
}


// A renamed attribute keeps its type and data under the new name's rule.
TEST_F(ForeignAttributeTest, RenamesAcrossTheRules)
{
	if (!HasGetfattr())
		GTEST_SKIP() << "getfattr is not installed";

	ASSERT_EQ(fNode.WriteAttr("note", B_STRING_TYPE, 0, "hi", 2), 2);
	ASSERT_EQ(fNode.RenameAttr("note", "xdg.comment"), B_OK);
	EXPECT_EQ(Getfattr(fPath, "xdg.comment"), "hi");
	EXPECT_EQ(Getfattr(fPath, "note"), "<missing>");

	ASSERT_EQ(fNode.RenameAttr("xdg.comment", "note"), B_OK);
	EXPECT_EQ(Getfattr(fPath, "note"), "CSTRhi");

	int32 number = 7;
	ASSERT_EQ(fNode.WriteAttr("count", B_INT32_TYPE, 0, &number, 4), 4);
	EXPECT_EQ(fNode.RenameAttr("count", "xdg.count"), B_BAD_TYPE);
	EXPECT_EQ(Getfattr(fPath, "count"), std::string("LONG\x07\0\0\0", 8));
	EXPECT_EQ(Getfattr(fPath, "xdg.count"), "<missing>");
}


TEST_F(ForeignAttributeTest, RefusedWritesKeepWhatWasThere)
{
	if (!HasGetfattr())
		GTEST_SKIP() << "getfattr is not installed";

	const std::string tooLongName(251, 'n');
	const std::string tooLongPlainName = "xdg." + std::string(247, 'n');
	// More than the host takes in any attribute.
	const std::vector<char> huge(70 * 1024, 'h');
	for (const AttributeAccess& access : Accesses()) {
		SCOPED_TRACE(access.what);
		for (const char* name : {"xdg.comment", "META:note"}) {
			SCOPED_TRACE(name);
			ASSERT_EQ(access.write(name, B_STRING_TYPE, "kept", 4), 4);
			std::string before = Getfattr(fPath, name);
			EXPECT_EQ(access.write(name, B_STRING_TYPE, huge.data(),
						  huge.size()),
				B_FILE_TOO_LARGE);
			EXPECT_EQ(Getfattr(fPath, name), before);
		}
		EXPECT_EQ(access.write(tooLongName.c_str(), B_STRING_TYPE, "x", 1),
			B_NAME_TOO_LONG);
		EXPECT_EQ(access.write(tooLongPlainName.c_str(), B_STRING_TYPE, "x", 1),
			B_NAME_TOO_LONG);
		EXPECT_EQ(access.write("", B_STRING_TYPE, "x", 1), B_BAD_VALUE);
	}

	char name[B_ATTR_NAME_LENGTH];
	std::vector<std::string> names;
	while (fNode.GetNextAttrName(name) == B_OK)
		names.push_back(name);
	std::sort(names.begin(), names.end());
	EXPECT_EQ(names, (std::vector<std::string>{"META:note", "xdg.comment"}));
}


TEST(ForeignAttributeCallsTest, ReportStatusThroughErrno)
{
	std::string path = MakeScratchDir("calls") + "/file";
	ASSERT_TRUE(WriteFile(path, ""));
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	ASSERT_GE(fd, 0);

	ASSERT_EQ(fs_write_attr(fd, "xdg.comment", B_STRING_TYPE, 0, "abcdef", 6),
		6);
	char buffer[8] = {};
	EXPECT_EQ(fs_read_attr(fd, "xdg.comment", B_STRING_TYPE, 2, buffer, 3), 3);
	EXPECT_STREQ(buffer, "cde");
	ASSERT_EQ(fs_remove_attr(fd, "xdg.comment"), 0);

	struct {
		std::function<ssize_t()> call;
		status_t status;
	} const failures[] = {
		{[&] { return fs_read_attr(fd, "xdg.comment", 0, 0, buffer, 8); },
			B_ENTRY_NOT_FOUND},
		{[&] {
			 attr_info info;
			 return (ssize_t)fs_stat_attr(fd, "xdg.comment", &info);
		 },
			B_ENTRY_NOT_FOUND},
		{[&] { return (ssize_t)fs_remove_attr(fd, "xdg.comment"); },
			B_ENTRY_NOT_FOUND},
		{[&] { return (ssize_t)fs_stat_attr(fd, "xdg.comment", nullptr); },
			B_BAD_VALUE},
		{[&] { return fs_read_attr(fd, nullptr, 0, 0, buffer, 8); },
			B_BAD_VALUE},
		{[&] { return fs_read_attr(-1, "xdg.comment", 0, 0, buffer, 8); },
			B_FILE_ERROR},
		{[&] { return fs_write_attr(-1, "x", B_STRING_TYPE, 0, "x", 1); },
			B_FILE_ERROR},
	};
	for (size_t i = 0; i < sizeof(failures) / sizeof(failures[0]); i++) {
		errno = 0;
		EXPECT_EQ(failures[i].call(), -1) << i;
		EXPECT_EQ(errno, failures[i].status) << i;
	}
	close(fd);
}
