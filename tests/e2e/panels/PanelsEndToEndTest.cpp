// SPDX-License-Identifier: MIT
#include <Application.h>
#include <Box.h>
#include <Button.h>
#include <ListView.h>
#include <Message.h>
#include <Messenger.h>
#include <Node.h>
#include <ScrollView.h>
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AddOnCatalog.h"
#include "AttributeRules.h"
#include "AttributeSheet.h"
#include "EditableCLV.h"
#include "PWindow.h"
#include "OffscreenPrefs.h"
#include "TestEnvironment.h"
#include "ViewerSettings.h"
#include "XSession.h"

namespace fs = std::filesystem;


// The real tarnix-prefs on an X server of its own, used with xdotool as a
// person uses it: the last add-on is dragged to the top of the Plugin
// Order list and saved, a type ban and a name ban are typed into the Bans
// lists and saved. The documents then hold them, and the host, reading
// them as the viewer does, leaves the banned attributes out and asks the
// add-on now at the top first.
namespace {

const char* const kTitle = "Tarnix Preferences";
// Without a window manager the content lands at the frame's left top.
const int32 kLeft = 25;
const int32 kTop = 25;

// A copy of the fallback add-on that sorts after the others, so it is
// the last row until it is dragged to the top; it takes any attribute.
const char* const kLastAddOn = "TextEverythingView";


fs::path
AddOnFolder()
{
	return fs::path(TestEnvironment::DataHome()) / "add-ons" / "Tarnix"
		/ "views";
}


void
InstallAddOns()
{
	fs::remove_all(AddOnFolder());
	fs::create_directories(AddOnFolder());
	for (const auto& entry : fs::directory_iterator(TARNIX_ADDON_DIR))
		fs::copy(entry.path(), AddOnFolder() / entry.path().filename());
	fs::copy(fs::path(TARNIX_ADDON_DIR) / "FallbackView",
		AddOnFolder() / kLastAddOn);
}


// Where things are, in window coordinates, read off the same window
// drawn offscreen in this process with the same add-ons.
// clang-format off
struct Places {
	BPoint		pluginOrderRow;
	BPoint		bansRow;
	BPoint		save;
	BPoint		firstPlugin;
	BPoint		lastPlugin;
	BPoint		typeList;
	BPoint		nameList;
	// Inside the first row's cell, right of a short text: white while an
	// editor is open there.
	BPoint		typeCell;
	BPoint		nameCell;
	BRect		box;
};
// clang-format on


// An empty place near the bottom of a list's rows area.
BPoint
EmptyPlaceOf(EditableCLV* list)
{
	BRect rows = list->ScrollView()->Bounds();
	return InWindow(list->ScrollView(),
		BPoint(rows.left + 40, rows.bottom - 5));
}


// Right of a short text in a row of the first column, rows 16 high with
// the line below them.
BPoint
CellPlaceOf(EditableCLV* list, int32 index)
{
	BRect rows = list->ScrollView()->Bounds();
	return InWindow(list->ScrollView(),
		BPoint(rows.left + 150, rows.top + 8 + 17 * index));
}


BPoint
RowCentre(EditableCLV* list, int32 index)
{
	BRect rect;
	EXPECT_TRUE(list->GetRowRect(list->RowAt(index), &rect));
	return InWindow(list->ScrollView(), Centre(rect));
}


Places
MeasurePlaces()
{
	OffscreenPrefs prefs;
	PWindow* window = prefs.Window();

	Places places;
	window->Lock();
	BListView* panels = (BListView*)window->FindView("LISTVIEW");
	places.pluginOrderRow = InWindow(panels, Centre(panels->ItemFrame(1)));
	places.bansRow = InWindow(panels, Centre(panels->ItemFrame(3)));
	BView* save = window->FindView("Save");
	places.save = InWindow(save, Centre(save->Bounds()));
	BBox* box = (BBox*)window->FindView("BOX");
	places.box = box->ConvertToScreen(box->Bounds());
	places.box = window->ConvertFromScreen(places.box);
	EditableCLV* plugins
		= dynamic_cast<EditableCLV*>(box->ChildAt(1)->FindView("Listing"));
	places.firstPlugin = RowCentre(plugins, 0);
	places.lastPlugin = RowCentre(plugins, plugins->CountRows() - 1);
	EditableCLV* types
		= dynamic_cast<EditableCLV*>(box->ChildAt(3)->FindView("ListingType"));
	EditableCLV* names
		= dynamic_cast<EditableCLV*>(box->ChildAt(3)->FindView("ListingName"));
	places.typeList = EmptyPlaceOf(types);
	places.nameList = EmptyPlaceOf(names);
	places.typeCell = CellPlaceOf(types, 0);
	places.nameCell = CellPlaceOf(names, 0);
	window->Unlock();

	return places;
}


std::string
Document(const char* name)
{
	std::string bytes = TestEnvironment::ReadFile(
		TestEnvironment::ConfigHome() + "/kelvaro/Tarnix/" + name);
	BMessage document;
	if (bytes.empty() || document.Unflatten(bytes.data()) != B_OK)
		return "";

	std::string text;
	const char* field;
	type_code type;
	for (int32 i = 0; document.GetInfo(B_ANY_TYPE, i, &field, &type) == B_OK;
		 i++) {
		if (!text.empty())
			text += ";";
		int32 value = 0;
		int8 flag = 0;
		if (document.FindInt32(field, &value) == B_OK)
			text += std::string(field) + "=" + std::to_string(value);
		else if (document.FindInt8(field, &flag) == B_OK)
			text += std::string(field) + "=" + std::to_string(flag);
	}
	return text;
}


class PanelsEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import"}))
			GTEST_SKIP() << "Xvfb, xdotool or import is not installed";
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
		InstallAddOns();
		fPlaces = MeasurePlaces();
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");

		if (!fServer.Start())
			GTEST_SKIP() << "Xvfb did not start";
		ASSERT_TRUE(fProgram.Start(TARNIX_PREFS_PROGRAM, fServer));
		ASSERT_TRUE(XSession::Eventually(
			[&] { return !XSession::FindWindow(fServer, kTitle).empty(); }, 30))
			<< "the window never showed";
		// The first frame is up once the Labels list shows its white.
		ASSERT_TRUE(XSession::Eventually(
			[&] {
				std::vector<uint32> pixel;
				return Grab(BRect(fPlaces.typeList, fPlaces.typeList), pixel)
					&& pixel[0] == 0xffffff;
			},
			30));
	}

	void TearDown() override { fs::remove_all(AddOnFolder()); }

	bool Grab(BRect rect, std::vector<uint32>& pixels)
	{
		return XSession::Grab(fServer, kLeft + (int32)rect.left,
			kTop + (int32)rect.top, (int32)rect.Width() + 1,
			(int32)rect.Height() + 1, pixels);
	}

	// Runs the action and waits until the box shows something else, as a
	// person waits for a click to take effect before the next.
	void AndWaitForTheBox(const std::function<void()>& action)
	{
		std::vector<uint32> before;
		ASSERT_TRUE(Grab(fPlaces.box, before));
		action();
		std::vector<uint32> now;
		ASSERT_TRUE(XSession::Eventually([&] {
			return Grab(fPlaces.box, now) && now != before;
		})) << "nothing changed on the screen";
	}

	void Click(BPoint where)
	{
		ASSERT_TRUE(XSession::Click(fServer, kLeft + (int32)where.x,
			kTop + (int32)where.y));
	}

	// Presses, moves in steps as a hand does, and releases.
	void Drag(BPoint from, BPoint to)
	{
		char command[400];
		snprintf(command, sizeof(command),
			"DISPLAY=%s xdotool mousemove %d %d "
			"mousedown 1 mousemove %d %d sleep 0.1 mousemove %d %d sleep 0.1 "
			"mousemove %d %d sleep 0.1 mouseup 1 && echo done",
			fServer.Display().c_str(), kLeft + (int)from.x, kTop + (int)from.y,
			kLeft + (int)from.x, kTop + (int)from.y - 10,
			kLeft + (int)to.x + 10, kTop + (int)to.y + 2,
			kLeft + (int)to.x + 20, kTop + (int)to.y);
		ASSERT_EQ(XSession::Run(command), "done\n");
	}

	// Insert in the list, a text, Enter; then waits until the list has
	// taken the text and its editor has gone from the new first row.
	void AddBan(BPoint list, BPoint cell, const char* text)
	{
		// The click gives the list the focus, which shows nothing yet.
		Click(list);
		XSession::Key(fServer, "Insert");
		ASSERT_TRUE(XSession::CommitCell(fServer, text, kLeft + (int32)cell.x,
			kTop + (int32)cell.y, false))
			<< "the list did not take \"" << text << "\"";
	}

	// clang-format off
	Places				fPlaces;
	XSession::Server	fServer;
	XSession::Program	fProgram;
};
// clang-format on

} // namespace


TEST_F(PanelsEndToEndTest, PluginOrderAndBansReachTheHost)
{
	AndWaitForTheBox([&] { Click(fPlaces.pluginOrderRow); });
	AndWaitForTheBox([&] { Drag(fPlaces.lastPlugin, fPlaces.firstPlugin); });
	Click(fPlaces.save);
	const std::string order = std::string(kLastAddOn)
		+ "=0;ChatAccountsView=1;"
		  "FallbackView=2;FlagView=3;ImageView=4;Int32View=5;TagsView=6";
	ASSERT_TRUE(XSession::Eventually([&] {
		return Document("plugins") == order;
	})) << "plugins: "
		<< Document("plugins");

	AndWaitForTheBox([&] { Click(fPlaces.bansRow); });
	AddBan(fPlaces.typeList, fPlaces.typeCell, "LONG");
	AddBan(fPlaces.nameList, fPlaces.nameCell, "META:done");
	Click(fPlaces.save);
	ASSERT_TRUE(XSession::Eventually([&] {
		return Document("bans") == "type=1280265799;META:done=1";
	})) << "bans: "
		<< Document("bans");

	ASSERT_TRUE(XSession::Close(fServer, kTitle, TARNIX_WMCLOSE_PROGRAM));
	EXPECT_EQ(fProgram.WaitForExit(), 0);

	// The host, on a file with an int32, a flag and a text attribute.
	std::string path = TestEnvironment::MakeScratchDir("panels") + "/file";
	ASSERT_TRUE(TestEnvironment::WriteFile(path, "data"));
	BNode node(path.c_str());
	int32 count = 5;
	bool done = true;
	node.WriteAttr("META:count", B_INT32_TYPE, 0, &count, sizeof(count));
	node.WriteAttr("META:done", B_BOOL_TYPE, 0, &done, sizeof(done));
	node.WriteAttr("META:title", B_STRING_TYPE, 0, "hello", 6);

	BMessage plugins;
	ASSERT_EQ(ReadViewerSettings(kPluginFile, &plugins), B_OK);
	BString folder;
	ASSERT_EQ(AddOnCatalog::DefaultFolder(&folder), B_OK);
	AddOnCatalog catalog;
	ASSERT_EQ(catalog.Load(folder.String(), &plugins), B_OK);
	AttributeRules rules;
	rules.LoadSettings();
	AttributeSheet sheet(catalog, rules);
	ASSERT_EQ(sheet.SetTo(path.c_str()), B_OK);

	ASSERT_EQ(sheet.CountEntries(), 1);
	EXPECT_STREQ(sheet.EntryAt(0)->name.String(), "META:title");
	EXPECT_STREQ(sheet.EntryAt(0)->addOn->name.String(), kLastAddOn);
}
