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
ToLower(const char* text)
{
	std::string lower(text);
	for (char& c : lower)
		c = LowerAscii(c);
	return lower;
}


// Compares a lower-case name with text as if text were lower case too.
int
CompareLower(std::string_view lower, const char* text)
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


// Reads the whole of an open file, sizeHint bytes long when last seen.
bool
ReadWholeFile(int fd, size_t sizeHint, std::string& contents)
{
	// One byte more than expected, so that the end is seen in one read.
	contents.resize(sizeHint + 1);
	size_t length = 0;
	while (true) {
		if (length == contents.size())
			contents.resize(contents.size() * 2);
		ssize_t got = read(fd, &contents[length], contents.size() - length);
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0) {
			contents.resize(length);
			return got == 0;
		}
		length += got;
	}
}


// A full type the database may name a file after: a valid type string
// with both parts, neither of which names a folder itself.
bool
IsListableType(const char* type, size_t length, size_t& slash)
{
	// A NUL within the line would end its name early.
	const char* found = static_cast<const char*>(memchr(type, '/', length));
	if (found == NULL || strnlen(type, length) != length
		|| !BMimeType::IsValid(type))
		return false;
	slash = found - type;
	std::string_view super(type, slash);
	std::string_view sub(found + 1, length - slash - 1);
	return super != "." && super != ".." && sub != "." && sub != "..";
}


// Opens a regular file for reading, at path in an open folder (or, with
// AT_FDCWD, as it stands). Nothing else of the database is read: a FIFO
// would block the open, and then the read, for as long as no one writes to
// it, and a device may never end. Such an entry fails as ENOENT would, so
// that a later folder's file is used instead. The open itself does not
// block; the flag makes no difference to reading a regular file.
int
OpenRegularFile(int folder, const char* path, struct stat* info = NULL)
{
	int fd;
	do {
		fd = openat(folder, path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	} while (fd < 0 && errno == EINTR);
	if (fd < 0)
		return -1;
	struct stat own;
	if (info == NULL)
		info = &own;
	if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
		close(fd);
		errno = ENOENT;
		return -1;
	}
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
	for (const std::string& path : folders) {
		Folder folder;
		folder.path = path;
		ReadFolder(folder);
		fFolders.push_back(std::move(folder));
	}
	Build();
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


const char* const*
MimeIndex::TypesOf(const char* supertype, size_t& count) const
{
	const Supertype* found = FindSupertype(supertype);
	count = found != NULL ? found->count : 0;
	return found != NULL ? fTypeNames.data() + found->first : NULL;
}


const char*
MimeIndex::Spelling(const char* type) const
{
	const Name* found;
	if (strchr(type, '/') == NULL) {
		const Supertype* supertype = FindSupertype(type);
		found = supertype != NULL ? &supertype->name : NULL;
	} else
		found = FindType(type);
	return found != NULL ? fNames.data() + found->spelling : NULL;
}


// The database names a type's file by the type in lower case (which the
// index keeps with ".xml" after it); older databases kept the type's own
// spelling, which is tried second.
int
MimeIndex::OpenTypeFile(const char* type) const
{
	const Name* name = FindType(type);
	if (name == NULL) {
		errno = ENOENT;
		return -1;
	}
	const char* lower = fNames.data() + name->lower;
	const char* spelling = fNames.data() + name->spelling;
	const char* lowerFile = lower + name->slash + 1;
	size_t subLength = name->length - name->slash - 1;
	bool spelledDiffers
		= memcmp(lowerFile, spelling + name->slash + 1, subLength) != 0;

	const int* media = &fMediaFolders[name->supertype * fFolders.size()];
	for (size_t i = 0; i < fFolders.size(); i++) {
		if (media[i] < 0)
			continue;
		int fd = OpenRegularFile(media[i], lowerFile);
		if (fd < 0 && errno == ENOENT && spelledDiffers) {
			char spelledFile[B_MIME_TYPE_LENGTH + sizeof(".xml")];
			memcpy(spelledFile, spelling + name->slash + 1, subLength);
			memcpy(spelledFile + subLength, ".xml", sizeof(".xml"));
			fd = OpenRegularFile(media[i], spelledFile);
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
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return FileStamp();
	return StampOf(info);
}


MimeIndex::FileStamp
MimeIndex::StampOf(const struct stat& info)
{
	FileStamp stamp;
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
MimeIndex::ReadFolder(Folder& folder)
{
	ReadMediaFolders(folder);

	std::string path = folder.path + "/types";
	struct stat info;
	int fd = OpenRegularFile(AT_FDCWD, path.c_str(), &info);
	if (fd < 0) {
		// A list that cannot be read (or is no file) is still seen when
		// it changes.
		folder.types = StampOf(path);
		return;
	}
	folder.types = StampOf(info);
	std::string contents;
	bool read = ReadWholeFile(fd, info.st_size, contents);
	close(fd);
	if (!read)
		return;

	// Each line is ended by a NUL in place, so that it can be checked as
	// it stands.
	fTypes.reserve(
		fTypes.size() + std::count(contents.begin(), contents.end(), '\n') + 1);
	fNames.reserve(fNames.size() + contents.size() * 2 + 16);
	char* line = contents.data();
	char* end = line + contents.size();
	while (line < end) {
		char* lineEnd = static_cast<char*>(memchr(line, '\n', end - line));
		if (lineEnd == NULL)
			lineEnd = end;
		size_t length = lineEnd - line;
		if (length > 0 && line[length - 1] == '\r')
			length--;
		line[length] = '\0';
		size_t slash;
		if (IsListableType(line, length, slash))
			fTypes.push_back(AddName(line, length, slash));
		line = lineEnd + 1;
	}
}


void
MimeIndex::ReadMediaFolders(Folder& folder)
{
	DIR* dir = opendir(folder.path.c_str());
	if (dir == NULL)
		return;
	while (struct dirent* entry = readdir(dir)) {
		const char* name = entry->d_name;
		if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0
			|| (entry->d_type != DT_DIR && entry->d_type != DT_LNK
				&& entry->d_type != DT_UNKNOWN))
			continue;
		// A name that is no folder (a link to a file, say) is left out.
		int fd = openat(dirfd(dir), name, O_PATH | O_DIRECTORY | O_CLOEXEC);
		if (fd < 0)
			continue;
		Media media;
		media.lower = ToLower(name);
		media.fd = fd;
		folder.media.push_back(std::move(media));
	}
	closedir(dir);
	std::sort(folder.media.begin(), folder.media.end(),
		[](const Media& a, const Media& b) { return a.lower < b.lower; });
}


const MimeIndex::Media*
MimeIndex::FindMedia(const Folder& folder, std::string_view lower)
{
	auto found = std::lower_bound(folder.media.begin(), folder.media.end(),
		lower, [](const Media& media, std::string_view name) {
			return std::string_view(media.lower) < name;
		});
	if (found == folder.media.end() || std::string_view(found->lower) != lower)
		return NULL;
	return &*found;
}


// Keeps a name, spelled as given and in lower case, in fNames; a type's
// lower-case form is followed by ".xml", its file's name.
MimeIndex::Name
MimeIndex::AddName(const char* spelling, size_t length, size_t slash)
{
	Name name;
	name.supertype = 0;
	name.length = length;
	name.slash = slash;
	name.spelling = fNames.size();
	fNames.append(spelling, length);
	fNames.push_back('\0');
	name.lower = fNames.size();
	fNames.resize(name.lower + length);
	char* lower = &fNames[name.lower];
	for (size_t i = 0; i < length; i++)
		lower[i] = LowerAscii(spelling[i]);
	if (slash < length)
		fNames.append(".xml");
	fNames.push_back('\0');
	return name;
}


// Sorts the types, keeps the first of each (the earliest folder's), and
// groups them by supertype. A supertype is spelled as its first type.
void
MimeIndex::Build()
{
	auto byLower
		= [this](const Name& a, const Name& b) { return Lower(a) < Lower(b); };
	// The database writes its list sorted; only a few folders together
	// need sorting.
	if (!std::is_sorted(fTypes.begin(), fTypes.end(), byLower))
		std::stable_sort(fTypes.begin(), fTypes.end(), byLower);
	fTypes.erase(std::unique(fTypes.begin(), fTypes.end(),
					 [this](const Name& a, const Name& b) {
						 return Lower(a) == Lower(b);
					 }),
		fTypes.end());

	for (uint32_t i = 0; i < fTypes.size(); i++) {
		std::string_view super = Lower(fTypes[i]).substr(0, fTypes[i].slash);
		if (fSupertypes.empty() || Lower(fSupertypes.back().name) != super) {
			// Copied first: adding to fNames may move it.
			std::string spelling(fNames.data() + fTypes[i].spelling,
				fTypes[i].slash);
			fSupertypes.push_back(
				Supertype{AddName(spelling.data(), spelling.size(),
							  spelling.size()),
					i, 0});
		}
		fSupertypes.back().count++;
	}

	// Full names sort "text-x/..." before "text/...", supertypes the other
	// way round.
	std::sort(fSupertypes.begin(), fSupertypes.end(),
		[this](const Supertype& a, const Supertype& b) {
			return Lower(a.name) < Lower(b.name);
		});

	// fNames is whole now: names can be pointed at.
	fTypeNames.reserve(fTypes.size());
	for (const Name& type : fTypes)
		fTypeNames.push_back(fNames.data() + type.spelling);
	for (const Supertype& supertype : fSupertypes)
		fSupertypeNames.push_back(fNames.data() + supertype.name.spelling);
	FindMediaFolders();
	BuildTable();
}


// Each supertype's media folder in each folder, found once rather than
// for each file opened.
void
MimeIndex::FindMediaFolders()
{
	fMediaFolders.assign(fSupertypes.size() * fFolders.size(), -1);
	for (size_t i = 0; i < fSupertypes.size(); i++) {
		const Supertype& supertype = fSupertypes[i];
		for (uint32_t type = supertype.first;
			 type < supertype.first + supertype.count; type++)
			fTypes[type].supertype = i;
		for (size_t j = 0; j < fFolders.size(); j++) {
			const Media* media = FindMedia(fFolders[j], Lower(supertype.name));
			if (media != NULL)
				fMediaFolders[i * fFolders.size() + j] = media->fd;
		}
	}
}


void
MimeIndex::BuildTable()
{
	size_t size = 16;
	while (size < fTypes.size() * 2)
		size *= 2;
	fTable.assign(size, 0);
	for (uint32_t i = 0; i < fTypes.size(); i++) {
		size_t slot = std::hash<std::string_view>()(Lower(fTypes[i]));
		while (fTable[slot & (size - 1)] != 0)
			slot++;
		fTable[slot & (size - 1)] = i + 1;
	}
}


const MimeIndex::Supertype*
MimeIndex::FindSupertype(const char* supertype) const
{
	auto found = std::lower_bound(fSupertypes.begin(), fSupertypes.end(),
		supertype, [this](const Supertype& entry, const char* name) {
			return CompareLower(Lower(entry.name), name) < 0;
		});
	if (found == fSupertypes.end()
		|| CompareLower(Lower(found->name), supertype) != 0)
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

	size_t mask = fTable.size() - 1;
	for (size_t slot = std::hash<std::string_view>()(lower);; slot++) {
		uint32_t entry = fTable[slot & mask];
		if (entry == 0)
			return NULL;
		if (Lower(fTypes[entry - 1]) == lower)
			return &fTypes[entry - 1];
	}
}


} // namespace BPrivate
