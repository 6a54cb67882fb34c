// SPDX-License-Identifier: MIT
#include <FindDirectory.h>

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "TestEnvironment.h"
#include "storage/HostPath.h"

using namespace TestEnvironment;


namespace {

// True only for an existing folder or a link to one, as stat() follows links. A missing path and a
// plain file both give false.
bool
IsFolder(const std::string& path)
{
	struct stat st;
	return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}


// Sets an environment variable for one scope and puts back the old value.
class ScopedVariable {
public:
	ScopedVariable(const char* name, const char* value) :
		fName(name)
	{
		const char* old = getenv(name);
		fHadValue = old != nullptr;
		if (fHadValue)
			fOld = old;
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

	~ScopedVariable()
	{
		if (fHadValue)
			setenv(fName.c_str(), fOld.c_str(), 1);
		else
			unsetenv(fName.c_str());
	}

	// clang-format off
private:
	std::string	fName;
	std::string	fOld;
	// Tells a variable that was unset from one set to an empty string; fOld is empty in both
	// cases.
	bool		fHadValue = false;
};
// clang-format on

} // namespace


TEST(FindDirectoryTest, MapsPlatformFoldersToXdgFolders)
{
	// The common folders for settings and add-ons share the user's own places, so those rows
	// expect the same path as their user counterparts.
	struct {
		directory_which which;
		std::string expected;
	} const cases[] = {
		{B_USER_DIRECTORY, Home()},
		{B_USER_SETTINGS_DIRECTORY, ConfigHome()},
		{B_USER_PRINTERS_DIRECTORY, ConfigHome() + "/printers"},
		{B_USER_CONFIG_DIRECTORY, DataHome()},
		{B_USER_ADDONS_DIRECTORY, DataHome() + "/add-ons"},
		{B_USER_TRANSLATORS_DIRECTORY, DataHome() + "/add-ons/Translators"},
		{B_USER_FONTS_DIRECTORY, DataHome() + "/fonts"},
		{B_USER_SOUNDS_DIRECTORY, DataHome() + "/sounds"},
		{B_COMMON_DIRECTORY, Home()},
		{B_COMMON_SETTINGS_DIRECTORY, ConfigHome()},
		{B_COMMON_ADDONS_DIRECTORY, DataHome() + "/add-ons"},
		{B_COMMON_VAR_DIRECTORY, Home() + "/.local/state"},
		{B_COMMON_LOG_DIRECTORY, Home() + "/.local/state/log"},
		{B_DESKTOP_DIRECTORY, Home() + "/Desktop"},
		{B_APPS_DIRECTORY, DataHome() + "/boot/apps"},
		{B_BEOS_ADDONS_DIRECTORY, Root() + "/sysdata/beos/system/add-ons"},
	};
	// Unsetting this makes the two rows for var and log use the default, .local/state under the
	// home folder.
	ScopedVariable state("XDG_STATE_HOME", nullptr);
	for (const auto& test : cases) {
		BPath path;
		ASSERT_EQ(find_directory(test.which, &path), B_OK) << test.which;
		EXPECT_STREQ(path.Path(), test.expected.c_str()) << test.which;
	}
}


TEST(FindDirectoryTest, ReadsTheEnvironmentAtEachCall)
{
	BPath path;
	{
		ScopedVariable config("XDG_CONFIG_HOME", "/elsewhere/config/");
		ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
		// The trailing slash of the variable's value is dropped from the result.
		EXPECT_STREQ(path.Path(), "/elsewhere/config");
	}
	{
		// Unset or relative values fall back to the defaults under HOME.
		ScopedVariable data("XDG_DATA_HOME", "relative/data");
		ScopedVariable config("XDG_CONFIG_HOME", nullptr);
		ASSERT_EQ(find_directory(B_USER_ADDONS_DIRECTORY, &path), B_OK);
		EXPECT_EQ(std::string(path.Path()), Home() + "/.local/share/add-ons");
		ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
		EXPECT_EQ(std::string(path.Path()), Home() + "/.config");
	}
	// Both scopes have ended and restored the variable, so a result kept from an earlier call
	// would show up here.
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
	EXPECT_EQ(std::string(path.Path()), ConfigHome());
}


TEST(FindDirectoryTest, CreatesMissingFoldersOnlyWhenAsked)
{
	std::string data = MakeScratchDir("find-create");
	// Points the data folder at a new scratch folder, so neither add-ons nor Translators exists
	// before the first call.
	ScopedVariable variable("XDG_DATA_HOME", data.c_str());
	std::string translators = data + "/add-ons/Translators";

	BPath path;
	// With create false a missing folder is no error: the path is filled in and the disk is left
	// alone.
	ASSERT_EQ(find_directory(B_USER_TRANSLATORS_DIRECTORY, &path, false), B_OK);
	EXPECT_EQ(std::string(path.Path()), translators);
	EXPECT_FALSE(IsFolder(translators));

	ASSERT_EQ(find_directory(B_USER_TRANSLATORS_DIRECTORY, &path, true), B_OK);
	EXPECT_TRUE(IsFolder(translators));
	struct stat st;
	ASSERT_EQ(stat((data + "/add-ons").c_str(), &st), 0);
	// 0777 keeps the permission bits and ~0755 then leaves only 0022, the write bits for group and
	// others. A folder with mode 0775 would give 0020 and fail, while 0700 passes, so a stricter
	// umask does no harm. The folder checked is the level in between, which nobody asked for by
	// name.
	EXPECT_EQ(st.st_mode & 0777 & ~0755, 0u);
}


TEST(FindDirectoryTest, ReportsCreationFailure)
{
	std::string data = MakeScratchDir("find-blocked");
	// A plain file takes the name of the folder to be made, so creation cannot succeed.
	ASSERT_TRUE(WriteFile(data + "/add-ons", "a file, not a folder"));
	ScopedVariable variable("XDG_DATA_HOME", data.c_str());

	BPath path;
	EXPECT_EQ(find_directory(B_USER_ADDONS_DIRECTORY, &path, true),
		B_NOT_A_DIRECTORY);
}


TEST(FindDirectoryTest, RefusesNumbersOutsideTheTable)
{
	const int numbers[] = {-1, 2, 999, 1015, 2019, 3012, 4003, 5000};
	for (int number : numbers) {
		BPath path;
		// The cast lets through numbers that callers could pass as plain integers; they must be
		// refused, not mapped to some folder.
		EXPECT_EQ(find_directory((directory_which)number, &path), B_BAD_VALUE)
			<< number;
	}
	EXPECT_EQ(find_directory(B_USER_DIRECTORY, (BPath*)nullptr), B_BAD_VALUE);
}


TEST(FindDirectoryTest, CFormChecksTheBuffer)
{
	char buffer[B_PATH_NAME_LENGTH];
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, (dev_t)-1, false,
				  buffer, sizeof(buffer)),
		B_OK);
	EXPECT_EQ(std::string(buffer), ConfigHome());

	char small[8];
	// The path and its closing null do not fit in 8 bytes. The call must report this as
	// B_TOO_MANY_ARGS and not return a shortened path.
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, (dev_t)-1, false, small,
				  sizeof(small)),
		B_TOO_MANY_ARGS);
}


TEST(HostPathTest, MapsLiteralPlatformPaths)
{
	// The longest matching prefix wins, so config/settings goes to ConfigHome() and not to a
	// folder below DataHome(). Prefixes match whole names only: settingsX falls back to the config
	// rule, and /boot/homework is left alone. A trailing slash is kept, and paths outside
	// /boot/home or without a leading slash come back unchanged.
	struct {
		const char* platform;
		std::string host;
	} const cases[] = {
		{"/boot/home", Home()},
		{"/boot/home/", Home() + "/"},
		{"/boot/home/notes.txt", Home() + "/notes.txt"},
		{"/boot/home/config", DataHome()},
		{"/boot/home/config/settings", ConfigHome()},
		{"/boot/home/config/settings/kelvaro/Tarnix/labels",
			ConfigHome() + "/kelvaro/Tarnix/labels"},
		{"/boot/home/config/add-ons/im_kit/protocols",
			DataHome() + "/add-ons/im_kit/protocols"},
		{"/boot/home/config/settingsX", DataHome() + "/settingsX"},
		{"/boot/homework", "/boot/homework"},
		{"/boot", "/boot"},
		{"/boot/grub/grub.cfg", "/boot/grub/grub.cfg"},
		{"/etc/passwd", "/etc/passwd"},
		{"relative/boot/home", "relative/boot/home"},
	};
	for (const auto& test : cases)
		EXPECT_EQ(BPrivate::HostPath(test.platform), test.host)
			<< test.platform;
}


// A literal platform path and the folder find_directory names reach the
// same file through every class of the kit.
TEST(HostPathTest, LiteralPathAndFoundFolderAreOnePlace)
{
	// Goes through the literal path, so the folder has to appear below ConfigHome() for the later
	// checks to find it.
	ASSERT_EQ(create_directory("/boot/home/config/settings/literal", 0755),
		B_OK);
	BFile literal("/boot/home/config/settings/literal/doc",
		B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(literal.InitCheck(), B_OK);
	ASSERT_EQ(literal.Write("same", 4), 4);

	BPath found;
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &found), B_OK);
	ASSERT_EQ(found.Append("literal/doc"), B_OK);
	// Reads through the path from find_directory() what was written through the literal one;
	// "same" shows that both lead to one file.
	EXPECT_EQ(ReadFile(found.Path()), "same");

	BPath literalPath("/boot/home/config/settings/literal/doc");
	// The two paths compare equal though one was built from the literal text and the other from
	// find_directory().
	EXPECT_EQ(literalPath, found);
	BEntry entry("/boot/home/config/settings/literal/doc");
	EXPECT_TRUE(entry.Exists());
	BDirectory folder("/boot/home/config/settings/literal");
	EXPECT_TRUE(folder.Contains("doc", B_FILE_NODE));
}
