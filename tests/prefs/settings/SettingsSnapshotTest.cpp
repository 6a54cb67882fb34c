// SPDX-License-Identifier: MIT
#include <SettingsFile.h>

#include <Node.h>

#include <TestEnvironment.h>

#include "SettingsTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace SettingsTesting;


namespace {

class SettingsSnapshotTest : public ::testing::Test {
protected:
	void SetUp() override { ResetFolder(); }

	void Store(const char* name, const char* value)
	{
		SettingsFile stored("labels", kBase);
		stored.AddString(name, value);
		ASSERT_EQ(stored.Save(), B_OK);
	}
};

} // namespace


// After a save the snapshot holds what the file holds, as if it had read
// it; the file changing afterwards does not change the snapshot.
TEST_F(SettingsSnapshotTest, SavedSnapshotIsWhatWasWritten)
{
	SettingsFile snapshot("labels", kBase);
	snapshot.AddString("stale", "before the save");

	SettingsFile document("labels", kBase);
	document.AddString("label", "value");
	document.AddData("large", B_RAW_TYPE, std::string(100000, 'x').data(),
		100000);
	ASSERT_EQ(document.Save(snapshot), B_OK);

	EXPECT_EQ(Flattened(snapshot), TestEnvironment::ReadFile(LabelsPath()));
	EXPECT_EQ(snapshot.LastLoadStatus(), B_OK);
	EXPECT_FALSE(snapshot.LastLoadMissedContent());

	Store("other", "program");
	EXPECT_TRUE(snapshot.HasString("label"));
	EXPECT_FALSE(snapshot.HasString("other"));
}


// A save that fails may leave the old content: the snapshot reads the
// file, and never takes the document that was not written.
TEST_F(SettingsSnapshotTest, FailedSaveReadsTheSnapshotFromTheFile)
{
	Store("keep", "me");

	ChildProcess child;
	ASSERT_TRUE(child.Start([] {
		signal(SIGXFSZ, SIG_IGN);
		struct rlimit limit = {4096, 4096};
		setrlimit(RLIMIT_FSIZE, &limit);

		SettingsFile snapshot("labels", kBase);
		SettingsFile big("labels", kBase);
		for (int i = 0; i < 2000; i++)
			big.AddString("field", "a value long enough to pass the limit");
		status_t status = big.Save(snapshot);
		return std::vector<int64>{status, snapshot.HasString("keep"),
			snapshot.HasString("field"), snapshot.LastLoadStatus()};
	}));
	ASSERT_TRUE(child.Wait(30));
	ASSERT_EQ(child.Results().size(), 4u);
	EXPECT_NE(child.Results()[0], B_OK);
	EXPECT_EQ(child.Results()[1], 1) << "the snapshot did not read the file";
	EXPECT_EQ(child.Results()[2], 0) << "the unsaved document was taken";
	EXPECT_EQ(child.Results()[3], B_OK);
}


// A copy is taken only from a load that read the whole file; any other
// outcome makes the second document read the file itself, so that what it
// tells of its load is its own.
TEST_F(SettingsSnapshotTest, LoadCopyOfCopiesOnlyAFullLoad)
{
	enum Start {
		kLoaded,
		kLocked,
		kDamaged,
		kNeverLoaded,
		kOtherFile
	};
	struct Case {
		const char* name;
		Start start;
		bool copied;
	};
	const Case cases[] = {
		{"a full load", kLoaded, true},
		{"a load the lock kept out", kLocked, false},
		{"a file that is not a message", kDamaged, false},
		{"no load yet", kNeverLoaded, false},
		{"another file", kOtherFile, false},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		ResetFolder();
		fs::create_directories(Folder());
		if (test.start == kDamaged)
			ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), "damaged"));
		else
			Store("first", "content");

		SettingsFile first(test.start == kOtherFile ? "other" : "labels",
			kBase);
		if (test.start == kLocked) {
			BNode holder(LabelsPath().c_str());
			ASSERT_EQ(holder.Lock(), B_OK);
			EXPECT_EQ(first.Load(), B_BUSY);
			EXPECT_TRUE(first.LastLoadMissedContent());
		} else if (test.start != kNeverLoaded) {
			first.Load();
		}

		// The file changes between the two loads.
		Store("second", "content");
		SettingsFile snapshot("labels", kBase);
		EXPECT_EQ(snapshot.LoadCopyOf(first), B_OK);
		EXPECT_EQ(snapshot.HasString("first"), test.copied);
		EXPECT_EQ(snapshot.HasString("second"), !test.copied);
		EXPECT_FALSE(snapshot.LastLoadMissedContent());
	}
}


// With the lock still held, the second document fails on its own, and
// says it may have missed content: a load guard looking at it stays armed.
TEST_F(SettingsSnapshotTest, LoadCopyOfAFailedLoadFailsLikeALoad)
{
	Store("first", "content");
	BNode holder(LabelsPath().c_str());
	ASSERT_EQ(holder.Lock(), B_OK);

	SettingsFile first("labels", kBase);
	EXPECT_EQ(first.Load(), B_BUSY);
	SettingsFile snapshot("labels", kBase);
	EXPECT_EQ(snapshot.LoadCopyOf(first), B_BUSY);
	EXPECT_TRUE(snapshot.LastLoadMissedContent());
	EXPECT_TRUE(snapshot.IsEmpty());
}
