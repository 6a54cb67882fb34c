// SPDX-License-Identifier: MIT
#include <Node.h>

#include <TestEnvironment.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BanView.h"
#include "LabelView.h"
#include "PanelHarness.h"
#include "PluginView.h"
#include "TemplateView.h"


namespace {

const uint32 kMsgSave = 'sw01';
const uint32 kMsgRevert = 'sw02';


// clang-format off
struct GuardedPanel {
	const char*		name;
	std::function<BView*(BRect)> make;
	const char*		document;
	// A document the panel shows, and what a Save of it then writes.
	std::function<void(BMessage&)> fill;
	const char*		saved;
};
// clang-format on

// clang-format off
const GuardedPanel kPanels[] = {
	{"Labels", [](BRect frame) { return new LabelView(frame, nullptr); },
		"labels", [](BMessage& document) {
			document.AddString("a", "1");
			document.AddString("b", "2");
		}, "a=1;b=2"},
	{"PluginOrder", [](BRect frame) { return new PluginView(frame, nullptr); },
		"plugins", [](BMessage& document) {
			document.AddInt32("A", 0);
		}, "A=0"},
	{"DataTemplates",
		[](BRect frame) { return new TemplateView(frame, nullptr); },
		"templates", [](BMessage& document) {
			BMessage group;
			group.AddString("attribute", "x");
			BMessage templateMessage;
			templateMessage.AddMessage("G", &group);
			document.AddMessage("text/plain", &templateMessage);
		}, "text/plain:1297303367"},
	{"Bans", [](BRect frame) { return new BanView(frame, nullptr); },
		"bans", [](BMessage& document) {
			document.AddInt8("META:done", 1);
		}, "META:done=1"},
};
// clang-format on


void
PrintTo(const GuardedPanel& panel, std::ostream* stream)
{
	*stream << panel.name;
}


// clang-format off
class LoadGuardTest : public PanelTest,
	public ::testing::WithParamInterface<GuardedPanel> {
protected:
	std::string Saved()
	{
		return DocumentText(ReadDocument(GetParam().document));
	}
};
// clang-format on

} // namespace


// Another program holds the document's lock while the panel reads it:
// the panel starts empty and says so once the window runs; Save asks
// before it replaces the unread file, and Revert reads it again.
TEST_P(LoadGuardTest, ADocumentThatCouldNotBeReadIsNotReplacedUnasked)
{
	const GuardedPanel& test = GetParam();
	BMessage document;
	test.fill(document);
	WriteDocument(test.document, document);

	BNode holder(DocumentPath(test.document).c_str());
	ASSERT_EQ(holder.Lock(), B_OK);
	Open(test.make);
	holder.Unlock();
	fWindow->Settle();

	std::vector<std::string> alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("could not be read"), std::string::npos)
		<< alerts[0];
	CloseAlerts();

	// Save asks; Cancel keeps the file as it is.
	Send(kMsgSave);
	alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("Replace"), std::string::npos) << alerts[0];
	AnswerAlert(0);
	fWindow->Settle();
	EXPECT_EQ(Saved(), test.saved);

	// Revert reads the file now; a Save afterwards writes what it read.
	Send(kMsgRevert);
	EXPECT_TRUE(AlertTexts().empty());
	Send(kMsgSave);
	EXPECT_TRUE(AlertTexts().empty());
	EXPECT_EQ(Saved(), test.saved);
}


// With the user's word, the Save replaces the file with the panel's
// (empty) list.
TEST_P(LoadGuardTest, ReplaceLetsTheSaveGoAhead)
{
	const GuardedPanel& test = GetParam();
	BMessage document;
	test.fill(document);
	WriteDocument(test.document, document);

	BNode holder(DocumentPath(test.document).c_str());
	ASSERT_EQ(holder.Lock(), B_OK);
	Open(test.make);
	holder.Unlock();
	fWindow->Settle();
	CloseAlerts();

	Send(kMsgSave);
	AnswerAlert(1);
	fWindow->Settle();
	EXPECT_EQ(Saved(), "");
}

// A document whose bytes are not a whole message (cut short) reads as
// empty, and the panel says so; a Save asks first, and the one that
// replaces the file keeps its bytes beside it and names the copy.
TEST_P(LoadGuardTest, ADamagedDocumentIsKeptBesideItsReplacement)
{
	const GuardedPanel& test = GetParam();
	BMessage document;
	test.fill(document);
	WriteDocument(test.document, document);
	const std::string path = DocumentPath(test.document);
	std::string bytes = TestEnvironment::ReadFile(path);
	bytes.resize(bytes.size() - 5);
	ASSERT_TRUE(TestEnvironment::WriteFile(path, bytes));

	Open(test.make);
	fWindow->Settle();
	std::vector<std::string> alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("does not hold a whole"), std::string::npos)
		<< alerts[0];
	CloseAlerts();

	// Revert reads the file again, which is still damaged.
	Send(kMsgRevert);
	ASSERT_EQ(AlertTexts().size(), 1u);
	CloseAlerts();
	EXPECT_EQ(TestEnvironment::ReadFile(path), bytes);

	Send(kMsgSave);
	AnswerAlert(1);
	fWindow->Settle();
	alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find(path + ".damaged"), std::string::npos)
		<< alerts[0];
	EXPECT_EQ(TestEnvironment::ReadFile(path + ".damaged"), bytes);
	EXPECT_EQ(Saved(), "");
}


// A Save that fails (another program holds the lock past the wait)
// leaves the snapshot as it was read, and a Revert afterwards writes that
// back: the file keeps what it held.
TEST_P(LoadGuardTest, RevertAfterAFailedSaveKeepsTheFile)
{
	const GuardedPanel& test = GetParam();
	BMessage document;
	test.fill(document);
	WriteDocument(test.document, document);
	Open(test.make);
	fWindow->Settle();
	ASSERT_TRUE(AlertTexts().empty());

	BNode holder(DocumentPath(test.document).c_str());
	ASSERT_EQ(holder.Lock(), B_OK);
	Send(kMsgSave);
	holder.Unlock();
	ASSERT_EQ(AlertTexts().size(), 1u);
	CloseAlerts();

	Send(kMsgRevert);
	EXPECT_TRUE(AlertTexts().empty());
	EXPECT_EQ(Saved(), test.saved);
}


// Another program saved the document after the panel read it: Save and
// Revert ask before they write over that change, Cancel writes nothing,
// Replace goes ahead.
TEST_P(LoadGuardTest, ADocumentChangedElsewhereIsReplacedOnlyWhenAsked)
{
	const GuardedPanel& test = GetParam();
	BMessage document;
	test.fill(document);
	WriteDocument(test.document, document);
	Open(test.make);
	fWindow->Settle();

	BMessage other;
	other.AddInt8("other", 1);
	for (uint32 command : {kMsgSave, kMsgRevert}) {
		SCOPED_TRACE(command == kMsgSave ? "Save" : "Revert");
		WriteDocument(test.document, other);
		Send(command);
		std::vector<std::string> alerts = AlertTexts();
		ASSERT_EQ(alerts.size(), 1u);
		EXPECT_NE(alerts[0].find("was changed by another program"),
			std::string::npos)
			<< alerts[0];
		AnswerAlert(0);
		fWindow->Settle();
		EXPECT_EQ(Saved(), "other=1");

		Send(command);
		AnswerAlert(1);
		fWindow->Settle();
		EXPECT_TRUE(AlertTexts().empty());
		EXPECT_EQ(Saved(), test.saved);
	}
}

INSTANTIATE_TEST_SUITE_P(Panels, LoadGuardTest, ::testing::ValuesIn(kPanels),
	[](const ::testing::TestParamInfo<GuardedPanel>& info) {
		return std::string(info.param.name);
	});
