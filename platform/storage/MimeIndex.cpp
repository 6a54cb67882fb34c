// SPDX-License-Identifier: MIT
#include "MimeIndex.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <MimeType.h>


namespace BPrivate {


namespace {

inline char
LowerAscii(char c)
{
	return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}


std::string
ToLower(const std::string& text)
{
	std::string lower(text);
	for (char& c : lower)
		c = LowerAscii(c);
	return lower;
}


// Compares a lower-case name with text as if text were lower case too.
int
CompareLower(const std::string& lower, const char* text)
{
	size_t i = 0;
	for (; i < lower.size() && text[i] != '\0'; i++) {
		unsigned char a = lower[i];
		unsigned char b = LowerAscii(text[i]);
		if (a != b)
			return a < b ? -1 : 1;
	}
	if (i < lower.size())
		return 1;
	return text[i] != '\0' ? -1 : 0;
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

} // namespace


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
	std::vector<Name> types;
	for (const std::string& path : folders) {
		Folder folder;
		folder.path = path;
		ReadFolder(folder, types);
		fFolders.push_back(std::move(folder));
	}
	Build(types);
}


bool
MimeIndex::IsFor(const std::vector<std::string>& folders, bool checkFiles) const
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
	const Supertype* found = FindSupertype(supertype);
	return found != NULL ? &found->types : NULL;
}


const std::string*
MimeIndex::Spelling(const char* type) const
{
	if (strchr(type, '/') == NULL) {
		const Supertype* supertype = FindSupertype(type);
		return supertype != NULL ? &supertype->name.spelling : NULL;
	}
	const Name* found = FindType(type);
	return found != NULL ? &found->spelling : NULL;
}


// The database names a type's file by the type in lower case; older
// databases kept the type's own spelling, which is tried second.
int
MimeIndex::OpenTypeFile(const char* type) const
{
	const Name* name = FindType(type);
	if (name == NULL) {
		errno = ENOENT;
		return -1;
	}
	size_t slash = name->lower.find('/');
	std::string super = name->lower.substr(0, slash);
	std::string lowerSub = name->lower.substr(slash + 1);
	std::string sub = name->spelling.substr(slash + 1);

	std::string path;
	for (const Folder& folder : fFolders) {
		auto media = std::find_if(folder.media.begin(), folder.media.end(),
			[&](const Name& entry) { return entry.lower == super; });
		if (media == folder.media.end())
			continue;
		path.assign(folder.path)
			.append("/")
			.append(media->spelling)
			.append("/");
		size_t base = path.size();
		int fd = OpenReadOnly(path.append(lowerSub).append(".xml"));
		if (fd < 0 && errno == ENOENT && sub != lowerSub) {
			path.resize(base);
			fd = OpenReadOnly(path.append(sub).append(".xml"));
		}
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
// beside it, which may hold files of types listed by a later folder. Lines
// that are not a valid full type are passed over.
void
MimeIndex::ReadFolder(Folder& folder, std::vector<Name>& types)
{
	ReadMediaFolders(folder);

	folder.types = StampOf(folder.path + "/types");
	std::string contents;
	if (!folder.types.exists
		|| !ReadWholeFile(folder.path + "/types", contents))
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
			types.push_back(Name{ToLower(line), line});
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
		folder.media.push_back(Name{ToLower(name), name});
	}
	closedir(dir);
	std::sort(folder.media.begin(), folder.media.end(),
		[](const Name& a, const Name& b) { return a.lower < b.lower; });
}


// Sorts the types, keeps the first of each (the earliest folder's), and
// groups them by supertype. A supertype is spelled as its first type.
void
MimeIndex::Build(std::vector<Name>& types)
{
	auto byLower
		= [](const Name& a, const Name& b) { return a.lower < b.lower; };
	std::stable_sort(types.begin(), types.end(), byLower);
	types.erase(std::unique(types.begin(), types.end(),
					[](const Name& a, const Name& b) {
						return a.lower == b.lower;
					}),
		types.end());
	fTypes = std::move(types);

	for (const Name& type : fTypes) {
		fTypeNames.push_back(type.spelling);
		size_t slash = type.lower.find('/');
		if (fSupertypes.empty()
			|| fSupertypes.back().name.lower.compare(0, std::string::npos,
				   type.lower, 0, slash)
				!= 0) {
			fSupertypes.push_back(Supertype{Name{type.lower.substr(0, slash),
												type.spelling.substr(0, slash)},
				{}});
		}
		fSupertypes.back().types.push_back(type.spelling);
	}

	// Full names sort "text-x/..." before "text/...", supertypes the other
	// way round.
	std::sort(fSupertypes.begin(), fSupertypes.end(),
		[](const Supertype& a, const Supertype& b) {
			return a.name.lower < b.name.lower;
		});
	for (const Supertype& supertype : fSupertypes)
		fSupertypeNames.push_back(supertype.name.spelling);
}


const MimeIndex::Supertype*
MimeIndex::FindSupertype(const char* supertype) const
{
	auto found = std::lower_bound(fSupertypes.begin(), fSupertypes.end(),
		supertype, [](const Supertype& entry, const char* name) {
			return CompareLower(entry.name.lower, name) < 0;
		});
	if (found == fSupertypes.end()
		|| CompareLower(found->name.lower, supertype) != 0)
		return NULL;
	return &*found;
}


const MimeIndex::Name*
MimeIndex::FindType(const char* type) const
{
	auto found = std::lower_bound(fTypes.begin(), fTypes.end(), type,
		[](const Name& entry, const char* name) {
			return CompareLower(entry.lower, name) < 0;
		});
	if (found == fTypes.end() || CompareLower(found->lower, type) != 0)
		return NULL;
	return &*found;
}


} // namespace BPrivate
