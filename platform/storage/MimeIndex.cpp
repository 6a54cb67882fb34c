// SPDX-License-Identifier: MIT
#include "MimeIndex.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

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
	std::string_view super(type.data(), slash);
	std::string_view sub(type.data() + slash + 1, type.size() - slash - 1);
	return super != "." && super != ".." && sub != "." && sub != "..";
}


// Opens a file by its name in an open folder. The name is the file
// name the index made from an installed type, never a path.
int
OpenIn(int folder, const char* name)
{
	int fd;
	do {
		fd = openat(folder, name, O_RDONLY | O_CLOEXEC);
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


MimeIndex::~MimeIndex()
{
	for (const Folder& folder : fFolders) {
		for (const Media& media : folder.media)
			close(media.fd);
	}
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


const std::vector<const char*>*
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
	// Installed types are valid type strings, shorter than
	// B_MIME_TYPE_LENGTH.
	size_t slash = name->lower.find('/');
	size_t subLength = name->lower.size() - slash - 1;
	char lowerFile[B_MIME_TYPE_LENGTH + sizeof(".xml")];
	char spelledFile[B_MIME_TYPE_LENGTH + sizeof(".xml")];
	memcpy(lowerFile, name->lower.data() + slash + 1, subLength);
	memcpy(lowerFile + subLength, ".xml", sizeof(".xml"));
	memcpy(spelledFile, name->spelling.data() + slash + 1, subLength);
	memcpy(spelledFile + subLength, ".xml", sizeof(".xml"));
	bool spelledDiffers = memcmp(lowerFile, spelledFile, subLength) != 0;

	for (const Folder& folder : fFolders) {
		const Media* media = FindMedia(folder, name->lower.data(), slash);
		if (media == NULL || media->fd < 0)
			continue;
		int fd = OpenIn(media->fd, lowerFile);
		if (fd < 0 && errno == ENOENT && spelledDiffers)
			fd = OpenIn(media->fd, spelledFile);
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

	types.reserve(
		types.size() + std::count(contents.begin(), contents.end(), '\n') + 1);
	std::string line;
	size_t start = 0;
	while (start < contents.size()) {
		size_t end = contents.find('\n', start);
		if (end == std::string::npos)
			end = contents.size();
		line.assign(contents, start, end - start);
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
		// A name that is no folder (a link to a file, say) is left out.
		int fd = openat(dirfd(dir), name.c_str(),
			O_PATH | O_DIRECTORY | O_CLOEXEC);
		if (fd < 0)
			continue;
		Media media;
		media.name = Name{ToLower(name), name};
		media.fd = fd;
		folder.media.push_back(std::move(media));
	}
	closedir(dir);
	std::sort(folder.media.begin(), folder.media.end(),
		[](const Media& a, const Media& b) {
			return a.name.lower < b.name.lower;
		});
}


const MimeIndex::Media*
MimeIndex::FindMedia(const Folder& folder, const char* lower, size_t length)
{
	auto found = std::lower_bound(folder.media.begin(), folder.media.end(),
		std::string_view(lower, length),
		[](const Media& media, std::string_view name) {
			return std::string_view(media.name.lower) < name;
		});
	if (found == folder.media.end()
		|| std::string_view(found->name.lower)
			!= std::string_view(lower, length))
		return NULL;
	return &*found;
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

	fTypeNames.reserve(fTypes.size());
	for (const Name& type : fTypes) {
		fTypeNames.push_back(type.spelling.c_str());
		size_t slash = type.lower.find('/');
		if (fSupertypes.empty()
			|| fSupertypes.back().name.lower.compare(0, std::string::npos,
				   type.lower, 0, slash)
				!= 0) {
			fSupertypes.push_back(Supertype{Name{type.lower.substr(0, slash),
												type.spelling.substr(0, slash)},
				{}});
		}
		fSupertypes.back().types.push_back(type.spelling.c_str());
	}

	// Full names sort "text-x/..." before "text/...", supertypes the other
	// way round.
	std::sort(fSupertypes.begin(), fSupertypes.end(),
		[](const Supertype& a, const Supertype& b) {
			return a.name.lower < b.name.lower;
		});
	for (const Supertype& supertype : fSupertypes)
		fSupertypeNames.push_back(supertype.name.spelling.c_str());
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
	// Every installed type is shorter than B_MIME_TYPE_LENGTH.
	char buffer[B_MIME_TYPE_LENGTH];
	size_t length = strnlen(type, sizeof(buffer));
	if (length == sizeof(buffer))
		return NULL;
	for (size_t i = 0; i < length; i++)
		buffer[i] = LowerAscii(type[i]);
	std::string_view lower(buffer, length);

	auto found = std::lower_bound(fTypes.begin(), fTypes.end(), lower,
		[](const Name& entry, std::string_view name) {
			return std::string_view(entry.lower) < name;
		});
	if (found == fTypes.end() || std::string_view(found->lower) != lower)
		return NULL;
	return &*found;
}


} // namespace BPrivate
