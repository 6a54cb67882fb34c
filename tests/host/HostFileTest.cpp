// SPDX-License-Identifier: MIT
#include <Button.h>
#include <CheckBox.h>
#include <Message.h>
#include <TextControl.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <math.h>

#include "AddOnTesting.h"
#include "AttributeRow.h"
#include "HostFixture.h"
#include "HostWindow.h"


// The host on a real file with one attribute of each kind: which add-on
// shows which attribute, what the rules leave out and relabel, and what a
// save writes back.


namespace {

// clang-format off
const std::map<std::string, std::string> kDefaultChoice = {
	{ "META:title", "FallbackView" },
	{ "BEOS:TYPE", "FallbackView" },
	{ "META:count", "Int32View" },
	{ "META:done", "FlagView" },
	{ "BEOS:M:STD_ICON", "ImageView" },
	{ "BEOS:L:STD_ICON", "ImageView" },
	{ "IM:connections", "ChatAccountsView" },
	{ "META:blob", "FallbackView" },
};
// clang-format on


} // namespace


TEST_F(HostFileTest, ChoosesTheAddOnForEachAttribute)
{
	AttributeSheet sheet(fCatalog, fRules);
	ASSERT_EQ(sheet.SetTo(fPath.c_str()), B_OK);
	ASSERT_EQ(sheet.CountEntries(), (int32)kDefaultChoice.size());
	for (int32 i = 0; i < sheet.CountEntries(); i++) {
		SheetEntry* entry = sheet.EntryAt(i);
		EXPECT_EQ(entry->addOn->name.String(),
			kDefaultChoice.at(entry->name.String()))
			<< entry->name.String();
		const StoredAttribute& stored
			= SampleAttributes().at(entry->name.String());
		EXPECT_EQ(entry->type, stored.type);
		EXPECT_EQ(std::string(entry->bytes.data(), entry->bytes.size()),
			stored.bytes);
		EXPECT_STREQ(entry->label.String(), entry->name.String());
	}
	// Shown in name order.
	EXPECT_STREQ(sheet.EntryAt(0)->name.String(), "BEOS:L:STD_ICON");
	EXPECT_STREQ(sheet.EntryAt(7)->name.String(), "META:title");

	BMessage fallbackFirst;
	fallbackFirst.AddInt32("FallbackView", 0);
	ASSERT_EQ(fCatalog.Load(AddOnFolder().c_str(), &fallbackFirst), B_OK);
	ASSERT_EQ(sheet.SetTo(fPath.c_str()), B_OK);
	ASSERT_EQ(sheet.CountEntries(), (int32)kDefaultChoice.size());
	for (int32 i = 0; i < sheet.CountEntries(); i++) {
		EXPECT_STREQ(sheet.EntryAt(i)->addOn->name.String(), "FallbackView")
			<< sheet.EntryAt(i)->name.String();
	}

	EXPECT_TRUE(sheet.KeepsAttributes());

	EXPECT_EQ(sheet.SetTo("/nonexistent/file"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(sheet.CountEntries(), 0);

	// A file system that keeps no attributes: the file shows, empty, and
	// the sheet can tell why.
	ASSERT_EQ(sheet.SetTo("/proc/self/status"), B_OK);
	EXPECT_EQ(sheet.CountEntries(), 0);
	EXPECT_FALSE(sheet.KeepsAttributes());
}


TEST_F(HostFileTest, LeavesOutBannedAndLabelsTheRest)
{
	BMessage bans;
	bans.AddInt32("type", B_RAW_TYPE);
	bans.AddInt8("META:done", 1);
	BMessage labels;
	labels.AddString("META:count", "Count");
	labels.AddString("IM:connections", "Chat accounts");
	fRules.SetBans(bans);
	fRules.SetLabels(labels);

	AttributeSheet sheet(fCatalog, fRules);
	ASSERT_EQ(sheet.SetTo(fPath.c_str()), B_OK);
	EXPECT_EQ(sheet.CountEntries(), (int32)SampleAttributes().size() - 2);
	EXPECT_EQ(sheet.FindEntry("META:blob"), nullptr);
	EXPECT_EQ(sheet.FindEntry("META:done"), nullptr);
	ASSERT_EQ(sheet.LeftOut().size(), 2u);
	for (const LeftOutAttribute& leftOut : sheet.LeftOut())
		EXPECT_TRUE(leftOut.banned) << leftOut.name.String();

	ASSERT_NE(sheet.FindEntry("META:count"), nullptr);
	EXPECT_STREQ(sheet.FindEntry("META:count")->label.String(), "Count");
	EXPECT_STREQ(sheet.FindEntry("IM:connections")->label.String(),
		"Chat accounts");
	EXPECT_STREQ(sheet.FindEntry("META:title")->label.String(), "META:title");
}


namespace {

// A view that reports a change of its own making, to drive the sheet's
// saving without a window.
// clang-format off
class ChangedView : public AttributeView {
public:
	ChangedView(const std::string& value)
		:
		AttributeView(BRect(0, 0, 100, 20), "changed", "Changed", nullptr,
			B_FOLLOW_ALL, B_WILL_DRAW),
		fValue(value)
	{
	}

	void SetEnabled(bool) override {}
	void SetAlignment(alignment, alignment) override {}
	void GetAlignment(alignment*, alignment*) override {}
	void SetDivider(float) override {}
	float Divider() const override { return 100; }
	uint32 Length() override { return (uint32)fValue.size(); }
	const char* Value() override { return fValue.data(); }
	bool HasChanged() override { return !fSaved; }

	status_t SetValue(const char* value, uint32 length) override
	{
		fSaved = std::string(value, length) == fValue;
		return B_OK;
	}

	std::string	fValue;
	bool		fSaved = false;
};
// clang-format on

} // namespace


// A value the file system refuses does not stop the others; the first
// failure is reported with its attribute, and only what was written
// becomes the views' new starting value.
TEST_F(HostFileTest, SaveGoesOnPastAFailedWrite)
{
	AttributeSheet sheet(fCatalog, fRules);
	ASSERT_EQ(sheet.SetTo(fPath.c_str()), B_OK);
	// Larger than any file system takes for one attribute.
	ChangedView tooLarge(std::string(70000, 'x'));
	ChangedView count(Int32Bytes(1234));
	sheet.FindEntry("META:blob")->view = &tooLarge;
	sheet.FindEntry("META:count")->view = &count;

	int32 written = -1;
	BString failedName;
	EXPECT_NE(sheet.Save(&written, &failedName), B_OK);
	EXPECT_EQ(written, 1);
	EXPECT_STREQ(failedName.String(), "META:blob");
	EXPECT_FALSE(tooLarge.fSaved);
	EXPECT_TRUE(count.fSaved);

	AttributeMap expected = SampleAttributes();
	expected["META:count"].bytes = Int32Bytes(1234);
	EXPECT_EQ(ReadAttributes(fPath), expected);
	sheet.ForgetViews();
}


// The rows stack without gaps or overlap, each as high as its view wants
// with a little room above and below, and every view has the same
// divider.
TEST_F(HostWindowTest, ShowsOneLinedUpRowPerAttribute)
{
	ASSERT_TRUE(fWindow->Lock());
	ASSERT_EQ(fHost->CountRows(), (int32)SampleAttributes().size());
	float divider = fHost->Divider();
	EXPECT_GE(divider, 100);
	float y = 0;
	for (int32 i = 0; i < fHost->CountRows(); i++) {
		AttributeRow* row = fHost->RowAt(i);
		SCOPED_TRACE(row->Name());
		EXPECT_FLOAT_EQ(row->Frame().top, y);
		float width;
		float height;
		row->View()->GetPreferredSize(&width, &height);
		EXPECT_FLOAT_EQ(row->Frame().Height(),
			ceilf(height + 2 * AttributeRow::kPadding));
		EXPECT_FLOAT_EQ(row->View()->Frame().top, AttributeRow::kPadding);
		EXPECT_FLOAT_EQ(row->View()->Frame().Height(), height);
		EXPECT_FLOAT_EQ(row->View()->Divider(), divider);
		y = row->Frame().bottom + 1;
	}
	BView* count = ValueControl("META:count");
	ASSERT_NE(count, nullptr);
	EXPECT_FLOAT_EQ(count->Frame().left, divider);
	fWindow->Unlock();
	fWindow->Capture();
}


// Edits by keyboard and mouse are written back with their types; every
// other attribute keeps its bytes and type.
TEST_F(HostWindowTest, SaveWritesBackOnlyTheEditedValues)
{
	ClickIn("META:count");
	fWindow->PressBackspace(1);
	fWindow->Type("-42");
	ClickIn("META:title");
	fWindow->Type("!");
	ASSERT_TRUE(fWindow->Lock());
	BView* flag = ValueControl("META:done");
	ASSERT_NE(flag, nullptr);
	BPoint box = OffscreenWindow::WindowPoint(flag, BPoint(6, 6));
	fWindow->Unlock();
	fWindow->Click(box);

	ClickSave();
	EXPECT_EQ(Status(), "Saved 3 changed attributes.");

	AttributeMap expected = SampleAttributes();
	expected["META:count"].bytes = Int32Bytes(-42);
	expected["META:title"].bytes = "hello!";
	expected["META:done"].bytes = std::string(1, '\x01');
	AttributeMap after = ReadAttributes(fPath);
	EXPECT_EQ(after, expected);
	for (const auto& [name, attribute] : expected)
		EXPECT_EQ(after[name], attribute) << name;

	// With nothing left to save, Save is off and a click on it does
	// nothing.
	EXPECT_FALSE(SaveEnabled());
	ClickSave();
	EXPECT_EQ(Status(), "Saved 3 changed attributes.");
	EXPECT_EQ(ReadAttributes(fPath), expected);
}


// What was saved becomes the value the views compare with, so an edit
// back to the first value is a change and is saved too.
TEST_F(HostWindowTest, EditBackAfterSavingIsSaved)
{
	ClickIn("META:title");
	fWindow->Type("!");
	ClickSave();
	EXPECT_EQ(ReadAttributes(fPath)["META:title"].bytes, "hello!");

	ClickIn("META:title");
	fWindow->PressBackspace(1);
	ClickSave();
	EXPECT_EQ(Status(), "Saved 1 changed attribute.");
	EXPECT_EQ(ReadAttributes(fPath), SampleAttributes());
}
