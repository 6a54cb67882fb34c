#include <SettingsFile.h>

#include <Application.h>
#include <DataIO.h>
#include <Node.h>

#include <TestEnvironment.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;


namespace {

const char* kBase = "kelvaro/Tarnix";


class SettingsFileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
	}

	std::string LabelsPath() const
	{
		return TestEnvironment::ConfigHome() + "/kelvaro/Tarnix/labels";
	}

	static std::string Flattened(const BMessage& message)
	{
		BMallocIO buffer;
		EXPECT_EQ(message.Flatten(&buffer), B_OK);
		return std::string((const char*)buffer.Buffer(), buffer.BufferLength());
	}
};


TEST_F(SettingsFileTest, FirstRunCreatesTheFolderOnSave)
{
	SettingsFile document("labels", kBase);
	ASSERT_EQ(document.InitCheck(), B_OK);
	EXPECT_EQ(std::string(document.Path()), LabelsPath());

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
	const char own[] = {1, 2, 3};
	document.AddData("own", 'OWNT', own, sizeof(own), false);
	ASSERT_EQ(document.Save(), B_OK);

	SettingsFile readBack("labels", kBase);
	ASSERT_EQ(readBack.Load(), B_OK);
	EXPECT_EQ(readBack.what, (uint32)'tst1');
	EXPECT_EQ(Flattened(readBack), Flattened(document));

	readBack.RemoveName("name");
	ASSERT_EQ(readBack.Save(), B_OK);
	SettingsFile third("labels", kBase);
	ASSERT_EQ(third.Load(), B_OK);
	EXPECT_FALSE(third.HasString("name"));
	EXPECT_TRUE(third.HasMessage("inner"));
}


TEST_F(SettingsFileTest, EmptyOrDamagedFileLoadsAsEmptyDocument)
{
	const std::string contents[] = {"", "not a message at all", "1BOF"};
	for (const std::string& content : contents) {
		fs::create_directories(TestEnvironment::ConfigHome() + "/" + kBase);
		ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), content));

		SettingsFile document("labels", kBase);
		document.AddString("stale", "value");
		EXPECT_NE(document.Load(), B_OK) << "content '" << content << "'";
		EXPECT_TRUE(document.IsEmpty());
	}
}


TEST_F(SettingsFileTest, LoadOfMissingFileInExistingFolderCreatesIt)
{
	fs::create_directories(TestEnvironment::ConfigHome() + "/" + kBase);
	SettingsFile document("labels", kBase);
	EXPECT_NE(document.Load(), B_OK);
	EXPECT_TRUE(document.IsEmpty());
	EXPECT_TRUE(fs::exists(LabelsPath()));
	EXPECT_EQ(fs::file_size(LabelsPath()), 0u);
}


struct PathCase {
	const char*	name;
	const char*	base;
	int32		which;
	const char*	signature;
	status_t	status;
	const char*	relativePath;
	bool		underConfig;
};


TEST(SettingsFilePathTest, PathComesFromBaseOrSignature)
{
	const PathCase cases[] = {
		{"labels", kBase, B_USER_SETTINGS_DIRECTORY, NULL, B_OK,
			"kelvaro/Tarnix/labels", true},
		{NULL, "a/b", -1, NULL, B_OK, "/a/b/Settings", false},
		{NULL, NULL, B_USER_SETTINGS_DIRECTORY,
			"application/x-vnd.vorne.tarnix.prefs", B_OK,
			"vorne/tarnix/prefs/Settings", true},
		{"x", NULL, B_USER_SETTINGS_DIRECTORY,
			"application/x-vnd.vorne-tarnix-preflet", B_OK,
			"vorne/tarnix-preflet/x", true},
		{NULL, NULL, B_USER_SETTINGS_DIRECTORY, "application/tarnix-pre-flet",
			B_OK, "tarnix/pre-flet/Settings", true},
		// MIME types ignore case, so the application runs, but the
		// folder is only derived from the exact prefixes.
		{NULL, NULL, B_USER_SETTINGS_DIRECTORY,
			"Application/x-vnd.vorne.prefs", B_BAD_VALUE, NULL, true},
		{NULL, NULL, B_USER_SETTINGS_DIRECTORY, NULL, B_NO_INIT, NULL, true},
		{"labels", kBase, (int32)9999, NULL, B_BAD_VALUE, NULL, true},
	};

	for (const PathCase& test : cases) {
		BApplication* app = test.signature != NULL
			? new BApplication(test.signature) : NULL;

		SettingsFile document(test.name, test.base, (directory_which)test.which);
		EXPECT_EQ(document.InitCheck(), test.status)
			<< (test.signature != NULL ? test.signature : test.base);
		if (test.relativePath != NULL) {
			std::string expected = test.underConfig
				? TestEnvironment::ConfigHome() + "/" + test.relativePath
				: test.relativePath;
			EXPECT_EQ(std::string(document.Path()), expected);
		} else {
			EXPECT_EQ(document.Path(), nullptr);
			EXPECT_NE(document.Save(), B_OK);
			EXPECT_NE(document.Load(), B_OK);
		}

		if (app != NULL) {
			app->Lock();
			app->Quit();
		}
	}
}


// Runs `body` in a child process and returns its exit code.
template<typename Body>
int
RunInChild(Body body)
{
	pid_t child = fork();
	if (child == 0)
		_exit(body());
	int status = 0;
	waitpid(child, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}


TEST_F(SettingsFileTest, SaveThatFailsPartWayLeavesTheOldFile)
{
	SettingsFile document("labels", kBase);
	document.AddString("keep", "me");
	ASSERT_EQ(document.Save(), B_OK);
	const std::string before = TestEnvironment::ReadFile(LabelsPath());

	int result = RunInChild([] {
		// The file size limit makes the write stop part-way.
		signal(SIGXFSZ, SIG_IGN);
		struct rlimit limit = {4096, 4096};
		setrlimit(RLIMIT_FSIZE, &limit);

		SettingsFile big("labels", kBase);
		for (int i = 0; i < 2000; i++)
			big.AddString("field", "a value long enough to pass the limit");
		return big.Save() != B_OK ? 0 : 1;
	});
	EXPECT_EQ(result, 0) << "Save reported success past the size limit";

	EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), before);
	int entries = 0;
	for (const auto& entry : fs::directory_iterator(
			TestEnvironment::ConfigHome() + "/" + kBase)) {
		(void)entry;
		entries++;
	}
	EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}


TEST_F(SettingsFileTest, LockHeldByAnotherProcessEndsLoadAndSave)
{
	SettingsFile document("labels", kBase);
	document.AddString("old", "value");
	ASSERT_EQ(document.Save(), B_OK);
	const std::string before = TestEnvironment::ReadFile(LabelsPath());

	int locked[2];
	int release[2];
	ASSERT_EQ(pipe(locked), 0);
	ASSERT_EQ(pipe(release), 0);
	pid_t child = fork();
	if (child == 0) {
		BNode node(LabelsPath().c_str());
		char byte = node.Lock() == B_OK ? 1 : 0;
		if (write(locked[1], &byte, 1) != 1)
			_exit(2);
		if (read(release[0], &byte, 1) != 1)
			_exit(3);
		_exit(0);
	}
	char byte = 0;
	ASSERT_EQ(read(locked[0], &byte, 1), 1);
	ASSERT_EQ(byte, 1);

	SettingsFile reader("labels", kBase);
	reader.AddString("unsaved", "edit");
	EXPECT_EQ(reader.Load(), B_BUSY);
	EXPECT_TRUE(reader.HasString("unsaved"));

	reader.AddString("new", "value");
	EXPECT_EQ(reader.Save(), B_BUSY);
	EXPECT_EQ(TestEnvironment::ReadFile(LabelsPath()), before);

	ASSERT_EQ(write(release[1], &byte, 1), 1);
	int status = 0;
	waitpid(child, &status, 0);
	EXPECT_EQ(reader.Save(), B_OK);
	EXPECT_EQ(reader.Load(), B_OK);
	EXPECT_TRUE(reader.HasString("new"));
}

}	// namespace
