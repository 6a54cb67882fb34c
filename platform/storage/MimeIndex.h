// SPDX-License-Identifier: MIT
#ifndef MIME_INDEX_H
#define MIME_INDEX_H

#include <stdint.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

// What the "types" lists of a set of MIME database folders install, read
// once. Folders come earliest first, and an earlier folder wins: its
// spelling of a type, and its file for the type, are the ones used.
// Supertypes and types are kept sorted by their lower-case form; lookups
// ignore case and answer in the database's spelling.
// clang-format off
class MimeIndex {
public:
	explicit					MimeIndex(
									const std::vector<std::string>& folders);
								~MimeIndex();

								MimeIndex(const MimeIndex&) = delete;
			MimeIndex&			operator=(const MimeIndex&) = delete;

			// Whether this index was read from these folders, and (when
			// checkFiles) whether their "types" lists are unchanged since.
			bool				IsFor(const std::vector<std::string>& folders,
									bool checkFiles) const;

			// The names point into the index and live as long as it.
			const std::vector<const char*>& Supertypes() const
									{ return fSupertypeNames; }
			const std::vector<const char*>& AllTypes() const
									{ return fTypeNames; }
			// The types of a supertype, which follow one another in
			// AllTypes(); count is 0 when none is installed.
			const char* const*	TypesOf(const char* supertype,
									size_t& count) const;

			// The database's spelling of an installed type or supertype;
			// NULL when it is not installed.
			const char*			Spelling(const char* type) const;

			// Opens the file of an installed type in the first folder
			// that has one; a file descriptor, or -1 with errno set
			// (ENOENT also when the type is not installed).
			int					OpenTypeFile(const char* type) const;

private:
	struct FileStamp {
		bool			exists = false;
		dev_t			device = 0;
		ino_t			node = 0;
		off_t			size = 0;
		struct timespec	modified = {};

		bool operator==(const FileStamp& other) const;
	};

	// A name in fNames: its spelling and its lower-case form, which
	// orders and finds it, each ended by a NUL. A type's names are
	// shorter than B_MIME_TYPE_LENGTH.
	struct Name {
		uint32_t		spelling;
		uint32_t		lower;
		uint16_t		length;
		uint16_t		slash;
		// A type's supertype in fSupertypes.
		uint32_t		supertype;
	};

	struct Supertype {
		Name			name;
		// Its types in fTypes and fTypeNames.
		uint32_t		first;
		uint32_t		count;
	};

	// A media folder ("text", "image", ...), opened once so that a
	// type's file is opened by its name in it alone.
	struct Media {
		std::string			lower;
		int					fd = -1;
	};

	struct Folder {
		std::string			path;
		FileStamp			types;
		// The media folders it holds, sorted by lower-case name.
		std::vector<Media>	media;
	};

	static	FileStamp			StampOf(const std::string& path);
	static	FileStamp			StampOf(const struct stat& info);
			void				ReadFolder(Folder& folder);
	static	void				ReadMediaFolders(Folder& folder);
			Name				AddName(const char* spelling, size_t length,
									size_t slash);
			void				Build();
			void				FindMediaFolders();
			void				BuildTable();
	// clang-format on
	std::string_view Lower(const Name& name) const
	{
		return std::string_view(fNames.data() + name.lower, name.length);
	}
	// clang-format off
			const Supertype*	FindSupertype(const char* supertype) const;
			const Name*			FindType(const char* type) const;
	static	const Media*		FindMedia(const Folder& folder,
									std::string_view lower);

			std::vector<Folder>	fFolders;
			// Every name of the index, one after the other.
			std::string			fNames;
			std::vector<Name>	fTypes;
			std::vector<Supertype> fSupertypes;
			// Open addressing over fTypes by the hash of the lower-case
			// name: an entry is an index in fTypes plus one, 0 when free.
			std::vector<uint32_t> fTable;
			// For each supertype, its media folder's descriptor in each
			// folder, -1 where there is none.
			std::vector<int>	fMediaFolders;
			std::vector<const char*> fTypeNames;
			std::vector<const char*> fSupertypeNames;
};
// clang-format on

} // namespace BPrivate

#endif // MIME_INDEX_H
