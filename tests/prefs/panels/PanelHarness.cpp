// SPDX-License-Identifier: MIT
#include "PanelHarness.h"

#include <Alert.h>
#include <Button.h>
#include <ColumnTypes.h>
#include <Messenger.h>

#include <filesystem>

#include "EditableCLV.h"
#include "ListContents.h"
#include "SettingsFile.h"
#include "TestEnvironment.h"
#include "app/AppWindowList.h"

namespace fs = std::filesystem;


// Gives panel tests a way to store settings documents, run a panel on them in a real window, and
// read documents, rows and alerts back as text that one comparison can check. A test writes its
// document before Open, then drives the panel with Send, SelectRow or DragRow. RowsOf takes no
// lock itself, so tests call it inside Locked.
static const char* kFolder = "kelvaro/Tarnix";


void
WriteDocument(const char* file, const BMessage& document)
{
	// Assigning through the base replaces just the message fields; the file name and folder given
	// here stay in place for Save.
	SettingsFile settings(file, kFolder);
	*static_cast<BMessage*>(&settings) = document;
	// A failed ASSERT returns from this function, not from the calling test, which carries on.
	ASSERT_EQ(settings.Save(), B_OK);
}


BMessage
ReadDocument(const char* file)
{
	SettingsFile settings(file, kFolder);
	// ASSERT needs a void function, so a failed load is recorded and the message is returned
	// anyway.
	EXPECT_EQ(settings.Load(), B_OK) << file;
	return settings;
}


std::string
DocumentPath(const char* file)
{
	return TestEnvironment::ConfigHome() + "/" + kFolder + "/" + file;
}


static std::string
ValueText(const BMessage& document, const char* name, type_code type,
	int32 index)
{
	switch (type) {
		case B_STRING_TYPE: {
			const char* value = "?";
			document.FindString(name, index, &value);
			return value;
		}
		case B_INT32_TYPE: {
			int32 value = 0;
			document.FindInt32(name, index, &value);
			return std::to_string(value);
		}
		case B_INT8_TYPE: {
			int8 value = 0;
			document.FindInt8(name, index, &value);
			// The int8 is promoted to int, so 1 gives "1" and not a control character.
			return std::to_string(value);
		}
		default:
			return "?";
	}
}


std::string
DocumentText(const BMessage& document)
{
	std::string text;
	const char* name;
	type_code type;
	int32 count;
	for (int32 i = 0;
		 document.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		if (!text.empty())
			text += ";";
		text += name;
		if (type != B_STRING_TYPE && type != B_INT32_TYPE
			&& type != B_INT8_TYPE) {
			text += ":" + std::to_string(type);
			continue;
		}
		// A string field "dup" holding "one" and "two" becomes "dup=one|two".
		for (int32 k = 0; k < count; k++)
			text += (k == 0 ? "=" : "|") + ValueText(document, name, type, k);
	}
	return text;
}


std::string
RowsOf(EditableCLV* list)
{
	std::string text;
	for (int32 i = 0; i < list->CountRows(); i++) {
		if (i > 0)
			text += ",";
		text += CellOf(list->RowAt(i), 0);
	}
	return text;
}


static std::vector<BAlert*>
AlertsOnShow()
{
	std::vector<BAlert*> alerts;
	for (BLooper* looper : BPrivate::AppWindowList::Loopers()) {
		if (BAlert* alert = dynamic_cast<BAlert*>(looper))
			alerts.push_back(alert);
	}
	return alerts;
}


std::vector<std::string>
AlertTexts()
{
	std::vector<std::string> texts;
	for (BAlert* alert : AlertsOnShow()) {
		BMessenger messenger(alert);
		// An alert that can no longer be locked adds no text.
		if (messenger.LockTarget()) {
			texts.push_back(alert->Text());
			alert->Unlock();
		}
	}
	return texts;
}


void
CloseAlerts()
{
	for (BAlert* alert : AlertsOnShow()) {
		BMessenger messenger(alert);
		messenger.SendMessage(B_QUIT_REQUESTED);
		while (messenger.IsValid())
			snooze(1000);
	}
}


void
AnswerAlert(int32 button)
{
	std::vector<BAlert*> alerts = AlertsOnShow();
	ASSERT_EQ(alerts.size(), 1u);
	BMessenger messenger(alerts[0]);
	ASSERT_TRUE(messenger.LockTarget());
	// Invoke needs the alert's lock, which is then released so that the alert's own thread can act
	// on the answer. From there the messenger, not the pointer, tells when it is gone.
	alerts[0]->ButtonAt(button)->Invoke();
	alerts[0]->Unlock();
	while (messenger.IsValid())
		snooze(1000);
}


void
PanelTest::SetUp()
{
	fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
}


void
PanelTest::TearDown()
{
	// Alerts are found application-wide, so one left open would be counted by the next test.
	CloseAlerts();
	fWindow.reset();
	fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
}


void
PanelTest::Open(const std::function<BView*(BRect)>& make)
{
	// A second Open replaces the window, so list pointers must be fetched again with List.
	fWindow.reset(new ListTestWindow);
	fPanel = make(BRect(5, 5, 304, 264));
	fWindow->Add(fPanel);
}


void
PanelTest::Locked(const std::function<void()>& function)
{
	ASSERT_TRUE(fWindow->Lock());
	// A failed ASSERT inside the lambda leaves only the lambda, so Unlock still runs.
	function();
	fWindow->Unlock();
}


void
PanelTest::Send(uint32 command)
{
	fWindow->Window()->PostMessage(command, fPanel);
	fWindow->Settle();
}


EditableCLV*
PanelTest::List(const char* name)
{
	EditableCLV* list = nullptr;
	Locked([&] { list = dynamic_cast<EditableCLV*>(fPanel->FindView(name)); });
	EXPECT_NE(list, nullptr) << name;
	return list;
}


void
PanelTest::SelectRow(EditableCLV* list, int32 index)
{
	Locked([&] {
		list->MakeFocus(true);
		// AddToSelection keeps rows already selected, hence the clearing first.
		list->DeselectAll();
		list->AddToSelection(list->RowAt(index));
	});
}


void
PanelTest::DragRow(EditableCLV* list, int32 from, int32 onto)
{
	BPoint start;
	BPoint end;
	Locked([&] {
		start = RowPoint(list, list->RowAt(from));
		end = RowPoint(list, list->RowAt(onto));
	});
	end.x += 20;
	// Dragging runs unlocked so the window's thread can handle the mouse; rows A,B,C dragged from
	// 2 onto 0 become C,A,B.
	fWindow->Drag(start, end);
}
