// SPDX-License-Identifier: MIT
#include <Message.h>
#include <StringView.h>
#include <View.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeRow.h"
#include "AttributeSheet.h"
#include "HostFixture.h"
#include "HostWindow.h"
#include "TemplateOrder.h"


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
