// SPDX-License-Identifier: MIT
#ifndef MIME_COMMENT_H
#define MIME_COMMENT_H

#include <string>
#include <vector>

namespace BPrivate {

// Reads the <comment> of a type's file in the MIME database (a
// <mime-type> element) from an open file, at its start: the one whose
// xml:lang comes first in languages, else the untranslated one. The
// search stops as soon as the answer is known: at a comment in the best
// language, or where the type's comments end (the database writes them
// together, before the rest of the type). False when the type has no
// comment that fits.
//
// The file is read in a few growing pieces, the chosen element is found by
// its bytes (MimeCommentScanner) and decoded alone by the XML parser, or,
// when its text holds nothing the parser would change, taken as it
// stands; a file the scan is not sure of is parsed whole, so the answer
// is always that of ParseMimeComment.
//
// A file larger than 1 MB is not read at all, and holds no comment for
// either reader; the whole parse reads in doubling pieces, so a single
// huge token costs its length, not its square.
bool ReadMimeComment(int fd, const std::vector<std::string>& languages,
	std::string& comment);

// The same answer from a parse of the whole file, as far as the answer
// needs.
bool ParseMimeComment(int fd, const std::vector<std::string>& languages,
	std::string& comment);

} // namespace BPrivate

#endif // MIME_COMMENT_H
