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


// The letters the variables' names start with.
struct FirstLetters {
	bool used[256] = {};

	FirstLetters()
	{
		for (const char* name : kVariables)
			used[(unsigned char)name[0]] = true;
	}
};

const FirstLetters kFirstLetters;


// The entries of the variables ("NAME=value"), read in one pass over the
// environment; NULL for those that are unset.
void
FindVariables(char* const* environment, const char* entries[kVariableCount])
{
	size_t lengths[kVariableCount];
	for (size_t i = 0; i < kVariableCount; i++) {
		entries[i] = NULL;
		lengths[i] = strlen(kVariables[i]);
	}
	if (environment == NULL)
		return;
	for (char* const* entry = environment; *entry != NULL; entry++) {
		// Most entries are passed over at their first letter.
		if (!kFirstLetters.used[(unsigned char)(*entry)[0]])
			continue;
		const char* equals = strchr(*entry, '=');
		if (equals == NULL)
			continue;
		size_t length = equals - *entry;
		for (size_t i = 0; i < kVariableCount; i++) {
			if (length == lengths[i] && entries[i] == NULL
				&& memcmp(*entry, kVariables[i], length) == 0) {
				entries[i] = *entry;
				break;
			}
		}
	}
}


// The variables as last read, and where in the environment they were.
// setenv, unsetenv and putenv each store another pointer in the
// environment's array, so while its pointers stay the same only the
// variables' own entries can have changed (a string handed to putenv may
// be written to in place), and those few are all that is compared: a
// walk checks once per type, and reading every entry each time was a
// seventh of it. What this cannot see is another entry rewritten in
// place into one of the variables.
class EnvironmentCheck {
public:
	// Takes the environment as it is now; whether the variables differ
	// from those last taken (always so the first time).
	bool Update()
	{
		if (fRead && SameEntries()) {
			for (size_t i = 0; i < kVariableCount; i++) {
				if (fFound[i] != NULL
					&& strcmp(fFound[i], fTexts[i].c_str()) != 0) {
					Read();
					return true;
				}
			}
			return false;
		}

		bool wasRead = fRead;
		bool wasSet[kVariableCount];
		std::string was[kVariableCount];
		for (size_t i = 0; i < kVariableCount; i++) {
			wasSet[i] = fSet[i];
			was[i].swap(fTexts[i]);
		}
		Read();
		if (!wasRead)
			return true;
		for (size_t i = 0; i < kVariableCount; i++) {
			if (wasSet[i] != fSet[i] || was[i] != fTexts[i])
				return true;
		}
		return false;
	}

private:
	void Read()
	{
		fRead = true;
		fEntries.clear();
		for (char** entry = environ; entry != NULL && *entry != NULL; entry++)
			fEntries.push_back(*entry);
		FindVariables(environ, fFound);
		for (size_t i = 0; i < kVariableCount; i++) {
			fSet[i] = fFound[i] != NULL;
			fTexts[i] = fSet[i] ? fFound[i] : "";
		}
	}

	bool SameEntries() const
	{
		char** current = environ;
		if (current == NULL)
			return fEntries.empty();
		for (size_t i = 0; i < fEntries.size(); i++) {
			if (current[i] != fEntries[i])
				return false;
		}
		return current[fEntries.size()] == NULL;
	}

	// clang-format off
	bool				fRead = false;
	std::vector<char*>	fEntries;
	const char*			fFound[kVariableCount] = {};
	bool				fSet[kVariableCount] = {};
	std::string			fTexts[kVariableCount];
};
// clang-format on


// What a description is looked up with.
struct Lookup {
	std::shared_ptr<const MimeIndex> index;
	std::shared_ptr<const StringList> languages;
};


// What was derived from the environment, kept until a variable changes.
// clang-format off
struct DerivedState {
	EnvironmentCheck					environment;
	std::vector<std::string>			folders;
	std::shared_ptr<const StringList>	languages;
	std::shared_ptr<const MimeIndex>	index;
	// Both together, for a description: one reference taken per call.
	std::shared_ptr<const Lookup>		lookup;
	// clang-format on

	void ReadEnvironment()
	{
		std::vector<std::string> newFolders = MimeDatabase::Folders();
		if (newFolders != folders)
			index.reset();
		folders = newFolders;
		languages = std::make_shared<const StringList>(PreferredLanguages());
	}
};

std::mutex sLock;
DerivedState sState;


// Brings the state up to date; sLock must be held.
void
Refresh(bool checkFiles)
{
	if (sState.environment.Update())
		sState.ReadEnvironment();
	if (!sState.index
		|| (checkFiles && !sState.index->IsFor(sState.folders, true)))
		sState.index = std::make_shared<const MimeIndex>(sState.folders);
	if (!sState.lookup || sState.lookup->index != sState.index
		|| sState.lookup->languages != sState.languages) {
		sState.lookup = std::make_shared<const Lookup>(
			Lookup{sState.index, sState.languages});
	}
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
	std::shared_ptr<const Lookup> lookup;
	{
		std::lock_guard<std::mutex> lock(sLock);
		Refresh(false);
		lookup = sState.lookup;
	}

	int fd = lookup->index->OpenTypeFile(type);
	if (fd < 0)
		return LastErrorStatus();

	bool found = ReadMimeComment(fd, *lookup->languages, description);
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
	sState.lookup.reset();
}


} // namespace BPrivate
