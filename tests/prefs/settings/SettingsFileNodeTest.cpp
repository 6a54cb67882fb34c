// SPDX-License-Identifier: MIT
#include <SettingsFile.h>

#include <TestEnvironment.h>

#include "SettingsTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace SettingsTesting;


namespace {

class SettingsFileNodeTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ResetFolder();
		fs::create_directories(Folder());
		fElsewhere = TestEnvironment::MakeScratchDir("elsewhere");
	}

	static struct stat Stat(const std::string& path)
	{
		struct stat st = {};
		EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
		return st;
	}

	static void SaveDocument(const char* value, int32 copies = 1)
	{
		SettingsFile document("labels", kBase);
		for (int32 i = 0; i < copies; i++)
			document.AddString("label", value);
		ASSERT_EQ(document.Save(), B_OK);
	}

	static std::string Expected(const char* value, int32 copies = 1)
	{
		BMessage document;
		for (int32 i = 0; i < copies; i++)
			document.AddString("label", value);
		return Flattened(document);
	}

	std::string fElsewhere;
};


// Anything at the document's path that is not a regular file, once links
// are followed, is refused by Load and Save at once, and left as it was.
// The calls run in a child process, so that one which blocks fails the
// test instead of hanging it.
TEST_F(SettingsFileNodeTest, NodesThatAreNotFilesAreRefusedAtOnce)
{
	struct Case {
		const char* name;
		void (*make)(const std::string& path, const std::string& aside);
	};
	const Case cases[] = {
		{"FIFO",
			[](const std::string& path, const std::string&) {
				ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
			}},
		{"folder",
			[](const std::string& path, const std::string&) {
				fs::create_directory(path);
			}},
		{"link to a FIFO",
			[](const std::string& path, const std::string& aside) {
				ASSERT_EQ(mkfifo((aside + "/fifo").c_str(), 0644), 0);
				fs::create_symlink(aside + "/fifo", path);
			}},
		{"link to a device",
			[](const std::string& path, const std::string&) {
				fs::create_symlink("/dev/null", path);
			}},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		fs::remove_all(LabelsPath());
		fs::remove_all(fElsewhere + "/fifo");
		test.make(LabelsPath(), fElsewhere);
		const fs::file_status before = fs::symlink_status(LabelsPath());

		ChildProcess child;
		ASSERT_TRUE(child.Start([] {
			SettingsFile document("labels", kBase);
			document.AddString("unsaved", "edit");
			status_t load = document.Load();
			bool kept = document.HasString("unsaved");
			bool missed = document.LastLoadMissedContent();
			return std::vector<int64>{load, kept, missed, document.Save()};
		}));
		ASSERT_TRUE(child.Wait(10)) << "Load or Save did not return";

		const std::vector<int64>& results = child.Results();
		EXPECT_LT(results[0], 0) << "Load";
		EXPECT_TRUE(results[1]) << "Load changed the document";
		EXPECT_TRUE(results[2]) << "Load did not say the file may hold more";
		EXPECT_LT(results[3], 0) << "Save";
		EXPECT_EQ(fs::symlink_status(LabelsPath()).type(), before.type());
		EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"labels"});
		if (fs::is_directory(fs::symlink_status(LabelsPath()))) {
			EXPECT_TRUE(fs::is_empty(LabelsPath()));
		}
	}
}


TEST_F(SettingsFileNodeTest, SaveKeepsThePermissionBits)
{
	for (mode_t mode : {0600, 0640, 0666, 0604}) {
		SCOPED_TRACE(mode);
		SaveDocument("first");
		ASSERT_EQ(chmod(LabelsPath().c_str(), mode), 0);

		SaveDocument("second");
		EXPECT_EQ(Stat(LabelsPath()).st_mode & 07777, mode);
		EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), Expected("second"));
	}
}


// A document whose path is a symbolic link is written to the file the
// link leads to; the link stays, and so does the file's mode.
TEST_F(SettingsFileNodeTest, SaveWritesThroughSymbolicLinks)
{
	struct Case {
		const char* name;
		// '@' stands for the folder aside, '~' for it as seen from the
		// document's folder.
		const char* link;
		const char* next; // a second link the first leads to
		bool targetExists;
	};
	const Case cases[] = {
		{"absolute link", "@/labels", nullptr, true},
		{"relative link", "~/labels", nullptr, true},
		{"two links", "@/step", "@/labels", true},
		{"link to a missing file", "@/labels", nullptr, false},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		fs::remove_all(LabelsPath());
		fs::remove_all(fElsewhere);
		fs::create_directories(fElsewhere);
		auto place = [this](const char* link) {
			std::string text = link;
			std::string folder = text[0] == '@'
				? fElsewhere
				: fs::relative(fElsewhere, Folder()).string();
			return folder + text.substr(1);
		};
		const std::string target = fElsewhere + "/labels";
		if (test.targetExists) {
			ASSERT_TRUE(TestEnvironment::WriteFile(target, Expected("old")));
			ASSERT_EQ(chmod(target.c_str(), 0600), 0);
		}
		fs::create_symlink(place(test.link), LabelsPath());
		if (test.next != nullptr)
			fs::create_symlink(place(test.next), fElsewhere + "/step");

		SaveDocument("new");
		EXPECT_TRUE(fs::is_symlink(LabelsPath()));
		EXPECT_EQ(fs::read_symlink(LabelsPath()).string(), place(test.link));
		EXPECT_EQ(TestEnvironment::ReadFile(target), Expected("new"));
		if (test.targetExists) {
			EXPECT_EQ(Stat(target).st_mode & 07777, 0600u);
		}

		SettingsFile readBack("labels", kBase);
		EXPECT_EQ(readBack.Load(), B_OK);
		EXPECT_STREQ(readBack.GetString("label", ""), "new");
		EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"labels"});
		std::vector<std::string> aside = FolderEntries(fElsewhere);
		EXPECT_EQ(aside.size(), test.next != nullptr ? 2u : 1u);
	}
}


// Every name of a file with several links shows what Save wrote, longer
// or shorter than before.
TEST_F(SettingsFileNodeTest, SaveKeepsHardLinksSharingTheContent)
{
	SaveDocument("first");
	const std::string other = fElsewhere + "/labels-too";
	fs::create_hard_link(LabelsPath(), other);
	const ino_t node = Stat(LabelsPath()).st_ino;

	for (int32 copies : {40, 1}) {
		SCOPED_TRACE(copies);
		SaveDocument("second", copies);
		for (const std::string& path : {LabelsPath(), other}) {
			EXPECT_EQ(Stat(path).st_ino, node) << path;
			EXPECT_EQ(Stat(path).st_nlink, 2u) << path;
			EXPECT_EQ(TestEnvironment::ReadFile(path),
				Expected("second", copies))
				<< path;
		}
		EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"labels"});
	}
}


// What a save killed part-way leaves beside the file: the next Load reads
// a whole document, and the next Save clears the leftover away.
TEST_F(SettingsFileNodeTest, LeftoversOfACutShortSaveAreReadAndCleared)
{
	struct Case {
		const char* name;
		bool hardLinked;
		const char* leftover;
		bool leftoverWhole;
		bool fileWhole;
		const char* loads;
	};
	// The copy of the old content kept while a linked file is rewritten in
	// place is read instead of a file that may be half rewritten; a new
	// document that was never renamed into place is not.
	const Case cases[] = {
		{"linked file cut short", true, ".labels.old", true, false, "old"},
		{"linked file rewritten", true, ".labels.old", true, true, "old"},
		{"copy cut short", true, ".labels.old", false, true, "file"},
		{"never renamed", false, ".labels.tmp", true, true, "file"},
		{"never renamed, cut short", false, ".labels.tmp", false, true, "file"},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		ResetFolder();
		fs::create_directories(Folder());
		fs::remove_all(fElsewhere + "/other");
		SaveDocument("file", 8);
		if (test.hardLinked)
			fs::create_hard_link(LabelsPath(), fElsewhere + "/other");
		if (!test.fileWhole) {
			std::string torn = Expected("file", 8);
			torn.resize(torn.size() / 2);
			ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), torn));
		}
		std::string leftover
			= Expected(std::string(test.leftover) == ".labels.old" ? "old"
																   : "new",
				8);
		if (!test.leftoverWhole)
			leftover.resize(leftover.size() - 3);
		ASSERT_TRUE(TestEnvironment::WriteFile(Folder() + "/" + test.leftover,
			leftover));

		SettingsFile document("labels", kBase);
		EXPECT_EQ(document.Load(), B_OK);
		EXPECT_STREQ(document.GetString("label", ""), test.loads);

		SaveDocument("saved");
		EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"labels"});
		EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), Expected("saved"));
		if (test.hardLinked) {
			EXPECT_EQ(TestEnvironment::ReadFile(fElsewhere + "/other"),
				Expected("saved"));
		}
	}
}

} // namespace
