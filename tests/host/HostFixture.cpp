// SPDX-License-Identifier: MIT
#include "HostFixture.h"

#include <Button.h>
#include <Node.h>
#include <TypeConstants.h>
#include <View.h>

#include <string.h>

#include "AddOnTesting.h"
#include "AttributeRow.h"
#include "HostWindow.h"
#include "TestEnvironment.h"


// Puts a scratch file with known attributes on disk, loads the add-ons and drives a host window
// over that file by clicks. HostFileTest::SetUp() makes the file and fills the catalog;
// HostWindowTest::SetUp() runs it first, then builds a sheet from the file and a window from the
// sheet. Tests act through ClickIn() and ClickSave() and compare the result with ReadAttributes().
// Row() and ValueControl() take no lock themselves, so their callers hold the window's lock.
std::ostream&
operator<<(std::ostream& stream, const StoredAttribute& attribute)
{
	return stream << std::hex << attribute.type << std::dec << " ("
				  << attribute.bytes.size() << " bytes)";
}


std::string
Int32Bytes(int32 value)
{
	// Lowest byte first whatever the machine's own order: 5 becomes 05 00 00 00. Unsigned bits
	// keep the shifts well defined for negative values.
	uint32 bits = (uint32)value;
	std::string bytes;
	for (int32 i = 0; i < 4; i++)
		bytes.push_back((char)((bits >> (8 * i)) & 0xff));
	return bytes;
}


const AttributeMap&
SampleAttributes()
{
	// The explicit lengths count: 11 stores "text/plain" with its terminating zero, while "hello"
	// is stored without one, and 4 carries the blob past its embedded zero.
	static const AttributeMap attributes = {
		{"META:title", {B_STRING_TYPE, std::string("hello")}},
		{"BEOS:TYPE", {B_MIME_STRING_TYPE, std::string("text/plain", 11)}},
		{"META:count", {B_INT32_TYPE, Int32Bytes(5)}},
		{"META:done", {B_BOOL_TYPE, std::string(1, '\0')}},
		{"BEOS:M:STD_ICON", {B_MINI_ICON_TYPE, std::string(256, '\x3f')}},
		{"BEOS:L:STD_ICON", {B_LARGE_ICON_TYPE, std::string(1024, '\x1c')}},
		{"IM:connections",
			{B_STRING_TYPE, std::string("Beta:b1;Alpha:a1;Gone:g1;")}},
		{"META:blob", {B_RAW_TYPE, std::string("\x01\x00\x02\xff", 4)}},
	};
	return attributes;
}


AttributeMap
ReadAttributes(const std::string& path)
{
	AttributeMap attributes;
	BNode node(path.c_str());
	// EXPECT rather than ASSERT, as a fatal assertion can't return from a function that has a
	// result.
	EXPECT_EQ(node.InitCheck(), B_OK);
	char name[B_ATTR_NAME_LENGTH + 1];
	while (node.GetNextAttrName(name) == B_OK) {
		attr_info info;
		EXPECT_EQ(node.GetAttrInfo(name, &info), B_OK);
		std::string bytes((size_t)info.size, '\0');
		EXPECT_EQ(node.ReadAttr(name, info.type, 0, bytes.data(), bytes.size()),
			(ssize_t)bytes.size());
		attributes[name] = StoredAttribute{info.type, bytes};
	}
	return attributes;
}


static bool
AllBuilt()
{
	for (const char* name : kAddOnNames) {
		if (!AddOnBuilt(name))
			return false;
	}
	return true;
}


// #pragma mark - HostFileTest


void
HostFileTest::SetUp()
{
	if (!AllBuilt())
		GTEST_SKIP() << "the add-ons are not all built in " << AddOnFolder();

	fPath = TestEnvironment::MakeScratchDir("host") + "/sample";
	ASSERT_TRUE(TestEnvironment::WriteFile(fPath, "file data\n"));
	WriteAttributes(SampleAttributes());
	ASSERT_EQ(ReadAttributes(fPath), SampleAttributes());
	ASSERT_EQ(fCatalog.Load(AddOnFolder().c_str(), nullptr), B_OK);
}


void
HostFileTest::WriteAttributes(const AttributeMap& attributes)
{
	BNode node(fPath.c_str());
	for (const auto& [name, attribute] : attributes) {
		ASSERT_EQ(node.WriteAttr(name.c_str(), attribute.type, 0,
					  attribute.bytes.data(), attribute.bytes.size()),
			(ssize_t)attribute.bytes.size())
			<< name;
	}
}


// #pragma mark - HostWindowTest


void
HostWindowTest::SetUp()
{
	HostFileTest::SetUp();
	// A skip or fatal failure leaves only the base SetUp(), so it has to be checked here before
	// the file is used.
	if (IsSkipped() || HasFatalFailure())
		return;
	WriteAttributes(ExtraAttributes());
	fSheet.reset(new AttributeSheet(fCatalog, fRules, &fTemplates));
	ASSERT_EQ(fSheet->SetTo(fPath.c_str()), B_OK);
	UseOffscreenDisplay();
	fHost = MakeHost(BRect(40, 40, 519, 399), fSheet.get());
	fWindow.reset(new OffscreenWindow(fHost));
}


HostWindow*
HostWindowTest::MakeHost(BRect frame, AttributeSheet* sheet)
{
	return new HostWindow(frame, sheet);
}


void
HostWindowTest::TearDown()
{
	// The window goes first because the host was given a bare pointer to the sheet. After a
	// SetUp() that stopped early both are null and nothing happens.
	fWindow.reset();
	fSheet.reset();
}


AttributeRow*
HostWindowTest::Row(const char* name)
{
	for (int32 i = 0; i < fHost->CountRows(); i++) {
		if (strcmp(fHost->RowAt(i)->Name(), name) == 0)
			return fHost->RowAt(i);
	}
	ADD_FAILURE() << "no row for " << name;
	return nullptr;
}


BView*
HostWindowTest::ValueControl(const char* name)
{
	AttributeRow* row = Row(name);
	if (row == nullptr || row->View()->CountChildren() == 0)
		return nullptr;
	return row->View()->ChildAt(0);
}


BPoint
HostWindowTest::NearRightEnd(BView* view)
{
	// Bounds of 0 to 99 by 0 to 20 give the point (93, 10), before the change to window
	// coordinates.
	BRect bounds = view->Bounds();
	return OffscreenWindow::WindowPoint(view,
		BPoint(bounds.right - 6, bounds.top + bounds.Height() / 2));
}


void
HostWindowTest::ClickIn(const char* name)
{
	ASSERT_TRUE(fWindow->Lock());
	BView* control = ValueControl(name);
	BPoint where = control != nullptr ? NearRightEnd(control) : BPoint();
	fWindow->Unlock();
	// Checked only after unlocking, since a failed ASSERT returns at once and would leave the
	// window locked.
	ASSERT_NE(control, nullptr) << name;
	fWindow->Click(where);
}


void
HostWindowTest::ClickSave()
{
	ASSERT_TRUE(fWindow->Lock());
	BPoint where = OffscreenWindow::WindowPoint(fHost->SaveButton(),
		fHost->SaveButton()->Bounds().LeftTop() + BPoint(10, 10));
	fWindow->Unlock();
	fWindow->Click(where);
}


std::string
HostWindowTest::Status()
{
	EXPECT_TRUE(fWindow->Lock());
	// Copied into a string while the lock is held, so the result doesn't depend on the host's
	// later messages.
	std::string status = fHost->StatusMessage();
	fWindow->Unlock();
	return status;
}


bool
HostWindowTest::SaveEnabled()
{
	EXPECT_TRUE(fWindow->Lock());
	bool enabled = fHost->SaveButton()->IsEnabled();
	fWindow->Unlock();
	return enabled;
}
