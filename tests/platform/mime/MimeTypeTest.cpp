// SPDX-License-Identifier: MIT
#include <MimeType.h>
#include <OS.h>

#include <Message.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "MimeDatabaseFixture.h"
#include "TestEnvironment.h"

using namespace TestEnvironment;
using namespace std::string_literals;


namespace {

const char* const kUntouched = "untouched";
const char* const kPlanted = "PLANTED OUTSIDE THE DATABASE";


std::vector<std::string>
Strings(const BMessage& message, const char* name)
{
	std::vector<std::string> strings;
	const char* string;
	for (int32 i = 0; message.FindString(name, i, &string) == B_OK; i++)
		strings.push_back(string);
	return strings;
}


std::string
Comment(const char* text, const char* language = nullptr)
{
	std::string lang = language != nullptr
		? std::string(" xml:lang=\"") + language + "\""
		: std::string();
	return std::string("  <comment") + lang + ">" + text + "</comment>\n";
}


// A system folder with a few types, one with translations in the order
// the database writes them, one without a comment, one the user folder
// overrides, one spelled in mixed case with a lower-case file; and a
// planted file beside the database that only a path built from a
// hostile type string could reach.
// clang-format off
class SmallDatabase : public MimeDatabaseFixture {
protected:
	void SetUp() override
	{
		MimeDatabaseFixture::SetUp();
		// A line holding a NUL is no type either.
		WriteTypes(SystemMime(), "audio/AMR\nimage/png\ntext/html\n"
			"text/Markdown\ntext/x-NoComment\n../planted\ntext/..\n"
			"text/x-nul\0junk\n"s);
		WriteTypeFile(SystemMime(), "audio/amr",
			MimeTypeXml("audio/AMR", Comment("AMR audio")));
		WriteTypeFile(SystemMime(), "image/png",
			MimeTypeXml("image/png", Comment("PNG image")));
		WriteTypeFile(SystemMime(), "text/html", MimeTypeXml("text/html",
			Comment("HTML document") + Comment("documento HTML", "pt_BR")
			+ Comment("document HTML", "fr")
			+ Comment("HTML dokument", "sr@latin")
			+ Comment("HTML-Dokument (AT)", "de_AT")
			+ Comment("HTML-Dokument", "de")
			+ "  <glob pattern=\"*.html\"/>\n"));
		WriteTypeFile(SystemMime(), "text/markdown",
			MimeTypeXml("text/Markdown", Comment("Markdown document")));
		WriteTypeFile(SystemMime(), "text/x-nocomment",
			MimeTypeXml("text/x-NoComment", "  <glob pattern=\"*.nc\"/>\n"));

		WriteTypes(UserMime(), "image/png\n");
		WriteTypeFile(UserMime(), "image/png",
			MimeTypeXml("image/png", Comment("my own PNG picture")));

		for (const std::string& folder : { fSystem, fUser, SystemMime(),
				SystemMime() + "/text/", fRoot }) {
			WriteTypeFile(folder, "planted",
				MimeTypeXml("planted", Comment(kPlanted)));
		}
		WriteTypeFile(SystemMime() + "/text", "..",
			MimeTypeXml("planted", Comment(kPlanted)));
	}

	// The description, or kUntouched when the call left the buffer alone.
	std::string Description(const char* type, status_t* status = nullptr)
	{
		char buffer[B_MIME_TYPE_LENGTH];
		strcpy(buffer, kUntouched);
		status_t result = BMimeType(type).GetShortDescription(buffer);
		if (status != nullptr)
			*status = result;
		return buffer;
	}
};
// clang-format on


TEST_F(SmallDatabase, ListsSupertypesAndTypesSortedInTheDatabasesSpelling)
{
	BMessage supertypes;
	ASSERT_EQ(BMimeType::GetInstalledSupertypes(&supertypes), B_OK);
	EXPECT_EQ(Strings(supertypes, "super_types"),
		(std::vector<std::string>{"audio", "image", "text"}));

	// Ordered without regard to case: a byte order would put "Markdown"
	// first.
	std::vector<std::string> text
		= {"text/html", "text/Markdown", "text/x-NoComment"};
	for (const char* supertype : {"text", "TEXT"}) {
		BMessage types;
		ASSERT_EQ(BMimeType::GetInstalledTypes(supertype, &types), B_OK);
		EXPECT_EQ(Strings(types, "types"), text) << supertype;
	}

	// The answer replaces its field and keeps the others.
	BMessage all;
	all.AddString("types", "stale/entry");
	all.AddString("other", "kept");
	ASSERT_EQ(BMimeType::GetInstalledTypes(&all), B_OK);
	EXPECT_EQ(Strings(all, "types"),
		(std::vector<std::string>{"audio/AMR", "image/png", "text/html",
			"text/Markdown", "text/x-NoComment"}));
	EXPECT_EQ(Strings(all, "other"), std::vector<std::string>{"kept"});
}


TEST_F(SmallDatabase, ComparesWithoutCaseAndKeepsTheGivenSpelling)
{
	BMimeType upper("TEXT/HTML");
	EXPECT_STREQ(upper.Type(), "TEXT/HTML");
	EXPECT_TRUE(upper == "text/html");
	EXPECT_TRUE(upper == BMimeType("Text/Html"));
	EXPECT_TRUE(upper != "text/htm");
	EXPECT_FALSE(upper == BMimeType());
	EXPECT_TRUE(BMimeType() == BMimeType());

	EXPECT_TRUE(upper.IsInstalled());
	EXPECT_TRUE(BMimeType("text/x-nocomment").IsInstalled());
	EXPECT_TRUE(BMimeType("Text").IsInstalled());
	EXPECT_FALSE(BMimeType("text/x-unknown").IsInstalled());
	EXPECT_FALSE(BMimeType("video").IsInstalled());
}


TEST_F(SmallDatabase, ShortDescriptions)
{
	struct Case {
		const char* type;
		status_t status;
		const char* description;
	} cases[] = {
		{"text/html", B_OK, "HTML document"},
		// Listed as audio/AMR, stored as audio/amr.xml.
		{"AUDIO/amr", B_OK, "AMR audio"},
		// The user folder's file wins over the system one.
		{"image/png", B_OK, "my own PNG picture"},
		{"text/x-NoComment", B_ENTRY_NOT_FOUND, kUntouched},
		{"text/x-unknown", B_ENTRY_NOT_FOUND, kUntouched},
		{"text", B_ENTRY_NOT_FOUND, kUntouched},
	};
	for (const Case& test : cases) {
		status_t status;
		EXPECT_EQ(Description(test.type, &status), test.description)
			<< test.type;
		EXPECT_EQ(status, test.status) << test.type;
	}
}


TEST_F(SmallDatabase, ReportsThePlatformsErrors)
{
	BMimeType unset;
	char buffer[B_MIME_TYPE_LENGTH] = "untouched";
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	EXPECT_EQ(unset.Type(), nullptr);
	EXPECT_EQ(unset.GetShortDescription(buffer), B_NO_INIT);
	EXPECT_STREQ(buffer, "untouched");
	EXPECT_FALSE(unset.IsInstalled());

	BMimeType type;
	EXPECT_EQ(type.SetTo("not a type"), B_BAD_VALUE);
	EXPECT_EQ(type.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(type.Type(), nullptr);
	EXPECT_EQ(type.SetTo("text/html"), B_OK);
	EXPECT_EQ(type.GetShortDescription(nullptr), B_BAD_VALUE);

	BMimeType supertype;
	EXPECT_EQ(type.GetSupertype(&supertype), B_OK);
	EXPECT_STREQ(supertype.Type(), "text");
	EXPECT_TRUE(supertype.IsSupertypeOnly());
	EXPECT_EQ(supertype.GetSupertype(&type), B_BAD_VALUE);

	BMessage types;
	EXPECT_EQ(BMimeType::GetInstalledTypes("video", &types), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BMimeType::GetInstalledTypes("text/html", &types), B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GetInstalledTypes("text", nullptr), B_BAD_VALUE);
	EXPECT_EQ(BMimeType::GetInstalledSupertypes(nullptr), B_BAD_VALUE);
}


TEST(MimeTypeValidity, FollowsThePlatformsRules)
{
	struct Case {
		std::string type;
		bool valid;
	} cases[] = {
		{"text/plain", true},
		{"text", true},
		{"application/vnd.ms-excel.sheet.macroEnabled.12", true},
		{"text/x-c++src", true},
		{"a/" + std::string(B_MIME_TYPE_LENGTH - 3, 'b'), true},
		{"a/" + std::string(B_MIME_TYPE_LENGTH - 2, 'b'), false},
		{"", false},
		{"text/", false},
		{"/plain", false},
		{"text/plain/more", false},
		{"text/pl ain", false},
		{"text/pl\tain", false},
		{"text/pl;ain", false},
		{"text/(plain)", false},
		{"text/\"plain\"", false},
		{"text/pl\xc3\xa4in", false},
	};
	for (const Case& test : cases) {
		EXPECT_EQ(BMimeType::IsValid(test.type.c_str()), test.valid)
			<< test.type;
		EXPECT_EQ(BMimeType(test.type.c_str()).InitCheck(),
			test.valid ? B_OK : B_BAD_VALUE)
			<< test.type;
	}
	EXPECT_FALSE(BMimeType::IsValid(nullptr));
}


// Type strings as a settings document may hold them: none reaches a file
// outside the database folders, whether or not it passes as a type.
TEST_F(SmallDatabase, HostileTypeStringsOpenNoFileOutside)
{
	std::string absolute = fSystem + "/planted";
	const std::string cases[] = {
		"../planted",
		"..",
		"text/..",
		"text/../../planted",
		"/planted",
		absolute,
		std::string("../planted\0.xml", 15),
		std::string(300, 'a'),
		"text/" + std::string(295, 'a'),
		"..\\planted",
		"%2e%2e/planted",
	};
	for (const std::string& hostile : cases) {
		BMimeType type(hostile.c_str());
		status_t status;
		EXPECT_EQ(Description(hostile.c_str(), &status), kUntouched) << hostile;
		EXPECT_NE(status, B_OK) << hostile;
		EXPECT_FALSE(type.IsInstalled()) << hostile;
	}

	// The database's own list named "../planted" and "text/.."; neither
	// counts as installed.
	BMessage supertypes;
	ASSERT_EQ(BMimeType::GetInstalledSupertypes(&supertypes), B_OK);
	EXPECT_EQ(Strings(supertypes, "super_types"),
		(std::vector<std::string>{"audio", "image", "text"}));
}


// A description longer than the buffer is cut before the last whole
// character that fits, and nothing is written past the buffer.
TEST_F(SmallDatabase, LongDescriptionIsCutAtACharacter)
{
	std::string eAcute = "\xc3\xa9";
	std::string text;
	for (int i = 0; i < 200; i++)
		text += eAcute;
	WriteTypes(UserMime(), "image/png\ntext/x-long\n");
	WriteTypeFile(UserMime(), "text/x-long",
		MimeTypeXml("text/x-long", Comment(text.c_str())));

	char buffer[B_MIME_TYPE_LENGTH + 16];
	memset(buffer, '#', sizeof(buffer));
	ASSERT_EQ(BMimeType("text/x-long").GetShortDescription(buffer), B_OK);
	size_t length = strlen(buffer);
	EXPECT_EQ(length, size_t(B_MIME_TYPE_LENGTH - 2));
	EXPECT_EQ(std::string(buffer), text.substr(0, length));
	for (size_t i = B_MIME_TYPE_LENGTH; i < sizeof(buffer); i++)
		ASSERT_EQ(buffer[i], '#') << i;
}


TEST_F(SmallDatabase, ListingSeesAChangedTypesList)
{
	BMessage before;
	ASSERT_EQ(BMimeType::GetInstalledTypes("video", &before),
		B_ENTRY_NOT_FOUND);

	WriteTypes(UserMime(), "image/png\nvideo/x-new\n");
	BMessage after;
	ASSERT_EQ(BMimeType::GetInstalledTypes("video", &after), B_OK);
	EXPECT_EQ(Strings(after, "types"), std::vector<std::string>{"video/x-new"});
	EXPECT_TRUE(BMimeType("video/x-new").IsInstalled());
}


// Window threads may ask for descriptions and listings at once, while a
// changed "types" list makes the next listing build the index anew: each
// answer is whole, from one index or the next.
TEST_F(SmallDatabase, ThreadsAskWhileTheIndexIsBuiltAnew)
{
	std::atomic<bool> stop(false);
	std::atomic<int> wrong(0);
	auto ask = [&] {
		while (!stop) {
			if (Description("text/html") != "HTML document"
				|| Description("image/png") != "my own PNG picture")
				wrong++;
			BMessage types;
			if (BMimeType::GetInstalledTypes("text", &types) != B_OK
				|| Strings(types, "types").size() != 3)
				wrong++;
		}
	};
	std::vector<std::thread> threads;
	for (int i = 0; i < 4; i++)
		threads.emplace_back(ask);

	// Each list is put in place whole, as the database's tools do.
	std::string staging = fRoot + "/staging";
	ASSERT_EQ(mkdir(staging.c_str(), 0755), 0);
	for (int i = 0; i < 40; i++) {
		WriteTypes(staging,
			i % 2 == 0 ? "image/png\nvideo/x-new\n" : "image/png\n");
		ASSERT_EQ(rename((staging + "/types").c_str(),
					  (UserMime() + "/types").c_str()),
			0);
		BMessage video;
		BMimeType::GetInstalledTypes("video", &video);
		snooze(1000);
	}
	stop = true;
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(wrong, 0);
}


// Runs the look-ups on a thread of their own. Should one block opening or
// reading a FIFO, each FIFO is opened for writing and closed again, which
// lets the reader see an empty file, and the test fails instead of
// hanging.
void
RunUnblocking(const std::vector<std::string>& fifos,
	const std::function<void()>& lookUps)
{
	std::future<void> done = std::async(std::launch::async, lookUps);
	while (
		done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
		ADD_FAILURE() << "a look-up blocked on a FIFO";
		for (const std::string& fifo : fifos) {
			int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
			if (fd >= 0)
				close(fd);
		}
	}
	done.get();
}


// A FIFO where the database keeps a file is no file: it is not opened for
// reading, a later folder's file is used instead, and a FIFO as the list
// of types lists nothing.
TEST_F(SmallDatabase, FifosInTheDatabaseAreNotRead)
{
	std::string userPng = UserMime() + "/image/png.xml";
	std::string systemHtml = SystemMime() + "/text/html.xml";
	std::string userTypes = UserMime() + "/types";
	std::vector<std::string> fifos = {userPng, systemHtml, userTypes};
	for (const std::string& fifo : fifos) {
		ASSERT_EQ(unlink(fifo.c_str()), 0) << fifo;
		ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0) << fifo;
	}

	RunUnblocking(fifos, [&] {
		EXPECT_EQ(Description("image/png"), "PNG image");
		status_t status;
		EXPECT_EQ(Description("text/html", &status), kUntouched);
		EXPECT_EQ(status, B_ENTRY_NOT_FOUND);
		BMessage types;
		EXPECT_EQ(BMimeType::GetInstalledTypes("image", &types), B_OK);
		EXPECT_EQ(Strings(types, "types"),
			std::vector<std::string>{"image/png"});
		EXPECT_EQ(Description("audio/amr"), "AMR audio");
	});
}


// A type's file larger than 1 MB is not read, wherever its comment is;
// one of 1 MB is, also when a single token fills nearly all of it.
TEST_F(SmallDatabase, TypeFilesOverOneMegabyteAreNotRead)
{
	const size_t kLimit = 1024 * 1024;
	auto padded = [](std::string xml, size_t size) {
		size_t at = xml.rfind("</mime-type>");
		xml.insert(at, std::string(size - xml.size(), ' '));
		return xml;
	};
	std::string comment = Comment("big type");
	std::string xml = MimeTypeXml("text/x-big", comment);
	std::string longValue
		= "  <glob pattern=\"" + std::string(kLimit - 400, 'v') + "\"/>\n";
	std::string longComment
		= "  <!--" + std::string(kLimit - 400, 'c') + "-->\n";

	struct Case {
		const char* what;
		std::string body;
		const char* description;
	} cases[] = {
		{"1 MB", padded(xml, kLimit), "big type"},
		{"1 MB and a byte", padded(xml, kLimit + 1), kUntouched},
		{"16 MB", padded(xml, 16 * kLimit), kUntouched},
		{"a long XML comment first",
			MimeTypeXml("text/x-big", longComment + comment), "big type"},
		{"a long attribute value first",
			MimeTypeXml("text/x-big", longValue + comment), "big type"},
	};
	WriteTypes(UserMime(), "image/png\ntext/x-big\n");
	for (const Case& test : cases) {
		ASSERT_LE(test.body.size(), 16 * kLimit + 1);
		WriteTypeFile(UserMime(), "text/x-big", test.body);
		EXPECT_EQ(Description("text/x-big"), test.description) << test.what;
	}
}


// The locale variables in gettext's order, each name with its fallbacks.
TEST_F(SmallDatabase, DescriptionInTheUsersLanguage)
{
	struct Case {
		const char* language;
		const char* all;
		const char* messages;
		const char* lang;
		const char* description;
	} cases[] = {
		{nullptr, nullptr, nullptr, nullptr, "HTML document"},
		{nullptr, nullptr, nullptr, "C", "HTML document"},
		{nullptr, nullptr, nullptr, "de_DE.UTF-8", "HTML-Dokument"},
		{nullptr, nullptr, nullptr, "de_AT.UTF-8@euro", "HTML-Dokument (AT)"},
		{nullptr, nullptr, nullptr, "sr_RS@latin", "HTML dokument"},
		{nullptr, nullptr, nullptr, "ja_JP.UTF-8", "HTML document"},
		{nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "document HTML"},
		{nullptr, "de_AT", "fr_FR.UTF-8", "ja_JP", "HTML-Dokument (AT)"},
		{"pt_BR:fr", nullptr, nullptr, "de_DE.UTF-8", "documento HTML"},
		{"es:fr", nullptr, nullptr, "de_DE.UTF-8", "document HTML"},
		// "fr" comes first in the file, but "de" is wanted first.
		{"de:fr", nullptr, nullptr, "fr_FR.UTF-8", "HTML-Dokument"},
		// As in gettext, LANGUAGE counts only once a locale is set, and
		// "C" in it means the untranslated text.
		{"fr", nullptr, nullptr, nullptr, "HTML document"},
		{"fr", nullptr, nullptr, "C.UTF-8", "HTML document"},
		{"C:fr", nullptr, nullptr, "de_DE.UTF-8", "HTML document"},
	};
	for (const Case& test : cases) {
		SetVariable("LANGUAGE", test.language);
		SetVariable("LC_ALL", test.all);
		SetVariable("LC_MESSAGES", test.messages);
		SetVariable("LANG", test.lang);
		EXPECT_EQ(Description("text/html"), test.description)
			<< (test.language ? test.language : "-") << " "
			<< (test.all ? test.all : "-") << " "
			<< (test.messages ? test.messages : "-") << " "
			<< (test.lang ? test.lang : "-");
	}
}


// Every way a program changes its environment is seen by the next call,
// also a string given to putenv and then written to in place.
TEST_F(SmallDatabase, SeesEachChangeOfTheEnvironmentBetweenCalls)
{
	static char entry[] = "LANG=de_DE.UTF-8";
	ClearLocale();
	EXPECT_EQ(Description("text/html"), "HTML document");

	ASSERT_EQ(putenv(entry), 0);
	EXPECT_EQ(Description("text/html"), "HTML-Dokument");
	memcpy(entry + strlen("LANG="), "fr", 2);
	EXPECT_EQ(Description("text/html"), "document HTML");
	// Renamed in place, the entry no longer sets LANG.
	memcpy(entry, "LANX", 4);
	EXPECT_EQ(Description("text/html"), "HTML document");

	// An unrelated variable changes the array, not the answer.
	SetVariable("TARNIX_UNRELATED", "1");
	EXPECT_EQ(Description("text/html"), "HTML document");
	SetVariable("LANG", "pt_BR");
	EXPECT_EQ(Description("text/html"), "documento HTML");
	SetVariable("LC_ALL", "de_AT");
	EXPECT_EQ(Description("text/html"), "HTML-Dokument (AT)");
	SetVariable("LC_ALL", nullptr);
	SetVariable("LANG", nullptr);
	EXPECT_EQ(Description("text/html"), "HTML document");

	SetVariable("LANG", "de_DE");
	SetVariable("XDG_DATA_HOME", (fRoot + "/nowhere").c_str());
	EXPECT_EQ(Description("image/png"), "PNG image");
}


// The database this machine has installed, with an empty user folder.
// clang-format off
class InstalledMimeDatabase : public MimeDatabaseFixture {
};
// clang-format on


TEST_F(InstalledMimeDatabase, KnowsPlainText)
{
	struct stat info;
	if (stat("/usr/share/mime/types", &info) != 0)
		GTEST_SKIP() << "no MIME database in /usr/share/mime";

	SetVariable("XDG_DATA_DIRS", "/usr/share");
	BMimeType plain("text/plain");
	EXPECT_TRUE(plain.IsInstalled());
	char description[B_MIME_TYPE_LENGTH] = "";
	EXPECT_EQ(plain.GetShortDescription(description), B_OK);
	EXPECT_GT(strlen(description), 0u);

	BMessage supertypes;
	ASSERT_EQ(BMimeType::GetInstalledSupertypes(&supertypes), B_OK);
	std::vector<std::string> super = Strings(supertypes, "super_types");
	EXPECT_NE(std::find(super.begin(), super.end(), "text"), super.end());
	BMessage types;
	ASSERT_EQ(BMimeType::GetInstalledTypes("text", &types), B_OK);
	std::vector<std::string> text = Strings(types, "types");
	EXPECT_NE(std::find(text.begin(), text.end(), "text/plain"), text.end());
}

} // namespace
