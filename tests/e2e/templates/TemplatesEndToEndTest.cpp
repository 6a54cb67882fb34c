// SPDX-License-Identifier: MIT
#include <Application.h>
#include <Box.h>
#include <Button.h>
#include <ListView.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <Node.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditableCLV.h"
#include "MIMEWindow.h"
#include "PWindow.h"
#include "OffscreenPrefs.h"
#include "TestEnvironment.h"
#include "XSession.h"
#include "app/AppWindowList.h"

namespace fs = std::filesystem;


// The real tarnix-prefs on an X server of its own, used with xdotool as a
// person makes a template: Data Templates, Add New from the template
// menu, text/plain in the chooser, Create, a group and an attribute name
// typed into the list, Save. The "templates" document then holds it.
namespace {

const char* const kTitle = "Tarnix Preferences";
const char* const kChooserTitle = "Tarnix Preflet: New Template";
// Without a window manager windows land at their frames' left tops.
const int32 kLeft = 25;
const int32 kTop = 25;


// The program's MIME database: one type with a description.
void
WriteMimeDatabase()
{
	fs::path mime = fs::path(TestEnvironment::DataHome()) / "mime";
	fs::create_directories(mime / "text");
	TestEnvironment::WriteFile((mime / "types").string(), "text/plain\n");
	TestEnvironment::WriteFile((mime / "text" / "plain.xml").string(),
		"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
		"<mime-type xmlns=\"http://www.freedesktop.org/standards/"
		"shared-mime-info\" type=\"text/plain\">\n"
		"  <comment>Plain text</comment>\n</mime-type>\n");
}


// Screen points of everything the steps touch, read off the same windows
// drawn offscreen in this process.
// clang-format off
struct Places {
	BPoint		templatesRow;
	BPoint		menuField;
	BPoint		addNew;
	BPoint		typeRow;
	BPoint		create;
	BPoint		emptyList;
	// Inside the group's and the attribute's cells, right of their text:
	// white while an editor is open there (rows 16 high with the line
	// below them).
	BPoint		groupCell;
	BPoint		attributeCell;
	BPoint		save;
	BRect		box;
};
// clang-format on


MIMEWindow*
FindChooser()
{
	for (BLooper* looper : BPrivate::AppWindowList::Loopers()) {
		if (MIMEWindow* window = dynamic_cast<MIMEWindow*>(looper))
			return window;
	}
	return nullptr;
}


Places
MeasurePlaces()
{
	Places places;
	OffscreenPrefs prefs;
	PWindow* window = prefs.Window();

	window->Lock();
	BListView* panels = (BListView*)window->FindView("LISTVIEW");
	places.templatesRow = CentreOnScreen(panels, panels->ItemFrame(2));
	BView* save = window->FindView("Save");
	places.save = CentreOnScreen(save, save->Bounds());
	BBox* box = (BBox*)window->FindView("BOX");
	places.box = box->ConvertToScreen(box->Bounds());
	BView* panel = box->ChildAt(2);
	BMenuField* field = (BMenuField*)panel->FindView("field");
	places.menuField = CentreOnScreen(field, field->Bounds());
	EditableCLV* list = (EditableCLV*)panel->FindView("Listing");
	BRect rows = list->ScrollView()->Bounds();
	places.emptyList = list->ScrollView()->ConvertToScreen(
		BPoint(rows.left + 40, rows.top + 60));
	places.groupCell = list->ScrollView()->ConvertToScreen(
		BPoint(rows.left + 150, rows.top + 8));
	places.attributeCell = list->ScrollView()->ConvertToScreen(
		BPoint(rows.left + 150, rows.top + 25));
	BMenu* menu = field->Menu();
	window->Unlock();

	prefs.ClickOnScreen(window, places.templatesRow);
	prefs.ClickOnScreen(window, places.menuField);
	BWindow* menuWindow = menu->Window();
	EXPECT_NE(menuWindow, nullptr) << "the template menu did not open";
	if (menuWindow == nullptr)
		return places;
	menuWindow->Lock();
	BMenuItem* addNew = menu->FindItem("Add New");
	places.addNew = CentreOnScreen(menu, addNew->Frame());
	menuWindow->Unlock();
	prefs.ClickOnScreen(menuWindow, places.addNew);

	// The chooser lists its rows in its own time.
	MIMEWindow* chooser = nullptr;
	BColumnListView* types = nullptr;
	for (int i = 0; i < 2000 && types == nullptr; i++) {
		chooser = FindChooser();
		BMessenger messenger(chooser);
		if (chooser != nullptr && messenger.LockTarget()) {
			BColumnListView* found
				= dynamic_cast<BColumnListView*>(chooser->FindView("SubTypes"));
			if (found != nullptr && found->CountRows() > 0)
				types = found;
			chooser->Unlock();
		}
		if (types == nullptr)
			snooze(1000);
	}
	EXPECT_NE(types, nullptr) << "the chooser listed no type";
	if (types == nullptr)
		return places;
	chooser->Lock();
	BRect row;
	types->GetRowRect(types->RowAt(0), &row);
	places.typeRow = CentreOnScreen(types->ScrollView(), row);
	BView* create = chooser->FindView("OkayButton");
	places.create = CentreOnScreen(create, create->Bounds());
	chooser->Unlock();
	BMessenger(chooser).SendMessage(B_QUIT_REQUESTED);
	return places;
}


// The reference host's window lands at its frame, 480 by 360.
const int32 kHostLeft = 80;
const int32 kHostTop = 80;
const int32 kHostWidth = 480;
const int32 kHostHeight = 360;


// An ordinary file a desktop has: no stored type, a name and content
// that say what it is, and one attribute the template names. The real
// host is started on it with the machine's MIME database; false when it
// could not be.
bool
StartHost(XSession::Program& host, const XSession::Server& server,
	const std::string& name, const std::string& content)
{
	std::string folder = TestEnvironment::MakeScratchDir("ordinary");
	std::string file = folder + "/" + name;
	if (!TestEnvironment::WriteFile(file, content))
		return false;
	BNode node(file.c_str());
	if (node.WriteAttr("META:title", B_STRING_TYPE, 0, "Shopping", 9) != 9
		|| node.WriteAttr("META:zzz", B_STRING_TYPE, 0, "other", 6) != 6)
		return false;
	std::string script = folder + "/host";
	if (!TestEnvironment::WriteFile(script,
			"#!/bin/sh\nXDG_DATA_DIRS=/usr/share exec '"
				+ std::string(TARNIX_HOST_PROGRAM) + "' '" + file + "'\n"))
		return false;
	fs::permissions(script, fs::perms::owner_all);
	return host.Start(script, server);
}


// The screen row, in the host's window, of the top of its first text
// field (a long white run); -1 while there is none.
int32
FirstFieldTop(const XSession::Server& server)
{
	std::vector<uint32> pixels;
	if (!XSession::Grab(server, kHostLeft, kHostTop, kHostWidth, kHostHeight,
			pixels))
		return -1;
	for (int32 y = 0; y < kHostHeight; y++) {
		int32 run = 0;
		for (int32 x = 0; x < kHostWidth; x++) {
			run = pixels[y * kHostWidth + x] == 0xffffff ? run + 1 : 0;
			if (run >= 150)
				return y;
		}
	}
	return -1;
}


// Where the host shows the first field of the file, once it shows one.
int32
HostsFirstFieldTop(const XSession::Server& server, const std::string& name,
	const std::string& content)
{
	XSession::Program host;
	std::string title = "Attributes of " + name;
	int32 top = -1;
	if (StartHost(host, server, name, content)
		&& XSession::Eventually(
			[&] { return !XSession::FindWindow(server, title).empty(); }, 30)
		&& XSession::Eventually(
			[&] {
				top = FirstFieldTop(server);
				return top >= 0;
			},
			30)) {
		EXPECT_TRUE(XSession::Close(server, title, TARNIX_WMCLOSE_PROGRAM));
		EXPECT_EQ(host.WaitForExit(), 0) << name;
	}
	return top;
}


std::string
SavedTemplate()
{
	std::string bytes = TestEnvironment::ReadFile(
		TestEnvironment::ConfigHome() + "/kelvaro/Tarnix/templates");
	BMessage document;
	BMessage templateMessage;
	BMessage group;
	if (bytes.empty() || document.Unflatten(bytes.data()) != B_OK
		|| document.FindMessage("text/plain", &templateMessage) != B_OK
		|| templateMessage.FindMessage("Summary", &group) != B_OK)
		return "";
	const char* attribute = "";
	group.FindString("attribute", &attribute);
	return attribute;
}


// clang-format off
class TemplatesEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import"}))
			GTEST_SKIP() << "Xvfb, xdotool or import is not installed";
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
		WriteMimeDatabase();
		fPlaces = MeasurePlaces();
		ASSERT_FALSE(HasFailure());
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");

		if (!fServer.Start())
			GTEST_SKIP() << "Xvfb did not start";
		ASSERT_TRUE(fProgram.Start(TARNIX_PREFS_PROGRAM, fServer));
		ASSERT_TRUE(XSession::Eventually([&] {
			return !XSession::FindWindow(fServer, kTitle).empty();
		}, 30)) << "the window never showed";
		// The first frame is up once the Labels list shows its white.
		ASSERT_TRUE(XSession::Eventually([&] {
			std::vector<uint32> pixel;
			return XSession::Grab(fServer, (int32)fPlaces.emptyList.x,
					(int32)fPlaces.emptyList.y, 1, 1, pixel)
				&& pixel[0] == 0xffffff;
		}, 30));
	}

	void TearDown() override
	{
		fs::remove_all(fs::path(TestEnvironment::DataHome()) / "mime");
	}

	// The screen's pixels of the box, which each step changes.
	std::vector<uint32> Box()
	{
		std::vector<uint32> pixels;
		XSession::Grab(fServer, (int32)fPlaces.box.left,
			(int32)fPlaces.box.top, (int32)fPlaces.box.Width() + 1,
			(int32)fPlaces.box.Height() + 1, pixels);
		return pixels;
	}

	// Runs the action and waits until the box shows something else, as a
	// person waits for a step to take effect before the next.
	void AndWaitForTheBox(const std::function<void()>& action)
	{
		std::vector<uint32> before = Box();
		action();
		ASSERT_TRUE(XSession::Eventually([&] { return Box() != before; }))
			<< "nothing changed in the box";
	}

	void Click(BPoint screen)
	{
		ASSERT_TRUE(XSession::Click(fServer, (int32)screen.x,
			(int32)screen.y));
	}

	bool ChooserShows()
	{
		return !XSession::FindWindow(fServer, kChooserTitle).empty();
	}

	Places				fPlaces;
	XSession::Server	fServer;
	XSession::Program	fProgram;
};
// clang-format on

} // namespace


TEST_F(TemplatesEndToEndTest, ATemplateIsMadeInTheRealWindow)
{
	AndWaitForTheBox([&] { Click(fPlaces.templatesRow); });
	Click(fPlaces.menuField);
	// The menu opens in a window of its own over the field.
	ASSERT_TRUE(XSession::Eventually([&] {
		return XSession::Run("DISPLAY=" + fServer.Display()
				   + " xdotool search --onlyvisible --name '' | wc -l")
			!= "1\n";
	})) << "the template menu did not open";
	Click(fPlaces.addNew);
	ASSERT_TRUE(XSession::Eventually([&] { return ChooserShows(); }))
		<< "the chooser did not open";

	// The chooser lists its types in its own time; Create is enabled once
	// a row is chosen, and the chooser then closes.
	ASSERT_TRUE(XSession::Eventually([&] {
		Click(fPlaces.typeRow);
		Click(fPlaces.create);
		return !ChooserShows();
	})) << "the chooser did not answer";

	// Without a window manager nobody gives the window the keyboard back
	// when the chooser goes; a window manager would.
	XSession::Run("DISPLAY=" + fServer.Display()
		+ " xdotool search --name "
		  "'^Tarnix Preferences$' windowfocus --sync");
	Click(fPlaces.emptyList);
	// Each Enter is taken by the list before the next key: the editor has
	// gone from the row.
	XSession::Key(fServer, "Insert");
	ASSERT_TRUE(XSession::CommitCell(fServer, "Summary",
		(int32)fPlaces.groupCell.x, (int32)fPlaces.groupCell.y, false));
	XSession::Key(fServer, "ctrl+Insert");
	ASSERT_TRUE(XSession::CommitCell(fServer, "META:title",
		(int32)fPlaces.attributeCell.x, (int32)fPlaces.attributeCell.y, false));
	Click(fPlaces.save);
	ASSERT_TRUE(XSession::Eventually([] {
		return SavedTemplate() == "META:title";
	})) << "the templates document does not hold the template";

	ASSERT_TRUE(XSession::Close(fServer, kTitle, TARNIX_WMCLOSE_PROGRAM));
	EXPECT_EQ(fProgram.WaitForExit(), 0);

	// The host groups an ordinary notes.txt by that template: its type is
	// guessed from its name and content, and a heading stands above the
	// first row. A file of a type without a template shows its first row
	// at the top.
	if (access("/usr/share/mime/mime.cache", R_OK) != 0)
		return;
	int32 grouped = HostsFirstFieldTop(fServer, "notes.txt", "Buy milk.\n");
	int32 plain = HostsFirstFieldTop(fServer, "notes.data",
		std::string("\x01\x02\xff\0binary", 10));
	ASSERT_GE(grouped, 0) << "the host showed no field for notes.txt";
	ASSERT_GE(plain, 0) << "the host showed no field for notes.data";
	EXPECT_GE(grouped - plain, 10) << "no heading above the first row";
}
