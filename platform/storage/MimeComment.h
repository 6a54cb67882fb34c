// SPDX-License-Identifier: MIT
#ifndef MIME_COMMENT_H
#define MIME_COMMENT_H

#include <string>
#include <vector>

namespace BPrivate {

// Reads the <comment> of a type's file in the MIME database (a
// <mime-type> element) from an open file: the one whose xml:lang comes
// first in languages, else the untranslated one. Reads the file in small
// pieces and stops as soon as the answer is known: at a comment in the
// best language, or where the type's comments end (the database writes
// them together, before the rest of the type). False when the type has
// no comment that fits.
bool ReadMimeComment(int fd, const std::vector<std::string>& languages,
	std::string& comment);

} // namespace BPrivate

#endif // MIME_COMMENT_H
