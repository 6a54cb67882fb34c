// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "MimeDatabaseFixture.h"
#include "TestEnvironment.h"
#include "storage/MimeComment.h"
#include "storage/MimeLanguages.h"

using namespace BPrivate;
using namespace TestEnvironment;


namespace {

// Checks two things a translated description depends on: the ordered names LanguageFallbacks makes
// from a locale, and how little of a large file ReadMimeComment reads. For the second, the fixture
// writes a file with its comments at the front, and Read returns the comment along with the file
// offset the reader left behind.
TEST(LanguageFallbacks, KeepTerritoryAndModifierAndDropTheCodeset)
{
	struct Case {
		const char* locale;
		std::vector<std::string> fallbacks;
	} cases[] = {
		{"de_DE.UTF-8@euro", {"de_DE@euro", "de_DE", "de@euro", "de"}},
		{"de_DE@euro", {"de_DE@euro", "de_DE", "de@euro", "de"}},
		{"pt_BR.UTF-8", {"pt_BR", "pt"}},
		{"sr@latin", {"sr@latin", "sr"}},
		{"de.ISO-8859-1", {"de"}},
		{"de", {"de"}},
		{"", {}},
		{"_DE", {}},
	};
	for (const Case& test : cases)
		EXPECT_EQ(LanguageFallbacks(test.locale), test.fallbacks)
			<< test.locale;
}


// A type whose comments are followed by far more than one read's worth of
// other elements, as the database's larger types are.
class LargeTypeFile : public ::testing::Test {
protected:
	void SetUp() override
	{
		std::string rest;
		for (int i = 0; i < 4000; i++)
			rest += "  <glob pattern=\"*.ext" + std::to_string(i) + "\"/>\n";
		fPath = MakeScratchDir("mime-large") + "/large.xml";
		ASSERT_TRUE(WriteFile(fPath,
			MimeTypeXml("text/x-large",
				"  <comment>large file</comment>\n"
				"  <comment xml:lang=\"fr\">gros fichier</comment>\n"
				"  <comment xml:lang=\"de\">große Datei</comment>\n"
					+ rest)));
	}

	// The comment found, and how far into the file the reader got.
	std::string Read(const std::vector<std::string>& languages, off_t* offset)
	{
		int fd = open(fPath.c_str(), O_RDONLY);
		EXPECT_GE(fd, 0);
		std::string comment;
		// The offset shows the progress only because plain reads move it; reading with pread or a
		// mapping would leave it at 0.
		EXPECT_TRUE(ReadMimeComment(fd, languages, comment));
		*offset = lseek(fd, 0, SEEK_CUR);
		close(fd);
		return comment;
	}

	std::string fPath;
};


TEST_F(LargeTypeFile, StopsReadingOnceTheCommentIsKnown)
{
	struct stat info;
	ASSERT_EQ(stat(fPath.c_str(), &info), 0);
	// Makes sure the file is large enough for an early stop to show.
	ASSERT_GT(info.st_size, 64 * 1024);

	struct Case {
		std::vector<std::string> languages;
		const char* comment;
	} cases[] = {
		{{}, "large file"},
		{{"de"}, "große Datei"},
		{{"es"}, "large file"},
		{{"es", "fr"}, "gros fichier"},
	};
	for (const Case& test : cases) {
		off_t offset;
		EXPECT_EQ(Read(test.languages, &offset), test.comment);
		// The limit holds for "es" too, which has no translation here: the first glob element has
		// to be enough to end the search.
		EXPECT_LE(offset, 8192) << test.comment;
	}
}

} // namespace
