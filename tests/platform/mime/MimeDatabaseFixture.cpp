// SPDX-License-Identifier: MIT
#include "MimeDatabaseFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "TestEnvironment.h"

using namespace TestEnvironment;


// Builds a scratch database of a system and a user folder, points the XDG variables at them and
// writes "types" lists and type files there. Changes to the environment go through SetVariable,
// which remembers the old values for TearDown.
void
MimeDatabaseFixture::SetUp()
{
	fRoot = MakeScratchDir("mime");
	fSystem = fRoot + "/system";
	fUser = fRoot + "/user";
	std::filesystem::create_directories(SystemMime());
	std::filesystem::create_directories(UserMime());
	SetVariable("XDG_DATA_HOME", fUser.c_str());
	SetVariable("XDG_DATA_DIRS", fSystem.c_str());
	ClearLocale();
}


void
MimeDatabaseFixture::TearDown()
{
	// An empty optional means the variable was unset before, which differs from being set to "".
	for (const auto& [name, value] : fSaved) {
		if (value)
			setenv(name.c_str(), value->c_str(), 1);
		else
			unsetenv(name.c_str());
	}
}


void
MimeDatabaseFixture::SetVariable(const char* name, const char* value)
{
	// Only the first change saves the old value; a second one would otherwise save the test's own
	// setting.
	if (fSaved.count(name) == 0) {
		const char* old = getenv(name);
		fSaved[name]
			= old != nullptr ? std::optional<std::string>(old) : std::nullopt;
	}
	if (value != nullptr)
		setenv(name, value, 1);
	else
		unsetenv(name);
}


void
MimeDatabaseFixture::ClearLocale()
{
	for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
		SetVariable(name, nullptr);
}


void
MimeDatabaseFixture::WriteTypes(const std::string& folder,
	const std::string& lines)
{
	ASSERT_TRUE(WriteFile(folder + "/types", lines));
}


void
MimeDatabaseFixture::WriteTypeFile(const std::string& folder,
	const std::string& type, const std::string& body)
{
	std::string path = folder + "/" + type + ".xml";
	// A type such as "text/html" needs the folder "text" first.
	std::filesystem::create_directories(
		std::filesystem::path(path).parent_path());
	ASSERT_TRUE(WriteFile(path, body));
}


std::string
MimeTypeXml(const std::string& type, const std::string& children)
{
	return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
		   "<mime-type xmlns=\"http://www.freedesktop.org/standards/"
		   "shared-mime-info\" type=\""
		+ type
		+ "\">\n"
		  "  <!--Created automatically by update-mime-database. DO NOT "
		  "EDIT!-->\n"
		+ children + "</mime-type>\n";
}
