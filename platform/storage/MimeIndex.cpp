#include "MimeIndex.h"

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <MimeType.h>


namespace BPrivate {


namespace {

std::string
ToLower(const std::string& text)
{
	std::string lower(text);
	for (char& c : lower) {
		if (c >= 'A' && c <= 'Z')
			c += 'a' - 'A';
	}
	return lower;
}


// Orders as the lower-case forms would order, without making them.
bool
LessIgnoringCase(const std::string& a, const std::string& b)
{
	return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
		[](char x, char y) {
			return (unsigned char)tolower((unsigned char)x)
				< (unsigned char)tolower((unsigned char)y);
		});
}


bool
ReadWholeFile(const std::string& path, std::string& contents)
{
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	char buffer[16384];
	ssize_t length;
	while ((length = read(fd, buffer, sizeof(buffer))) != 0) {
		if (length < 0 && errno == EINTR)
			continue;
		if (length < 0)
			break;
		contents.append(buffer, length);
	}
	close(fd);
	return length == 0;
}


// A full type the database may name a file after: a valid type string
// with both parts, neither of which names a folder itself.
bool
IsListableType(const std::string& type)
{
	size_t slash = type.find('/');
	if (slash == std::string::npos || !BMimeType::IsValid(type.c_str()))
		return false;
	std::string super = type.substr(0, slash);
	std::string sub = type.substr(slash + 1);
	return super != "." && super != ".." && sub != "." && sub != "..";
}


int
OpenReadOnly(const std::string& path)
{
	int fd;
	do {
		fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	} while (fd < 0 && errno == EINTR);
	return fd;
}

}	// namespace


bool
MimeIndex::FileStamp::operator==(const FileStamp& other) const
{
	return exists == other.exists && device == other.device
		&& node == other.node && size == other.size
		&& modified.tv_sec == other.modified.tv_sec
		&& modified.tv_nsec == other.modified.tv_nsec;
}


MimeIndex::MimeIndex(const std::vector<std::string>& folders)
{
	for (const std::string& path : folders) {
		Folder folder;
		folder.path = path;
		ReadFolder(folder);
		fFolders.push_back(folder);
	}
	Sort();
}


bool
MimeIndex::IsFor(const std::vector<std::string>& folders,
	bool checkFiles) const
{
	if (folders.size() != fFolders.size())
		return false;
	for (size_t i = 0; i < folders.size(); i++) {
		if (folders[i] != fFolders[i].path)
			return false;
		if (checkFiles
			&& !(StampOf(fFolders[i].path + "/types") == fFolders[i].types))
			return false;
	}
	return true;
}


const std::vector<std::string>*
MimeIndex::TypesOf(const char* supertype) const
{
	auto found = fTypes.find(ToLower(supertype));
	return found != fTypes.end() ? &found->second : NULL;
}


const std::string*
MimeIndex::Spelling(const char* type) const
{
	auto found = fSpellings.find(ToLower(type));
	return found != fSpellings.end() ? &found->second : NULL;
}


// The database names a type's file by the type in lower case; older
// databases kept the type's own spelling, which is tried second.
int
MimeIndex::OpenTypeFile(const std::string& type) const
{
	size_t slash = type.find('/');
	if (slash == std::string::npos || !IsListableType(type)) {
		errno = ENOENT;
		return -1;
	}
	std::string super = ToLower(type.substr(0, slash));
	std::string sub = type.substr(slash + 1);
	std::string lowerSub = ToLower(sub);

	for (const Folder& folder : fFolders) {
		auto media = folder.media.find(super);
		if (media == folder.media.end())
			continue;
		std::string base = folder.path + "/" + media->second + "/";
		int fd = OpenReadOnly(base + lowerSub + ".xml");
		if (fd < 0 && errno == ENOENT && sub != lowerSub)
			fd = OpenReadOnly(base + sub + ".xml");
		if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR))
			return fd;
	}
	errno = ENOENT;
	return -1;
}


MimeIndex::FileStamp
MimeIndex::StampOf(const std::string& path)
{
	FileStamp stamp;
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return stamp;
	stamp.exists = true;
	stamp.device = info.st_dev;
	stamp.node = info.st_ino;
	stamp.size = info.st_size;
	stamp.modified = info.st_mtim;
	return stamp;
}


// The folder's "types" list, one type a line, and the media folders
// beside it, which may hold files of types listed by a later folder. Lines that are not a valid full type are passed over.
void
MimeIndex::ReadFolder(Folder& folder)
{
	ReadMediaFolders(folder);

	folder.types = StampOf(folder.path + "/types");
	std::string contents;
	if (!folder.types.exists || !ReadWholeFile(folder.path + "/types", contents))
		return;

	size_t start = 0;
	while (start < contents.size()) {
		size_t end = contents.find('\n', start);
		if (end == std::string::npos)
			end = contents.size();
		std::string line = contents.substr(start, end - start);
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (IsListableType(line))
			AddType(line);
		start = end + 1;
	}
}


void
MimeIndex::ReadMediaFolders(Folder& folder)
{
	DIR* dir = opendir(folder.path.c_str());
	if (dir == NULL)
		return;
	while (struct dirent* entry = readdir(dir)) {
		std::string name = entry->d_name;
		if (name == "." || name == ".."
			|| (entry->d_type != DT_DIR && entry->d_type != DT_LNK
				&& entry->d_type != DT_UNKNOWN))
			continue;
		folder.media.emplace(ToLower(name), name);
	}
	closedir(dir);
}


void
MimeIndex::AddType(const std::string& type)
{
	std::string lower = ToLower(type);
	if (fSpellings.count(lower) != 0)
		return;
	fSpellings.emplace(lower, type);
	fAllTypes.push_back(type);

	std::string super = type.substr(0, type.find('/'));
	std::string lowerSuper = ToLower(super);
	if (fSpellings.emplace(lowerSuper, super).second)
		fSupertypes.push_back(super);
	fTypes[lowerSuper].push_back(type);
}


void
MimeIndex::Sort()
{
	std::sort(fSupertypes.begin(), fSupertypes.end(), LessIgnoringCase);
	std::sort(fAllTypes.begin(), fAllTypes.end(), LessIgnoringCase);
	for (auto& entry : fTypes)
		std::sort(entry.second.begin(), entry.second.end(), LessIgnoringCase);
}


}	// namespace BPrivate
