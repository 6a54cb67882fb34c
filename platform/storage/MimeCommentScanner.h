// SPDX-License-Identifier: MIT
#ifndef MIME_COMMENT_SCANNER_H
#define MIME_COMMENT_SCANNER_H

#include <stddef.h>

#include <string>
#include <vector>

namespace BPrivate {

// Tells, from the bytes of a type's file alone, which <comment> element a
// full XML parse would pick (see ReadMimeComment), without decoding it.
// It knows only the shape the database writes: an XML declaration, the
// <mime-type> root, XML comments and whitespace, then the type's comments
// one after the other, each with at most plain attributes and character
// data. Everything it looks at is checked as strictly as the parser would
// check it, or stricter; whatever else it meets (CDATA, processing
// instructions, a document type, character references, other encodings,
// a comment after other elements, ...) makes it unsure, and only a full
// parse can tell.
// clang-format off
class MimeCommentScanner {
public:
	enum Result {
		kFound,			// Chosen() is the element
		kNoComment,		// no comment fits, as a full parse would find
		kNeedMore,		// the bytes end before the answer is known
		kUnsure			// only a full parse can tell
	};

	explicit					MimeCommentScanner(
									const std::vector<std::string>& languages);

			// Scans the file's first length bytes; atEnd when they are
			// the whole file.
			Result				Scan(const char* data, size_t length,
									bool atEnd);

			// The position of a comment's language among the wanted
			// ones, compared without regard to ASCII case; kNone for a
			// language not wanted. The untranslated comment ranks as
			// languages.size(), after all of them.
	static	size_t				RankOf(
									const std::vector<std::string>& languages,
									const char* language, size_t length);

	static	const size_t		kNone = size_t(-1);

	// Where the chosen element is, as offsets in the scanned bytes.
	struct Element {
		// From its "<comment" to the end of its "</comment>".
		size_t			start = 0;
		size_t			end = 0;
		// Its character data, between the tags.
		size_t			textStart = 0;
		size_t			textEnd = 0;
		// Whether the parser would hand on that character data byte for
		// byte: it holds no reference and no carriage return (which
		// end-of-line handling changes), and the scan has checked it
		// for everything else the parser would refuse.
		bool			textIsVerbatim = false;
	};

			// The chosen element, after kFound.
			const Element&		Chosen() const { return fElement; }

private:
			const std::vector<std::string>& fLanguages;
			Element				fElement;
};
// clang-format on

} // namespace BPrivate

#endif // MIME_COMMENT_SCANNER_H
