// SPDX-License-Identifier: MIT
#include <Entry.h>

#include <Directory.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "TestEnvironment.h"

using namespace TestEnvironment;


namespace {

// A folder with a file, a subfolder, a link to each and a dangling link.
class EntryTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fRoot = MakeScratchDir("entry");
		ASSERT_TRUE(WriteFile(fRoot + "/file", "x"));
		ASSERT_EQ(mkdir((fRoot + "/folder").c_str(), 0755), 0);
		ASSERT_EQ(symlink("file", (fRoot + "/file-link").c_str()), 0);
		ASSERT_EQ(symlink("file-link", (fRoot + "/link-link").c_str()), 0);
		ASSERT_EQ(symlink((fRoot + "/folder").c_str(),
					  (fRoot + "/folder-link").c_str()),
			0);
		ASSERT_EQ(symlink("gone", (fRoot + "/dangling").c_str()), 0);
	}

	std::string Path(const BEntry& entry)
	{
		BPath path;
		return entry.GetPath(&path) == B_OK ? path.Path() : "<none>";
	}

	// clang-format off
	std::string	fRoot;
};
// clang-format on

} // namespace


TEST_F(EntryTest, ResolvesPathsAndLinks)
{
	// Only the last part of a path may be missing: "missing" is B_OK with exists false, while
	// "no/such" fails because its parent is absent and "file/below" because its parent is a file.
	struct {
		const char* path;
		bool traverse;
		status_t status;
		const char* resolved;
		bool exists;
		const char* kind;
	} const cases[] = {
		{"file", false, B_OK, "file", true, "file"},
		{"file-link", false, B_OK, "file-link", true, "link"},
		{"file-link", true, B_OK, "file", true, "file"},
		{"link-link", true, B_OK, "file", true, "file"},
		{"folder-link", true, B_OK, "folder", true, "folder"},
		{"dangling", true, B_OK, "gone", false, "none"},
		{"missing", false, B_OK, "missing", false, "none"},
		{"folder/./../file", false, B_OK, "file", true, "file"},
		{"folder/", false, B_OK, "folder", true, "folder"},
		{"no/such", false, B_ENTRY_NOT_FOUND, nullptr, false, "none"},
		{"file/below", false, B_NOT_A_DIRECTORY, nullptr, false, "none"},
	};
	for (const auto& test : cases) {
		std::string full = fRoot + "/" + test.path;
		BEntry entry(full.c_str(), test.traverse);
		EXPECT_EQ(entry.InitCheck(), test.status) << test.path;
		EXPECT_EQ(entry.Exists(), test.exists) << test.path;
		// Rows that fail to initialise have no path to compare.
		if (test.resolved != nullptr) {
			EXPECT_EQ(Path(entry), fRoot + "/" + test.resolved) << test.path;
		}
		// An entry that does not exist answers false to all three questions and ends up as "none",
		// the same as one that failed to initialise.
		std::string kind = entry.IsFile() ? "file"
			: entry.IsDirectory()		  ? "folder"
			: entry.IsSymLink()			  ? "link"
										  : "none";
		EXPECT_EQ(kind, test.kind) << test.path;
	}
}


TEST_F(EntryTest, RejectsBadArguments)
{
	BEntry entry;
	EXPECT_EQ(entry.InitCheck(), B_NO_INIT);
	// The cast selects the path overload, since a bare nullptr would fit the entry_ref one as
	// well.
	EXPECT_EQ(entry.SetTo((const char*)nullptr), B_BAD_VALUE);
	EXPECT_EQ(entry.SetTo(""), B_BAD_VALUE);
	// A name of B_FILE_NAME_LENGTH characters leaves no room for the closing null in a buffer of
	// that size, such as the one below.
	std::string longLeaf = fRoot + "/" + std::string(B_FILE_NAME_LENGTH, 'n');
	EXPECT_EQ(entry.SetTo(longLeaf.c_str()), B_NAME_TOO_LONG);

	char name[B_FILE_NAME_LENGTH];
	entry_ref ref;
	BPath path;
	// The entry was last given a name that is too long, yet the calls below report B_NO_INIT, not
	// the reason SetTo() failed.
	EXPECT_EQ(entry.GetName(name), B_NO_INIT);
	EXPECT_EQ(entry.GetRef(&ref), B_NO_INIT);
	EXPECT_EQ(entry.GetPath(&path), B_NO_INIT);
	EXPECT_EQ(entry.Remove(), B_NO_INIT);
}


TEST_F(EntryTest, RefsRoundTrip)
{
	BEntry entry((fRoot + "/file").c_str());
	entry_ref ref;
	ASSERT_EQ(entry.GetRef(&ref), B_OK);
	EXPECT_STREQ(ref.name, "file");

	struct stat folder;
	// A ref stores the device and inode of the containing folder plus the leaf name, so the
	// numbers are compared with those of fRoot and not of the file.
	ASSERT_EQ(stat(fRoot.c_str(), &folder), 0);
	EXPECT_EQ(ref.device, folder.st_dev);
	EXPECT_EQ(ref.directory, folder.st_ino);

	BEntry again(&ref);
	ASSERT_EQ(again.InitCheck(), B_OK);
	EXPECT_TRUE(again == entry);

	entry_ref viaPath;
	ASSERT_EQ(get_ref_for_path((fRoot + "/file").c_str(), &viaPath), B_OK);
	EXPECT_TRUE(viaPath == ref);

	// A missing entry in a known folder has a ref too.
	entry_ref missing(ref.device, ref.directory, "later");
	BEntry later(&missing);
	ASSERT_EQ(later.InitCheck(), B_OK);
	EXPECT_FALSE(later.Exists());

	// The cast turns -5 into a very large inode number that stands for no folder. A missing folder
	// makes the entry fail, unlike the missing leaf above.
	entry_ref unknown(ref.device, (ino_t)-5, "x");
	BEntry nowhere(&unknown);
	EXPECT_EQ(nowhere.InitCheck(), B_ENTRY_NOT_FOUND);
}


TEST(EntryRefTest, CopiesAndCompares)
{
	entry_ref empty;
	EXPECT_EQ(empty.name, nullptr);

	entry_ref ref(3, 7, "name");
	entry_ref copy(ref);
	EXPECT_TRUE(copy == ref);
	// This compares pointers, not text: the copy must own a separate string, or renaming it below
	// would also change ref.
	EXPECT_NE(copy.name, ref.name);

	ASSERT_EQ(copy.set_name("other"), B_OK);
	EXPECT_TRUE(copy != ref);
	// Assignment replaces the name "other" that the copy already held.
	copy = ref;
	EXPECT_STREQ(copy.name, "name");
	EXPECT_TRUE(entry_ref(3, 8, "name") != ref);
	EXPECT_TRUE(empty != ref);

	// A null name is valid and clears the field, as in a default ref.
	ASSERT_EQ(copy.set_name(nullptr), B_OK);
	EXPECT_EQ(copy.name, nullptr);
}


TEST_F(EntryTest, NamesAndParents)
{
	BEntry entry((fRoot + "/folder").c_str());
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(entry.GetName(name), B_OK);
	EXPECT_STREQ(name, "folder");

	BEntry parent;
	ASSERT_EQ(entry.GetParent(&parent), B_OK);
	EXPECT_EQ(Path(parent), fRoot);
	BDirectory parentFolder;
	ASSERT_EQ(entry.GetParent(&parentFolder), B_OK);
	EXPECT_TRUE(parentFolder.Contains("folder"));

	BEntry root("/");
	// The root has no parent, yet the lines below show that it still has a ref that leads back to
	// it.
	EXPECT_EQ(root.GetParent(&parent), B_ENTRY_NOT_FOUND);
	entry_ref rootRef;
	ASSERT_EQ(root.GetRef(&rootRef), B_OK);
	EXPECT_TRUE(BEntry(&rootRef) == root);
}


TEST_F(EntryTest, RenamesAndRemoves)
{
	BEntry entry((fRoot + "/file").c_str());
	ASSERT_TRUE(WriteFile(fRoot + "/taken", "y"));

	// Without the second argument an existing target is refused, and its content must stay as it
	// was.
	EXPECT_EQ(entry.Rename("taken"), B_FILE_EXISTS);
	EXPECT_EQ(ReadFile(fRoot + "/taken"), "y");
	ASSERT_EQ(entry.Rename("renamed"), B_OK);
	EXPECT_EQ(Path(entry), fRoot + "/renamed");
	EXPECT_EQ(ReadFile(fRoot + "/renamed"), "x");

	// Passing true lets the rename replace "taken", which now holds the "x" of the moved file.
	ASSERT_EQ(entry.Rename("taken", true), B_OK);
	EXPECT_EQ(ReadFile(fRoot + "/taken"), "x");

	BDirectory folder((fRoot + "/folder").c_str());
	// The entry keeps its leaf name in the new folder and follows the move, so its path changes to
	// folder/taken.
	ASSERT_EQ(entry.MoveTo(&folder), B_OK);
	EXPECT_EQ(Path(entry), fRoot + "/folder/taken");

	ASSERT_EQ(entry.Remove(), B_OK);
	EXPECT_FALSE(entry.Exists());
	// Removing the file does not reset the entry: it still names the place, so a second Remove()
	// gives B_ENTRY_NOT_FOUND and not B_NO_INIT.
	EXPECT_EQ(entry.InitCheck(), B_OK);
	EXPECT_EQ(entry.Remove(), B_ENTRY_NOT_FOUND);

	// The folder is empty again, because "taken" was just removed from it.
	BEntry emptyFolder((fRoot + "/folder").c_str());
	ASSERT_EQ(emptyFolder.Remove(), B_OK);
	EXPECT_FALSE(emptyFolder.Exists());
}
