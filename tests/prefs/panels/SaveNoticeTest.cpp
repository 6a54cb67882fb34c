// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BanView.h"
#include "EditableCLV.h"
#include "LabelView.h"
#include "PanelHarness.h"
#include "PluginView.h"
#include "TemplateView.h"
#include "TestEnvironment.h"

namespace fs = std::filesystem;


namespace {

const uint32 kMsgSave = 'sw01';
const uint32 kMsgRevert = 'sw02';


// clang-format off
struct PanelCase {
	const char*		name;
	std::function<BView*(BRect)> make;
	const char*		list;
	const char*		document;
};
// clang-format on

const PanelCase kPanels[] = {
	{"Labels", [](BRect frame) { return new LabelView(frame, nullptr); },
		"Listing", "labels"},
	{"PluginOrder", [](BRect frame) { return new PluginView(frame, nullptr); },
		"Listing", "plugins"},
	{"DataTemplates",
		[](BRect frame) { return new TemplateView(frame, nullptr); }, "Listing",
		"templates"},
	{"Bans", [](BRect frame) { return new BanView(frame, nullptr); },
		"ListingName", "bans"},
};


// clang-format off
class WriteFailureTest : public PanelTest,
	public ::testing::WithParamInterface<PanelCase> {
};
// clang-format on

} // namespace


// A Save or Revert that cannot write its document says so, naming the
// file; the window goes on, and the list keeps what it shows.
TEST_P(WriteFailureTest, TellsTheUserAndKeepsTheList)
{
	const PanelCase& test = GetParam();
	// A folder, not empty, where a Save writes its new content first: the
	// document reads as missing, and no Save can write it, whoever runs
	// the test.
	const fs::path blocker = fs::path(DocumentPath(test.document)).parent_path()
		/ ("." + std::string(test.document) + ".tmp");
	fs::create_directories(blocker);
	std::ofstream(blocker / "in the way") << "in the way";
	fs::create_directories(
		fs::path(TestEnvironment::DataHome()) / "add-ons" / "Tarnix" / "views");
	std::ofstream(fs::path(TestEnvironment::DataHome()) / "add-ons" / "Tarnix"
		/ "views" / "Int32View")
		<< "add-on";
	Open(test.make);
	EditableCLV* list = List(test.list);
	if (list->fEditable) {
		Locked([&] { list->MakeFocus(true); });
		fWindow->PressKey("Insert");
		fWindow->TypeText("kept");
		fWindow->PressKey("Return");
		fWindow->PressKey("Return");
	}
	std::string rows;
	Locked([&] { rows = RowsOf(list); });
	ASSERT_FALSE(rows.empty());

	for (uint32 command : {kMsgSave, kMsgRevert}) {
		Send(command);
		std::vector<std::string> alerts = AlertTexts();
		ASSERT_EQ(alerts.size(), 1u);
		EXPECT_NE(alerts[0].find(DocumentPath(test.document)),
			std::string::npos)
			<< alerts[0];
		CloseAlerts();
		if (command == kMsgSave)
			Locked([&] { EXPECT_EQ(RowsOf(list), rows); });
	}
	fs::remove_all(fs::path(TestEnvironment::DataHome()) / "add-ons");
}

INSTANTIATE_TEST_SUITE_P(Panels, WriteFailureTest, ::testing::ValuesIn(kPanels),
	[](const ::testing::TestParamInfo<PanelCase>& info) {
		return std::string(info.param.name);
	});


// An internal name longer than a field name may be is left out of the
// document, and the user is told which and why.
TEST_F(PanelTest, ALabelNameTooLongToStoreIsReported)
{
	Open([](BRect frame) { return new LabelView(frame, nullptr); });
	EditableCLV* list = List("Listing");
	Locked([&] { list->MakeFocus(true); });
	const std::string longName(300, 'n');
	for (const std::string& name : {std::string("short"), longName}) {
		fWindow->PressKey("Insert");
		fWindow->TypeText(name.c_str());
		fWindow->PressKey("Return");
		fWindow->TypeText("label");
		fWindow->PressKey("Return");
	}
	Send(kMsgSave);

	EXPECT_EQ(DocumentText(ReadDocument("labels")), "short=label");
	std::vector<std::string> alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("255"), std::string::npos) << alerts[0];
	EXPECT_NE(alerts[0].find(std::string(40, 'n') + "…"), std::string::npos)
		<< alerts[0];
	Locked([&] { EXPECT_EQ(list->CountRows(), 2); });
}
