// SPDX-License-Identifier: MIT
#include "HostPath.h"

#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>


namespace BPrivate {


namespace {

// A variable counts only when it holds an absolute path; trailing
// slashes are dropped so that suffixes can be appended.
std::string
AbsoluteVariable(const char* name)
{
	const char* value = getenv(name);
	if (value == NULL || value[0] != '/')
		return std::string();

	std::string folder(value);
	while (folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	return folder;
}


std::string
FolderFromVariable(const char* name, const char* homeRelativeDefault)
{
	std::string value = AbsoluteVariable(name);
	if (!value.empty())
		return value;
	return HomeFolder() + homeRelativeDefault;
}


typedef std::string (*FolderFunction)();

// clang-format off
struct PrefixMapping {
	const char*		platform;
	FolderFunction	folder;
	const char*		suffix;
};
// clang-format on


std::string
BootDataFolder()
{
	return DataFolder() + "/boot";
}


// Longest prefixes first: the first match wins.
// clang-format off
const PrefixMapping kMappings[] = {
	{ "/boot/home/config/settings",	ConfigFolder,		"" },
	{ "/boot/home/config",			DataFolder,			"" },
	{ "/boot/home",					HomeFolder,			"" },
	{ "/boot/var/tmp",				TempFolder,			"" },
	{ "/boot/var",					StateFolder,		"" },
	{ "/boot/beos",					SystemDataFolder,	"/beos" },
	{ "/boot/apps",					BootDataFolder,		"/apps" },
	{ "/boot/preferences",			BootDataFolder,		"/preferences" },
	{ "/boot/utilities",			BootDataFolder,		"/utilities" },
	{ "/boot/develop",				BootDataFolder,		"/develop" },
};
// clang-format on


// The rest of path after prefix when prefix names a whole leading part of
// it ("/boot/home" matches "/boot/home/x" but not "/boot/homework").
bool
MatchPrefix(const std::string& path, const char* prefix, std::string& rest)
{
	size_t length = strlen(prefix);
	if (path.compare(0, length, prefix) != 0)
		return false;
	if (path.size() > length && path[length] != '/')
		return false;
	rest = path.substr(length);
	return true;
}

} // namespace


std::string
HostPath(const std::string& path)
{
	std::string rest;
	for (const PrefixMapping& mapping : kMappings) {
		if (MatchPrefix(path, mapping.platform, rest))
			return mapping.folder() + mapping.suffix + rest;
	}
	return path;
}


std::string
HostPath(const char* path)
{
	return HostPath(std::string(path != NULL ? path : ""));
}


std::string
HomeFolder()
{
	std::string home = AbsoluteVariable("HOME");
	if (!home.empty())
		return home;

	struct passwd* entry = getpwuid(getuid());
	if (entry != NULL && entry->pw_dir != NULL && entry->pw_dir[0] == '/')
		return entry->pw_dir;
	return "/";
}


std::string
ConfigFolder()
{
	return FolderFromVariable("XDG_CONFIG_HOME", "/.config");
}


std::string
DataFolder()
{
	return FolderFromVariable("XDG_DATA_HOME", "/.local/share");
}


std::string
StateFolder()
{
	return FolderFromVariable("XDG_STATE_HOME", "/.local/state");
}


std::string
TempFolder()
{
	std::string temp = AbsoluteVariable("TMPDIR");
	return temp.empty() ? std::string("/tmp") : temp;
}


// The first folder of XDG_DATA_DIRS: where system-wide, read-only data
// is installed.
std::string
SystemDataFolder()
{
	const char* dirs = getenv("XDG_DATA_DIRS");
	if (dirs != NULL && dirs[0] == '/') {
		const char* end = strchr(dirs, ':');
		return end != NULL ? std::string(dirs, end - dirs) : std::string(dirs);
	}
	return "/usr/local/share";
}


} // namespace BPrivate
