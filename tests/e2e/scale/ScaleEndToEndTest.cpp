// SPDX-License-Identifier: MIT
#include <Message.h>
#include <Rect.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "XSession.h"


// The real program on an X server whose resource database asks for 192
// dots per inch, as a desktop at twice the usual scale does: the window
// opens at twice its size in device pixels, and a person types and saves
// a label in it with the keyboard and the mouse.
namespace {

const char* const kTitle = "Tarnix Preferences";
const int32 kScale = 2;
// Without a window manager the content lands at the frame's left top,
// which is (25, 25) in units.
const int32 kLeft = 25 * kScale;
const int32 kTop = 25 * kScale;
// Points of the content, in units: an empty place of the Labels list,
// the Save button, and a point right of the first row's label text,
// white while an editor is open there.
const BPoint kEmptyList(250, 200);
const BPoint kSave(415, 322);
const BPoint kLabelCell(320, 55);


int32
DeviceX(BPoint where)
{
	return kLeft + (int32)where.x * kScale;
}


int32
DeviceY(BPoint where)
{
	return kTop + (int32)where.y * kScale;
}


std::string
SavedLabel()
{
	std::string bytes = TestEnvironment::ReadFile(
		TestEnvironment::ConfigHome() + "/kelvaro/Tarnix/labels");
	BMessage document;
	const char* label = nullptr;
	if (bytes.empty() || document.Unflatten(bytes.data()) != B_OK
		|| document.FindString("BEOS:TYPE", &label) != B_OK) {
		return "";
	}
	return label;
}


// clang-format off
class ScaleEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import", "xrdb"}))
			GTEST_SKIP() << "Xvfb, xdotool, import or xrdb is not installed";
		if (!fServer.Start())
			GTEST_SKIP() << "Xvfb did not start";

		// Only the server's resources speak of the scale.
		for (const char* name : {"TARNIX_SCALE", "GDK_SCALE",
				"QT_SCALE_FACTOR"})
			unsetenv(name);
		std::string display = "DISPLAY=" + fServer.Display();
		XSession::Run("echo 'Xft.dpi: 192' | " + display + " xrdb -merge");
		ASSERT_NE(XSession::Run(display + " xrdb -query").find("Xft.dpi:"),
			std::string::npos)
			<< "xrdb did not set the resource";

		ASSERT_TRUE(fProgram.Start(TARNIX_PREFS_PROGRAM, fServer));
		ASSERT_TRUE(XSession::Eventually([&] {
			return !XSession::FindWindow(fServer, kTitle).empty();
		})) << "the window never showed";
		ASSERT_TRUE(XSession::Eventually([&] {
			std::vector<uint32> pixel;
			return XSession::Grab(fServer, DeviceX(kEmptyList),
					   DeviceY(kEmptyList), 1, 1, pixel)
				&& pixel[0] == 0xffffff;
		}));
	}

	void Click(BPoint where)
	{
		ASSERT_TRUE(XSession::Click(fServer, DeviceX(where), DeviceY(where)));
	}

	void CommitCell(const char* text, bool movesOn)
	{
		ASSERT_TRUE(XSession::CommitCell(fServer, text, DeviceX(kLabelCell),
			DeviceY(kLabelCell), movesOn))
			<< "the list did not take \"" << text << "\"";
	}

	XSession::Server	fServer;
	XSession::Program	fProgram;
};
// clang-format on

} // namespace


TEST_F(ScaleEndToEndTest, OpensAtTwiceItsSizeAndTakesALabelTypedAndSaved)
{
	std::string window = XSession::FindWindow(fServer, kTitle);
	std::string geometry = XSession::Run("DISPLAY=" + fServer.Display()
		+ " xdotool getwindowgeometry --shell " + window);
	EXPECT_NE(geometry.find("WIDTH=872\n"), std::string::npos) << geometry;
	EXPECT_NE(geometry.find("HEIGHT=692\n"), std::string::npos) << geometry;

	Click(kEmptyList);
	ASSERT_TRUE(XSession::Key(fServer, "Insert"));
	CommitCell("BEOS:TYPE", true);
	CommitCell("Kind", false);
	Click(kSave);
	ASSERT_TRUE(XSession::Eventually([] { return SavedLabel() == "Kind"; }))
		<< "saved: '" << SavedLabel() << "'";

	// For a person to look at: what the screen shows now.
	const char* folder = getenv("TARNIX_SCREENSHOT_DIR");
	if (folder != NULL) {
		XSession::Run("DISPLAY=" + fServer.Display() + " import -window root "
			+ folder + "/tarnix-prefs-xft-192.png");
	}

	ASSERT_TRUE(XSession::Close(fServer, kTitle, TARNIX_WMCLOSE_PROGRAM));
	EXPECT_EQ(fProgram.WaitForExit(), 0);
}
