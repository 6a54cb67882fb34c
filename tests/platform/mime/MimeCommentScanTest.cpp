// SPDX-License-Identifier: MIT
// The comment found by the byte scan and one decoded element must always
// be the one a parse of the whole file finds; where the scan cannot be
// sure it must say so, and the whole parse answers.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "storage/MimeComment.h"
#include "storage/MimeCommentScanner.h"

using namespace BPrivate;
using namespace TestEnvironment;


namespace {

// Checks that ReadMimeComment gives the same answer as ParseMimeComment on the same file.
// Hand-made cases are built from the string pieces below, written to a scratch file and read by
// both readers through Answer, once for each language list. ScanIsSure runs MimeCommentScanner
// directly over the bytes in memory, to show where the scan decides by itself. A second test
// repeats the comparison on the type files under /usr/share/mime and counts how many the scan
// could decide.
typedef std::vector<std::string> Languages;

// Untranslated, German as a German locale asks for it, and a few others.
// clang-format off
const Languages kLanguageLists[] = {
	{}, { "de_DE", "de" }, { "fr" }, { "pt_BR", "pt" }, { "sr@latin", "sr" },
	{ "xx", "de" },
};
// clang-format on

const char* const kNotFound = "(not found)";

// Kept apart from the root element so that a case can put something between the two, such as a
// document type, or replace one of them.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
const char kRoot[] = "<mime-type xmlns="
					 "\"http://www.freedesktop.org/standards/"
					 "shared-mime-info\" type=\"a/b\">\n";
const char kEnd[] = "</mime-type>\n";


// A file in the database's own form around the given children.
std::string
TypeFile(const std::string& children)
{
	// The first piece has to be a std::string: two character arrays cannot be joined with +.
	return std::string(kDeclaration) + kRoot
		+ "  <!--Created automatically by update-mime-database. DO NOT "
		  "EDIT!-->\n"
		+ children + kEnd;
}


// The text goes in unescaped, so a case can pass entities, markup or broken bytes through it.
// Without a language the attribute is left out, which makes it the untranslated comment.
std::string
Comment(const std::string& text, const char* language = nullptr)
{
	std::string lang = language != nullptr
		? std::string(" xml:lang=\"") + language + "\""
		: std::string();
	return "  <comment" + lang + ">" + text + "</comment>\n";
}


// Many translations before the German one, so that the comments go on
// for more than the first pages.
std::string
ManyTranslations(int count)
{
	// A French line takes 47 bytes and the digits of its number, so 600 of them make about 30 KB
	// and 3000 about 152 KB.
	std::string comments = Comment("long");
	for (int i = 0; i < count; i++)
		comments += Comment("traduction " + std::to_string(i), "fr");
	// German comes last, so a search for it has to pass every French comment, and the glob element
	// then ends the run of comments.
	return TypeFile(
		comments + Comment("lang", "de") + "  <glob pattern=\"*.long\"/>\n");
}


class CommentFiles : public ::testing::Test {
protected:
	// Googletest makes a new fixture object for each test, so each test gets its own call for a
	// folder and counts its files from 0.
	void SetUp() override { fFolder = MakeScratchDir("mime-scan"); }

	std::string Write(const std::string& bytes)
	{
		std::string path
			= fFolder + "/type" + std::to_string(fCount++) + ".xml";
		EXPECT_TRUE(WriteFile(path, bytes));
		return path;
	}

	std::string fFolder;
	int fCount = 0;
};


// The answer of one reader, kNotFound when it found none.
std::string
Answer(const std::string& path, const Languages& languages, bool whole)
{
	// Opened anew for each call, so that each reader starts at the beginning of the file and not
	// where the one before it stopped.
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	// This text differs from kNotFound, so a file that cannot be opened does not pass for one
	// without a comment.
	if (fd < 0)
		return "(cannot open)";
	std::string comment;
	bool found = whole ? ParseMimeComment(fd, languages, comment)
					   : ReadMimeComment(fd, languages, comment);
	close(fd);
	// An empty comment that was found comes back as "", which the cases tell apart from kNotFound.
	return found ? comment : kNotFound;
}


// Whether the scan decides on the whole file alone.
bool
ScanIsSure(const std::string& bytes, const Languages& languages)
{
	// A scanner is made for each call, so nothing carries over from one language list to the next.
	// Knowing that there is no comment is as much a decision as finding one; other results count
	// as unsure.
	MimeCommentScanner scanner(languages);
	MimeCommentScanner::Result result
		= scanner.Scan(bytes.data(), bytes.size(), true);
	return result == MimeCommentScanner::kFound
		|| result == MimeCommentScanner::kNoComment;
}


std::string
LanguagesText(const Languages& languages)
{
	// Used in failure messages only: {"de_DE", "de"} becomes "de_DE:de:", and the empty list
	// becomes an empty text.
	std::string text;
	for (const std::string& language : languages)
		text += language + ":";
	return text;
}


// Each case goes through two checks: the whole parse must give the answers written in the table,
// and the reader must then agree with the whole parse for each entry of kLanguageLists.
TEST_F(CommentFiles, TheScanAnswersAsTheWholeParse)
{
	// What is kept of a text is cut at 1024 bytes, after decoding, even
	// within a character.
	const std::string kLongCut = std::string(1023, 'x') + "\xc3";
	// The German text decodes to 1021 letters, a space, an ampersand, a space and "tail". The cut
	// at 1024 keeps that second space, which is then trimmed as trailing, so 1023 bytes remain. A
	// cut before decoding would have split the entity.
	const std::string kLongDecodedCut = std::string(1021, 'y') + " &";
	// The answers are plain pointers, so kLongCut and kLongDecodedCut have to outlive the table
	// that points into them.
	struct Case {
		const char* name;
		std::string bytes;
		// Whether the scan alone decides it, in every language.
		bool sure;
		// The untranslated and the German answer.
		const char* untranslated;
		// Asked for with "de_DE" before "de". Where a file has no usable German comment, this is
		// the untranslated one.
		const char* german;
	} cases[] = {
		{"database form",
			TypeFile(Comment("text") + Comment("texte", "fr")
				+ Comment("Text", "de") + "  <glob pattern=\"*.t\"/>\n"),
			true, "text", "Text"},
		{"de_DE before de",
			TypeFile(Comment("text") + Comment("Text", "de")
				+ Comment("Text (DE)", "de_DE")),
			true, "text", "Text (DE)"},
		{"language in upper case",
			TypeFile(Comment("text") + Comment("Text", "DE")), true, "text",
			"Text"},
		{"no declaration, no namespace",
			"<mime-type type=\"a/b\"><comment>bare</comment></mime-type>", true,
			"bare", "bare"},
		{"byte order mark", "\xef\xbb\xbf" + TypeFile(Comment("marked")), true,
			"marked", "marked"},
		{"comment inside an XML comment",
			TypeFile("  <!-- <comment>fake"
					 "</comment> -->\n"
				+ Comment("real")),
			true, "real", "real"},
		{"comment inside CDATA at the root",
			TypeFile("<![CDATA[<comment>"
					 "fake</comment>]]>"
				+ Comment("real")),
			false, "real", "real"},
		{"CDATA inside the comment",
			TypeFile("  <comment>a<![CDATA[<b>&]]>"
					 "</comment>\n"),
			false, "a<b>&", "a<b>&"},
		{"another element first",
			TypeFile("  <sub-class-of type=\"text/plain\""
					 "/>\n"
				+ Comment("later") + Comment("später", "de")),
			false, "later", "später"},
		{"comment inside another element",
			TypeFile("  <glob pattern=\"*.x\">"
					 "<comment>inner</comment></glob>\n"
				+ Comment("outer")),
			false, "outer", "outer"},
		{"other elements end the comments",
			TypeFile(Comment("first")
				+ "  <glob pattern=\"*.x\"><comment "
				  "xml:lang=\"de\">inner</comment>"
				  "</glob>\n"
				+ Comment("spät", "de")),
			true, "first", "first"},
		{"element named like a comment",
			TypeFile(Comment("first")
				+ "  <commentary xml:lang=\"de\">no</commentary>\n"),
			true, "first", "first"},
		{"single quotes",
			TypeFile(
				Comment("text") + "  <comment xml:lang='de'>Text</comment>\n"),
			true, "text", "Text"},
		{"language among other attributes",
			TypeFile(Comment("text")
				+ "  <comment id=\"c\"\n\txml:lang = \"de\" note='x\"y'>Text"
				  "</comment>\n"),
			true, "text", "Text"},
		{"space in the end tag", TypeFile("  <comment >text</comment >\n"),
			false, "text", "text"},
		{"entities",
			TypeFile(Comment("Tom &amp; Jerry &lt;3&gt; &quot;q&quot;"
							 " &apos;a&apos;")),
			true, "Tom & Jerry <3> \"q\" 'a'", "Tom & Jerry <3> \"q\" 'a'"},
		{"character references", TypeFile(Comment("caf&#233; &#x263a;")), false,
			"café ☺", "café ☺"},
		{"entity of a document type",
			std::string(kDeclaration)
				+ "<!DOCTYPE mime-type [<!ENTITY x \"defined\">]>\n" + kRoot
				+ Comment("&x;") + kEnd,
			false, "defined", "defined"},
		{"unknown entity in a translation",
			TypeFile(Comment("text") + Comment("&nbsp;", "fr")
				+ Comment("Text", "de")),
			false, "text", "text"},
		{"empty comment", TypeFile("  <comment/>\n" + Comment("Text", "de")),
			false, "", "Text"},
		{"empty text", TypeFile(Comment("") + Comment("Text", "de")), true, "",
			"Text"},
		{"spaces around the text", TypeFile(Comment("\n\t  spaced \r\n ")),
			true, "spaced", "spaced"},
		{"line ends in the text", TypeFile(Comment("one\r\ntwo\rthree")), true,
			"one\ntwo\nthree", "one\ntwo\nthree"},
		{"line end in a translation only",
			TypeFile(Comment("one two") + Comment("eins\r\nzwei", "de")), true,
			"one two", "eins\nzwei"},
		{"reference in a translation only",
			TypeFile(
				Comment("Tom and Jerry") + Comment("Tom &amp; Jerry", "de")),
			true, "Tom and Jerry", "Tom & Jerry"},
		{"brackets and markup-like text",
			TypeFile(Comment("a]]b ]> ]] > x]") + Comment("]]", "de")), true,
			"a]]b ]> ]] > x]", "]]"},
		{"text beyond ASCII",
			TypeFile(Comment("été €") + Comment("Größe 文", "de")), true,
			"été €", "Größe 文"},
		{"longer than what is kept, cut in a character",
			TypeFile(Comment(std::string(1023, 'x') + "é tail")
				+ Comment(std::string(1021, 'y') + " &amp; tail", "de")),
			true, kLongCut.c_str(), kLongDecodedCut.c_str()},
		{"no comment", TypeFile("  <glob pattern=\"*.x\"/>\n"), false,
			kNotFound, kNotFound},
		{"only translations", TypeFile(Comment("texte", "fr")), true, kNotFound,
			kNotFound},
		{"empty root", std::string(kDeclaration) + "<mime-type type=\"a/b\"/>",
			false, kNotFound, kNotFound},
		{"another root",
			std::string(kDeclaration) + "<other-type>" + Comment("text")
				+ "</other-type>",
			false, kNotFound, kNotFound},
		{"another namespace",
			std::string(kDeclaration) + "<mime-type xmlns=\"urn:other\">"
				+ Comment("text") + kEnd,
			false, kNotFound, kNotFound},
		{"another encoding",
			"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
				+ std::string(kRoot) + Comment("caf\xe9") + kEnd,
			false, "café", "café"},
		{"processing instruction",
			TypeFile(Comment("text") + "<?note x?>" + Comment("Text", "de")),
			false, "text", "Text"},
		{"text beside the comments", TypeFile("stray" + Comment("text")), false,
			"text", "text"},
		{"double hyphen in an XML comment",
			std::string(kDeclaration) + "<!-- a -- b -->" + kRoot
				+ Comment("text") + kEnd,
			false, kNotFound, kNotFound},
		{"duplicate attribute in a translation",
			TypeFile(Comment("text")
				+ "  <comment xml:lang=\"fr\" xml:lang=\"it\">x</comment>\n"
				+ Comment("Text", "de")),
			false, "text", "text"},
		{"four-byte and replacement characters",
			TypeFile(Comment("\xf0\x9f"
							 "\x98\x80 \xef\xbf\xbd")),
			true, "\xf0\x9f\x98\x80 \xef\xbf\xbd",
			"\xf0\x9f\x98\x80 \xef\xbf\xbd"},
		{"truncated after the answer",
			std::string(kDeclaration) + kRoot + Comment("text")
				+ Comment("Text", "de") + "  <glob pattern=",
			true, "text", "Text"},
		{"truncated in the comment",
			std::string(kDeclaration) + kRoot + "  <comment>tex", false,
			kNotFound, kNotFound},
		{"comments past the first pages", ManyTranslations(600), true, "long",
			"lang"},
		{"comments past what the scan reads", ManyTranslations(3000), true,
			"long", "lang"},
	};

	// Bytes XML does not allow, in a translation the search passes over:
	// the whole parse stops there and keeps what it had found.
	const char* const kBroken[]
		= {"\xc3\x28", "\xc0\xaf", "\xed\xa0\x80", "\xef\xbf\xbe",
			"\xf4\x90\x80\x80", "\xe2\x82", "\x01", "]]>", "&", "a<b"};
	// Kept in a list of its own because these cases differ only in the bytes put into the French
	// comment.
	std::vector<Case> broken;
	for (const char* bytes : kBroken) {
		// The German comment stands after the broken one, so the whole parse never gets to it and
		// the German answer is "text" as well.
		broken.push_back({"broken translation",
			TypeFile(Comment("text")
				+ Comment(std::string("x") + bytes + "y", "fr")
				+ Comment("Text", "de")),
			false, "text", "text"});
	}

	std::vector<Case> all(std::begin(cases), std::end(cases));
	all.insert(all.end(), broken.begin(), broken.end());
	for (const Case& test : all) {
		std::string path = Write(test.bytes);
		// The whole parse is held to the written answers first. Comparing the two readers alone
		// would not notice both being wrong in the same way.
		EXPECT_EQ(Answer(path, {}, true), test.untranslated) << test.name;
		EXPECT_EQ(Answer(path, {"de_DE", "de"}, true), test.german)
			<< test.name;

		// Stays true only if the scan decides for every language list; a single unsure one clears
		// it.
		bool sure = true;
		for (const Languages& languages : kLanguageLists) {
			EXPECT_EQ(Answer(path, languages, false),
				Answer(path, languages, true))
				<< test.name << " in " << LanguagesText(languages);
			sure &= ScanIsSure(test.bytes, languages);
		}
		// Only a promise of certainty is tested. A case marked false passes also when the scan
		// does decide, as long as the answers agree.
		if (test.sure) {
			EXPECT_TRUE(sure) << test.name;
		}
	}
}


// Every type file of the machine's database, in a few languages.
TEST(MachineDatabase, TheScanAnswersAsTheWholeParse)
{
	const std::string root = "/usr/share/mime";
	// A machine without the database skips the test instead of failing it.
	DIR* media = opendir(root.c_str());
	if (media == nullptr)
		GTEST_SKIP() << "no MIME database at " << root;

	size_t files = 0;
	size_t sure = 0;
	while (struct dirent* folder = readdir(media)) {
		std::string name = folder->d_name;
		// The "packages" folder holds the sources the database is built from, not files for single
		// types.
		if (name == "." || name == ".." || name == "packages")
			continue;
		std::string path = root + "/" + name;
		// Plain files beside the folders cannot be opened as directories and are passed over here.
		DIR* types = opendir(path.c_str());
		if (types == nullptr)
			continue;
		while (struct dirent* entry = readdir(types)) {
			std::string file = entry->d_name;
			// At least one character must stand before ".xml": "a.xml" passes and ".xml" does not.
			// The length is tested first because size() - 4 would wrap around for a shorter name
			// and make substr throw.
			if (file.size() < 5 || file.substr(file.size() - 4) != ".xml")
				continue;
			std::string filePath = path + "/" + file;
			// ScanIsSure works on bytes in memory, while Answer opens the file by its path.
			std::string bytes = ReadFile(filePath);
			files++;
			bool allSure = true;
			for (const Languages& languages : kLanguageLists) {
				EXPECT_EQ(Answer(filePath, languages, false),
					Answer(filePath, languages, true))
					<< filePath << " in " << LanguagesText(languages);
				allSure &= ScanIsSure(bytes, languages);
			}
			// Adds 1 when every language list was decided by the scan, otherwise 0.
			sure += allSure;
		}
		closedir(types);
	}
	closedir(media);

	// The database writes every file in the form the scan knows.
	if (files > 0) {
		// More than half of the files must be decided by the scan: of 1000 files, 501 are enough
		// and 500 are not. With no files at all 0 > 0 would fail, hence the condition around it.
		EXPECT_GT(sure * 2, files) << sure << " of " << files;
	}
	// Puts both counts into the test report, so that a falling share can be seen before it reaches
	// the limit.
	RecordProperty("files", int(files));
	RecordProperty("decided by the scan", int(sure));
}

} // namespace
