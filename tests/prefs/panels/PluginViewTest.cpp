// SPDX-License-Identifier: MIT
#include <ColumnTypes.h>
#include <InterfaceDefs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EditableCLV.h"
#include "PanelHarness.h"
#include "PluginView.h"
#include "TestEnvironment.h"

namespace fs = std::filesystem;


namespace {

const uint32 kMsgSave = 'sw01';
const uint32 kMsgRevert = 'sw02';


fs::path
AddOnFolder()
{
	return fs::path(TestEnvironment::DataHome()) / "add-ons" / "Tarnix"
		/ "views";
}


// The add-on folder holds a file of each name (made in order, listed
// sorted); no names and no folder are different cases.
void
MakeAddOnFolder(const std::vector<const char*>& names)
{
	fs::create_directories(AddOnFolder());
	for (const char* name : names)
		std::ofstream(AddOnFolder() / name) << "add-on";
}


class PluginViewTest : public PanelTest {
protected:
	void SetUp() override
	{
		PanelTest::SetUp();
		fs::remove_all(fs::path(TestEnvironment::DataHome()) / "add-ons");
	}

	void TearDown() override
	{
		PanelTest::TearDown();
		fs::remove_all(fs::path(TestEnvironment::DataHome()) / "add-ons");
	}

	void OpenPanel()
	{
		Open([](BRect frame) { return new PluginView(frame, nullptr); });
		fList = List("Listing");
	}

	std::string Rows()
	{
		std::string rows;
		Locked([&] { rows = RowsOf(fList); });
		return rows;
	}

	// clang-format off
	EditableCLV*	fList = nullptr;
};
// clang-format on


// clang-format off
struct OrderCase {
	const char*		name;
	// The "plugins" document as name=position pairs, in field order.
	std::vector<std::pair<const char*, int32>> document;
	// The add-on folder's entries; nullptr for no folder at all.
	const std::vector<const char*>* folder;
	const char*		rows;
	const char*		saved;
};
// clang-format on

const std::vector<const char*> kNoEntries = {};
const std::vector<const char*> kTwoAddOns = {"Int32View", "FlagView"};

// clang-format off
const OrderCase kOrderCases[] = {
	{"RecordedPositionsWin", {{"b", 1}, {"a", 0}}, &kNoEntries, "a,b",
		"a=0;b=1"},
	{"APositionPastTheEndAppends", {{"a", 0}, {"z", 7}, {"b", 1}},
		&kNoEntries, "a,b,z", "a=0;b=1;z=2"},
	{"ANegativePositionAppends", {{"m", -3}, {"a", 0}}, &kNoEntries, "a,m",
		"a=0;m=1"},
	{"NewAddOnsGoBelowTheRecordedOnes", {{"Int32View", 0}}, &kTwoAddOns,
		"Int32View,FlagView", "Int32View=0;FlagView=1"},
	{"AnAddOnGoneFromTheFolderIsKept", {{"Gone", 0}}, &kTwoAddOns,
		"Gone,FlagView,Int32View", "Gone=0;FlagView=1;Int32View=2"},
	{"NoDocumentListsTheFolder", {}, &kTwoAddOns, "FlagView,Int32View",
		"FlagView=0;Int32View=1"},
	{"NoFolder", {{"a", 0}}, nullptr, "a", "a=0"},
};
// clang-format on


// clang-format off
class PluginOrderTest : public PluginViewTest,
	public ::testing::WithParamInterface<OrderCase> {
};
// clang-format on

} // namespace


// Rows show the recorded order, then the folder's unnamed entries; Save
// records every row's position, top row 0.
TEST_P(PluginOrderTest, ListsAndSavesTheOrder)
{
	const OrderCase& test = GetParam();
	if (!test.document.empty()) {
		BMessage document;
		for (const auto& field : test.document)
			document.AddInt32(field.first, field.second);
		WriteDocument("plugins", document);
	}
	if (test.folder != nullptr)
		MakeAddOnFolder(*test.folder);
	OpenPanel();

	EXPECT_EQ(Rows(), test.rows);
	Send(kMsgSave);
	EXPECT_EQ(DocumentText(ReadDocument("plugins")), test.saved);

	// What Save wrote comes back in the same order.
	OpenPanel();
	EXPECT_EQ(Rows(), test.rows);
}

INSTANTIATE_TEST_SUITE_P(Plugins, PluginOrderTest,
	::testing::ValuesIn(kOrderCases),
	[](const ::testing::TestParamInfo<OrderCase>& info) {
		return std::string(info.param.name);
	});


TEST_F(PluginViewTest, DraggingTheLastRowOntoTheFirstMovesItToTheTop)
{
	MakeAddOnFolder({"A", "B", "C"});
	OpenPanel();
	DragRow(fList, 2, 0);
	EXPECT_EQ(Rows(), "C,A,B");

	Send(kMsgSave);
	EXPECT_EQ(DocumentText(ReadDocument("plugins")), "C=0;A=1;B=2");

	// Revert brings back the saved order after another drag.
	DragRow(fList, 2, 0);
	EXPECT_EQ(Rows(), "B,C,A");
	Send(kMsgRevert);
	EXPECT_EQ(Rows(), "C,A,B");
	EXPECT_EQ(DocumentText(ReadDocument("plugins")), "C=0;A=1;B=2");
}


// Rows are only reordered: the editing keys change nothing.
TEST_F(PluginViewTest, InsertF2AndDeleteDoNothing)
{
	MakeAddOnFolder({"A", "B"});
	OpenPanel();
	SelectRow(fList, 0);
	for (const char* key : {"Insert", "F2", "Delete"}) {
		fWindow->PressKey(key);
		fWindow->PressKey("Insert", B_CONTROL_KEY);
		EXPECT_EQ(Rows(), "A,B") << key;
		Locked([&] { EXPECT_EQ(fList->EditedRow(), nullptr) << key; });
	}
}


// An empty document and no add-ons leave the column as wide as its
// title plus the margin; a long name widens it.
TEST_F(PluginViewTest, TheColumnFitsTheWidestName)
{
	float margin = be_plain_font->StringWidth("X X X");
	OpenPanel();
	Locked([&] {
		EXPECT_EQ(fList->CountRows(), 0);
		EXPECT_FLOAT_EQ(fList->ColumnAt(0)->Width(),
			be_plain_font->StringWidth("Plugin") + margin);
	});

	const char* longName = "AnAddOnWithAVeryLongFileNameIndeed";
	MakeAddOnFolder({longName});
	OpenPanel();
	Locked([&] {
		EXPECT_FLOAT_EQ(fList->ColumnAt(0)->Width(),
			be_plain_font->StringWidth(longName) + margin);
	});
}


// An entry that does not resolve (a broken link) is left out; the
// entries after it are still listed.
TEST_F(PluginViewTest, ABrokenLinkIsSkipped)
{
	MakeAddOnFolder({"A", "C"});
	fs::create_symlink(AddOnFolder() / "missing", AddOnFolder() / "B");
	OpenPanel();
	EXPECT_EQ(Rows(), "A,C");
}


// A link is listed under the leaf of what it leads to; entries that lead
// to one add-on are one row, and Save records that name once.
TEST_F(PluginViewTest, EntriesLeadingToOneAddOnAreOneRow)
{
	fs::path elsewhere
		= fs::path(TestEnvironment::DataHome()) / "add-ons" / "elsewhere";
	fs::create_directories(elsewhere);
	std::ofstream(elsewhere / "libTarget.so") << "add-on";
	MakeAddOnFolder({"Int32View"});
	fs::create_symlink(elsewhere / "libTarget.so", AddOnFolder() / "Linked");
	fs::create_symlink(AddOnFolder() / "Int32View", AddOnFolder() / "Alias");
	fs::create_symlink("Int32View", AddOnFolder() / "Zalias");
	OpenPanel();

	EXPECT_EQ(Rows(), "Int32View,libTarget.so");
	Send(kMsgSave);
	BMessage saved = ReadDocument("plugins");
	EXPECT_EQ(DocumentText(saved), "Int32View=0;libTarget.so=1");
	type_code type;
	int32 count = 0;
	ASSERT_EQ(saved.GetInfo("Int32View", &type, &count), B_OK);
	EXPECT_EQ(count, 1);

	// A recorded name that a link also leads to is not listed again.
	OpenPanel();
	EXPECT_EQ(Rows(), "Int32View,libTarget.so");
}
