// SPDX-License-Identifier: MIT
#include <Message.h>
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "AddOnCatalog.h"
#include "AddOnTesting.h"
#include "TestEnvironment.h"


namespace {

std::vector<std::string>
Names(const std::vector<BString>& names)
{
	std::vector<std::string> result;
	for (const BString& name : names)
		result.push_back(name.String());
	return result;
}


std::vector<std::string>
LoadedNames(const AddOnCatalog& catalog)
{
	std::vector<std::string> result;
	for (int32 i = 0; i < catalog.CountAddOns(); i++)
		result.push_back(catalog.AddOnAt(i)->name.String());
	return result;
}


// A "plugins" document: one int32 field per file name, in the given order.
BMessage
PluginOrder(const std::vector<std::pair<const char*, int32>>& fields)
{
	BMessage order;
	for (const auto& field : fields)
		order.AddInt32(field.first, field.second);
	return order;
}


// A folder of links to the built add-ons, with extra entries.
std::string
AddOnFolderWith(const std::vector<const char*>& extraFiles)
{
	std::string folder = TestEnvironment::MakeScratchDir("views");
	for (const char* name : kAddOnNames) {
		EXPECT_EQ(symlink(AddOnPath(name).c_str(),
					  (folder + "/" + name).c_str()),
			0);
	}
	for (const char* name : extraFiles)
		EXPECT_TRUE(TestEnvironment::WriteFile(folder + "/" + name, "text\n"));
	return folder;
}


bool
AllBuilt()
{
	for (const char* name : kAddOnNames) {
		if (!AddOnBuilt(name))
			return false;
	}
	return true;
}

} // namespace


// Recorded names take their positions the way the Plugin Order panel
// places them; the folder's other entries follow in name order; recorded
// names the folder lacks are passed over.
TEST(AddOnCatalogTest, OrdersFolderEntriesByTheRecordedPositions)
{
	std::string folder = TestEnvironment::MakeScratchDir("order");
	for (const char* name : {"a", "b", "c", "d"})
		ASSERT_TRUE(TestEnvironment::WriteFile(folder + "/" + name, ""));

	struct Case {
		const char* what;
		std::vector<std::pair<const char*, int32>> order;
		std::vector<std::string> expected;
	} cases[] = {
		{"no document", {}, {"a", "b", "c", "d"}},
		{"b at 1 before a at 0", {{"b", 1}, {"a", 0}}, {"a", "b", "c", "d"}},
		{"reversed", {{"d", 0}, {"c", 1}, {"b", 2}, {"a", 3}},
			{"d", "c", "b", "a"}},
		{"position past the end", {{"c", 0}, {"b", 7}}, {"c", "b", "a", "d"}},
		{"negative position", {{"d", 0}, {"c", -1}}, {"d", "c", "a", "b"}},
		{"name no longer in the folder", {{"gone", 0}, {"c", 1}},
			{"c", "a", "b", "d"}},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		BMessage order = PluginOrder(test.order);
		std::vector<BString> names;
		ASSERT_EQ(AddOnCatalog::OrderedNames(folder.c_str(), &order, &names),
			B_OK);
		EXPECT_EQ(Names(names), test.expected);
	}

	// Fields of other types are no positions.
	BMessage mixed;
	mixed.AddString("d", "0");
	mixed.AddInt32("c", 0);
	std::vector<BString> names;
	ASSERT_EQ(AddOnCatalog::OrderedNames(folder.c_str(), &mixed, &names), B_OK);
	EXPECT_EQ(Names(names), (std::vector<std::string>{"c", "a", "b", "d"}));

	EXPECT_EQ(AddOnCatalog::OrderedNames("/nonexistent", nullptr, &names),
		B_ENTRY_NOT_FOUND);
}


// Without a document the add-on that takes everything comes last, so each
// attribute gets the add-on made for it; a document that puts FallbackView
// first gives it every attribute. A document saved before an add-on came
// places it after every recorded add-on, FallbackView included.
TEST(AddOnCatalogTest, ChoosesTheFirstAddOnThatSupportsTheAttribute)
{
	if (!AllBuilt())
		GTEST_SKIP() << "the add-ons are not all built in " << AddOnFolder();
	std::string folder = AddOnFolderWith({"README"});

	struct Attribute {
		uint32 type;
		const char* name;
		const char* byDefault;
	} attributes[] = {
		{B_STRING_TYPE, "IM:connections", "ChatAccountsView"},
		{B_STRING_TYPE, "META:name", "FallbackView"},
		{B_MIME_STRING_TYPE, "BEOS:TYPE", "FallbackView"},
		{B_INT32_TYPE, "META:count", "Int32View"},
		{B_BOOL_TYPE, "META:done", "FlagView"},
		{B_MINI_ICON_TYPE, "BEOS:M:STD_ICON", "ImageView"},
		{B_LARGE_ICON_TYPE, "BEOS:L:STD_ICON", "ImageView"},
		{B_RAW_TYPE, "META:blob", "FallbackView"},
		{B_STRING_TYPE, "xdg.tags", "TagsView"},
	};

	AddOnCatalog catalog;
	ASSERT_EQ(catalog.Load(folder.c_str(), nullptr), B_OK);
	EXPECT_EQ(LoadedNames(catalog),
		(std::vector<std::string>{"ChatAccountsView", "FlagView", "ImageView",
			"Int32View", "TagsView", "FallbackView"}));
	ASSERT_EQ(catalog.Problems().size(), 1u);
	EXPECT_STREQ(catalog.Problems()[0].String(),
		"README: not a loadable library");
	for (const Attribute& attribute : attributes) {
		const ViewAddOn* addOn = catalog.Choose(attribute.type, attribute.name);
		ASSERT_NE(addOn, nullptr) << attribute.name;
		EXPECT_STREQ(addOn->name.String(), attribute.byDefault)
			<< attribute.name;
	}

	BMessage fallbackFirst = PluginOrder({{"FallbackView", 0}});
	ASSERT_EQ(catalog.Load(folder.c_str(), &fallbackFirst), B_OK);
	EXPECT_EQ(catalog.CountAddOns(), kAddOnCount);
	for (const Attribute& attribute : attributes) {
		const ViewAddOn* addOn = catalog.Choose(attribute.type, attribute.name);
		ASSERT_NE(addOn, nullptr) << attribute.name;
		EXPECT_STREQ(addOn->name.String(), "FallbackView") << attribute.name;
	}

	// Placed add-ons keep their places; the rest follow, the catch-all
	// last.
	BMessage someFirst = PluginOrder({{"Int32View", 1}, {"FlagView", 0}});
	ASSERT_EQ(catalog.Load(folder.c_str(), &someFirst), B_OK);
	EXPECT_EQ(LoadedNames(catalog),
		(std::vector<std::string>{"FlagView", "Int32View", "ChatAccountsView",
			"ImageView", "TagsView", "FallbackView"}));

	BMessage savedBefore
		= PluginOrder({{"ChatAccountsView", 0}, {"Int32View", 1},
			{"FallbackView", 2}, {"FlagView", 3}, {"ImageView", 4}});
	ASSERT_EQ(catalog.Load(folder.c_str(), &savedBefore), B_OK);
	EXPECT_EQ(LoadedNames(catalog),
		(std::vector<std::string>{"ChatAccountsView", "Int32View",
			"FallbackView", "FlagView", "ImageView", "TagsView"}));
	EXPECT_STREQ(catalog.Choose(B_STRING_TYPE, "xdg.tags")->name.String(),
		"FallbackView");
}


// An entry is known by the leaf of what it leads to, as the Plugin Order
// panel lists it: a link under another name loads through the link and
// takes its recorded place, and entries leading to one add-on load it
// once.
TEST(AddOnCatalogTest, KnowsALinkedAddOnByItsTargetsName)
{
	if (!AllBuilt())
		GTEST_SKIP() << "the five add-ons are not all built in "
					 << AddOnFolder();
	std::string folder = TestEnvironment::MakeScratchDir("linked");
	ASSERT_EQ(symlink(AddOnPath("Int32View").c_str(),
				  (folder + "/AnotherName").c_str()),
		0);
	ASSERT_EQ(symlink(AddOnPath("FlagView").c_str(),
				  (folder + "/FlagView").c_str()),
		0);
	ASSERT_EQ(symlink("FlagView", (folder + "/Alias").c_str()), 0);
	ASSERT_EQ(symlink(AddOnPath("FlagView").c_str(),
				  (folder + "/Zalias").c_str()),
		0);

	BMessage order = PluginOrder({{"Int32View", 0}, {"FlagView", 1}});
	std::vector<BString> names;
	ASSERT_EQ(AddOnCatalog::OrderedNames(folder.c_str(), &order, &names), B_OK);
	EXPECT_EQ(Names(names),
		(std::vector<std::string>{"Int32View", "FlagView"}));

	AddOnCatalog catalog;
	ASSERT_EQ(catalog.Load(folder.c_str(), &order), B_OK);
	EXPECT_TRUE(catalog.Problems().empty()) << catalog.Problems()[0].String();
	EXPECT_EQ(LoadedNames(catalog),
		(std::vector<std::string>{"Int32View", "FlagView"}));
	const ViewAddOn* addOn = catalog.Choose(B_INT32_TYPE, "META:count");
	ASSERT_NE(addOn, nullptr);
	EXPECT_STREQ(addOn->name.String(), "Int32View");

	BMessage flagFirst = PluginOrder({{"FlagView", 0}});
	ASSERT_EQ(catalog.Load(folder.c_str(), &flagFirst), B_OK);
	EXPECT_EQ(LoadedNames(catalog),
		(std::vector<std::string>{"FlagView", "Int32View"}));
}
