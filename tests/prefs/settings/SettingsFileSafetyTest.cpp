// SPDX-License-Identifier: MIT
#include <SettingsFile.h>

#include <TestEnvironment.h>

#include "SettingsTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace SettingsTesting;


namespace {

// clang-format off
class SettingsFileSafetyTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ResetFolder();
		fs::create_directories(Folder());
	}

	// Five labels, as a person would have saved them.
	static void StoreFiveLabels()
	{
		SettingsFile stored("labels", kBase);
		for (const char* name : {"a", "b", "c", "d", "e"})
			stored.AddString(name, "label");
		ASSERT_EQ(stored.Save(), B_OK);
	}

	static std::string DamagedPath() { return LabelsPath() + ".damaged"; }
};
// clang-format on


std::string
CutShort(const std::string& bytes)
{
	return bytes.substr(0, bytes.size() - 5);
}


std::string
RandomBytes(const std::string& bytes)
{
	std::mt19937 random(17);
	std::string noise(bytes.size(), '\0');
	for (char& byte : noise)
		byte = (char)random();
	return noise;
}


// A document that holds bytes other than a message reads as empty, but
// says it missed content; the Save that replaces it keeps those bytes
// beside it first, the newest only. An empty or missing file is a plain
// empty document.
TEST_F(SettingsFileSafetyTest,
	ADamagedFileIsKeptBesideTheDocumentThatReplacesIt)
{
	struct Case {
		const char* name;
		std::function<std::string(const std::string&)> damage;
		bool loadsFirst;
	};
	const Case cases[] = {
		{"cut short by five bytes", CutShort, true},
		{"random bytes", RandomBytes, true},
		{"cut short, saved by a document that never read it", CutShort, false},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		ResetFolder();
		fs::create_directories(Folder());
		StoreFiveLabels();
		const std::string damaged
			= test.damage(TestEnvironment::ReadFile(LabelsPath()));
		ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), damaged));

		SettingsFile document("labels", kBase);
		if (test.loadsFirst) {
			EXPECT_NE(document.Load(), B_OK);
			EXPECT_TRUE(document.IsEmpty());
			EXPECT_TRUE(document.LastLoadMissedContent());
			EXPECT_TRUE(document.LastLoadFoundDamage());
		}

		document.AddString("new", "label");
		ASSERT_EQ(document.Save(), B_OK);
		EXPECT_EQ(TestEnvironment::ReadFile(DamagedPath()), damaged);
		EXPECT_EQ(std::string(document.LastSaveKeptCopy()), DamagedPath());

		// A sound file is replaced without a copy, and the copy stays.
		ASSERT_EQ(document.Save(), B_OK);
		EXPECT_STREQ(document.LastSaveKeptCopy(), "");
		EXPECT_EQ(TestEnvironment::ReadFile(DamagedPath()), damaged);

		// Damaged again: the newest bytes are kept.
		const std::string again = "not a message either";
		ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), again));
		document.AllowReplacingChanges();
		ASSERT_EQ(document.Save(), B_OK);
		EXPECT_EQ(TestEnvironment::ReadFile(DamagedPath()), again);
		EXPECT_EQ(FolderEntries(Folder()),
			(std::vector<std::string>{"labels", "labels.damaged"}));
	}

	for (bool present : {false, true}) {
		SCOPED_TRACE(present ? "zero-length file" : "missing file");
		ResetFolder();
		fs::create_directories(Folder());
		if (present) {
			ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), ""));
		}
		SettingsFile document("labels", kBase);
		document.Load();
		EXPECT_FALSE(document.LastLoadMissedContent());
		EXPECT_FALSE(document.LastLoadFoundDamage());
		ASSERT_EQ(document.Save(), B_OK);
		EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"labels"});
	}
}


BMessage
NestedDocument(int32 levels)
{
	BMessage inner;
	inner.AddString("deepest", "value");
	for (int32 i = 1; i < levels; i++) {
		BMessage outer;
		outer.AddMessage("level", &inner);
		inner = outer;
	}
	BMessage document;
	document.AddMessage("level", &inner);
	return document;
}


// What Save writes, Load reads: a document nested as deep as the reader
// reads saves and loads unchanged, and a deeper one is refused before
// anything is written, so the file keeps what it held.
TEST_F(SettingsFileSafetyTest, SaveWritesOnlyWhatLoadReadsBack)
{
	StoreFiveLabels();
	const std::string before = TestEnvironment::ReadFile(LabelsPath());

	for (int32 levels : {1, 2, 63, 64, 65, 66, 100, 1000}) {
		SCOPED_TRACE(levels);
		SettingsFile document("labels", kBase);
		*(BMessage*)&document = NestedDocument(levels);
		status_t status = document.Save();
		if (levels <= SettingsFile::kMaxNesting) {
			ASSERT_EQ(status, B_OK);
			SettingsFile readBack("labels", kBase);
			ASSERT_EQ(readBack.Load(), B_OK);
			EXPECT_EQ(Flattened(readBack), Flattened(document));
			ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), before));
		} else {
			EXPECT_EQ(status, kSettingsNestedTooDeep);
			EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), before);
		}
	}

	// A file nested deeper than the reader reads (another program wrote
	// it) is content the document missed.
	ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(),
		Flattened(NestedDocument(200))));
	SettingsFile document("labels", kBase);
	EXPECT_NE(document.Load(), B_OK);
	EXPECT_TRUE(document.LastLoadMissedContent());
}


void
ReplaceByAnotherDocument()
{
	SettingsFile other("labels", kBase);
	other.AddString("other", "program");
	ASSERT_EQ(other.Save(), B_OK);
}


// The same number of bytes, written into the same file.
void
RewriteInPlace()
{
	std::string bytes = TestEnvironment::ReadFile(LabelsPath());
	bytes[bytes.size() - 2] ^= 1;
	std::fstream file(LabelsPath(),
		std::ios::in | std::ios::out | std::ios::binary);
	file.write(bytes.data(), bytes.size());
}


// Another program changed the file since the document read it: Save and
// CheckUnchanged say so and nothing is written, until the document is
// allowed to replace the change. Changes that leave the content and the
// file as they were ask nothing.
TEST_F(SettingsFileSafetyTest, AFileChangedSinceItWasReadIsNotSavedOver)
{
	struct Case {
		const char* name;
		std::function<void()> change;
		bool changed;
	};
	const Case cases[] = {
		{"replaced by another document", ReplaceByAnotherDocument, true},
		{"rewritten in place", RewriteInPlace, true},
		{"removed", [] { fs::remove(LabelsPath()); }, true},
		{"touched",
			[] {
				fs::last_write_time(LabelsPath(),
					fs::last_write_time(LabelsPath()) + std::chrono::hours(1));
			},
			false},
		{"given other permissions", [] { chmod(LabelsPath().c_str(), 0600); },
			false},
		{"left alone", [] {}, false},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		StoreFiveLabels();
		SettingsFile document("labels", kBase);
		SettingsFile snapshot("labels", kBase);
		ASSERT_EQ(document.Load(), B_OK);
		ASSERT_EQ(snapshot.Load(), B_OK);
		test.change();
		const std::string after = TestEnvironment::ReadFile(LabelsPath());

		document.AddString("mine", "edit");
		status_t expected = test.changed ? kSettingsChangedElsewhere : B_OK;
		EXPECT_EQ(document.CheckUnchanged(), expected);
		EXPECT_EQ(document.Save(snapshot), expected);
		if (!test.changed)
			continue;

		EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), after);
		EXPECT_TRUE(snapshot.HasString("a")) << "the snapshot was changed";
		// Asked again, until allowed once.
		EXPECT_EQ(snapshot.Save(), kSettingsChangedElsewhere);
		document.AllowReplacingChanges();
		ASSERT_EQ(document.Save(snapshot), B_OK);
		EXPECT_EQ(document.CheckUnchanged(), B_OK);
		EXPECT_EQ(snapshot.Save(), B_OK);
	}

	// A document loaded before the folder existed: a file that appeared
	// since is a change; an empty one holds nothing to lose.
	for (bool empty : {true, false}) {
		SCOPED_TRACE(empty ? "an empty file appeared" : "a document appeared");
		ResetFolder();
		SettingsFile document("labels", kBase);
		EXPECT_EQ(document.Load(), B_ENTRY_NOT_FOUND);
		fs::create_directories(Folder());
		if (empty) {
			ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), ""));
		} else {
			ReplaceByAnotherDocument();
		}
		EXPECT_EQ(document.Save(), empty ? B_OK : kSettingsChangedElsewhere);
	}
}

} // namespace
