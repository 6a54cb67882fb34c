// SPDX-License-Identifier: MIT
#include <Directory.h>

#include <Entry.h>
#include <File.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestEnvironment.h"

using namespace TestEnvironment;


namespace {

// Names made in an order unlike their sorted order, with a link to a
// file elsewhere and a dangling link.
class DirectoryTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fRoot = MakeScratchDir("dir");
		fOutside = MakeScratchDir("dir-outside");
		ASSERT_TRUE(WriteFile(fOutside + "/target", "t"));
		for (const char* name : {"b", "C", "a", ".hidden"})
			ASSERT_TRUE(WriteFile(fRoot + "/" + name, name));
		ASSERT_EQ(mkdir((fRoot + "/sub").c_str(), 0755), 0);
		ASSERT_EQ(symlink((fOutside + "/target").c_str(),
					  (fRoot + "/link").c_str()),
			0);
		ASSERT_EQ(symlink("nowhere", (fRoot + "/zdangling").c_str()), 0);
		ASSERT_EQ(fDirectory.SetTo(fRoot.c_str()), B_OK);
	}

	std::vector<std::string> Walk(bool traverse)
	{
		std::vector<std::string> paths;
		BEntry entry;
		status_t status;
		while ((status = fDirectory.GetNextEntry(&entry, traverse))
			!= B_ENTRY_NOT_FOUND) {
			BPath path;
			if (status == B_OK && entry.GetPath(&path) == B_OK)
				paths.push_back(path.Path());
			else
				paths.push_back("<error>");
		}
		return paths;
	}

	// clang-format off
	std::string	fRoot;
	std::string	fOutside;
	BDirectory	fDirectory;
};
// clang-format on

} // namespace


TEST_F(DirectoryTest, ListsEntriesInNameOrder)
{
	// The order goes by byte value: '.' (0x2E), then 'C' (0x43), then the lower-case names (from
	// 0x61). The "." and ".." entries are not listed.
	const std::vector<std::string> expected = {
		fRoot + "/.hidden",
		fRoot + "/C",
		fRoot + "/a",
		fRoot + "/b",
		fRoot + "/link",
		fRoot + "/sub",
		fRoot + "/zdangling",
	};
	EXPECT_EQ(Walk(false), expected);

	BEntry entry;
	// Asking again at the end gives the same answer; the walk does not start over by itself.
	EXPECT_EQ(fDirectory.GetNextEntry(&entry), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fDirectory.CountEntries(), 7);
}


TEST_F(DirectoryTest, FollowsLinksWhenAsked)
{
	std::vector<std::string> paths = Walk(true);
	// The dangling link still yields an entry when followed, so the count stays at seven. The
	// check must be fatal because the next lines index the vector.
	ASSERT_EQ(paths.size(), 7u);
	// Entries keep the place of the link's own name, not the target's: "link" is fifth and
	// "zdangling" seventh.
	EXPECT_EQ(paths[4], fOutside + "/target");
	EXPECT_EQ(paths[6], fRoot + "/nowhere");
}


TEST_F(DirectoryTest, RewindStartsOver)
{
	BEntry entry;
	// These two reads pass ".hidden" and "C", so the third entry must be "a".
	ASSERT_EQ(fDirectory.GetNextEntry(&entry), B_OK);
	ASSERT_EQ(fDirectory.GetNextEntry(&entry), B_OK);
	EXPECT_EQ(fDirectory.CountEntries(), 7);

	// Counting does not move the walk.
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(fDirectory.GetNextEntry(&entry), B_OK);
	ASSERT_EQ(entry.GetName(name), B_OK);
	EXPECT_STREQ(name, "a");

	// Entries made during a walk show after a rewind.
	ASSERT_TRUE(WriteFile(fRoot + "/-new", ""));
	// '-' (0x2D) sorts just before '.' (0x2E), so the new file belongs ahead of the entries
	// already read and comes first after the rewind.
	ASSERT_EQ(fDirectory.Rewind(), B_OK);
	ASSERT_EQ(fDirectory.GetNextEntry(&entry), B_OK);
	ASSERT_EQ(entry.GetName(name), B_OK);
	EXPECT_STREQ(name, "-new");

	entry_ref ref;
	// GetNextRef() moves the same position as GetNextEntry(), so it goes on after "-new".
	ASSERT_EQ(fDirectory.GetNextRef(&ref), B_OK);
	EXPECT_STREQ(ref.name, ".hidden");
}


TEST_F(DirectoryTest, FindsAndContainsEntries)
{
	BEntry entry;
	ASSERT_EQ(fDirectory.FindEntry("sub", &entry), B_OK);
	EXPECT_TRUE(entry.IsDirectory());
	EXPECT_EQ(fDirectory.FindEntry("missing", &entry), B_ENTRY_NOT_FOUND);
	// A failed search resets the entry; it no longer names "sub" from the search before.
	EXPECT_EQ(entry.InitCheck(), B_NO_INIT);

	struct {
		const char* path;
		int32 flags;
		bool contained;
	} const cases[] = {
		{"a", B_ANY_NODE, true},
		{"a", B_FILE_NODE, true},
		{"a", B_DIRECTORY_NODE, false},
		{"sub", B_DIRECTORY_NODE, true},
		{"link", B_SYMLINK_NODE, true},
		{"link", B_FILE_NODE, false},
		{"missing", B_ANY_NODE, false},
		{"../dir-outside-2/target", B_ANY_NODE, false},
	};
	// The flags narrow the match by kind of node, and links are not followed: "link" counts as a
	// symlink but not as a file, though its target is one.
	for (const auto& test : cases) {
		EXPECT_EQ(fDirectory.Contains(test.path, test.flags), test.contained)
			<< test.path << " " << test.flags;
	}
}


TEST_F(DirectoryTest, CreatesFilesAndFolders)
{
	BFile file;
	ASSERT_EQ(fDirectory.CreateFile("new", &file), B_OK);
	EXPECT_TRUE(file.IsWritable());
	// With the third argument true an existing name is refused. Without it, as on the next line,
	// the call succeeds and empties "a", which held its own name.
	EXPECT_EQ(fDirectory.CreateFile("new", nullptr, true), B_FILE_EXISTS);
	EXPECT_EQ(fDirectory.CreateFile("a", nullptr), B_OK);
	EXPECT_EQ(ReadFile(fRoot + "/a"), "");

	BDirectory made;
	ASSERT_EQ(fDirectory.CreateDirectory("made", &made), B_OK);
	EXPECT_EQ(made.CountEntries(), 0);
	// Unlike CreateFile(), this refuses an existing name without being asked to, and the null
	// output pointer is accepted.
	EXPECT_EQ(fDirectory.CreateDirectory("made", nullptr), B_FILE_EXISTS);

	BEntry self;
	ASSERT_EQ(made.GetEntry(&self), B_OK);
	BPath path(&self);
	EXPECT_EQ(std::string(path.Path()), fRoot + "/made");
}


TEST_F(DirectoryTest, OpensOnlyFolders)
{
	struct {
		std::string path;
		status_t status;
	} const cases[] = {
		{fRoot + "/sub", B_OK},
		{fRoot + "/a", B_NOT_A_DIRECTORY},
		{fRoot + "/missing", B_ENTRY_NOT_FOUND},
	};
	for (const auto& test : cases) {
		BDirectory folder(test.path.c_str());
		EXPECT_EQ(folder.InitCheck(), test.status) << test.path;
	}

	BDirectory unset;
	BEntry entry;
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	// An unset folder reports B_NO_INIT from InitCheck() but B_FILE_ERROR when it is read.
	EXPECT_EQ(unset.GetNextEntry(&entry), B_FILE_ERROR);

	node_ref nref;
	ASSERT_EQ(fDirectory.GetNodeRef(&nref), B_OK);
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(fRoot.c_str(), &ref), B_OK);
	// A node_ref carries no name, so the folder has to be found from its device and inode alone.
	BDirectory byNode(&nref);
	EXPECT_EQ(byNode.InitCheck(), B_OK);
	BDirectory byRef(&ref);
	EXPECT_EQ(byRef.InitCheck(), B_OK);
	EXPECT_EQ(byRef.CountEntries(), 7);
	EXPECT_TRUE(BDirectory("/").IsRootDirectory());
}


TEST(CreateDirectoryTest, MakesAllMissingLevels)
{
	std::string root = MakeScratchDir("mkdir");
	ASSERT_TRUE(WriteFile(root + "/file", ""));
	// The rows share one root and run in order. The first makes a/b/c; the next two find their
	// folders in place and still succeed.
	struct {
		std::string path;
		status_t status;
	} const cases[] = {
		{root + "/a/b/c", B_OK},
		{root + "/a/b/c", B_OK},
		{root + "/a/b", B_OK},
		{root + "/x//y/./z/", B_OK},
		{root + "/file", B_NOT_A_DIRECTORY},
		{root + "/file/below", B_NOT_A_DIRECTORY},
		{"", B_BAD_VALUE},
	};
	for (const auto& test : cases)
		EXPECT_EQ(create_directory(test.path.c_str(), 0755), test.status)
			<< test.path;

	struct stat st;
	EXPECT_EQ(stat((root + "/a/b/c").c_str(), &st), 0);
	EXPECT_TRUE(S_ISDIR(st.st_mode));
	// The doubled slash, the "." and the trailing slash in the fourth row add no levels of their
	// own.
	EXPECT_EQ(stat((root + "/x/y/z").c_str(), &st), 0);
	EXPECT_EQ(create_directory(nullptr, 0755), B_BAD_VALUE);
}
