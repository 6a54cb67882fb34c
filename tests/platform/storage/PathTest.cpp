// SPDX-License-Identifier: MIT
#include <Path.h>

#include <Directory.h>
#include <Entry.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "TestEnvironment.h"

using namespace TestEnvironment;


// Checks how BPath joins, normalizes, shortens, copies and compares paths. Paths that do not exist
// serve for much of this, as the work is done on the text; scratch folders come in for relative
// paths and for paths taken from entries and folders. A constructor cannot return an error, so the
// tests ask InitCheck, and a path that failed or was unset gives null from Path.
TEST(PathTest, BuildsPathsFromFolderAndLeaf)
{
	struct {
		const char* name;
		const char* dir;
		const char* leaf;
		bool normalize;
		status_t status;
		// Null marks a case that must fail; Path and Leaf then have to be null as well.
		const char* path;
		// The root has an empty leaf, not a null one, which sets it apart from a failed path.
		const char* leafName;
	} const cases[] = {
		{"plain", "/a/b", nullptr, false, B_OK, "/a/b", "b"},
		{"leaf", "/a", "b", false, B_OK, "/a/b", "b"},
		{"several levels", "/a", "kelvaro/Tarnix", false, B_OK,
			"/a/kelvaro/Tarnix", "Tarnix"},
		{"trailing slashes", "/a/b//", nullptr, false, B_OK, "/a/b", "b"},
		{"root", "/", nullptr, false, B_OK, "/", ""},
		{"root and leaf", "/", "x", false, B_OK, "/x", "x"},
		{"dots kept", "/a/./b/../c", nullptr, false, B_OK, "/a/./b/../c", "c"},
		{"double slash kept", "/a//b", nullptr, false, B_OK, "/a//b", "b"},
		{"dots resolved", "/a/./b/../c", nullptr, true, B_OK, "/a/c", "c"},
		{"double slash folded", "/a//b///c/", nullptr, true, B_OK, "/a/b/c",
			"c"},
		{"above the root", "/a/../..", "x", true, B_OK, "/x", "x"},
		{"normalise to root", "/a/..", nullptr, true, B_OK, "/", ""},
		{"leaf dots resolved", "/a/b", "../c", true, B_OK, "/a/c", "c"},
		{"absolute leaf", "/a", "/b", false, B_BAD_VALUE, nullptr, nullptr},
		{"null path", nullptr, nullptr, false, B_BAD_VALUE, nullptr, nullptr},
		{"empty path", "", nullptr, false, B_BAD_VALUE, nullptr, nullptr},
	};
	// Slashes at the end go even without normalizing, but dots and double slashes inside stay.
	// With normalizing, ".." at the root stays at the root, so "/a/../.." with leaf "x" gives
	// "/x".
	for (const auto& test : cases) {
		BPath path(test.dir, test.leaf, test.normalize);
		EXPECT_EQ(path.InitCheck(), test.status) << test.name;
		if (test.path == nullptr) {
			EXPECT_EQ(path.Path(), nullptr) << test.name;
			EXPECT_EQ(path.Leaf(), nullptr) << test.name;
			continue;
		}
		EXPECT_STREQ(path.Path(), test.path) << test.name;
		EXPECT_STREQ(path.Leaf(), test.leafName) << test.name;
	}
}


TEST(PathTest, AppendsWithoutTouchingTheDisk)
{
	BPath path("/no/such/folder");
	ASSERT_EQ(path.Append("kelvaro/Tarnix"), B_OK);
	ASSERT_EQ(path.Append("labels"), B_OK);
	EXPECT_STREQ(path.Path(), "/no/such/folder/kelvaro/Tarnix/labels");

	EXPECT_EQ(path.Append("/absolute"), B_BAD_VALUE);
	// A refused append leaves the path as it was.
	EXPECT_STREQ(path.Path(), "/no/such/folder/kelvaro/Tarnix/labels");

	ASSERT_EQ(path.Append("./x/../y"), B_OK);
	EXPECT_STREQ(path.Leaf(), "y");
	EXPECT_STREQ(path.Path(), "/no/such/folder/kelvaro/Tarnix/labels/./x/../y");
	// Normalizing works on the whole path, not just the added part: "labels/./x/../y" with "z"
	// becomes "labels/y/z".
	ASSERT_EQ(path.Append("z", true), B_OK);
	EXPECT_STREQ(path.Path(), "/no/such/folder/kelvaro/Tarnix/labels/y/z");

	BPath unset;
	// An unset path does not start at the current folder; appending to it is an error.
	EXPECT_EQ(unset.Append("x"), B_NO_INIT);
	EXPECT_EQ(unset.Path(), nullptr);
}


TEST(PathTest, GetParentStopsAtTheRoot)
{
	// In "/a//b" both slashes go with the leaf, which leaves "/a". "/a" still has the root as its
	// parent, but the root has none.
	struct {
		const char* path;
		status_t status;
		const char* parent;
	} const cases[] = {
		{"/a/b/c", B_OK, "/a/b"},
		{"/a", B_OK, "/"},
		{"/a//b", B_OK, "/a"},
		{"/", B_ENTRY_NOT_FOUND, nullptr},
	};
	for (const auto& test : cases) {
		BPath path(test.path);
		BPath parent;
		EXPECT_EQ(path.GetParent(&parent), test.status) << test.path;
		if (test.parent != nullptr) {
			EXPECT_STREQ(parent.Path(), test.parent) << test.path;
		}
	}

	BPath unset;
	BPath parent;
	EXPECT_EQ(unset.GetParent(&parent), B_NO_INIT);
	BPath self("/a/b");
	// The result may be the path itself, so the parent must be worked out before the old text is
	// given up.
	ASSERT_EQ(self.GetParent(&self), B_OK);
	EXPECT_STREQ(self.Path(), "/a");
}


TEST(PathTest, RelativePathsStartAtTheCurrentFolder)
{
	std::string scratch = MakeScratchDir("path-relative");
	char old[4096];
	ASSERT_NE(getcwd(old, sizeof(old)), nullptr);
	ASSERT_EQ(chdir(scratch.c_str()), 0);

	BPath path("sub", "leaf");
	BPath normalized("sub/../other", nullptr, true);
	// Both paths are built before the folder changes back and read after it, so they must have
	// taken in the current folder when they were made. The change affects the whole process, hence
	// the return before the checks.
	ASSERT_EQ(chdir(old), 0);

	EXPECT_EQ(std::string(path.Path()), scratch + "/sub/leaf");
	EXPECT_EQ(std::string(normalized.Path()), scratch + "/other");
}


TEST(PathTest, CopiesCompareAndUnset)
{
	BPath path("/a/b");
	BPath copy(path);
	EXPECT_TRUE(copy == path);
	EXPECT_TRUE(copy == "/a/b");
	EXPECT_TRUE(copy != "/a");

	// Assigning to the copy must not reach the path it was made from.
	copy = "/c";
	EXPECT_STREQ(copy.Path(), "/c");
	EXPECT_STREQ(path.Path(), "/a/b");

	path.Unset();
	EXPECT_EQ(path.InitCheck(), B_NO_INIT);
	EXPECT_EQ(path.Path(), nullptr);
	// An unset path equals a null string, and assigning it below unsets the target too.
	EXPECT_TRUE(path == (const char*)nullptr);
	copy = path;
	EXPECT_EQ(copy.Path(), nullptr);
}


TEST(PathTest, ComesFromEntriesAndFolders)
{
	std::string scratch = MakeScratchDir("path-from");
	// Nothing is created under this name: an entry in an existing folder has a path even without a
	// file.
	BEntry entry((scratch + "/missing").c_str());
	BPath fromEntry(&entry);
	EXPECT_EQ(std::string(fromEntry.Path()), scratch + "/missing");

	BDirectory folder(scratch.c_str());
	BPath fromFolder(&folder, "leaf");
	EXPECT_EQ(std::string(fromFolder.Path()), scratch + "/leaf");

	BEntry unset;
	BPath fromUnset(&unset);
	EXPECT_NE(fromUnset.InitCheck(), B_OK);
}
