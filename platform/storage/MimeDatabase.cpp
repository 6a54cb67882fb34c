#include "MimeDatabase.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include <Errors.h>

#include "storage/HostPath.h"
#include "storage/MimeComment.h"
#include "storage/MimeLanguages.h"
#include "support/ErrnoStatus.h"


namespace BPrivate {


namespace {

std::mutex sIndexLock;
std::shared_ptr<const MimeIndex> sIndex;


void
AddFolder(std::vector<std::string>& folders, std::string dataFolder)
{
	while (dataFolder.size() > 1 && dataFolder.back() == '/')
		dataFolder.pop_back();
	std::string folder = dataFolder + "/mime";
	if (std::find(folders.begin(), folders.end(), folder) == folders.end())
		folders.push_back(folder);
}

}	// namespace


std::vector<std::string>
MimeDatabase::Folders()
{
	std::vector<std::string> folders;
	AddFolder(folders, DataFolder());

	// Relative entries do not count; an empty or unset list means the
	// default one.
	const char* value = getenv("XDG_DATA_DIRS");
	std::string list = value != NULL && value[0] != '\0'
		? value : "/usr/local/share:/usr/share";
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
	std::vector<std::string> folders = Folders();
	std::lock_guard<std::mutex> lock(sIndexLock);
	if (!sIndex || !sIndex->IsFor(folders, checkFiles))
		sIndex = std::make_shared<const MimeIndex>(folders);
	return sIndex;
}


status_t
MimeDatabase::GetShortDescription(const char* type, std::string& description)
{
	std::shared_ptr<const MimeIndex> index = Index(false);
	const std::string* spelling = index->Spelling(type);
	if (spelling == NULL || spelling->find('/') == std::string::npos)
		return B_ENTRY_NOT_FOUND;

	int fd = index->OpenTypeFile(*spelling);
	if (fd < 0)
		return LastErrorStatus();

	bool found = ReadMimeComment(fd, PreferredLanguages(), description);
	close(fd);
	if (!found)
		return B_ENTRY_NOT_FOUND;
	return B_OK;
}


void
MimeDatabase::Forget()
{
	std::lock_guard<std::mutex> lock(sIndexLock);
	sIndex.reset();
}


}	// namespace BPrivate
