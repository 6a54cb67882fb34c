// SPDX-License-Identifier: MIT
#include "MimeDatabase.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include <Errors.h>

#include "storage/HostPath.h"
#include "storage/MimeComment.h"
#include "storage/MimeLanguages.h"
#include "support/ErrnoStatus.h"


namespace BPrivate {


namespace {

// The variables the database folders and the user's languages come from.
const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
	"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
const size_t kVariableCount = sizeof(kVariables) / sizeof(kVariables[0]);

typedef std::vector<std::string> StringList;


// The values of the variables, read in one pass over the environment: a
// walk looks at them once per type.
void
ReadVariables(const char* values[kVariableCount])
{
	size_t lengths[kVariableCount];
	for (size_t i = 0; i < kVariableCount; i++) {
		values[i] = NULL;
		lengths[i] = strlen(kVariables[i]);
	}
	for (char** entry = environ; *entry != NULL; entry++) {
		const char* equals = strchr(*entry, '=');
		if (equals == NULL)
			continue;
		size_t length = equals - *entry;
		for (size_t i = 0; i < kVariableCount; i++) {
			if (length == lengths[i] && values[i] == NULL
				&& memcmp(*entry, kVariables[i], length) == 0) {
				values[i] = equals + 1;
				break;
			}
		}
	}
}


// What was derived from the environment, kept until a variable changes.
// clang-format off
struct DerivedState {
	std::optional<std::string>			values[kVariableCount];
	std::vector<std::string>			folders;
	std::shared_ptr<const StringList>	languages;
	std::shared_ptr<const MimeIndex>	index;

	bool EnvironmentChanged() const
	{
		const char* current[kVariableCount];
		ReadVariables(current);
		for (size_t i = 0; i < kVariableCount; i++) {
			if (current[i] == NULL ? values[i].has_value()
					: !values[i].has_value() || *values[i] != current[i])
				return true;
		}
		return false;
	}

	void ReadEnvironment()
	{
		const char* current[kVariableCount];
		ReadVariables(current);
		for (size_t i = 0; i < kVariableCount; i++) {
			values[i] = current[i] != NULL
				? std::optional<std::string>(current[i]) : std::nullopt;
		}
		std::vector<std::string> newFolders = MimeDatabase::Folders();
		if (newFolders != folders)
			index.reset();
		folders = newFolders;
		languages = std::make_shared<const StringList>(PreferredLanguages());
	}
};
// clang-format on

std::mutex sLock;
DerivedState sState;


// Brings the state up to date; sLock must be held.
void
Refresh(bool checkFiles)
{
	if (!sState.languages || sState.EnvironmentChanged())
		sState.ReadEnvironment();
	if (!sState.index
		|| (checkFiles && !sState.index->IsFor(sState.folders, true)))
		sState.index = std::make_shared<const MimeIndex>(sState.folders);
}


void
AddFolder(std::vector<std::string>& folders, std::string dataFolder)
{
	while (dataFolder.size() > 1 && dataFolder.back() == '/')
		dataFolder.pop_back();
	std::string folder = dataFolder + "/mime";
	if (std::find(folders.begin(), folders.end(), folder) == folders.end())
		folders.push_back(folder);
}

} // namespace


std::vector<std::string>
MimeDatabase::Folders()
{
	std::vector<std::string> folders;
	AddFolder(folders, DataFolder());

	// Relative entries do not count; an empty or unset list means the
	// default one.
	const char* value = getenv("XDG_DATA_DIRS");
	std::string list = value != NULL && value[0] != '\0'
		? value
		: "/usr/local/share:/usr/share";
	size_t start = 0;
	while (start <= list.size()) {
		size_t end = list.find(':', start);
		if (end == std::string::npos)
			end = list.size();
		std::string entry = list.substr(start, end - start);
		if (!entry.empty() && entry[0] == '/')
			AddFolder(folders, entry);
		start = end + 1;
	}
	return folders;
}


std::shared_ptr<const MimeIndex>
MimeDatabase::Index(bool checkFiles)
{
	std::lock_guard<std::mutex> lock(sLock);
	Refresh(checkFiles);
	return sState.index;
}


status_t
MimeDatabase::GetShortDescription(const char* type, std::string& description)
{
	std::shared_ptr<const MimeIndex> index;
	std::shared_ptr<const StringList> languages;
	{
		std::lock_guard<std::mutex> lock(sLock);
		Refresh(false);
		index = sState.index;
		languages = sState.languages;
	}

	int fd = index->OpenTypeFile(type);
	if (fd < 0)
		return LastErrorStatus();

	bool found = ReadMimeComment(fd, *languages, description);
	close(fd);
	if (!found)
		return B_ENTRY_NOT_FOUND;
	return B_OK;
}


void
MimeDatabase::Forget()
{
	std::lock_guard<std::mutex> lock(sLock);
	sState.index.reset();
}


} // namespace BPrivate
