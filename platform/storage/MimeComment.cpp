// SPDX-License-Identifier: MIT
#include "MimeComment.h"

#include "MimeCommentScanner.h"

#include <errno.h>
#include <expat.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>


namespace BPrivate {


namespace {

// The database writes its files with its namespace as the default one, so
// its elements carry no prefix and the root names the namespace. Namespace
// processing is left off: it adds a fifth to the cost of a short read.
const char* const kMimeNamespace
	= "http://www.freedesktop.org/standards/shared-mime-info";

// Enough for any description the platform can hand out, with room to cut
// it at a character boundary.
const size_t kMaxCommentBytes = 1024;
// The largest type's file that is read at all. The database's own are a
// few kilobytes (the largest well under 100 KB); anything larger is no
// file of its making, and is taken as holding no comment, so that no file
// holds up a look-up for long.
const off_t kMaxTypeFileSize = 1024 * 1024;
// The whole parse's first read, doubled with each read after it: the
// parser goes back to the start of a token the bytes end in, so reads of
// one size would make a single huge token (an attribute value, an XML
// comment) cost the square of its length.
const size_t kFirstChunkSize = 4096;
// What the byte scan reads first: the untranslated comment comes within
// the first few hundred bytes, the translations within a few pages. And
// the most it reads before leaving the file to a full parse.
const size_t kFirstUntranslatedScanSize = 512;
const size_t kFirstScanSize = 4096;
const size_t kMaxScanSize = 64 * 1024;


const XML_Char*
Attribute(const XML_Char** attributes, const char* name)
{
	for (int i = 0; attributes[i] != NULL; i += 2) {
		if (strcmp(attributes[i], name) == 0)
			return attributes[i + 1];
	}
	return NULL;
}


// The root of a type's file: a <mime-type> in the database's namespace
// (or in none).
bool
IsMimeTypeElement(const XML_Char* name, const XML_Char** attributes)
{
	if (strcmp(name, "mime-type") != 0)
		return false;
	const XML_Char* space = Attribute(attributes, "xmlns");
	return space == NULL || strcmp(space, kMimeNamespace) == 0;
}


// Adds text to a comment's text, up to kMaxCommentBytes.
void
AppendLimited(std::string& comment, const XML_Char* text, int length)
{
	if (comment.size() >= kMaxCommentBytes)
		return;
	size_t room = kMaxCommentBytes - comment.size();
	comment.append(text, std::min(room, size_t(length)));
}


void
TrimSpace(std::string& text)
{
	const char* kSpace = " \t\r\n";
	text.erase(text.find_last_not_of(kSpace) + 1);
	text.erase(0, text.find_first_not_of(kSpace));
}


// clang-format off
class CommentSearch {
public:
	CommentSearch(XML_Parser parser, const std::vector<std::string>& languages)
		:
		fParser(parser),
		fLanguages(languages),
		fUntranslatedRank(languages.size())
	{
	}

	bool Found() const { return fBestRank != kNone; }
	std::string TakeComment() { return std::move(fBest); }

	void StartElement(const XML_Char* name, const XML_Char** attributes)
	{
		fDepth++;
		if (fDepth == 1) {
			if (!IsMimeTypeElement(name, attributes))
				XML_StopParser(fParser, XML_FALSE);
			return;
		}
		if (fDepth != 2)
			return;

		if (strcmp(name, "comment") != 0) {
			// The comments are behind us.
			if (fSeenComment)
				XML_StopParser(fParser, XML_FALSE);
			return;
		}
		fSeenComment = true;
		size_t rank = RankOf(attributes);
		if (rank < fBestRank) {
			fInWantedComment = true;
			fRank = rank;
			fText.clear();
		}
	}

	void EndElement()
	{
		if (fDepth == 2 && fInWantedComment) {
			fInWantedComment = false;
			fBestRank = fRank;
			fBest.swap(fText);
			TrimSpace(fBest);
			if (fBestRank == 0)
				XML_StopParser(fParser, XML_FALSE);
		}
		if (fDepth == 1)
			XML_StopParser(fParser, XML_FALSE);
		fDepth--;
	}

	void Text(const XML_Char* text, int length)
	{
		if (fInWantedComment)
			AppendLimited(fText, text, length);
	}

private:
	static const size_t kNone = MimeCommentScanner::kNone;

	// The untranslated comment comes after all the wanted languages, and
	// a comment in any other language never counts.
	size_t RankOf(const XML_Char** attributes) const
	{
		const XML_Char* language = Attribute(attributes, "xml:lang");
		if (language == NULL)
			return fUntranslatedRank;
		return MimeCommentScanner::RankOf(fLanguages, language,
			strlen(language));
	}

	XML_Parser			fParser;
	const std::vector<std::string>& fLanguages;
	size_t				fUntranslatedRank;
	int					fDepth = 0;
	bool				fSeenComment = false;
	bool				fInWantedComment = false;
	size_t				fRank = kNone;
	std::string			fText;
	size_t				fBestRank = kNone;
	std::string			fBest;
};
// clang-format on


void XMLCALL
StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
	static_cast<CommentSearch*>(data)->StartElement(name, attributes);
}


void XMLCALL
EndElement(void* data, const XML_Char*)
{
	static_cast<CommentSearch*>(data)->EndElement();
}


void XMLCALL
CharacterData(void* data, const XML_Char* text, int length)
{
	static_cast<CommentSearch*>(data)->Text(text, length);
}


struct ParserDeleter {
	void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};


// The parsers' hash salt, drawn once per process instead of once per
// parser.
unsigned long
HashSalt()
{
	static const unsigned long sSalt = std::random_device()();
	return sSalt;
}


// One parser per thread for whole files, reset for each: making a parser
// costs more than most of the files take to read.
XML_Parser
ResetParser()
{
	thread_local std::unique_ptr<XML_ParserStruct, ParserDeleter> sParser;

	if (!sParser)
		sParser.reset(XML_ParserCreate(NULL));
	else if (!XML_ParserReset(sParser.get(), NULL))
		sParser.reset(XML_ParserCreate(NULL));
	if (sParser)
		XML_SetHashSalt(sParser.get(), HashSalt());
	return sParser.get();
}


// The stream the chosen comment elements are decoded in: one document
// that never ends, whose root is opened once, so that each element costs
// only its own bytes. An element the parser refuses ends the stream; the
// next one starts anew.
// clang-format off
class FragmentStream {
public:
	~FragmentStream()
	{
		if (fParser != NULL)
			XML_ParserFree(fParser);
	}

	bool Decode(const char* element, size_t length, std::string& comment)
	{
		if (!fOpen && !Open())
			return false;
		fText.clear();
		fDepth = 0;
		fClosed = false;
		if (XML_Parse(fParser, element, length, XML_FALSE) != XML_STATUS_OK
			|| !fClosed || fDepth != 0) {
			fOpen = false;
			return false;
		}
		comment.swap(fText);
		TrimSpace(comment);
		return true;
	}

private:
	bool Open()
	{
		if (fParser == NULL)
			fParser = XML_ParserCreate("UTF-8");
		else if (!XML_ParserReset(fParser, "UTF-8")) {
			XML_ParserFree(fParser);
			fParser = XML_ParserCreate("UTF-8");
		}
		if (fParser == NULL)
			return false;
		XML_SetHashSalt(fParser, HashSalt());
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 6)
		// Each element is whole: nothing is to wait for more bytes.
		XML_SetReparseDeferralEnabled(fParser, XML_FALSE);
#endif
		XML_SetUserData(fParser, this);
		XML_SetElementHandler(fParser, StartFragment, EndFragment);
		XML_SetCharacterDataHandler(fParser, FragmentText);
		static const char kRoot[] = "<mime-type>";
		fDepth = -1;
		fOpen = XML_Parse(fParser, kRoot, sizeof(kRoot) - 1, XML_FALSE)
			== XML_STATUS_OK;
		return fOpen;
	}

	static void XMLCALL StartFragment(void* data, const XML_Char*,
		const XML_Char**)
	{
		static_cast<FragmentStream*>(data)->fDepth++;
	}

	static void XMLCALL EndFragment(void* data, const XML_Char*)
	{
		FragmentStream* stream = static_cast<FragmentStream*>(data);
		if (--stream->fDepth == 0)
			stream->fClosed = true;
	}

	static void XMLCALL FragmentText(void* data, const XML_Char* text,
		int length)
	{
		FragmentStream* stream = static_cast<FragmentStream*>(data);
		if (stream->fDepth > 0)
			AppendLimited(stream->fText, text, length);
	}

	XML_Parser	fParser = NULL;
	bool		fOpen = false;
	bool		fClosed = false;
	int			fDepth = 0;
	std::string	fText;
};
// clang-format on


// The whole parse: the bytes already read from the file, then the rest
// of it as far as the answer needs. A broken file still gives what was
// read before the fault.
bool
ParseComment(int fd, const char* prefix, size_t prefixLength,
	const std::vector<std::string>& languages, std::string& comment)
{
	XML_Parser parser = ResetParser();
	if (parser == NULL)
		return false;

	CommentSearch search(parser, languages);
	XML_SetUserData(parser, &search);
	XML_SetElementHandler(parser, StartElement, EndElement);
	XML_SetCharacterDataHandler(parser, CharacterData);

	bool going = prefixLength == 0
		|| XML_Parse(parser, prefix, prefixLength, XML_FALSE) == XML_STATUS_OK;
	size_t total = prefixLength;
	size_t chunkSize = kFirstChunkSize;
	while (going) {
		// One byte past the limit shows that a file grew beyond it.
		size_t room = kMaxTypeFileSize + 1
			- std::min(total, size_t(kMaxTypeFileSize + 1));
		size_t wanted = std::min(chunkSize, room);
		if (wanted == 0)
			return false;
		void* buffer = XML_GetBuffer(parser, wanted);
		if (buffer == NULL)
			break;
		ssize_t length = read(fd, buffer, wanted);
		if (length < 0 && errno == EINTR)
			continue;
		if (length < 0)
			break;
		total += length;
		if (total > size_t(kMaxTypeFileSize))
			return false;
		going = XML_ParseBuffer(parser, length, length == 0) == XML_STATUS_OK
			&& length != 0;
		chunkSize *= 2;
	}

	if (!search.Found())
		return false;
	comment = search.TakeComment();
	return true;
}


// Whether the file is small enough to be read (see kMaxTypeFileSize).
bool
IsWithinLimit(int fd)
{
	struct stat info;
	return fstat(fd, &info) == 0 && info.st_size <= kMaxTypeFileSize;
}


// Reads what the file has at its position, up to length bytes; atEnd
// when it has no more. False on an error.
bool
ReadSome(int fd, char* buffer, size_t length, size_t& got, bool& atEnd)
{
	ssize_t result;
	do {
		result = read(fd, buffer, length);
	} while (result < 0 && errno == EINTR);
	if (result < 0)
		return false;
	got = result;
	atEnd = result == 0;
	return true;
}

} // namespace


bool
ReadMimeComment(int fd, const std::vector<std::string>& languages,
	std::string& comment)
{
	// One look-up of the thread's own, rather than one for each.
	struct Reader {
		std::vector<char> buffer;
		FragmentStream stream;
	};
	if (!IsWithinLimit(fd))
		return false;
	thread_local Reader sReader;
	std::vector<char>& buffer = sReader.buffer;
	FragmentStream& stream = sReader.stream;

	// Larger reads follow only when the comments go on.
	MimeCommentScanner scanner(languages);
	MimeCommentScanner::Result result = MimeCommentScanner::kNeedMore;
	size_t length = 0;
	size_t wanted
		= languages.empty() ? kFirstUntranslatedScanSize : kFirstScanSize;
	bool atEnd = false;
	while (result == MimeCommentScanner::kNeedMore && length < kMaxScanSize) {
		if (buffer.size() < wanted)
			buffer.resize(wanted);
		size_t got;
		if (!ReadSome(fd, buffer.data() + length, wanted - length, got, atEnd))
			break;
		length += got;
		result = scanner.Scan(buffer.data(), length, atEnd);
		if (length == wanted)
			wanted = std::min(wanted * 4, kMaxScanSize);
	}

	if (result == MimeCommentScanner::kNoComment)
		return false;
	if (result == MimeCommentScanner::kFound) {
		const MimeCommentScanner::Element& element = scanner.Chosen();
		const char* data = buffer.data();
		if (element.textIsVerbatim) {
			// The parser would give these very bytes: no need to run it.
			size_t textLength = element.textEnd - element.textStart;
			comment.assign(data + element.textStart,
				std::min(textLength, kMaxCommentBytes));
			TrimSpace(comment);
			return true;
		}
		if (stream.Decode(data + element.start, element.end - element.start,
				comment))
			return true;
	}
	return ParseComment(fd, buffer.data(), length, languages, comment);
}


bool
ParseMimeComment(int fd, const std::vector<std::string>& languages,
	std::string& comment)
{
	if (!IsWithinLimit(fd))
		return false;
	return ParseComment(fd, NULL, 0, languages, comment);
}


} // namespace BPrivate
