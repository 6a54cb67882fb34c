// SPDX-License-Identifier: MIT
#include "PApplication.h"
#include "PWindow.h"

#include <Box.h>
#include <Button.h>
#include <ListView.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <AppFileInfo.h>
#include <Roster.h>

#include <algorithm>
#include <future>
#include <stdio.h>
#include <stdlib.h>
#include <thread>
#include <filesystem>
#include <vector>

#include "TestEnvironment.h"
#include "XSession.h"
#include "app/AppResources.h"
#include "interface/WindowDrawing.h"
#include "WindowSettle.h"


// The real tarnix-prefs on a real X server, used with xdotool as a person
// uses it: choose "Bans", then "Plugin Order", press Save, close the
// window. What the screen shows afterwards must be exactly what the same
// steps show in the program's own window drawn offscreen in this process,
// where the box label can be known; the Save must write the Plugin Order
// panel's document and no other.
namespace {

const char* const kTitle = "Tarnix Preferences";
// Without a window manager the content lands at the frame's left top.
const int32 kLeft = 25;
const int32 kTop = 25;
const int32 kWidth = 436;
const int32 kHeight = 346;


// The steps, as points of the window's content.
// clang-format off
struct Steps {
	BPoint					bansRow;
	BPoint					pluginOrderRow;
	BPoint					save;
	std::vector<uint32>		initial;
	// What the window shows after each click.
	std::vector<std::vector<uint32> > after;
};
// clang-format on


BPoint
CentreInWindow(BView* view, BRect rect)
{
	BPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
	view->ConvertToScreen(&centre);
	return view->Window()->ConvertFromScreen(centre);
}


// Runs the application here, on the offscreen display, takes the same
// steps and keeps what the window then shows.
// clang-format off
class OffscreenRun {
public:
	OffscreenRun()
	{
		setenv("TARNIX_DISPLAY", "offscreen", 1);
		std::promise<void> made;
		fThread = std::thread([this, &made] {
			fApp = new PApplication();
			made.set_value();
			fApp->Run();
		});
		made.get_future().wait();
		BMessage reply;
		be_app_messenger.SendMessage('ping', &reply);
		fWindow = fApp->Window();
	}

	~OffscreenRun()
	{
		BMessenger(fWindow).SendMessage(B_QUIT_REQUESTED);
		fThread.join();
		delete fApp;
	}

	Steps Take()
	{
		Steps steps;
		fWindow->Lock();
		BListView* list = (BListView*)fWindow->FindView("LISTVIEW");
		steps.bansRow = CentreInWindow(list, list->ItemFrame(3));
		steps.pluginOrderRow = CentreInWindow(list, list->ItemFrame(1));
		BView* save = fWindow->FindView("Save");
		steps.save = CentreInWindow(save, save->Bounds());
		fWindow->Unlock();

		_Settle();
		steps.initial = _Shown();
		for (BPoint where : {steps.bansRow, steps.pluginOrderRow, steps.save}) {
			_Click(where);
			steps.after.push_back(_Shown());
		}

		fWindow->Lock();
		EXPECT_STREQ(((BBox*)fWindow->FindView("BOX"))->Label(),
			"Plugin Order");
		fWindow->Unlock();
		return steps;
	}

private:
	std::vector<uint32> _Shown()
	{
		std::vector<uint8> pixels;
		int32 width = 0;
		int32 height = 0;
		EXPECT_EQ(BPrivate::WindowDrawing::GetFrame(fWindow, pixels, width,
			height), B_OK);
		EXPECT_EQ(width, kWidth);
		EXPECT_EQ(height, kHeight);
		std::vector<uint32> shown;
		for (int32 i = 0; i + 3 < (int32)pixels.size(); i += 4) {
			shown.push_back(
				((uint32)pixels[i + 2] << 16) | (pixels[i + 1] << 8) | pixels[i]);
		}
		return shown;
	}

	void _Click(BPoint where)
	{
		for (uint32 what : {B_MOUSE_DOWN, B_MOUSE_UP}) {
			BMessage message(what);
			message.AddInt64("when", 0);
			message.AddPoint("where", where);
			message.AddInt32("modifiers", 0);
			message.AddInt32("buttons",
				what == B_MOUSE_DOWN ? B_PRIMARY_MOUSE_BUTTON : 0);
			message.AddInt32("clicks", 1);
			BMessage reply;
			BMessenger(fWindow).SendMessage(&message, &reply);
		}
		_Settle();
	}

	// Returns once the window handled all it was sent, and what that
	// posted in turn, and drew what it invalidated.
	void _Settle() { SettleWindow(fWindow, true); }

	PApplication*	fApp = nullptr;
	PWindow*		fWindow = nullptr;
	std::thread		fThread;
};
// clang-format on


int32
Differences(const std::vector<uint32>& a, const std::vector<uint32>& b)
{
	if (a.size() != b.size())
		return -1;
	int32 count = 0;
	for (size_t i = 0; i < a.size(); i++)
		count += a[i] != b[i];
	return count;
}


// Where two pictures of the window differ, for the failure message.
std::string
Describe(const std::vector<uint32>& shown, const std::vector<uint32>& expected)
{
	if (shown.size() != expected.size())
		return "nothing could be read from the screen";
	BRect box;
	for (size_t i = 0; i < shown.size(); i++) {
		if (shown[i] == expected[i])
			continue;
		BPoint point(i % kWidth, i / kWidth);
		box = box.IsValid() ? box | BRect(point, point) : BRect(point, point);
	}
	char text[160];
	snprintf(text, sizeof(text),
		"%d pixels differ, within (%.0f, %.0f) - "
		"(%.0f, %.0f)",
		(int)Differences(shown, expected), box.left, box.top, box.right,
		box.bottom);
	return text;
}


TEST(PrefsEndToEnd, SwitchesPanelsSavesAndQuitsOnClose)
{
	if (!XSession::HasPrograms({"Xvfb", "xdotool", "import"}))
		GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing";

	Steps steps = OffscreenRun().Take();
	ASSERT_EQ((int32)steps.initial.size(), kWidth * kHeight);
	const std::filesystem::path settings
		= std::filesystem::path(TestEnvironment::ConfigHome()) / "kelvaro";
	std::filesystem::remove_all(settings);

	XSession::Server server;
	ASSERT_TRUE(server.Start()) << "Xvfb did not start";
	XSession::Program program;
	ASSERT_TRUE(program.Start(TARNIX_PREFS_PROGRAM, server));
	// A loaded machine may take a while to start the program.
	ASSERT_TRUE(XSession::Eventually(
		[&] { return !XSession::FindWindow(server, kTitle).empty(); }, 30))
		<< "the window never appeared";

	std::string geometry = XSession::Run("DISPLAY=" + server.Display()
		+ " xdotool search --name '^Tarnix Preferences$' getwindowgeometry");
	EXPECT_NE(geometry.find("Geometry: 436x346"), std::string::npos)
		<< geometry;

	// Clicks before the window is on the screen would be lost.
	std::vector<uint32> shown;
	ASSERT_TRUE(XSession::Eventually(
		[&] {
			return XSession::Grab(server, kLeft, kTop, kWidth, kHeight, shown)
				&& Differences(shown, steps.initial) == 0;
		},
		30))
		<< "the window never showed its first state: "
		<< Describe(shown, steps.initial);

	// A person waits to see each click take effect before the next one; a
	// click sent sooner could overtake the panel switch the last one asked
	// for.
	const BPoint clicks[] = {steps.bansRow, steps.pluginOrderRow, steps.save};
	for (size_t i = 0; i < steps.after.size(); i++) {
		ASSERT_TRUE(XSession::Click(server, kLeft + (int32)clicks[i].x,
			kTop + (int32)clicks[i].y));
		bool same = XSession::Eventually([&] {
			return XSession::Grab(server, kLeft, kTop, kWidth, kHeight, shown)
				&& Differences(shown, steps.after[i]) == 0;
		});
		ASSERT_TRUE(same) << "after click " << i + 1 << ": "
						  << Describe(shown, steps.after[i]);
	}

	ASSERT_TRUE(XSession::Eventually([&] {
		return std::filesystem::exists(settings / "Tarnix" / "plugins");
	})) << "Save did not write the plugin order";
	for (const char* other : {"labels", "templates", "bans"})
		EXPECT_FALSE(std::filesystem::exists(settings / "Tarnix" / other));

	// The program runs once at a time: a second start hands over to the
	// running one and ends.
	XSession::Program second;
	ASSERT_TRUE(second.Start(TARNIX_PREFS_PROGRAM, server));
	EXPECT_EQ(second.WaitForExit(), 0);
	std::string windows = XSession::Run("DISPLAY=" + server.Display()
		+ " xdotool search --name '^Tarnix Preferences$'");
	EXPECT_EQ(std::count(windows.begin(), windows.end(), '\n'), 1) << windows;

	ASSERT_TRUE(XSession::Close(server, kTitle, TARNIX_WMCLOSE_PROGRAM));
	EXPECT_EQ(program.WaitForExit(), 0);
}


// The resources the build attached to the program file.
TEST(PrefsEndToEnd, ProgramCarriesItsResources)
{
	BMessage resources;
	ASSERT_EQ(BPrivate::ReadResourcesOfFile(TARNIX_PREFS_PROGRAM, &resources),
		B_OK);
	EXPECT_STREQ(resources.GetString("BEOS:APP_SIG", ""),
		"application/x-vnd.vorne-tarnix-preflet");

	const void* data;
	ssize_t size;
	ASSERT_EQ(resources.FindData("BEOS:APP_FLAGS", B_APP_FLAGS_TYPE, &data,
				  &size),
		B_OK);
	EXPECT_EQ(*(const uint32*)data, (uint32)B_EXCLUSIVE_LAUNCH);

	ASSERT_EQ(resources.FindData("BEOS:APP_VERSION", B_VERSION_INFO_TYPE, &data,
				  &size),
		B_OK);
	ASSERT_EQ(size, (ssize_t)sizeof(version_info));
	const version_info* version = (const version_info*)data;
	EXPECT_EQ(version->major, 0u);
	EXPECT_EQ(version->middle, 0u);
	EXPECT_EQ(version->minor, 2u);
	EXPECT_EQ(version->variety, (uint32)B_APPV_ALPHA);
	EXPECT_EQ(version->internal, 2u);
	EXPECT_STREQ(version->short_info, "Tarnix Prefs");

	struct {
		const char* name;
		type_code type;
		ssize_t size;
	} const icons[] = {
		{"BEOS:L:STD_ICON", B_LARGE_ICON_TYPE, 1024},
		{"BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 256},
	};
	for (const auto& icon : icons) {
		ASSERT_EQ(resources.FindData(icon.name, icon.type, &data, &size), B_OK)
			<< icon.name;
		EXPECT_EQ(size, icon.size) << icon.name;
	}

	BMessage fileTypes;
	ASSERT_EQ(resources.FindMessage("BEOS:FILE_TYPES", &fileTypes), B_OK);
	EXPECT_TRUE(fileTypes.IsEmpty());
}

} // namespace
