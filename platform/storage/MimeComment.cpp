// SPDX-License-Identifier: MIT
#include "MimeComment.h"

#include <errno.h>
#include <expat.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <random>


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
const int kFirstChunkSize = 1024;
const int kChunkSize = 4096;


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
		if (!fInWantedComment || fText.size() >= kMaxCommentBytes)
			return;
		size_t room = kMaxCommentBytes - fText.size();
		fText.append(text, std::min(room, size_t(length)));
	}

private:
	static const size_t kNone = size_t(-1);

	// The position of the comment's language among the wanted ones; the
	// untranslated comment comes after all of them, and a comment in any
	// other language never counts.
	size_t RankOf(const XML_Char** attributes) const
	{
		const XML_Char* language = Attribute(attributes, "xml:lang");
		if (language == NULL)
			return fUntranslatedRank;
		for (size_t rank = 0; rank < fLanguages.size(); rank++) {
			if (strcasecmp(language, fLanguages[rank].c_str()) == 0)
				return rank;
		}
		return kNone;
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


// One parser per thread, reset for each file: making a parser costs more
// than most of the files take to read. Its hash salt is drawn once per
// process instead of once per file.
XML_Parser
ResetParser()
{
	static const unsigned long sSalt = std::random_device()();
	thread_local std::unique_ptr<XML_ParserStruct, ParserDeleter> sParser;

	if (!sParser)
		sParser.reset(XML_ParserCreate(NULL));
	else if (!XML_ParserReset(sParser.get(), NULL))
		sParser.reset(XML_ParserCreate(NULL));
	if (sParser)
		XML_SetHashSalt(sParser.get(), sSalt);
	return sParser.get();
}

} // namespace


bool
ReadMimeComment(int fd, const std::vector<std::string>& languages,
	std::string& comment)
{
	XML_Parser parser = ResetParser();
	if (parser == NULL)
		return false;

	CommentSearch search(parser, languages);
	XML_SetUserData(parser, &search);
	XML_SetElementHandler(parser, StartElement, EndElement);
	XML_SetCharacterDataHandler(parser, CharacterData);

	// The untranslated comment is in the first piece; translations need
	// more. A broken file still gives what was read before the fault.
	int chunkSize = kFirstChunkSize;
	while (true) {
		void* buffer = XML_GetBuffer(parser, chunkSize);
		if (buffer == NULL)
			break;
		ssize_t length = read(fd, buffer, chunkSize);
		if (length < 0 && errno == EINTR)
			continue;
		if (length < 0)
			break;
		if (XML_ParseBuffer(parser, length, length == 0) != XML_STATUS_OK
			|| length == 0) {
			break;
		}
		chunkSize = kChunkSize;
	}

	if (!search.Found())
		return false;
	comment = search.TakeComment();
	return true;
}


} // namespace BPrivate
