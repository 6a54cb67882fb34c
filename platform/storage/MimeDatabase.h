// SPDX-License-Identifier: MIT
#ifndef MIME_DATABASE_H
#define MIME_DATABASE_H

#include <SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

#include "MimeIndex.h"

namespace BPrivate {

// The installed MIME database: the "mime" folder of $XDG_DATA_HOME
// (default ~/.local/share) and of each $XDG_DATA_DIRS entry (default
// /usr/local/share:/usr/share), earliest first. The environment is looked
// at on each call; what is derived from it (folders, languages, index) is
// kept until it changes.
// clang-format off
class MimeDatabase {
public:
	static	std::vector<std::string> Folders();

	// The index of what the folders install, read when first needed and
	// again when the folders change. Listings ask for a fresh look
	// (checkFiles), which also reads it again when a "types" list changed;
	// single lookups use the index as it is.
	static	std::shared_ptr<const MimeIndex> Index(bool checkFiles);

	// The type's short description in the user's language, else the
	// untranslated one. B_ENTRY_NOT_FOUND when the type is not installed
	// or has no description.
	static	status_t			GetShortDescription(const char* type,
									std::string& description);

	// Drops the index, so the next call reads the folders as a new
	// process would.
	static	void				Forget();
};
// clang-format on

} // namespace BPrivate

#endif // MIME_DATABASE_H
