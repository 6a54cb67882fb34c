// SPDX-License-Identifier: MIT
#include <ColumnTypes.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Messenger.h>
#include <Button.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditableCLV.h"
#include "MIMEWindow.h"
#include "app/AppWindowList.h"
#include "ListContents.h"
#include "PanelHarness.h"
#include "TemplateView.h"
#include "TestEnvironment.h"

namespace fs = std::filesystem;


namespace {

const uint32 kMsgSave = 'sw01';
const uint32 kMsgRevert = 'sw02';
const uint32 kMsgTemplateItem = 'tm01';
const uint32 kMsgChooserAnswer = 'tm03';


// A small MIME database of the user's own: two described types and one
// without a description.
void
WriteMimeDatabase()
{
	fs::path mime = fs::path(TestEnvironment::DataHome()) / "mime";
	fs::create_directories(mime / "text");
	TestEnvironment::WriteFile((mime / "types").string(),
		"text/plain\ntext/x-bare\ntext/x-log\n");
	auto typeFile = [&](const char* type, const char* comment) {
		std::string children = comment != nullptr
			? std::string("  <comment>") + comment + "</comment>\n"
			: "";
		TestEnvironment::WriteFile((mime / (std::string(type) + ".xml"))
									   .string(),
			"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
			"<mime-type xmlns=\"http://www.freedesktop.org/standards/"
			"shared-mime-info\" type=\""
				+ std::string(type) + "\">\n" + children + "</mime-type>\n");
	};
	typeFile("text/plain", "Plain text");
	typeFile("text/x-log", "Log file");
	typeFile("text/x-bare", nullptr);
}


// A template as text: "group[attribute,attribute]" per group.
BMessage
Template(
	const std::vector<std::pair<const char*, std::vector<const char*>>>& groups)
{
	BMessage templateMessage;
	for (const auto& group : groups) {
		BMessage message;
		for (const char* attribute : group.second)
			message.AddString("attribute", attribute);
		templateMessage.AddMessage(group.first, &message);
	}
	return templateMessage;
}


std::string
TemplateText(const BMessage& templateMessage)
{
	std::string text;
	const char* name;
	type_code type;
	int32 count;
	for (int32 i = 0;
		 templateMessage.GetInfo(B_MESSAGE_TYPE, i, &name, &type, &count)
		 == B_OK;
		 i++) {
		for (int32 k = 0; k < count; k++) {
			BMessage group;
			templateMessage.FindMessage(name, k, &group);
			if (!text.empty())
				text += ",";
			text += std::string(name) + "[";
			const char* attribute;
			for (int32 j = 0;
				 group.FindString("attribute", j, &attribute) == B_OK; j++)
				text += (j > 0 ? "," : "") + std::string(attribute);
			text += "]";
		}
	}
	return text;
}


// The stored templates: "type: groups" separated by semicolons.
std::string
SavedTemplates()
{
	BMessage document = ReadDocument("templates");
	std::string text;
	const char* name;
	type_code type;
	for (int32 i = 0; document.GetInfo(B_MESSAGE_TYPE, i, &name, &type) == B_OK;
		 i++) {
		BMessage templateMessage;
		document.FindMessage(name, &templateMessage);
		if (!text.empty())
			text += ";";
		text += std::string(name) + ": " + TemplateText(templateMessage);
	}
	return text;
}


class TemplateViewTest : public PanelTest {
protected:
	void SetUp() override
	{
		PanelTest::SetUp();
		WriteMimeDatabase();
	}

	void WriteTemplates(
		const std::vector<std::pair<const char*, BMessage>>& templates)
	{
		BMessage document;
		for (const auto& entry : templates)
			document.AddMessage(entry.first, &entry.second);
		WriteDocument("templates", document);
	}

	void OpenPanel()
	{
		Open([](BRect frame) { return new TemplateView(frame, nullptr); });
		fList = List("Listing");
		Locked([&] {
			fMenu
				= dynamic_cast<BMenuField*>(fPanel->FindView("field"))->Menu();
		});
	}

	// The menu's items, the marked one in brackets.
	std::string Menu()
	{
		std::string text;
		Locked([&] {
			for (int32 i = 0; i < fMenu->CountItems(); i++) {
				BMenuItem* item = fMenu->ItemAt(i);
				std::string label
					= item->Label() != nullptr && item->Label()[0] != '\0'
					? item->Label()
					: "-";
				if (item->IsMarked())
					label = "[" + label + "]";
				text += (i > 0 ? "|" : "") + label;
			}
		});
		return text;
	}

	std::string Rows()
	{
		std::string rows;
		Locked([&] { rows = Outline(fList); });
		return rows;
	}

	// Chooses a menu item as the menu does: marks it, then sends its
	// message. "Add New" is marked without a message when the test plays
	// the chooser itself.
	void Choose(const char* label, bool send = true)
	{
		Locked([&] {
			BMenuItem* item = fMenu->FindItem(label);
			ASSERT_NE(item, nullptr) << label;
			item->SetMarked(true);
		});
		if (send)
			Send(kMsgTemplateItem);
	}

	// The chooser's answer for a type, or a cancel.
	void Answer(const char* type, const char* description = "")
	{
		BMessage answer(kMsgChooserAnswer);
		answer.AddBool("submit", type != nullptr);
		if (type != nullptr) {
			answer.AddString("supertype", "text");
			answer.AddString("mimetype", type);
			answer.AddString("shortDesc", description);
		}
		fWindow->Window()->PostMessage(&answer, fPanel);
		fWindow->Settle();
	}

	void AddGroup(const char* group, const char* attribute)
	{
		Locked([&] {
			fList->MakeFocus(true);
			fList->DeselectAll();
		});
		fWindow->PressKey("Insert");
		fWindow->TypeText(group);
		fWindow->PressKey("Return");
		fWindow->PressKey("Insert", B_CONTROL_KEY);
		fWindow->TypeText(attribute);
		fWindow->PressKey("Return");
	}

	// clang-format off
	EditableCLV*	fList = nullptr;
	BMenu*			fMenu = nullptr;
};
// clang-format on

} // namespace


// Without a document the separator is marked above the two commands;
// Delete Current changes nothing and Save writes an empty document.
TEST_F(TemplateViewTest, FirstRunShowsNoTemplate)
{
	OpenPanel();
	EXPECT_EQ(Menu(), "[-]|Add New|Delete Current");
	EXPECT_EQ(Rows(), "");

	Choose("Delete Current");
	EXPECT_EQ(Menu(), "[-]|Add New|Delete Current");
	Send(kMsgSave);
	EXPECT_TRUE(ReadDocument("templates").IsEmpty());
}


// Labels come from the database's descriptions; a type without one, or
// no longer installed, shows alone. Groups keep their stored order.
TEST_F(TemplateViewTest, ShowsTheFirstTemplateUnderItsLabel)
{
	WriteTemplates({
		{"text/plain",
			Template(
				{{"Summary", {"META:title", "META:author"}}, {"About", {}}})},
		{"text/x-bare", Template({{"G", {"a"}}})},
		{"text/x-gone", Template({{"H", {"b"}}})},
	});
	OpenPanel();
	EXPECT_EQ(Menu(),
		"[Plain text (text/plain)]|text/x-bare|text/x-gone|-"
		"|Add New|Delete Current");
	EXPECT_EQ(Rows(), "Summary[META:title,META:author],About");

	Choose("text/x-gone");
	EXPECT_EQ(Rows(), "H[b]");

	// An unedited Save writes the same document back.
	Send(kMsgSave);
	EXPECT_EQ(SavedTemplates(),
		"text/plain: Summary[META:title,META:author],"
		"About[];text/x-bare: G[a];text/x-gone: H[b]");
}


TEST_F(TemplateViewTest, AddNewThenCancelShowsTheStoredTemplateAgain)
{
	WriteTemplates({{"text/plain", Template({{"Summary", {"a"}}})}});
	OpenPanel();
	AddGroup("Unsaved", "b");
	Choose("Add New", false);
	Answer(nullptr);
	EXPECT_EQ(Menu(), "[Plain text (text/plain)]|-|Add New|Delete Current");
	EXPECT_EQ(Rows(), "Summary[a]");
}


// A new template sits just above the separator, marked and empty; it
// reaches the file only with a Save of at least one row, and a Save of
// an empty list removes a stored one.
TEST_F(TemplateViewTest, AddNewThenCreateAndSave)
{
	WriteTemplates({{"text/plain", Template({{"Summary", {"a"}}})}});
	OpenPanel();
	Choose("Add New", false);
	Answer("text/x-log", "Log file");
	EXPECT_EQ(Menu(),
		"Plain text (text/plain)|[Log file (text/x-log)]|-"
		"|Add New|Delete Current");
	EXPECT_EQ(Rows(), "");
	Send(kMsgSave);
	EXPECT_EQ(SavedTemplates(), "text/plain: Summary[a]");

	AddGroup("Lines", "LOG:count");
	Send(kMsgSave);
	EXPECT_EQ(SavedTemplates(),
		"text/plain: Summary[a];text/x-log: Lines[LOG:count]");

	Choose("Plain text (text/plain)");
	Locked([&] {
		fList->MakeFocus(true);
		fList->DeselectAll();
		fList->AddToSelection(fList->RowAt(0));
	});
	fWindow->PressKey("Delete");
	Send(kMsgSave);
	EXPECT_EQ(SavedTemplates(), "text/x-log: Lines[LOG:count]");
	EXPECT_EQ(Menu(),
		"[Plain text (text/plain)]|Log file (text/x-log)|-"
		"|Add New|Delete Current");
}


// A type chosen twice has two items; saving from either replaces its one
// stored template.
TEST_F(TemplateViewTest, ATypeAddedTwiceIsStoredOnce)
{
	WriteTemplates({{"text/plain", Template({{"Summary", {"a"}}})}});
	OpenPanel();
	Choose("Add New", false);
	Answer("text/plain", "Plain text");
	AddGroup("Other", "b");
	Send(kMsgSave);
	EXPECT_EQ(SavedTemplates(), "text/plain: Other[b]");
}


TEST_F(TemplateViewTest, DeleteCurrentThenRevertOrSave)
{
	WriteTemplates({
		{"text/plain", Template({{"A", {"a"}}})},
		{"text/x-bare", Template({{"B", {"b"}}})},
		{"text/x-log", Template({{"C", {"c"}}})},
	});
	OpenPanel();

	// The middle one goes; the item now second shows the third template.
	Choose("text/x-bare");
	Choose("Delete Current");
	EXPECT_EQ(Menu(),
		"[Plain text (text/plain)]|Log file (text/x-log)|-"
		"|Add New|Delete Current");
	EXPECT_EQ(Rows(), "A[a]");
	Choose("Log file (text/x-log)");
	EXPECT_EQ(Rows(), "C[c]");

	Send(kMsgRevert);
	EXPECT_EQ(Menu(),
		"[Plain text (text/plain)]|text/x-bare|Log file "
		"(text/x-log)|-|Add New|Delete Current");
	EXPECT_EQ(SavedTemplates(),
		"text/plain: A[a];text/x-bare: B[b];"
		"text/x-log: C[c]");

	Choose("text/x-bare");
	Choose("Delete Current");
	Send(kMsgSave);
	EXPECT_EQ(SavedTemplates(), "text/plain: A[a];text/x-log: C[c]");
}


// While the chooser is open ("Add New" marked) a Save stores no template
// but writes the working copy, with a deletion made before.
TEST_F(TemplateViewTest, SaveWhileTheChooserIsOpen)
{
	WriteTemplates({
		{"text/plain", Template({{"A", {"a"}}})},
		{"text/x-log", Template({{"C", {"c"}}})},
	});
	OpenPanel();
	Choose("Delete Current");
	AddGroup("Unsaved", "x");
	Choose("Add New", false);
	Send(kMsgSave);
	EXPECT_EQ(SavedTemplates(), "text/x-log: C[c]");
}


// Two groups of one name: the list shows the first, and a Save writes
// the second back too, unchanged, after it.
TEST_F(TemplateViewTest, TwoGroupsOfOneNameAreBothKept)
{
	WriteTemplates({{"text/plain",
		Template(
			{{"Same", {"first"}}, {"Same", {"second"}}, {"Next", {"n"}}})}});
	OpenPanel();
	EXPECT_EQ(Rows(), "Same[first],Next[n]");
	Send(kMsgSave);
	EXPECT_EQ(SavedTemplates(), "text/plain: Same[first],Same[second],Next[n]");

	OpenPanel();
	EXPECT_EQ(Rows(), "Same[first],Next[n]");
}


// The document already holds a field of another kind under the chosen
// type's name: the template cannot be stored there, the alert says so,
// and that field and the other templates stay as they were.
TEST_F(TemplateViewTest, ATemplateThatCannotBeStoredIsReported)
{
	BMessage document;
	BMessage log = Template({{"L", {"l"}}});
	document.AddMessage("text/x-log", &log);
	document.AddString("text/plain", "not a template");
	WriteDocument("templates", document);
	OpenPanel();
	Choose("Add New", false);
	Answer("text/plain", "Plain text");
	AddGroup("Summary", "a");
	Send(kMsgSave);

	std::vector<std::string> alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("\"text/plain\""), std::string::npos) << alerts[0];
	CloseAlerts();
	BMessage saved = ReadDocument("templates");
	EXPECT_STREQ(saved.GetString("text/plain", ""), "not a template");
	EXPECT_EQ(SavedTemplates(), "text/x-log: L[l]");
}


// A group name longer than a field name may be is left out of the saved
// template, and the user is told which; the other groups are stored and
// the list keeps every row.
TEST_F(TemplateViewTest, AGroupNameTooLongToStoreIsReported)
{
	WriteTemplates({{"text/plain", Template({{"Kept", {"k"}}})}});
	OpenPanel();
	const std::string longName(300, 'g');
	AddGroup(longName.c_str(), "a");
	Send(kMsgSave);

	std::vector<std::string> alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("255"), std::string::npos) << alerts[0];
	EXPECT_NE(alerts[0].find(std::string(40, 'g') + "…"), std::string::npos)
		<< alerts[0];
	CloseAlerts();
	EXPECT_EQ(SavedTemplates(), "text/plain: Kept[k]");
	Locked([&] { EXPECT_EQ(fList->CountRows(), 2); });
}


// The chooser itself: Add New opens it, and its Create answers with the
// row chosen there.
TEST_F(TemplateViewTest, AddNewOpensTheChooser)
{
	OpenPanel();
	Choose("Add New");
	EXPECT_EQ(Menu(), "-|[Add New]|Delete Current");

	MIMEWindow* chooser = nullptr;
	for (BLooper* looper : BPrivate::AppWindowList::Loopers()) {
		if (MIMEWindow* window = dynamic_cast<MIMEWindow*>(looper))
			chooser = window;
	}
	ASSERT_NE(chooser, nullptr);
	BMessenger messenger(chooser);

	// The lister hands its rows over in its own time.
	BColumnListView* types = nullptr;
	bool listed = false;
	for (int i = 0; i < 2000 && !listed; i++) {
		if (messenger.LockTarget()) {
			types
				= dynamic_cast<BColumnListView*>(chooser->FindView("SubTypes"));
			listed = types != nullptr && types->CountRows() == 3;
			chooser->Unlock();
		}
		if (!listed)
			snooze(1000);
	}
	ASSERT_TRUE(listed);

	ASSERT_TRUE(messenger.LockTarget());
	for (int32 i = 0; i < types->CountRows(); i++) {
		if (CellOf(types->RowAt(i), 1) == "text/plain")
			types->AddToSelection(types->RowAt(i));
	}
	dynamic_cast<BButton*>(chooser->FindView("OkayButton"))->Invoke();
	chooser->Unlock();
	while (messenger.IsValid())
		snooze(1000);
	fWindow->Settle();

	EXPECT_EQ(Menu(), "[Plain text (text/plain)]|-|Add New|Delete Current");
}
