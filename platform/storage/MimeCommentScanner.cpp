// SPDX-License-Identifier: MIT
#include "MimeCommentScanner.h"

#include <string.h>
#include <stdint.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace BPrivate {


namespace {

const char kMimeNamespace[]
	= "http://www.freedesktop.org/standards/shared-mime-info";

// The declarations the database writes, and the one it may leave out.
const char* const kDeclarations[] = {
	"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
	"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
	"<?xml version=\"1.0\"?>",
};
const size_t kLongestDeclaration = 40;

// What the database writes before each type's name, and its note after
// the root.
const char kDatabaseHead[]
	= "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
	  "<mime-type "
	  "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\""
	  " type=\"";
const char kDatabaseNote[]
	= "<!--Created automatically by update-mime-database. DO NOT EDIT!-->";

const char kByteOrderMark[] = "\xef\xbb\xbf";
const char kCommentStart[] = "<comment";
const char kCommentEnd[] = "</comment>";
const char kPlainCommentStart[] = "<comment>";
const char kLanguageCommentStart[] = "<comment xml:lang=\"";
const char kRootStart[] = "<mime-type";
const char kXmlCommentStart[] = "<!--";

// The entities every document knows; character references are left to
// the parser.
const char* const kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};


inline char
LowerAscii(char c)
{
	return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}


// The short markup compared here is known at each call: compared in
// words, the last one overlapping, it takes a few instructions rather
// than a call to memcmp.
inline bool
Equal(const char* bytes, const char* text, size_t length)
{
	if (length < 8) {
		for (size_t i = 0; i < length; i++) {
			if (bytes[i] != text[i])
				return false;
		}
		return true;
	}
	uint64_t a;
	uint64_t b;
	for (size_t i = 0; i + 8 <= length; i += 8) {
		memcpy(&a, bytes + i, 8);
		memcpy(&b, text + i, 8);
		if (a != b)
			return false;
	}
	memcpy(&a, bytes + length - 8, 8);
	memcpy(&b, text + length - 8, 8);
	return a == b;
}


inline size_t
LanguageRank(const std::vector<std::string>& languages, const char* language,
	size_t length)
{
	for (size_t rank = 0; rank < languages.size(); rank++) {
		const std::string& wanted = languages[rank];
		if (wanted.size() != length)
			continue;
		size_t i = 0;
		while (i < length && LowerAscii(wanted[i]) == LowerAscii(language[i]))
			i++;
		if (i == length)
			return rank;
	}
	return MimeCommentScanner::kNone;
}


inline bool
IsSpace(unsigned char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}


// Names are taken in ASCII only; the parser allows more, which is left
// to it.
inline bool
IsNameStart(unsigned char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'
		|| c == ':';
}


inline bool
IsNameCharacter(unsigned char c)
{
	return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}


// What a type string holds: printable ASCII but for the quote and the
// markup characters, which a type cannot hold anyway.
inline bool
IsTypeCharacter(unsigned char c)
{
	return c > ' ' && c < 0x7f && c != '"' && c != '<' && c != '&' && c != '>';
}


// Printable ASCII: what attribute values and XML comments may hold here.
inline bool
IsPrintable(unsigned char c)
{
	return c >= 0x20 && c < 0x7f;
}


// Bytes of character data that need no further look: ASCII characters
// other than markup, references, ']' (which may start "]]>") and the
// control characters XML forbids.
struct PlainTable {
	bool plain[256] = {};

	PlainTable()
	{
		for (int c = 0x20; c < 0x80; c++)
			plain[c] = true;
		for (unsigned char c : {'\t', '\n', '\r'})
			plain[c] = true;
		for (unsigned char c : {'<', '&', ']'})
			plain[c] = false;
	}
};

const PlainTable kPlain;


// The first byte from text on that is not plain (see PlainTable), or
// one of the plain tab and line ends; limit when there is none. Blocks of
// plain ASCII, most of the database's texts, are passed over whole.
inline const char*
SkipPlain(const char* text, const char* limit)
{
#if defined(__SSE2__)
	const __m128i space = _mm_set1_epi8(' ');
	const __m128i less = _mm_set1_epi8('<');
	const __m128i ampersand = _mm_set1_epi8('&');
	const __m128i bracket = _mm_set1_epi8(']');
	while (limit - text >= 16) {
		__m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
		// Compared as signed bytes, those from 0x80 on are below ' ' too.
		__m128i special
			= _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(bytes, space),
							   _mm_cmpeq_epi8(bytes, less)),
				_mm_or_si128(_mm_cmpeq_epi8(bytes, ampersand),
					_mm_cmpeq_epi8(bytes, bracket)));
		int mask = _mm_movemask_epi8(special);
		if (mask != 0)
			return text + __builtin_ctz(mask);
		text += 16;
	}
#endif
	while (text < limit && kPlain.plain[(unsigned char)*text]
		&& (unsigned char)*text >= ' ')
		text++;
	return text;
}


// The length of the UTF-8 sequence at bytes when it encodes a character
// XML allows (no overlong form, surrogate, U+FFFE or U+FFFF, nothing past
// U+10FFFF); 0 when it does not; available bytes are at hand.
size_t
SequenceLength(const unsigned char* bytes, size_t available, bool& isShort)
{
	isShort = false;
	unsigned char lead = bytes[0];
	size_t length;
	unsigned char low = 0x80;
	unsigned char high = 0xbf;
	if (lead >= 0xc2 && lead <= 0xdf)
		length = 2;
	else if (lead >= 0xe0 && lead <= 0xef) {
		length = 3;
		if (lead == 0xe0)
			low = 0xa0;
		else if (lead == 0xed)
			high = 0x9f;
	} else if (lead >= 0xf0 && lead <= 0xf4) {
		length = 4;
		if (lead == 0xf0)
			low = 0x90;
		else if (lead == 0xf4)
			high = 0x8f;
	} else
		return 0;

	if (available < length) {
		isShort = true;
		return 0;
	}
	if (bytes[1] < low || bytes[1] > high)
		return 0;
	for (size_t i = 2; i < length; i++) {
		if (bytes[i] < 0x80 || bytes[i] > 0xbf)
			return 0;
	}
	if (lead == 0xef && bytes[1] == 0xbf && bytes[2] >= 0xbe)
		return 0;
	return length;
}


// One scan of a file's bytes. Its steps answer kOk, kShort when the bytes
// end before they can decide, or kBad when the bytes are not of the form
// the scan knows.
class ScanState {
public:
	enum Step {
		kOk,
		kShort,
		kBad
	};

	ScanState(const std::vector<std::string>& languages, const char* data,
		size_t length, bool atEnd) :
		fLanguages(languages),
		fData(data),
		fPos(data),
		fLimit(data + length),
		fAtEnd(atEnd)
	{
	}

	// clang-format off
	MimeCommentScanner::Result Run(MimeCommentScanner::Element& element);

private:
	struct Attribute {
		const char*		name;
		size_t			nameLength;
		const char*		value;
		size_t			valueLength;
	};

	static const size_t kMaxAttributes = 8;

	MimeCommentScanner::Result Outcome(Step step) const;
	Step Compare(const char* text, size_t length) const;
	Step SkipSpace();
	Step Declaration();
	Step DatabaseHead();
	Step Prologue();
	Step XmlComment();
	Step Attributes(bool& empty);
	Step AttributeValue(Attribute& attribute);
	Step Root();
	Step Content(bool& done);
	Step Comment(bool& done);
	Step DatabaseStartTag(size_t& rank);
	Step Text();
	Step Character();
	Step Characters();
	const Attribute* FindAttribute(const char* name) const;

	const std::vector<std::string>& fLanguages;
	const char*			fData;
	const char*			fPos;
	const char*			fLimit;
	bool				fAtEnd;
	bool				fSeenComment = false;
	// Whether the text being scanned holds a reference or a carriage
	// return, which the parser would change.
	bool				fTextChanges = false;
	size_t				fBestRank = MimeCommentScanner::kNone;
	MimeCommentScanner::Element fBest;
	Attribute			fAttributes[kMaxAttributes];
	size_t				fAttributeCount = 0;
};
// clang-format on

} // namespace


MimeCommentScanner::Result
ScanState::Run(MimeCommentScanner::Element& element)
{
	Step step = DatabaseHead();
	if (step == kBad) {
		fPos = fData;
		step = Prologue();
		if (step == kOk)
			step = Root();
	}
	bool done = false;
	while (step == kOk && !done)
		step = Content(done);
	if (step != kOk)
		return Outcome(step);
	if (fBestRank == MimeCommentScanner::kNone)
		return MimeCommentScanner::kNoComment;
	element = fBest;
	return MimeCommentScanner::kFound;
}


MimeCommentScanner::Result
ScanState::Outcome(Step step) const
{
	if (step == kShort && !fAtEnd)
		return MimeCommentScanner::kNeedMore;
	return MimeCommentScanner::kUnsure;
}


// Whether the bytes at the cursor are text; kShort when those at hand
// agree with it but end before it does.
ScanState::Step
ScanState::Compare(const char* text, size_t length) const
{
	size_t available = fLimit - fPos;
	if (memcmp(fPos, text, available < length ? available : length) != 0)
		return kBad;
	return available < length ? kShort : kOk;
}


// Skips whitespace; kShort when the bytes end in it.
ScanState::Step
ScanState::SkipSpace()
{
	while (fPos < fLimit && IsSpace(*fPos))
		fPos++;
	return fPos < fLimit ? kOk : kShort;
}


// The XML declaration, when there is one, must be one of those the
// database writes.
ScanState::Step
ScanState::Declaration()
{
	Step step = Compare("<?xml", 5);
	if (step != kOk)
		return step == kBad ? kOk : step;

	size_t available = fLimit - fPos;
	const void* close = memmem(fPos,
		available < kLongestDeclaration ? available : kLongestDeclaration, "?>",
		2);
	if (close == NULL)
		return available < kLongestDeclaration ? kShort : kBad;
	size_t length = static_cast<const char*>(close) + 2 - fPos;
	for (const char* declaration : kDeclarations) {
		if (length == strlen(declaration)
			&& memcmp(fPos, declaration, length) == 0) {
			fPos += length;
			return kOk;
		}
	}
	return kBad;
}


// The start the database gives every file, up to the root's type, and
// the note it puts first, taken as known text. kBad when the file starts
// otherwise.
ScanState::Step
ScanState::DatabaseHead()
{
	const size_t headLength = sizeof(kDatabaseHead) - 1;
	Step step = Compare(kDatabaseHead, headLength);
	if (step != kOk)
		return step;
	const char* type = fPos + headLength;
	const char* end = type;
	while (end < fLimit && IsTypeCharacter(*end))
		end++;
	if (fLimit - end < 2)
		return kShort;
	if (end[0] != '"' || end[1] != '>')
		return kBad;
	fPos = end + 2;

	if (SkipSpace() != kOk)
		return kShort;
	const size_t noteLength = sizeof(kDatabaseNote) - 1;
	step = Compare(kDatabaseNote, noteLength);
	if (step == kOk)
		fPos += noteLength;
	return step == kShort ? step : kOk;
}


// Everything before the root: a UTF-8 byte order mark, the declaration,
// whitespace and XML comments.
ScanState::Step
ScanState::Prologue()
{
	Step step = Compare(kByteOrderMark, 3);
	if (step == kShort)
		return step;
	if (step == kOk)
		fPos += 3;
	step = Declaration();
	while (step == kOk) {
		if ((step = SkipSpace()) != kOk)
			return step;
		step = Compare(kXmlCommentStart, 4);
		if (step != kOk)
			break;
		step = XmlComment();
	}
	return step == kBad ? kOk : step;
}


// An XML comment of printable ASCII and whitespace, which cannot hold
// "--" before its end.
ScanState::Step
ScanState::XmlComment()
{
	fPos += 4;
	for (; fPos < fLimit; fPos++) {
		unsigned char c = *fPos;
		if (c == '-' && fPos + 1 < fLimit && fPos[1] == '-') {
			if (fPos + 2 >= fLimit)
				return kShort;
			if (fPos[2] != '>')
				return kBad;
			fPos += 3;
			return kOk;
		}
		if (c == '-' && fPos + 1 >= fLimit)
			return kShort;
		if (!IsPrintable(c) && !IsSpace(c))
			return kBad;
	}
	return kShort;
}


// The attributes of a start tag up to its end: distinct ASCII names,
// each value quoted and of printable ASCII without references, so that
// the parser hands it on unchanged. empty tells "/>" from ">".
ScanState::Step
ScanState::Attributes(bool& empty)
{
	fAttributeCount = 0;
	while (true) {
		const char* before = fPos;
		if (SkipSpace() != kOk)
			return kShort;
		if (*fPos == '>' || *fPos == '/') {
			empty = *fPos == '/';
			if (empty && fPos + 1 >= fLimit)
				return kShort;
			if (empty && fPos[1] != '>')
				return kBad;
			fPos += empty ? 2 : 1;
			return kOk;
		}
		if (fPos == before || !IsNameStart(*fPos)
			|| fAttributeCount == kMaxAttributes)
			return kBad;

		Attribute& attribute = fAttributes[fAttributeCount];
		attribute.name = fPos;
		while (fPos < fLimit && IsNameCharacter(*fPos))
			fPos++;
		attribute.nameLength = fPos - attribute.name;
		Step step = AttributeValue(attribute);
		if (step != kOk)
			return step;

		for (size_t i = 0; i < fAttributeCount; i++) {
			if (fAttributes[i].nameLength == attribute.nameLength
				&& memcmp(fAttributes[i].name, attribute.name,
					   attribute.nameLength)
					== 0)
				return kBad;
		}
		fAttributeCount++;
	}
}


// From after an attribute's name: '=' and the quoted value.
ScanState::Step
ScanState::AttributeValue(Attribute& attribute)
{
	if (SkipSpace() != kOk)
		return kShort;
	if (*fPos++ != '=')
		return kBad;
	if (SkipSpace() != kOk)
		return kShort;
	char quote = *fPos++;
	if (quote != '"' && quote != '\'')
		return kBad;

	attribute.value = fPos;
	for (; fPos < fLimit && *fPos != quote; fPos++) {
		if (!IsPrintable(*fPos) || *fPos == '<' || *fPos == '&')
			return kBad;
	}
	if (fPos == fLimit)
		return kShort;
	attribute.valueLength = fPos - attribute.value;
	fPos++;
	return kOk;
}


// The <mime-type> root in the database's namespace (or in none).
ScanState::Step
ScanState::Root()
{
	const size_t length = sizeof(kRootStart) - 1;
	Step step = Compare(kRootStart, length);
	if (step != kOk)
		return step;
	if (fPos + length >= fLimit)
		return kShort;
	unsigned char next = fPos[length];
	if (!IsSpace(next) && next != '>')
		return kBad;
	fPos += length;

	bool empty;
	if ((step = Attributes(empty)) != kOk)
		return step;
	const Attribute* space = FindAttribute("xmlns");
	if (empty
		|| (space != NULL
			&& (space->valueLength != sizeof(kMimeNamespace) - 1
				|| memcmp(space->value, kMimeNamespace, space->valueLength)
					!= 0)))
		return kBad;
	return kOk;
}


// One step among the root's children: whitespace, then an XML comment,
// a type comment, or what ends the search (the root's end, or another
// element once the comments have begun). done once the answer is known.
ScanState::Step
ScanState::Content(bool& done)
{
	if (SkipSpace() != kOk)
		return kShort;
	if (*fPos != '<')
		return kBad;
	if (fPos + 1 >= fLimit)
		return kShort;

	switch (fPos[1]) {
		case '/':
			done = true;
			return kOk;
		case '!': {
			Step step = Compare(kXmlCommentStart, 4);
			return step == kOk ? XmlComment() : step;
		}
		case '?':
			return kBad;
	}

	const size_t length = sizeof(kCommentStart) - 1;
	Step step = size_t(fLimit - fPos) >= length
		? (Equal(fPos, kCommentStart, length) ? kOk : kBad)
		: Compare(kCommentStart, length);
	if (step == kOk) {
		if (fPos + length >= fLimit)
			return kShort;
		unsigned char next = fPos[length];
		if (IsSpace(next) || next == '>' || next == '/')
			return Comment(done);
	} else if (step == kShort)
		return step;

	// Another element: the comments are behind us, unless none came yet.
	if (!fSeenComment)
		return kBad;
	done = true;
	return kOk;
}


// A <comment> element holding character data only; done when it is in
// the best language.
ScanState::Step
ScanState::Comment(bool& done)
{
	const char* start = fPos;
	size_t rank;
	Step step = DatabaseStartTag(rank);
	if (step == kShort)
		return step;
	if (step == kBad) {
		fPos = start + sizeof(kCommentStart) - 1;
		bool empty;
		if ((step = Attributes(empty)) != kOk)
			return step;
		if (empty)
			return kBad;
		const Attribute* language = FindAttribute("xml:lang");
		rank = language != NULL
			? LanguageRank(fLanguages, language->value, language->valueLength)
			: fLanguages.size();
	}

	const char* text = fPos;
	fTextChanges = false;
	if ((step = Text()) != kOk)
		return step;
	const char* textEnd = fPos;
	const size_t endLength = sizeof(kCommentEnd) - 1;
	if (size_t(fLimit - fPos) < endLength)
		return Compare(kCommentEnd, endLength) == kBad ? kBad : kShort;
	if (!Equal(fPos, kCommentEnd, endLength))
		return kBad;
	fPos += endLength;

	fSeenComment = true;
	if (rank < fBestRank) {
		fBestRank = rank;
		fBest.start = start - fData;
		fBest.end = fPos - fData;
		fBest.textStart = text - fData;
		fBest.textEnd = textEnd - fData;
		fBest.textIsVerbatim = !fTextChanges;
	}
	done = fBestRank == 0;
	return kOk;
}


// Character data up to the next '<'.
ScanState::Step
ScanState::Text()
{
	while (true) {
		fPos = SkipPlain(fPos, fLimit);
		if (fPos == fLimit)
			return kShort;
		unsigned char c = *fPos;
		if (c == '<')
			return kOk;
		Step step = kOk;
		if (c >= 0x80)
			step = Characters();
		else if (kPlain.plain[c]) {
			fTextChanges |= c == '\r';
			fPos++;
		} else {
			fTextChanges |= c == '&';
			step = Character();
		}
		if (step != kOk)
			return step;
	}
}


// A run of characters beyond ASCII, which must be well-formed UTF-8.
ScanState::Step
ScanState::Characters()
{
	while (fPos < fLimit && (unsigned char)*fPos >= 0x80) {
		// Most of the database's texts beyond ASCII are in two-byte
		// scripts.
		unsigned char lead = *fPos;
		if (lead >= 0xc2 && lead <= 0xdf && fLimit - fPos >= 2
			&& ((unsigned char)fPos[1] & 0xc0) == 0x80) {
			fPos += 2;
			continue;
		}
		bool isShort;
		size_t length
			= SequenceLength(reinterpret_cast<const unsigned char*>(fPos),
				fLimit - fPos, isShort);
		if (length == 0)
			return isShort ? kShort : kBad;
		fPos += length;
	}
	return kOk;
}


// One ASCII character of character data that is not plain: a reference
// or a bracket, which must not start "]]>".
ScanState::Step
ScanState::Character()
{
	unsigned char c = *fPos;
	if (c == ']') {
		Step step = Compare("]]>", 3);
		if (step == kOk)
			return kBad;
		if (step == kShort)
			return step;
		fPos++;
		return kOk;
	}
	if (c == '&') {
		bool isShort = false;
		for (const char* entity : kEntities) {
			size_t length = strlen(entity);
			Step step = Compare(entity, length);
			if (step == kOk) {
				fPos += length;
				return kOk;
			}
			isShort |= step == kShort;
		}
		return isShort ? kShort : kBad;
	}
	return kBad;
}


// The start tags the database writes, "<comment>" and
// '<comment xml:lang="..">', taken without the general attribute scan.
// kBad when the tag has another form.
ScanState::Step
ScanState::DatabaseStartTag(size_t& rank)
{
	const size_t plainLength = sizeof(kPlainCommentStart) - 1;
	const size_t languageLength = sizeof(kLanguageCommentStart) - 1;
	size_t available = fLimit - fPos;
	if (available >= plainLength
		&& Equal(fPos, kPlainCommentStart, plainLength)) {
		fPos += plainLength;
		rank = fLanguages.size();
		return kOk;
	}
	if (available < languageLength
		|| !Equal(fPos, kLanguageCommentStart, languageLength))
		return kBad;

	const char* value = fPos + languageLength;
	const char* end = value;
	while (end < fLimit && *end != '"') {
		if (!IsPrintable(*end) || *end == '<' || *end == '&')
			return kBad;
		end++;
	}
	if (fLimit - end < 2)
		return kShort;
	if (end[1] != '>')
		return kBad;
	rank = LanguageRank(fLanguages, value, end - value);
	fPos = end + 2;
	return kOk;
}


const ScanState::Attribute*
ScanState::FindAttribute(const char* name) const
{
	size_t length = strlen(name);
	for (size_t i = 0; i < fAttributeCount; i++) {
		if (fAttributes[i].nameLength == length
			&& memcmp(fAttributes[i].name, name, length) == 0)
			return &fAttributes[i];
	}
	return NULL;
}


MimeCommentScanner::MimeCommentScanner(
	const std::vector<std::string>& languages) :
	fLanguages(languages)
{
}


MimeCommentScanner::Result
MimeCommentScanner::Scan(const char* data, size_t length, bool atEnd)
{
	fElement = Element();
	return ScanState(fLanguages, data, length, atEnd).Run(fElement);
}


size_t
MimeCommentScanner::RankOf(const std::vector<std::string>& languages,
	const char* language, size_t length)
{
	return LanguageRank(languages, language, length);
}


} // namespace BPrivate
