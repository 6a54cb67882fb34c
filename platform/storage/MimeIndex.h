// SPDX-License-Identifier: MIT
#ifndef MIME_INDEX_H
#define MIME_INDEX_H

#include <sys/types.h>
#include <time.h>

#include <string>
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

			// Whether this index was read from these folders, and (when
			// checkFiles) whether their "types" lists are unchanged since.
			bool				IsFor(const std::vector<std::string>& folders,
									bool checkFiles) const;

			const std::vector<std::string>& Supertypes() const
									{ return fSupertypeNames; }
			const std::vector<std::string>& AllTypes() const
									{ return fTypeNames; }
			// NULL when no type of the supertype is installed.
			const std::vector<std::string>* TypesOf(const char* supertype) const;

			// The database's spelling of an installed type or supertype;
			// NULL when it is not installed.
			const std::string*	Spelling(const char* type) const;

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

	// A name with its lower-case form, which orders and finds it.
	struct Name {
		std::string		lower;
		std::string		spelling;
	};

	struct Supertype {
		Name						name;
		std::vector<std::string>	types;
	};

	struct Folder {
		std::string			path;
		FileStamp			types;
		// The media folders it holds, sorted by lower-case name.
		std::vector<Name>	media;
	};

	static	FileStamp			StampOf(const std::string& path);
			void				ReadFolder(Folder& folder,
									std::vector<Name>& types);
	static	void				ReadMediaFolders(Folder& folder);
			void				Build(std::vector<Name>& types);
			const Supertype*	FindSupertype(const char* supertype) const;
			const Name*			FindType(const char* type) const;

			std::vector<Folder>	fFolders;
			std::vector<Name>	fTypes;
			std::vector<Supertype> fSupertypes;
			std::vector<std::string> fTypeNames;
			std::vector<std::string> fSupertypeNames;
};
// clang-format on

} // namespace BPrivate

#endif // MIME_INDEX_H
