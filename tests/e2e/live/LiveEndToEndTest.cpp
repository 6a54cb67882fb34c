// SPDX-License-Identifier: MIT
#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <Message.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AttributeRow.h"
#include "AttributeSheet.h"
#include "AttributeView.h"
#include "HostSettings.h"
#include "HostWindow.h"
#include "OffscreenWindow.h"
#include "SettingsNames.h"
#include "TestEnvironment.h"
#include "WindowSettle.h"
#include "XSession.h"
#include "interface/WindowDrawing.h"

namespace fs = std::filesystem;


// The reference host kept open on a file while Tarnix Prefs and a terminal
// change things: a label saved in Tarnix Prefs and a value written with
// setfattr show in the host's window, and an edit that another program
// overtook is only written over its value when the user says so. What the
// window shows is compared, pixel for pixel, with the host's window drawn
// offscreen in this process from the same file, settings and add-ons.
namespace {

// The frame the host's application gives its window, and the content's
// place in it without a window manager.
const BRect kHostFrame(80, 80, 559, 439);
const char* const kHostTitle = "Attributes of file";
const char* const kPrefsTitle = "Tarnix Preferences";
// Tarnix Prefs' content lands at its frame's left top: the Labels list,
// the first row's label cell and the Save button.
const int32 kPrefsLeft = 25;
const int32 kPrefsTop = 25;
const BPoint kPrefsEmptyList(250, 200);
const BPoint kPrefsLabelCell(320, 55);
const BPoint kPrefsSave(415, 322);


std::string
Quoted(const std::string& text)
{
	return "'" + text + "'";
}


// What the host's window shows of its rows, and where things are in it.
// clang-format off
struct HostPicture {
	BRect					rows;
	BPoint					titleEnd;
	BRect					status;
	BPoint					save;
	std::vector<uint32>		pixels;
};
// clang-format on


BRect
InWindow(BView* view, BRect rect)
{
	return BRect(OffscreenWindow::WindowPoint(view, rect.LeftTop()),
		OffscreenWindow::WindowPoint(view, rect.RightBottom()));
}


// The pixels of a rectangle of a window's frame, as 0xRRGGBB.
std::vector<uint32>
Pixels(BWindow* window, BRect rect)
{
	std::vector<uint8> frame;
	int32 width = 0;
	int32 height = 0;
	EXPECT_EQ(BPrivate::WindowDrawing::GetFrame(window, frame, width, height),
		B_OK);
	std::vector<uint32> pixels;
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			const uint8* pixel = &frame[(y * width + x) * 4];
			pixels.push_back(
				((uint32)pixel[2] << 16) | ((uint32)pixel[1] << 8) | pixel[0]);
		}
	}
	return pixels;
}


// The host on the file as it would open now, drawn offscreen.
void
DrawOffscreen(const std::string& path, HostPicture& picture)
{
	AttributeSheet sheet(HostSettings::Read(TARNIX_ADDON_DIR, false));
	ASSERT_EQ(sheet.SetTo(path.c_str()), B_OK);
	UseOffscreenDisplay();
	HostWindow* host = new HostWindow(kHostFrame, &sheet);
	OffscreenWindow window(host);
	ASSERT_TRUE(window.Lock());
	picture.rows
		= InWindow(host->RowContainer(), host->RowContainer()->Bounds());
	for (int32 i = 0; i < host->CountRows(); i++) {
		if (strcmp(host->RowAt(i)->Name(), "META:title") != 0)
			continue;
		BView* field = host->RowAt(i)->View()->ChildAt(0);
		BRect bounds = field->Bounds();
		picture.titleEnd = OffscreenWindow::WindowPoint(field,
			BPoint(bounds.right - 6, bounds.top + bounds.Height() / 2));
	}
	BView* status = host->FindView("status");
	picture.status = InWindow(status, status->Bounds());
	BButton* save = host->SaveButton();
	picture.save = OffscreenWindow::WindowPoint(save,
		BPoint(save->Bounds().Width() / 2, save->Bounds().Height() / 2));
	window.Unlock();
	SettleWindow(host, true);
	picture.pixels = Pixels(host, picture.rows);
}


// Where the buttons of the question about an overtaken edit lie in its
// window, from the same alert made in this process.
std::vector<BPoint>
MeasureConflictQuestion(const char* name)
{
	UseOffscreenDisplay();
	BString text = HostWindow::ConflictQuestion({BString(name)});
	BAlert* alert = new BAlert(HostWindow::kConflictTitle, text.String(),
		"Cancel", "Keep Theirs", "Replace", B_WIDTH_AS_USUAL, B_OFFSET_SPACING,
		B_WARNING_ALERT);
	std::vector<BPoint> buttons;
	alert->Lock();
	for (int32 i = 0; i < alert->CountButtons(); i++) {
		BButton* button = alert->ButtonAt(i);
		BRect bounds = button->Bounds();
		buttons.push_back(OffscreenWindow::WindowPoint(button,
			BPoint(bounds.Width() / 2, bounds.Height() / 2)));
	}
	alert->Quit();
	return buttons;
}


std::string
ChangeStamp(const std::string& path)
{
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return "";
	return std::to_string(info.st_ctim.tv_sec) + "."
		+ std::to_string(info.st_ctim.tv_nsec);
}


// clang-format off
class LiveEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import", "setfattr",
				"getfattr"})) {
			GTEST_SKIP() << "Xvfb, xdotool, import or the attr tools are "
							"missing";
		}
		std::string folder = TestEnvironment::MakeScratchDir("live");
		fFile = folder + "/file";
		ASSERT_TRUE(TestEnvironment::WriteFile(fFile, "some text\n"));
		SetAttribute("META:title", "CSTRhello");
		SetAttribute("META:count", "0x4c4f4e4705000000");

		std::string script = folder + "/host";
		ASSERT_TRUE(TestEnvironment::WriteFile(script, "#!/bin/sh\nexec "
			+ Quoted(TARNIX_HOST_PROGRAM) + " " + Quoted(fFile) + "\n"));
		fs::permissions(script, fs::perms::owner_all);
		ASSERT_TRUE(fServer.Start()) << "Xvfb did not start";
		ASSERT_TRUE(fHost.Start(script, fServer));
		ASSERT_TRUE(XSession::Eventually([&] {
			return !XSession::FindWindow(fServer, kHostTitle).empty();
		}, 30)) << "the host's window never showed";
		ExpectShown("the file as opened");
	}

	void TearDown() override
	{
		if (!IsSkipped() && !XSession::FindWindow(fServer, kHostTitle).empty())
			XSession::Close(fServer, kHostTitle, TARNIX_WMCLOSE_PROGRAM);
	}

	void SetAttribute(const char* name, const char* value)
	{
		ASSERT_EQ(system(("setfattr -n user." + std::string(name) + " -v "
			+ Quoted(value) + " " + Quoted(fFile)).c_str()), 0) << name;
	}

	std::string Attribute(const char* name)
	{
		return XSession::Run("getfattr --only-values -n user."
			+ std::string(name) + " " + Quoted(fFile) + " 2>/dev/null");
	}

	bool Grab(BRect rect, std::vector<uint32>& pixels)
	{
		return XSession::Grab(fServer, (int32)(kHostFrame.left + rect.left),
			(int32)(kHostFrame.top + rect.top), (int32)rect.Width() + 1,
			(int32)rect.Height() + 1, pixels);
	}

	bool ClickHost(BPoint where)
	{
		return XSession::Click(fServer, (int32)(kHostFrame.left + where.x),
			(int32)(kHostFrame.top + where.y));
	}

	// Waits until the real window's rows show what a host opened on the
	// file now would show.
	void ExpectShown(const char* what)
	{
		DrawOffscreen(fFile, fPicture);
		if (HasFatalFailure())
			return;
		std::vector<uint32> shown;
		EXPECT_TRUE(XSession::Eventually([&] {
			return Grab(fPicture.rows, shown) && shown == fPicture.pixels;
		}, 30)) << "the host's rows do not show " << what;
	}

	// Adds a label in Tarnix Prefs' Labels panel, saves it and closes
	// the program.
	void SaveLabelInPrefs(const char* name, const char* label)
	{
		XSession::Program prefs;
		ASSERT_TRUE(prefs.Start(TARNIX_PREFS_PROGRAM, fServer));
		ASSERT_TRUE(XSession::Eventually([&] {
			std::vector<uint32> pixel;
			return !XSession::FindWindow(fServer, kPrefsTitle).empty()
				&& XSession::Grab(fServer, kPrefsLeft + (int32)kPrefsEmptyList.x,
					kPrefsTop + (int32)kPrefsEmptyList.y, 1, 1, pixel)
				&& pixel[0] == 0xffffff;
		}, 30)) << "Tarnix Prefs never showed";

		// Keys go to the window under the pointer, which may be the host's.
		int32 cellX = kPrefsLeft + (int32)kPrefsLabelCell.x;
		int32 cellY = kPrefsTop + (int32)kPrefsLabelCell.y;
		ASSERT_TRUE(XSession::Click(fServer,
			kPrefsLeft + (int32)kPrefsEmptyList.x,
			kPrefsTop + (int32)kPrefsEmptyList.y));
		ASSERT_TRUE(XSession::Key(fServer, "Insert"));
		ASSERT_TRUE(XSession::CommitCell(fServer, name, cellX, cellY, true));
		ASSERT_TRUE(XSession::CommitCell(fServer, label, cellX, cellY, false));
		ASSERT_TRUE(XSession::Click(fServer, kPrefsLeft + (int32)kPrefsSave.x,
			kPrefsTop + (int32)kPrefsSave.y));

		std::string path = TestEnvironment::ConfigHome() + "/"
			+ kSettingsFolder + "/" + kLabelFile;
		ASSERT_TRUE(XSession::Eventually([&] {
			std::string bytes = TestEnvironment::ReadFile(path);
			BMessage labels;
			const char* saved = nullptr;
			return !bytes.empty() && labels.Unflatten(bytes.data()) == B_OK
				&& labels.FindString(name, &saved) == B_OK
				&& strcmp(saved, label) == 0;
		})) << "Tarnix Prefs did not save the label";
		ASSERT_TRUE(XSession::Close(fServer, kPrefsTitle,
			TARNIX_WMCLOSE_PROGRAM));
		EXPECT_EQ(prefs.WaitForExit(), 0);
	}

	std::string			fFile;
	HostPicture			fPicture;
	XSession::Server	fServer;
	XSession::Program	fHost;
};
// clang-format on

} // namespace


TEST_F(LiveEndToEndTest, ALabelSavedInTarnixPrefsShowsInTheOpenHost)
{
	std::vector<uint32> before = fPicture.pixels;
	SaveLabelInPrefs("META:title", "Title of the file");
	ExpectShown("the new label");
	EXPECT_NE(fPicture.pixels, before) << "the label changed nothing";
}


TEST_F(LiveEndToEndTest, AValueWrittenWithSetfattrShows)
{
	std::vector<uint32> before = fPicture.pixels;
	SetAttribute("META:title", "CSTRwritten in a terminal");
	ExpectShown("the value from setfattr");
	EXPECT_NE(fPicture.pixels, before);
}


TEST_F(LiveEndToEndTest,
	AnOvertakenEditIsAskedAboutAndKeepingTheirsWritesNothing)
{
	std::vector<BPoint> buttons = MeasureConflictQuestion("META:title");
	std::vector<uint32> statusBefore;
	ASSERT_TRUE(Grab(fPicture.status, statusBefore));

	ASSERT_TRUE(ClickHost(fPicture.titleEnd));
	ASSERT_TRUE(XSession::Key(fServer, "End"));
	ASSERT_TRUE(XSession::Type(fServer, " mine"));
	std::vector<uint32> rows;
	ASSERT_TRUE(XSession::Eventually([&] {
		return Grab(fPicture.rows, rows) && rows != fPicture.pixels;
	})) << "the edit did not show";

	// The window says that the file changed under the edit.
	SetAttribute("META:title", "CSTRtheirs");
	std::string written = ChangeStamp(fFile);
	std::vector<uint32> status;
	ASSERT_TRUE(XSession::Eventually([&] {
		return Grab(fPicture.status, status) && status != statusBefore;
	})) << "the window did not say that the file changed";

	ASSERT_TRUE(ClickHost(fPicture.save));
	std::string question;
	ASSERT_TRUE(XSession::Eventually([&] {
		question = XSession::FindWindow(fServer, HostWindow::kConflictTitle);
		return !question.empty();
	})) << "Save did not ask";
	std::string geometry = XSession::Run("DISPLAY=" + fServer.Display()
		+ " xdotool getwindowgeometry " + question);
	int x = 0;
	int y = 0;
	const char* position = strstr(geometry.c_str(), "Position: ");
	ASSERT_NE(position, nullptr) << geometry;
	ASSERT_EQ(sscanf(position, "Position: %d,%d", &x, &y), 2);
	ASSERT_TRUE(XSession::Click(fServer, x + (int32)buttons[1].x,
		y + (int32)buttons[1].y));
	ASSERT_TRUE(XSession::Eventually([&] {
		return XSession::FindWindow(fServer, HostWindow::kConflictTitle)
			.empty();
	})) << "the question stayed";

	// The edit was given up, so the window closes without asking, and the
	// file was not written.
	ASSERT_TRUE(XSession::Close(fServer, kHostTitle, TARNIX_WMCLOSE_PROGRAM));
	EXPECT_EQ(fHost.WaitForExit(), 0) << "the host asked or did not close";
	EXPECT_EQ(Attribute("META:title"), "CSTRtheirs");
	EXPECT_EQ(ChangeStamp(fFile), written);
}
