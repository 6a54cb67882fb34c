// SPDX-License-Identifier: MIT
#include <FindDirectory.h>

#include <stdio.h>

#include <Directory.h>
#include <Path.h>

#include "storage/HostPath.h"

using namespace BPrivate;


namespace {

// clang-format off
struct DirectoryPlace {
	// The key of the search. Several keys may share one path, as B_COMMON_DIRECTORY and
	// B_USER_DIRECTORY do, so a path can't be turned back into a single key.
	directory_which	which;
	// A path in the platform's own layout, not yet usable on the host; HostDirectory() translates
	// it at each request.
	const char*		platformPath;
};
// clang-format on

// Each folder as the platform names it; HostPath() turns these into host
// folders, so a folder found here and the same folder named literally
// are one place.
// clang-format off
const DirectoryPlace kPlaces[] = {
	{ B_DESKTOP_DIRECTORY,				"/boot/home/Desktop" },
	{ B_TRASH_DIRECTORY,				"/boot/home/Desktop/Trash" },

	{ B_BEOS_DIRECTORY,					"/boot/beos" },
	{ B_BEOS_SYSTEM_DIRECTORY,			"/boot/beos/system" },
	{ B_BEOS_ADDONS_DIRECTORY,			"/boot/beos/system/add-ons" },
	{ B_BEOS_BOOT_DIRECTORY,			"/boot/beos/system/boot" },
	{ B_BEOS_FONTS_DIRECTORY,			"/boot/beos/etc/fonts" },
	{ B_BEOS_LIB_DIRECTORY,				"/boot/beos/system/lib" },
	{ B_BEOS_SERVERS_DIRECTORY,			"/boot/beos/system/servers" },
	{ B_BEOS_APPS_DIRECTORY,			"/boot/beos/apps" },
	{ B_BEOS_BIN_DIRECTORY,				"/boot/beos/bin" },
	{ B_BEOS_ETC_DIRECTORY,				"/boot/beos/etc" },
	{ B_BEOS_DOCUMENTATION_DIRECTORY,	"/boot/beos/documentation" },
	{ B_BEOS_PREFERENCES_DIRECTORY,		"/boot/beos/preferences" },
	{ B_BEOS_TRANSLATORS_DIRECTORY,		"/boot/beos/system/add-ons/Translators" },
	{ B_BEOS_MEDIA_NODES_DIRECTORY,		"/boot/beos/system/add-ons/media" },
	{ B_BEOS_SOUNDS_DIRECTORY,			"/boot/beos/etc/sounds" },

	// The common folders are the user's own, as on the platform.
	{ B_COMMON_DIRECTORY,				"/boot/home" },
	{ B_COMMON_SYSTEM_DIRECTORY,		"/boot/home/config" },
	{ B_COMMON_ADDONS_DIRECTORY,		"/boot/home/config/add-ons" },
	{ B_COMMON_BOOT_DIRECTORY,			"/boot/home/config/boot" },
	{ B_COMMON_FONTS_DIRECTORY,			"/boot/home/config/fonts" },
	{ B_COMMON_LIB_DIRECTORY,			"/boot/home/config/lib" },
	{ B_COMMON_SERVERS_DIRECTORY,		"/boot/home/config/servers" },
	{ B_COMMON_BIN_DIRECTORY,			"/boot/home/config/bin" },
	{ B_COMMON_ETC_DIRECTORY,			"/boot/home/config/etc" },
	{ B_COMMON_DOCUMENTATION_DIRECTORY,	"/boot/home/config/documentation" },
	{ B_COMMON_SETTINGS_DIRECTORY,		"/boot/home/config/settings" },
	{ B_COMMON_DEVELOP_DIRECTORY,		"/boot/develop" },
	{ B_COMMON_LOG_DIRECTORY,			"/boot/var/log" },
	{ B_COMMON_SPOOL_DIRECTORY,			"/boot/var/spool" },
	{ B_COMMON_TEMP_DIRECTORY,			"/boot/var/tmp" },
	{ B_COMMON_VAR_DIRECTORY,			"/boot/var" },
	{ B_COMMON_TRANSLATORS_DIRECTORY,	"/boot/home/config/add-ons/Translators" },
	{ B_COMMON_MEDIA_NODES_DIRECTORY,	"/boot/home/config/add-ons/media" },
	{ B_COMMON_SOUNDS_DIRECTORY,		"/boot/home/config/sounds" },

	{ B_USER_DIRECTORY,					"/boot/home" },
	{ B_USER_CONFIG_DIRECTORY,			"/boot/home/config" },
	{ B_USER_ADDONS_DIRECTORY,			"/boot/home/config/add-ons" },
	{ B_USER_BOOT_DIRECTORY,			"/boot/home/config/boot" },
	{ B_USER_FONTS_DIRECTORY,			"/boot/home/config/fonts" },
	{ B_USER_LIB_DIRECTORY,				"/boot/home/config/lib" },
	{ B_USER_SETTINGS_DIRECTORY,		"/boot/home/config/settings" },
	{ B_USER_DESKBAR_DIRECTORY,			"/boot/home/config/be" },
	{ B_USER_PRINTERS_DIRECTORY,		"/boot/home/config/settings/printers" },
	{ B_USER_TRANSLATORS_DIRECTORY,		"/boot/home/config/add-ons/Translators" },
	{ B_USER_MEDIA_NODES_DIRECTORY,		"/boot/home/config/add-ons/media" },
	{ B_USER_SOUNDS_DIRECTORY,			"/boot/home/config/sounds" },

	{ B_APPS_DIRECTORY,					"/boot/apps" },
	{ B_PREFERENCES_DIRECTORY,			"/boot/preferences" },
	{ B_UTILITIES_DIRECTORY,			"/boot/utilities" },
};
// clang-format on


status_t
HostDirectory(directory_which which, bool createIt, std::string& path)
{
	// A plain scan that stops at the first match, so a second row with the same key would have no
	// effect.
	for (const DirectoryPlace& place : kPlaces) {
		if (place.which != which)
			continue;

		path = HostPath(place.platformPath);
		// Without createIt the path is returned unchecked, and the folder may not exist. With it,
		// missing parents are made too, and an existing folder is accepted as it is.
		return createIt ? create_directory(path.c_str(), 0755) : B_OK;
	}
	// Reached for a key that has no row in kPlaces.
	return B_BAD_VALUE;
}

} // namespace


// The volume is ignored, since each key has one place. The path is handed over only if
// HostDirectory() succeeds, so a folder that could not be created leaves the caller's BPath
// untouched.
status_t
find_directory(directory_which which, BPath* path, bool createIt,
	BVolume* /*volume*/)
{
	if (path == NULL)
		return B_BAD_VALUE;

	std::string folder;
	status_t status = HostDirectory(which, createIt, folder);
	if (status != B_OK)
		return status;
	return path->SetTo(folder.c_str());
}


// The same search for callers with a plain buffer; length is its full size in bytes, with the
// ending NUL counted. The buffer is written only on success.
status_t
find_directory(directory_which which, dev_t /*volume*/, bool createIt,
	char* buffer, int32 length)
{
	// Refusing zero and negative lengths here also keeps the cast to size_t below from turning a
	// negative one into a huge size.
	if (buffer == NULL || length <= 0)
		return B_BAD_VALUE;

	std::string folder;
	status_t status = HostDirectory(which, createIt, folder);
	if (status != B_OK)
		return status;
	// Equal sizes are refused because the NUL needs a byte: a path of 10 characters needs a length
	// of at least 11. A path is never cut short, as it would then name another folder. With
	// createIt set, the folder has already been made by this point.
	if (folder.size() >= (size_t)length)
		return B_TOO_MANY_ARGS;
	snprintf(buffer, length, "%s", folder.c_str());
	return B_OK;
}
