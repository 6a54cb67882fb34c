#include "MimeComment.h"

#include <errno.h>
#include <expat.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <memory>


namespace BPrivate {


namespace {

// Element and attribute names arrive as "namespace URI" kSeparator
// "local name"; names without a namespace arrive as the local name alone.
const XML_Char kSeparator = '\n';
const char* const kMimeNamespace
	= "http://www.freedesktop.org/standards/shared-mime-info";
const char* const kXmlLangAttribute
	= "http://www.w3.org/XML/1998/namespace\nlang";

// Enough for any description the platform can hand out, with room to cut
// it at a character boundary.
const size_t kMaxCommentBytes = 1024;
const int kChunkSize = 4096;


// True when name is local in the database's namespace (or in none).
bool
IsMimeElement(const XML_Char* name, const char* local)
{
	const char* split = strchr(name, kSeparator);
	if (split == NULL)
		return strcmp(name, local) == 0;
	size_t uriLength = split - name;
	return uriLength == strlen(kMimeNamespace)
		&& strncmp(name, kMimeNamespace, uriLength) == 0
		&& strcmp(split + 1, local) == 0;
}


void
TrimSpace(std::string& text)
{
	const char* kSpace = " \t\r\n";
	size_t first = text.find_first_not_of(kSpace);
	if (first == std::string::npos) {
		text.clear();
		return;
	}
	size_t last = text.find_last_not_of(kSpace);
	text = text.substr(first, last - first + 1);
}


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
	const std::string& Comment() const { return fBest; }

	void StartElement(const XML_Char* name, const XML_Char** attributes)
	{
		fDepth++;
		if (fDepth == 1) {
			if (!IsMimeElement(name, "mime-type"))
				XML_StopParser(fParser, XML_FALSE);
			return;
		}
		if (fDepth != 2)
			return;

		if (!IsMimeElement(name, "comment")) {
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
			fBest = fText;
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
		for (int i = 0; attributes[i] != NULL; i += 2) {
			if (strcmp(attributes[i], kXmlLangAttribute) != 0)
				continue;
			for (size_t rank = 0; rank < fLanguages.size(); rank++) {
				if (strcasecmp(attributes[i + 1], fLanguages[rank].c_str())
						== 0)
					return rank;
			}
			return kNone;
		}
		return fUntranslatedRank;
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

}	// namespace


bool
ReadMimeComment(int fd, const std::vector<std::string>& languages,
	std::string& comment)
{
	std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(
		XML_ParserCreateNS(NULL, kSeparator));
	if (!parser)
		return false;

	CommentSearch search(parser.get(), languages);
	XML_SetUserData(parser.get(), &search);
	XML_SetElementHandler(parser.get(), StartElement, EndElement);
	XML_SetCharacterDataHandler(parser.get(), CharacterData);

	// A broken file still gives what was read before the fault.
	while (true) {
		void* buffer = XML_GetBuffer(parser.get(), kChunkSize);
		if (buffer == NULL)
			break;
		ssize_t length = read(fd, buffer, kChunkSize);
		if (length < 0 && errno == EINTR)
			continue;
		if (length < 0)
			break;
		if (XML_ParseBuffer(parser.get(), length, length == 0)
				!= XML_STATUS_OK || length == 0) {
			break;
		}
	}

	if (!search.Found())
		return false;
	comment = search.Comment();
	return true;
}


}	// namespace BPrivate
