// SPDX-License-Identifier: MIT
#include <Message.h>
#include <Node.h>
#include <StringView.h>
#include <View.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "AttributeRow.h"
#include "AttributeSheet.h"
#include "HostFixture.h"
#include "HostWindow.h"
#include "TemplateOrder.h"
#include "TestEnvironment.h"


// The host groups a file's attributes as the template of its type says.

namespace {

BMessage
Group(const std::vector<const char*>& attributes)
{
	BMessage group;
	for (const char* attribute : attributes)
		group.AddString("attribute", attribute);
	return group;
}


// The sample file is text/plain; its template is stored under another
// spelling of that type, as MIME types compare without regard to case.
BMessage
Templates()
{
	BMessage textPlain;
	BMessage summary = Group({"META:title", "META:count", "META:gone"});
	BMessage flags = Group({"META:done", "META:title"});
	textPlain.AddMessage("Summary", &summary);
	textPlain.AddMessage("Flags", &flags);

	BMessage other;
	BMessage icons = Group({"BEOS:M:STD_ICON"});
	other.AddMessage("Icons", &icons);

	BMessage templates;
	templates.AddMessage("image/png", &other);
	templates.AddMessage("Text/Plain", &textPlain);
	return templates;
}


// The entries as "group:name", in the sheet's order.
std::string
Arranged(AttributeSheet& sheet)
{
	std::string text;
	for (int32 i = 0; i < sheet.CountEntries(); i++) {
		SheetEntry* entry = sheet.EntryAt(i);
		if (i > 0)
			text += ",";
		text += std::string(entry->group.String()) + ":" + entry->name.String();
	}
	return text;
}

} // namespace


TEST_F(HostFileTest, TheFileTypesTemplateOrdersTheAttributes)
{
	fTemplates.SetTemplates(Templates());
	AttributeSheet sheet(fCatalog, fRules, &fTemplates);
	ASSERT_EQ(sheet.SetTo(fPath.c_str()), B_OK);
	EXPECT_EQ(Arranged(sheet),
		"Summary:META:title,Summary:META:count,"
		"Flags:META:done,:BEOS:L:STD_ICON,:BEOS:M:STD_ICON,:BEOS:TYPE,"
		":IM:connections,:META:blob");

	// The type still chooses the template when its attribute is banned.
	BMessage bans;
	bans.AddInt8("BEOS:TYPE", 1);
	fRules.SetBans(bans);
	ASSERT_EQ(sheet.SetTo(fPath.c_str()), B_OK);
	EXPECT_EQ(Arranged(sheet),
		"Summary:META:title,Summary:META:count,"
		"Flags:META:done,:BEOS:L:STD_ICON,:BEOS:M:STD_ICON,"
		":IM:connections,:META:blob");

	// Without a template for the type, names keep their order.
	fTemplates.SetTemplates(BMessage());
	ASSERT_EQ(sheet.SetTo(fPath.c_str()), B_OK);
	EXPECT_EQ(Arranged(sheet),
		":BEOS:L:STD_ICON,:BEOS:M:STD_ICON,"
		":IM:connections,:META:blob,:META:count,:META:done,:META:title");
}


// A file with no stored type takes the template of the type the desktop
// gives it: its "mime_type" attribute, else the guess from its name and
// content. The sheet says which, and writes no type into the file.
TEST_F(HostFileTest, AnOrdinaryFileTakesTheTemplateOfItsEffectiveType)
{
	if (access("/usr/share/mime/mime.cache", R_OK) != 0)
		GTEST_SKIP() << "no MIME database in /usr/share/mime";
	// The guesses come from the database this machine has installed.
	struct DataDirs {
		std::string saved = getenv("XDG_DATA_DIRS");
		DataDirs() { setenv("XDG_DATA_DIRS", "/usr/share", 1); }
		~DataDirs() { setenv("XDG_DATA_DIRS", saved.c_str(), 1); }
	} dataDirs;

	std::string folder = TestEnvironment::MakeScratchDir("ordinary");
	std::string notes = folder + "/notes.txt";
	std::string tagged = folder + "/notes.dat";
	for (const std::string& path : {notes, tagged}) {
		ASSERT_TRUE(TestEnvironment::WriteFile(path, "Buy milk.\n"));
		BNode node(path.c_str());
		ASSERT_EQ(node.WriteAttr("META:title", B_STRING_TYPE, 0, "Notes", 6),
			6);
		ASSERT_EQ(node.WriteAttr("META:blob", B_RAW_TYPE, 0, "xy", 2), 2);
	}
	ASSERT_EQ(setxattr(tagged.c_str(), "user.mime_type", "text/plain", 10, 0),
		0);

	fTemplates.SetTemplates(Templates());
	AttributeSheet sheet(fCatalog, fRules, &fTemplates);
	struct Case {
		std::string path;
		const char* text;
	} cases[] = {
		{notes, "text/plain, from its name and content"},
		{tagged, "text/plain, from its mime_type attribute"},
		{fPath, "text/plain, as stored in the file"},
	};
	for (const Case& test : cases) {
		ASSERT_EQ(sheet.SetTo(test.path.c_str()), B_OK);
		EXPECT_STREQ(sheet.FileTypeText().String(), test.text);
		EXPECT_EQ(Arranged(sheet).rfind("Summary:META:title,", 0), 0u)
			<< Arranged(sheet);
	}
	EXPECT_EQ(ReadAttributes(notes).count("BEOS:TYPE"), 0u);
}


class TemplateWindowTest : public HostWindowTest {
protected:
	void SetUp() override
	{
		fTemplates.SetTemplates(Templates());
		HostWindowTest::SetUp();
	}
};


// A bold heading above each group's first row, and one above the
// attributes no group names.
TEST_F(TemplateWindowTest, EachGroupHasItsHeading)
{
	fWindow->Locked([&] {
		BView* container = fHost->RowContainer();
		std::vector<std::pair<float, std::string>> headings;
		for (int32 i = 0; i < container->CountChildren(); i++) {
			BStringView* heading
				= dynamic_cast<BStringView*>(container->ChildAt(i));
			if (heading != nullptr)
				headings.push_back({heading->Frame().top, heading->Text()});
		}
		ASSERT_EQ(headings.size(), 3u);

		struct {
			const char* text;
			const char* first;
			const char* before;
		} const expected[] = {
			{"Summary", "META:title", nullptr},
			{"Flags", "META:done", "META:count"},
			{"Other attributes", "BEOS:L:STD_ICON", "META:done"},
		};
		for (size_t i = 0; i < 3; i++) {
			EXPECT_EQ(headings[i].second, expected[i].text);
			EXPECT_LT(headings[i].first, Row(expected[i].first)->Frame().top)
				<< expected[i].text;
			if (expected[i].before != nullptr) {
				EXPECT_GT(headings[i].first,
					Row(expected[i].before)->Frame().bottom)
					<< expected[i].text;
			}
		}
	});
}
