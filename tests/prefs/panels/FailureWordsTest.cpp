// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "LabelView.h"
#include "PanelHarness.h"

namespace fs = std::filesystem;


namespace {

const uint32 kMsgSave = 'sw01';

// A status code as a number: "-2147459063" or "0x80006009".
bool
ShowsACode(const std::string& text)
{
	return std::regex_search(text, std::regex("-?[0-9]{5,}|0x[0-9a-fA-F]+"));
}

} // namespace


// A folder where the labels document should be: the panel says in words
// that it could not read the document and, when Save is told to replace
// it, that it could not write it, and why; no alert shows a status code.
TEST_F(PanelTest, AFolderInTheWayIsSaidInWords)
{
	fs::create_directories(DocumentPath("labels"));
	Open([](BRect frame) { return new LabelView(frame, nullptr); });
	fWindow->Settle();

	std::vector<std::string> alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("could not be read (a folder is in the way)"),
		std::string::npos)
		<< alerts[0];
	EXPECT_FALSE(ShowsACode(alerts[0])) << alerts[0];
	CloseAlerts();

	Send(kMsgSave);
	AnswerAlert(1);
	fWindow->Settle();
	alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("was not written (a folder is in the way)"),
		std::string::npos)
		<< alerts[0];
	EXPECT_FALSE(ShowsACode(alerts[0])) << alerts[0];
	CloseAlerts();
}
