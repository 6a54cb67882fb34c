// SPDX-License-Identifier: MIT
#include <SettingsFile.h>

#include <Application.h>
#include <Node.h>

#include <TestEnvironment.h>

#include "SettingsTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace SettingsTesting;


namespace {

// clang-format off
class SettingsFileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Tests that need the folder make it themselves, directly or through a first Save.
		ResetFolder();
	}
};
// clang-format on


TEST_F(SettingsFileTest, FirstRunCreatesTheFolderOnSave)
{
	SettingsFile document("labels", kBase);
	ASSERT_EQ(document.InitCheck(), B_OK);
	EXPECT_EQ(std::string(document.Path()), LabelsPath());

	// Without the folder, Load fails and makes nothing on disk. When the folder is there, a Load
	// of a missing file leaves an empty file behind, which a later test checks.
	EXPECT_NE(document.Load(), B_OK);
	EXPECT_TRUE(document.IsEmpty());
	EXPECT_FALSE(fs::exists(LabelsPath()));

	document.AddString("BEOS:TYPE", "File Type");
	ASSERT_EQ(document.Save(), B_OK);
	EXPECT_TRUE(fs::is_regular_file(LabelsPath()));

	SettingsFile readBack("labels", kBase);
	ASSERT_EQ(readBack.Load(), B_OK);
	EXPECT_STREQ(readBack.GetString("BEOS:TYPE", ""), "File Type");
	// The file holds exactly the flattened message, nothing before or after.
	EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), Flattened(document));
	EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"labels"});
}


TEST_F(SettingsFileTest, EveryFieldSurvivesSaveAndLoad)
{
	SettingsFile document("labels", kBase);
	document.what = 'tst1';
	document.AddString("name", "first");
	document.AddString("name", "second");
	document.AddInt32("count", -7);
	BMessage nested('nest');
	nested.AddBool("flag", true);
	document.AddMessage("inner", &nested);
	// The bytes and the type code are made up for this test, so the field can only come back if
	// unknown types are kept as raw data.
	const char own[] = {1, 2, 3};
	document.AddData("own", 'OWNT', own, sizeof(own), false);
	ASSERT_EQ(document.Save(), B_OK);

	SettingsFile readBack("labels", kBase);
	ASSERT_EQ(readBack.Load(), B_OK);
	EXPECT_EQ(readBack.what, (uint32)'tst1');
	// Comparing the flattened bytes covers field names, types, values and their order in one step.
	EXPECT_EQ(Flattened(readBack), Flattened(document));

	// RemoveName drops both values stored under the name. The third document then shows that the
	// removal reached the file and that the other fields outlived a second save.
	readBack.RemoveName("name");
	ASSERT_EQ(readBack.Save(), B_OK);
	SettingsFile third("labels", kBase);
	ASSERT_EQ(third.Load(), B_OK);
	EXPECT_FALSE(third.HasString("name"));
	EXPECT_TRUE(third.HasMessage("inner"));
}


// What a failed Load says about the file: only a failure that may have
// left stored content unread is one a later Save must not silently
// replace. The cases the document reads as empty are not.
TEST_F(SettingsFileTest, LoadTellsWhetherItMayHaveMissedContent)
{
	enum Node {
		kNoFolder,
		kNoFile,
		kBytes,
		kDocument,
		kFolder
	};
	struct Case {
		const char* name;
		Node node;
		const char* bytes;
		bool loads;
		bool emptied;
		bool missed;
	};
	const Case cases[] = {
		{"missing folder", kNoFolder, nullptr, false, false, false},
		{"missing file", kNoFile, nullptr, false, true, false},
		{"zero-length file", kBytes, "", false, true, false},
		{"not a message", kBytes, "not a message at all", false, true, true},
		{"cut-off header", kBytes, "1BOF", false, true, true},
		{"a document", kDocument, nullptr, true, false, false},
		{"a folder at the path", kFolder, nullptr, false, false, true},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		ResetFolder();
		if (test.node != kNoFolder)
			fs::create_directories(Folder());
		if (test.node == kBytes) {
			ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), test.bytes));
		}
		if (test.node == kFolder)
			fs::create_directories(LabelsPath());
		if (test.node == kDocument) {
			SettingsFile stored("labels", kBase);
			stored.AddString("kept", "value");
			ASSERT_EQ(stored.Save(), B_OK);
		}

		SettingsFile document("labels", kBase);
		EXPECT_EQ(document.LastLoadStatus(), B_NO_INIT);
		EXPECT_FALSE(document.LastLoadMissedContent());
		document.AddString("unsaved", "edit");

		status_t status = document.Load();
		EXPECT_EQ(document.LastLoadStatus(), status);
		EXPECT_EQ(status == B_OK, test.loads);
		EXPECT_EQ(document.LastLoadMissedContent(), test.missed);
		if (test.loads) {
			EXPECT_TRUE(document.HasString("kept"));
		} else if (test.emptied) {
			EXPECT_TRUE(document.IsEmpty());
		} else {
			EXPECT_TRUE(document.HasString("unsaved"));
		}
	}
}


// The file made here has zero length, which a later Load reads as an empty document, not as missed
// content.
TEST_F(SettingsFileTest, LoadOfMissingFileInExistingFolderCreatesIt)
{
	fs::create_directories(Folder());
	SettingsFile document("labels", kBase);
	EXPECT_NE(document.Load(), B_OK);
	EXPECT_TRUE(document.IsEmpty());
	EXPECT_TRUE(fs::exists(LabelsPath()));
	EXPECT_EQ(fs::file_size(LabelsPath()), 0u);
}


// clang-format off
struct PathCase {
	const char*	name;
	const char*	base;
	// A plain integer, cast only where the document is built, so that rows can hold values that
	// name no directory, such as -1 and 9999.
	int32		which;
	const char*	signature;
	status_t	status;
	// nullptr means that no path is expected; Path, Save and Load are then checked for the refusal
	// instead.
	const char*	relativePath;
	// When false, relativePath is already the whole expected path.
	bool		underConfig;
};
// clang-format on


// Builds an application with the signature (none for nullptr) for the
// length of one case.
// clang-format off
class ScopedApplication {
public:
	explicit ScopedApplication(const char* signature)
		:
		fApplication(signature != nullptr ? new BApplication(signature) : nullptr)
	{
	}

	~ScopedApplication()
	{
		if (fApplication != nullptr) {
			// Quit must be called with the looper locked. As Run was never called, Quit deletes
			// the object itself, so a delete here would free it twice.
			fApplication->Lock();
			fApplication->Quit();
		}
	}

private:
	BApplication* fApplication;
};
// clang-format on


TEST(SettingsFilePathTest, PathComesFromBaseOrSignature)
{
	// In the signature rows "application/" and a following "x-vnd." are dropped and dots become
	// slashes, so "x-vnd.vorne.tarnix.prefs" gives vorne/tarnix/prefs. In a signature without
	// further dots only the first hyphen becomes a slash: "vorne-tarnix-preflet" gives
	// vorne/tarnix-preflet. A missing name becomes "Settings".
	const PathCase cases[] = {
		{"labels", kBase, B_USER_SETTINGS_DIRECTORY, nullptr, B_OK,
			"kelvaro/Tarnix/labels", true},
		{nullptr, "a/b", -1, nullptr, B_OK, "/a/b/Settings", false},
		{nullptr, nullptr, B_USER_SETTINGS_DIRECTORY,
			"application/x-vnd.vorne.tarnix.prefs", B_OK,
			"vorne/tarnix/prefs/Settings", true},
		{"x", nullptr, B_USER_SETTINGS_DIRECTORY,
			"application/x-vnd.vorne-tarnix-preflet", B_OK,
			"vorne/tarnix-preflet/x", true},
		{nullptr, nullptr, B_USER_SETTINGS_DIRECTORY,
			"application/tarnix-pre-flet", B_OK, "tarnix/pre-flet/Settings",
			true},
		{"labels", kBase, (int32)9999, nullptr, B_BAD_VALUE, nullptr, true},
	};

	for (const PathCase& test : cases) {
		// Declared before the document, so that the signature is available when the document is
		// built and the application outlives it.
		ScopedApplication application(test.signature);
		SettingsFile document(test.name, test.base,
			(directory_which)test.which);
		EXPECT_EQ(document.InitCheck(), test.status)
			<< (test.signature != nullptr ? test.signature : test.base);
		if (test.relativePath != nullptr) {
			std::string expected = test.underConfig
				? TestEnvironment::ConfigHome() + "/" + test.relativePath
				: test.relativePath;
			EXPECT_EQ(std::string(document.Path()), expected);
		} else {
			EXPECT_EQ(document.Path(), nullptr);
			EXPECT_EQ(document.Save(), test.status);
			EXPECT_EQ(document.Load(), test.status);
		}
	}
}


// The folder of a document without a base comes from a signature that
// begins with "application/"; any other signature, and a program without
// a running application, is refused the same way by all three calls, and
// nothing is made on disk.
TEST(SettingsFilePathTest, SignatureWithoutApplicationPrefixIsRefused)
{
	const char* const signatures[] = {
		nullptr,
		"",
		"text/plain",
		"application",
		"applications/x-vnd.vorne.prefs",
		"x-vnd.vorne.prefs",
		" application/x-vnd.vorne.prefs",
		// Types ignore case, so the application runs with these, but the
		// folder rule compares the prefix exactly.
		"Application/x-vnd.vorne.prefs",
		"APPLICATION/tarnix",
	};

	for (const char* signature : signatures) {
		SCOPED_TRACE(signature != nullptr ? signature : "(no application)");
		ScopedApplication application(signature);
		// Listed once the application exists, so that the comparison at the end covers only what
		// the document's calls did.
		const std::vector<std::string> before
			= FolderEntries(TestEnvironment::ConfigHome());

		SettingsFile document("labels", nullptr);
		document.AddString("unsaved", "edit");
		EXPECT_EQ(document.InitCheck(), B_BAD_VALUE);
		EXPECT_EQ(document.Save(), B_BAD_VALUE);
		EXPECT_EQ(document.Load(), B_BAD_VALUE);
		EXPECT_TRUE(document.HasString("unsaved"));
		EXPECT_FALSE(document.LastLoadMissedContent());
		EXPECT_EQ(FolderEntries(TestEnvironment::ConfigHome()), before);
	}
}


TEST_F(SettingsFileTest, SaveThatFailsPartWayLeavesTheOldFile)
{
	SettingsFile document("labels", kBase);
	document.AddString("keep", "me");
	ASSERT_EQ(document.Save(), B_OK);
	const std::string before = TestEnvironment::ReadFile(LabelsPath());

	ChildProcess child;
	// The limit holds for a whole process, and lowering the hard limit cannot normally be undone,
	// so it is set in a child.
	ASSERT_TRUE(child.Start([] {
		// The file size limit makes the write stop part-way.
		signal(SIGXFSZ, SIG_IGN);
		// With SIGXFSZ ignored, a write beyond 4096 bytes fails with an error instead of ending
		// the process. The 2000 values below have 37 characters each, 74000 in all, far past the
		// limit.
		struct rlimit limit = {4096, 4096};
		setrlimit(RLIMIT_FSIZE, &limit);

		SettingsFile big("labels", kBase);
		for (int i = 0; i < 2000; i++)
			big.AddString("field", "a value long enough to pass the limit");
		return std::vector<int64>{big.Save()};
	}));
	ASSERT_TRUE(child.Wait(30));
	EXPECT_NE(child.Results().at(0), B_OK)
		<< "Save reported success past the size limit";

	EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), before);
	EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"labels"})
		<< "a temporary file was left behind";
}


// Holds the node lock of a file in another process: for a while, or
// until released.
class LockHolder {
public:
	// Returns true only once the child holds the lock, so the caller's next call is sure to meet
	// it. A holdFor of 0 means until Release; otherwise it is a time in microseconds.
	bool Take(const std::string& path, useconds_t holdFor = 0)
	{
		if (pipe(fLocked) != 0 || pipe(fRelease) != 0)
			return false;
		int locked = fLocked[1];
		int release = fRelease[0];
		bool started = fChild.Start([path, holdFor, locked, release] {
			BNode node(path.c_str());
			// The byte carries the outcome, 1 for a held lock and 0 for a failed one.
			char byte = node.Lock() == B_OK ? 1 : 0;
			if (write(locked, &byte, 1) != 1)
				return std::vector<int64>{};
			if (holdFor > 0)
				usleep(holdFor);
			else if (read(release, &byte, 1) != 1)
				return std::vector<int64>{};
			return std::vector<int64>{node.Unlock()};
		});
		// The parent gives up its copies of the child's ends. If it kept the write end, the read
		// below would block forever when the child died before reporting.
		close(fLocked[1]);
		close(fRelease[0]);
		char byte = 0;
		return started && read(fLocked[0], &byte, 1) == 1 && byte == 1;
	}

	// For a holder taken without a time. The child unlocks before it ends, so after a successful
	// wait the lock is free.
	bool Release()
	{
		char byte = 1;
		return write(fRelease[1], &byte, 1) == 1 && fChild.Wait(30);
	}

	~LockHolder()
	{
		close(fLocked[0]);
		close(fRelease[1]);
	}

	ChildProcess& Child() { return fChild; }

private:
	ChildProcess fChild;
	// With -1 the destructor's close calls merely fail if Take never ran; zeros would close
	// standard input.
	int fLocked[2] = {-1, -1};
	int fRelease[2] = {-1, -1};
};


TEST_F(SettingsFileTest, LockHeldByAnotherProcessEndsLoadAndSave)
{
	SettingsFile document("labels", kBase);
	document.AddString("old", "value");
	ASSERT_EQ(document.Save(), B_OK);
	const std::string before = TestEnvironment::ReadFile(LabelsPath());

	LockHolder holder;
	ASSERT_TRUE(holder.Take(LabelsPath()));

	SettingsFile reader("labels", kBase);
	reader.AddString("unsaved", "edit");
	EXPECT_EQ(reader.Load(), B_BUSY);
	EXPECT_TRUE(reader.HasString("unsaved"));
	// The file holds a document that this Load could not read, so the failure counts as missed
	// content.
	EXPECT_TRUE(reader.LastLoadMissedContent());

	reader.AddString("new", "value");
	EXPECT_EQ(reader.Save(), B_BUSY);
	EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), before);
	EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"labels"});

	ASSERT_TRUE(holder.Release());
	// The same object can save once the lock is free. Its fields replace the stored document as a
	// whole, and the Load that follows clears the missed-content flag.
	EXPECT_EQ(reader.Save(), B_OK);
	EXPECT_EQ(reader.Load(), B_OK);
	EXPECT_TRUE(reader.HasString("new"));
	EXPECT_FALSE(reader.LastLoadMissedContent());
}


// A lock given up within a moment is waited for, by both calls.
TEST_F(SettingsFileTest, LockHeldForAMomentIsWaitedFor)
{
	SettingsFile stored("labels", kBase);
	stored.AddString("stored", "value");
	ASSERT_EQ(stored.Save(), B_OK);

	// Load has to come first: it expects the stored "value", which the Save round replaces with
	// "changed".
	for (bool save : {false, true}) {
		SCOPED_TRACE(save ? "Save" : "Load");
		LockHolder holder;
		// The lock is held for 50000 microseconds, or 50 ms, counted from when the child has
		// reported it.
		ASSERT_TRUE(holder.Take(LabelsPath(), 50000));

		SettingsFile document("labels", kBase);
		// Differs from the stored value, so the final read tells whether the file was written:
		// "changed" after Save, still "value" after Load.
		document.AddString("stored", "changed");
		EXPECT_EQ(save ? document.Save() : document.Load(), B_OK);
		EXPECT_TRUE(holder.Child().Wait(30));

		SettingsFile readBack("labels", kBase);
		ASSERT_EQ(readBack.Load(), B_OK);
		EXPECT_STREQ(readBack.GetString("stored", ""),
			save ? "changed" : "value");
	}
}

} // namespace
