// SPDX-License-Identifier: MIT
#include <File.h>
#include <Message.h>
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "AttributeRules.h"
#include "TestEnvironment.h"


namespace {

// Checks how AttributeRules turns two messages, labels and bans, into names to show and attributes
// to hide. The first test hands it the messages directly; the second puts them in the user's
// settings folder through WriteDocument() and has LoadSettings() find them there.
std::string
SettingsPath(const char* name)
{
	return TestEnvironment::ConfigHome() + "/kelvaro/Tarnix/" + name;
}


void
WriteDocument(const char* name, const BMessage& document)
{
	// Opening a BFile creates the file but not its parent folders. The quotes keep a path with
	// spaces in one piece for the shell.
	ASSERT_EQ(system(("mkdir -p '" + TestEnvironment::ConfigHome()
				  + "/kelvaro/Tarnix'")
						 .c_str()),
		0);
	BFile file(SettingsPath(name).c_str(),
		B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	ASSERT_EQ(document.Flatten(&file), B_OK);
}

} // namespace


// Labels come from string fields, first value; banned are the type codes
// of the int32 field "type" and the names of every int8 field.
TEST(AttributeRulesTest, LabelsAndBansFromTheirDocuments)
{
	BMessage labels;
	labels.AddString("META:count", "Count");
	labels.AddString("META:count", "Second value");
	// Not a string field, so it gives no label and LabelFor() falls back to the attribute's name.
	labels.AddInt32("META:size", 5);
	labels.AddString("", "Unnamed");

	BMessage bans;
	bans.AddInt32("type", B_RAW_TYPE);
	bans.AddInt32("type", B_INT64_TYPE);
	bans.AddInt8("META:secret", 1);
	// Zero bans as well: the field's presence counts, not its value.
	bans.AddInt8("META:hidden", 0);
	bans.AddInt32("META:not-a-ban", 1);

	AttributeRules rules;
	rules.SetLabels(labels);
	rules.SetBans(bans);

	EXPECT_STREQ(rules.LabelFor("META:count").String(), "Count");
	EXPECT_STREQ(rules.LabelFor("META:size").String(), "META:size");
	EXPECT_STREQ(rules.LabelFor("IM:connections").String(), "IM:connections");

	// The last row shows that the int32 field "type" lists codes and doesn't ban an attribute of
	// that name.
	struct Case {
		uint32 type;
		const char* name;
		bool banned;
	} cases[] = {
		{B_RAW_TYPE, "META:blob", true},
		{B_INT64_TYPE, "META:big", true},
		{B_STRING_TYPE, "META:secret", true},
		{B_INT32_TYPE, "META:hidden", true},
		{B_STRING_TYPE, "META:not-a-ban", false},
		{B_STRING_TYPE, "META:name", false},
		{B_INT32_TYPE, "type", false},
	};
	for (const Case& test : cases)
		EXPECT_EQ(rules.IsBanned(test.type, test.name), test.banned)
			<< test.name;
}


TEST(AttributeRulesTest, ReadsTheUserSettingsAndTakesDamageAsEmpty)
{
	BMessage labels;
	labels.AddString("META:count", "Count");
	WriteDocument("labels", labels);
	// Damaged bans must neither ban anything nor keep the labels from loading.
	ASSERT_TRUE(TestEnvironment::WriteFile(SettingsPath("bans"),
		"not a flattened message"));

	AttributeRules rules;
	rules.LoadSettings();
	EXPECT_STREQ(rules.LabelFor("META:count").String(), "Count");
	EXPECT_FALSE(rules.IsBanned(B_RAW_TYPE, "META:blob"));

	BMessage bans;
	bans.AddInt8("META:blob", 1);
	WriteDocument("bans", bans);
	ASSERT_EQ(remove(SettingsPath("labels").c_str()), 0);
	// Loading again replaces the earlier rules: with its document gone, the label "Count" is
	// forgotten.
	rules.LoadSettings();
	EXPECT_STREQ(rules.LabelFor("META:count").String(), "META:count");
	EXPECT_TRUE(rules.IsBanned(B_RAW_TYPE, "META:blob"));
	// Reading created nothing.
	EXPECT_NE(access(SettingsPath("labels").c_str(), F_OK), 0);
	// Removed so that later tests in the same settings folder don't pick up this ban.
	ASSERT_EQ(remove(SettingsPath("bans").c_str()), 0);
}
