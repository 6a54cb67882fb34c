// SPDX-License-Identifier: MIT
// Documents that another program could have written, well-formed messages
// of the wrong shape for the panel that reads them: every panel opens on
// them, saves and reverts without a crash, and what it saves loads again.

#include <Message.h>

#include <gtest/gtest.h>

#include <functional>
#include <cstring>
#include <string>

#include "BanView.h"
#include "EditableCLV.h"
#include "LabelView.h"
#include "PanelHarness.h"
#include "PluginView.h"
#include "TemplateView.h"


namespace {

const uint32 kMsgSave = 'sw01';
const uint32 kMsgRevert = 'sw02';


BMessage
Nested(int depth, const char* name)
{
	BMessage message('nest');
	message.AddString(name, "inner");
	for (int i = 0; i < depth; i++) {
		BMessage outer('nest');
		outer.AddMessage(name, &message);
		message = outer;
	}
	return message;
}


// Fields of every kind under the names a panel reads, and names it never
// expects: what one panel writes is a stranger to another.
BMessage
MixedDocument()
{
	BMessage document;
	document.AddString("META:name", "Name");
	document.AddInt32("META:name2", 7);
	document.AddInt8("IM:connections", 1);
	document.AddInt32("type", 'CSTR');
	document.AddInt32("type", 1);
	document.AddString("type", "not a code");
	BMessage nested = Nested(3, "attribute");
	document.AddMessage("text/plain", &nested);
	document.AddData("raw", B_RAW_TYPE, "\0\1\2", 3, false);
	document.AddBool("FallbackView", true);
	document.AddInt32("Int32View", -5);
	document.AddInt32("Int32View", 1 << 30);
	return document;
}


// A template whose groups hold values of every wrong type, and a type
// name that is no MIME type.
BMessage
OddTemplates()
{
	BMessage group;
	group.AddInt32("attribute", 3);
	group.AddString("attribute", "");
	group.AddString("attribute", std::string(5000, 'a').c_str());
	BMessage plain;
	plain.AddMessage("Group", &group);
	plain.AddString("NotAGroup", "x");
	BMessage deep = Nested(40, "Group");
	plain.AddMessage("Deep", &deep);
	BMessage document;
	document.AddMessage("text/plain", &plain);
	document.AddMessage("../../etc", &plain);
	document.AddMessage("", &plain);
	document.AddString("application/pdf", "not a template");
	return document;
}


// Many fields, many values, long texts.
BMessage
LargeDocument()
{
	BMessage document;
	std::string longText(70000, 'x');
	for (int i = 0; i < 2000; i++) {
		std::string name = "attr" + std::to_string(i);
		document.AddString(name.c_str(), i % 100 == 0 ? longText.c_str() : "v");
		document.AddInt32(("n" + name).c_str(), i);
		document.AddInt8(("b" + name).c_str(), (int8)i);
	}
	for (int i = 0; i < 3000; i++)
		document.AddString("attr0", "again");
	for (int i = 0; i < 3000; i++)
		document.AddInt32("type", i * 7919);
	return document;
}


BMessage
InvalidTextDocument()
{
	BMessage document;
	document.AddString("\xff\xfe", "\xc3\x28 bad UTF-8 \xe2\x82");
	document.AddString("tab\tand\nnewline", "line\nbreak");
	document.AddInt8("\xff", 1);
	document.AddInt32("\xc3", 2);
	return document;
}


struct Panel {
	const char* name;
	const char* file;
	std::function<BView*(BRect)> make;
};

const Panel kPanels[] = {
	{"Labels", "labels",
		[](BRect frame) { return new LabelView(frame, nullptr); }},
	{"PluginOrder", "plugins",
		[](BRect frame) { return new PluginView(frame, nullptr); }},
	{"DataTemplates", "templates",
		[](BRect frame) { return new TemplateView(frame, nullptr); }},
	{"Bans", "bans", [](BRect frame) { return new BanView(frame, nullptr); }},
};

struct Document {
	const char* name;
	std::function<BMessage()> make;
};

const Document kDocuments[] = {
	{"Mixed", MixedDocument},
	{"OddTemplates", OddTemplates},
	{"Large", LargeDocument},
	{"InvalidText", InvalidTextDocument},
	{"Nested", [] { return Nested(50, "type"); }},
};


class HostileDocumentTest : public PanelTest {};


TEST_F(HostileDocumentTest, EveryPanelOpensSavesAndRevertsEveryDocument)
{
	for (const Panel& panel : kPanels) {
		for (const Document& hostile : kDocuments) {
			SCOPED_TRACE(std::string(panel.name) + " on " + hostile.name);
			WriteDocument(panel.file, hostile.make());

			Open(panel.make);
			if (strcmp(panel.file, "labels") == 0
				&& strcmp(hostile.name, "Large") == 0) {
				// The panel did read the document it was given.
				EditableCLV* list = List("Listing");
				Locked([&] { EXPECT_EQ(list->CountRows(), 2000); });
			}
			Send(kMsgSave);
			CloseAlerts();
			ReadDocument(panel.file);
			Send(kMsgRevert);
			CloseAlerts();
			ReadDocument(panel.file);
			fWindow.reset();
		}
	}
}


} // namespace
