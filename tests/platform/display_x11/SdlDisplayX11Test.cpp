// SPDX-License-Identifier: MIT
#include "display/SdlDisplay.h"

#include <InterfaceDefs.h>
#include <OS.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TestEnvironment.h"
#include "XSession.h"
#include "display/XErrorFilter.h"

// Last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

using namespace BPrivate;


// For sanitizer builds: SDL holds a session bus connection whose last
// bytes libdbus never frees.
extern "C" const char*
__lsan_default_suppressions()
{
	return "leak:libdbus-1.so\n";
}


// The screen display against a real X server: an Xvfb of its own, driven
// by xdotool as a user would, and looked at with ImageMagick's import.
// Skips itself where these programs are missing.
namespace {

const char* const kTitle = "Tarnix X11 Test";
const BRect kFrame(100, 80, 419, 279);
const uint32 kBlue = 0xff2060a0;
const uint32 kRed = 0xffff0000;


class SdlDisplayX11Test : public ::testing::Test {
protected:
	static void SetUpTestSuite()
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import"})) {
			sSkipReason = "Xvfb, xdotool or import is not installed";
			return;
		}
		sServer = new XSession::Server;
		if (!sServer->Start()) {
			delete sServer;
			sServer = nullptr;
			sSkipReason = "Xvfb did not start";
			return;
		}
		setenv("DISPLAY", sServer->Display().c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		setenv("SDL_VIDEODRIVER", "x11", 1);
		setenv("LC_ALL", "C.UTF-8", 1);
	}

	static void TearDownTestSuite()
	{
		delete sServer;
		sServer = nullptr;
	}

	// Set up on a thread of its own, as the platform does while the first
	// window is being built, and opened on this one, which then owns it.
	void SetUp() override
	{
		if (sServer == nullptr)
			GTEST_SKIP() << sSkipReason;
		status_t prepared = B_ERROR;
		std::thread setUp([&] { prepared = fDisplay.Prepare(); });
		setUp.join();
		ASSERT_EQ(prepared, B_OK);
		ASSERT_EQ(fDisplay.Open(), B_OK);
	}

	void TearDown() override { fDisplay.Close(); }

	void CreateWindow()
	{
		DisplayWindowOptions options;
		options.title = kTitle;
		options.frame = kFrame;
		options.visible = true;
		ASSERT_EQ(fDisplay.CreateWindow(7, options), B_OK);
		fWindowId = XSession::Run(std::string("xdotool search --sync --name '")
			+ kTitle + "' | head -1");
		while (!fWindowId.empty() && fWindowId.back() == '\n')
			fWindowId.pop_back();
		ASSERT_FALSE(fWindowId.empty());
	}

	// Reads events until `done` says enough came, or a generous bound
	// of waiting passes.
	template<typename Done> std::vector<DisplayEvent> Collect(Done done)
	{
		std::vector<DisplayEvent> events;
		bigtime_t giveUp = system_time() + 10000000;
		while (!done(events) && system_time() < giveUp) {
			fDisplay.WaitEvents(100000);
			DisplayEvent event;
			while (fDisplay.NextEvent(event))
				events.push_back(event);
		}
		return events;
	}

	// The pixel of the screen, as a screenshot shows it.
	uint32 ScreenPixel(int32 x, int32 y)
	{
		std::string path
			= TestEnvironment::MakeScratchDir("x11") + "/screen.png";
		XSession::Run("import -window root " + path);
		FrameBuffer screen;
		if (screen.ReadPNG(path.c_str()) != B_OK)
			return 0;
		return screen.PixelAt(x, y);
	}

	// clang-format off
	static	XSession::Server*	sServer;
	static	std::string	sSkipReason;

	SdlDisplay			fDisplay;
	std::string			fWindowId;
};
// clang-format on

XSession::Server* SdlDisplayX11Test::sServer = nullptr;
std::string SdlDisplayX11Test::sSkipReason;


TEST_F(SdlDisplayX11Test, WindowHasItsTitleSizeAndShowsItsFrame)
{
	CreateWindow();
	std::string geometry
		= XSession::Run("xdotool getwindowgeometry " + fWindowId);
	EXPECT_NE(geometry.find("Position: 100,80"), std::string::npos) << geometry;
	EXPECT_NE(geometry.find("Geometry: 320x200"), std::string::npos)
		<< geometry;
	EXPECT_EQ(XSession::Run("xdotool getwindowname " + fWindowId),
		std::string(kTitle) + "\n");

	// The frame comes from another thread, as a window thread hands it
	// over; the main thread shows it while it waits for events.
	std::vector<uint32> pixels(320 * 200, kBlue);
	for (int32 y = 0; y < 10; y++) {
		for (int32 x = 0; x < 10; x++)
			pixels[y * 320 + x] = kRed;
	}
	DisplayFrame frame;
	frame.pixels = (const uint8*)pixels.data();
	frame.width = 320;
	frame.height = 200;
	frame.stride = 320 * 4;
	std::thread window([&] { fDisplay.PresentFrame(7, frame); });
	window.join();

	uint32 inside = 0;
	for (int32 attempt = 0; attempt < 20 && inside != kBlue; attempt++) {
		fDisplay.WaitEvents(50000);
		inside = ScreenPixel(100 + 160, 80 + 100) | 0xff000000;
	}
	EXPECT_EQ(inside, kBlue);
	EXPECT_EQ(ScreenPixel(100 + 5, 80 + 5) | 0xff000000, kRed);
	EXPECT_NE(ScreenPixel(99, 79) | 0xff000000, kBlue);
}


TEST_F(SdlDisplayX11Test, KeysTextAndClicksArriveAsThePlatformsEvents)
{
	CreateWindow();
	XSession::Run("xdotool mousemove 150 120 key Insert key ctrl+Insert key F2 "
				  "type abc");
	XSession::Run("xdotool click 1");

	std::vector<DisplayEvent> events
		= Collect([](const std::vector<DisplayEvent>& events) {
			  return !events.empty() && events.back().kind == kDisplayMouseUp;
		  });

	std::vector<std::string> bytes;
	std::vector<int32> keys;
	std::vector<uint32> modifiers;
	const DisplayEvent* mouseDown = nullptr;
	for (const DisplayEvent& event : events) {
		EXPECT_TRUE(event.window == 7 || event.kind == kDisplayQuit);
		if (event.kind == kDisplayKeyDown) {
			bytes.push_back(event.bytes);
			keys.push_back(event.key);
			modifiers.push_back(event.modifiers & ~(uint32)B_NUM_LOCK);
		} else if (event.kind == kDisplayMouseDown) {
			mouseDown = &event;
		}
	}
	const uint32 control = B_CONTROL_KEY | B_LEFT_CONTROL_KEY;
	EXPECT_EQ(bytes,
		(std::vector<std::string>{"\x05", "\x05", "\x10", "a", "b", "c"}));
	EXPECT_EQ(keys,
		(std::vector<int32>{0x1f, 0x1f, B_F2_KEY, 0x3c, 0x50, 0x4e}));
	EXPECT_EQ(modifiers, (std::vector<uint32>{0, control, 0, 0, 0, 0}));
	ASSERT_NE(mouseDown, nullptr);
	EXPECT_EQ(mouseDown->where, BPoint(50, 40));
	EXPECT_EQ(mouseDown->buttons, (uint32)B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(mouseDown->clicks, 1);
}


// A screen set up for a process that then chooses another display gives
// SDL back as an opened one does.
TEST_F(SdlDisplayX11Test, ASetUpThatIsNeverOpenedGivesSdlBack)
{
	fDisplay.Close();
	ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
	{
		SdlDisplay unused;
		ASSERT_EQ(unused.Prepare(), B_OK);
		EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
	}
	EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}


TEST_F(SdlDisplayX11Test, WakeFromAnotherThreadEndsTheWait)
{
	CreateWindow();

	// Events of the window's start may come first; the wake ends a wait
	// after them.
	std::thread waker([this] { fDisplay.Wake(); });
	status_t status = B_OK;
	for (int32 waits = 0; waits < 100 && status == B_OK; waits++) {
		status = fDisplay.WaitEvents(B_INFINITE_TIMEOUT);
		DisplayEvent event;
		while (fDisplay.NextEvent(event)) {
		}
	}
	waker.join();
	EXPECT_EQ(status, B_INTERRUPTED);
}


namespace {

std::vector<int> sRecordedRequests;


int
RecordError(Display*, XErrorEvent* error)
{
	sRecordedRequests.push_back(error->request_code);
	return 0;
}

} // namespace


// SDL's wake-up of a waiting thread is an event sent to one of its
// windows; sent to a window the main thread has just destroyed, the X
// server answers BadWindow, which Xlib's default handler would end the
// process for. That one error is dropped; any other still reaches the
// handler installed before.
TEST_F(SdlDisplayX11Test, ASendToAWindowThatIsGoneDoesNotEndTheProcess)
{
	XErrorHandler original = XSetErrorHandler(RecordError);
	InstallXErrorFilter();

	Display* display = XOpenDisplay(NULL);
	ASSERT_NE(display, nullptr);
	Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
		10, 10, 0, 0, 0);
	XDestroyWindow(display, gone);
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = gone;
	event.xclient.format = 32;
	XSendEvent(display, gone, False, NoEventMask, &event);
	XSync(display, False);
	EXPECT_TRUE(sRecordedRequests.empty());

	XMapWindow(display, gone);
	XSync(display, False);
	EXPECT_EQ(sRecordedRequests, std::vector<int>{X_MapWindow});
	XCloseDisplay(display);

	XSetErrorHandler(original);
	InstallXErrorFilter();
	sRecordedRequests.clear();
}

} // namespace
