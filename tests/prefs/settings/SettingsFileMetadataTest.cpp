// SPDX-License-Identifier: MIT
#include <SettingsFile.h>

#include <TestEnvironment.h>

#include "SettingsTesting.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace SettingsTesting;


// The calls the platform makes, seen on their way to the C library: which
// folders and files a save flushes, and an attribute the new file refuses.
namespace {

std::mutex sLock;
bool sRecording = false;
std::set<std::string> sSynced;
const char* const kRefusedAttribute = "user.refused";


std::string
PathOf(int fd)
{
	char link[64];
	snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
	char path[PATH_MAX];
	ssize_t length = readlink(link, path, sizeof(path) - 1);
	return length > 0 ? std::string(path, length) : std::string();
}

} // namespace


extern "C" int
fsync(int fd)
{
	static auto next = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
	{
		std::lock_guard<std::mutex> lock(sLock);
		if (sRecording)
			sSynced.insert(PathOf(fd));
	}
	return next(fd);
}


extern "C" int
fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
	static auto next = (int (*)(int, const char*, const void*, size_t,
		int))dlsym(RTLD_NEXT, "fsetxattr");
	if (strcmp(name, kRefusedAttribute) == 0) {
		errno = ENOSPC;
		return -1;
	}
	return next(fd, name, value, size, flags);
}


namespace {

// clang-format off
class SettingsFileMetadataTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ResetFolder();
	}

	void TearDown() override
	{
		std::lock_guard<std::mutex> lock(sLock);
		sRecording = false;
		sSynced.clear();
	}

	static void Record()
	{
		std::lock_guard<std::mutex> lock(sLock);
		sSynced.clear();
		sRecording = true;
	}

	static std::set<std::string> Synced()
	{
		std::lock_guard<std::mutex> lock(sLock);
		sRecording = false;
		return sSynced;
	}

	static std::string Attribute(const std::string& path, const char* name)
	{
		char value[256];
		ssize_t size = getxattr(path.c_str(), name, value, sizeof(value));
		return size >= 0 ? std::string(value, size) : std::string("(none)");
	}

	static void Store(const char* value)
	{
		SettingsFile document("labels", kBase);
		document.AddString("label", value);
		ASSERT_EQ(document.Save(), B_OK);
	}
};
// clang-format on


// The first save makes kelvaro/Tarnix; each folder it made is flushed into
// its parent, and the new file into its folder.
TEST_F(SettingsFileMetadataTest, AFirstSaveFlushesTheFoldersItMade)
{
	const std::string config = TestEnvironment::ConfigHome();
	Record();
	Store("first");
	std::set<std::string> synced = Synced();
	for (const std::string& folder :
		{config, config + "/kelvaro", config + "/kelvaro/Tarnix"}) {
		EXPECT_EQ(synced.count(folder), 1u) << folder;
	}

	// Later saves make no folder and flush only their own.
	Record();
	Store("second");
	synced = Synced();
	EXPECT_EQ(synced.count(config), 0u);
	EXPECT_EQ(synced.count(config + "/kelvaro"), 0u);
	EXPECT_EQ(synced.count(config + "/kelvaro/Tarnix"), 1u);
}


// Attributes another program put on the document, and its owner and
// group, stay on the file that replaces it.
TEST_F(SettingsFileMetadataTest, SaveKeepsTheFilesAttributesOwnerAndGroup)
{
	Store("first");
	const std::string path = LabelsPath();
	const std::string tags = std::string("red\0blue", 8);
	if (setxattr(path.c_str(), "user.xdg.comment", "mine", 4, 0) != 0)
		GTEST_SKIP() << "this file system keeps no extended attributes";
	ASSERT_EQ(setxattr(path.c_str(), "user.xdg.tags", tags.data(), tags.size(),
				  0),
		0);
	// Root may give the file to another user, as another user's program
	// would find it.
	uid_t owner = geteuid();
	gid_t group = getegid();
	if (geteuid() == 0) {
		owner = 65534;
		group = 65534;
		ASSERT_EQ(chown(path.c_str(), owner, group), 0);
	}
	struct stat st;
	ASSERT_EQ(stat(path.c_str(), &st), 0);
	const ino_t before = st.st_ino;

	SettingsFile document("labels", kBase);
	ASSERT_EQ(document.Load(), B_OK);
	document.AddString("label", "second");
	ASSERT_EQ(document.Save(), B_OK);
	EXPECT_EQ(document.LastSaveMetadataStatus(), B_OK);

	ASSERT_EQ(stat(path.c_str(), &st), 0);
	EXPECT_NE(st.st_ino, before) << "the file was not replaced";
	EXPECT_EQ(Attribute(path, "user.xdg.comment"), "mine");
	EXPECT_EQ(Attribute(path, "user.xdg.tags"), tags);
	EXPECT_EQ(st.st_uid, owner);
	EXPECT_EQ(st.st_gid, group);
}


// An attribute the new file refuses does not stop the save; the document
// says what failed.
TEST_F(SettingsFileMetadataTest, AnAttributeThatCannotBeKeptIsToldNotFatal)
{
	Store("first");
	const std::string path = LabelsPath();
	if (setxattr(path.c_str(), kRefusedAttribute, "x", 1, 0) != 0)
		GTEST_SKIP() << "this file system keeps no extended attributes";
	ASSERT_EQ(setxattr(path.c_str(), "user.kept", "y", 1, 0), 0);

	SettingsFile document("labels", kBase);
	ASSERT_EQ(document.Load(), B_OK);
	document.AddString("label", "second");
	ASSERT_EQ(document.Save(), B_OK);
	EXPECT_EQ(document.LastSaveMetadataStatus(), B_DEVICE_FULL);
	EXPECT_EQ(Attribute(path, "user.kept"), "y");

	SettingsFile readBack("labels", kBase);
	ASSERT_EQ(readBack.Load(), B_OK);
	EXPECT_EQ(readBack.CountNames(B_ANY_TYPE), 1);
	// The next save has nothing it cannot keep.
	ASSERT_EQ(removexattr(path.c_str(), kRefusedAttribute), -1);
	ASSERT_EQ(document.Save(), B_OK);
	EXPECT_EQ(document.LastSaveMetadataStatus(), B_OK);
}

} // namespace
