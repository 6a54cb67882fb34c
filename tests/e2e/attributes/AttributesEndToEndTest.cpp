// SPDX-License-Identifier: MIT
#include <Application.h>
#include <Button.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AddOnCatalog.h"
#include "AttributeRow.h"
#include "AttributeRules.h"
#include "AttributeSheet.h"
#include "AttributeView.h"
#include "HostWindow.h"
#include "OffscreenWindow.h"
#include "TemplateOrder.h"
#include "TestEnvironment.h"
#include "WindowSettle.h"
#include "XSession.h"
#include "interface/WindowDrawing.h"

namespace fs = std::filesystem;


// The reference host on a file as a Linux desktop leaves it: attributes
// that a file manager, a browser and a desktop search wrote with setfattr.
// The real program must show their texts as they are, take an edit of one
// and save only that one, which getfattr then reads as plain text.
namespace {

// The frame the host's application gives its window. The test finds where
// the real window's content lies on the screen; its size must be this.
const BRect kHostFrame(80, 80, 559, 439);

const char* const kComment = "A note from the file manager";
const char* const kEdit = " (edited)";

// clang-format off
const std::map<std::string, std::string> kDesktopAttributes = {
	{ "xdg.comment",	kComment },
	{ "xdg.tags",		"work,urgent" },
	{ "xdg.origin.url",	"https://example.org/f.txt" },
	{ "baloo.rating",	"8" },
};
// clang-format on


std::string
Quoted(const std::string& text)
{
	return "'" + text + "'";
}


// getfattr's dump of every user attribute in hex, one line each, without
// the line that names the file.
std::map<std::string, std::string>
Dump(const std::string& path)
{
	std::string dump = XSession::Run(
		"getfattr --absolute-names -d -e hex " + Quoted(path) + " 2>&1");
	std::map<std::string, std::string> lines;
	std::istringstream stream(dump);
	std::string line;
	while (std::getline(stream, line)) {
		size_t equals = line.find('=');
		if (line.rfind("user.", 0) == 0 && equals != std::string::npos)
			lines[line.substr(0, equals)] = line.substr(equals + 1);
	}
	return lines;
}


std::string
Hex(const std::string& bytes)
{
	std::string hex = "0x";
	char digits[3];
	for (unsigned char byte : bytes) {
		snprintf(digits, sizeof(digits), "%02x", byte);
		hex += digits;
	}
	return hex;
}


// The window's pixels as 0xRRGGBB, row by row.
std::vector<uint32>
Shown(BWindow* window, int32& width, int32& height)
{
	std::vector<uint8> pixels;
	EXPECT_EQ(BPrivate::WindowDrawing::GetFrame(window, pixels, width, height),
		B_OK);
	std::vector<uint32> shown;
	for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
		shown.push_back(
			((uint32)pixels[i + 2] << 16) | (pixels[i + 1] << 8) | pixels[i]);
	}
	return shown;
}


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


// What the host shows for the file, from its own window drawn offscreen in
// this process with the same add-ons, settings and file.
// clang-format off
struct HostPicture {
	std::string				title;
	std::map<std::string, std::string> texts;
	BPoint					commentEnd;
	BPoint					save;
	BRect					saveButton;
	std::vector<uint32>		pixels;
	int32					width = 0;
	int32					height = 0;
};
// clang-format on


void
DrawOffscreen(const std::string& path, HostPicture& picture)
{
	AddOnCatalog catalog;
	ASSERT_EQ(catalog.Load(TARNIX_ADDON_DIR, nullptr), B_OK);
	ASSERT_GT(catalog.CountAddOns(), 0) << "no add-ons in " TARNIX_ADDON_DIR;
	AttributeRules rules;
	rules.LoadSettings();
	TemplateOrder templates;
	templates.LoadSettings();
	AttributeSheet sheet(catalog, rules, &templates);
	ASSERT_EQ(sheet.SetTo(path.c_str()), B_OK);

	UseOffscreenDisplay();
	HostWindow* host = new HostWindow(kHostFrame, &sheet);
	OffscreenWindow window(host);
	ASSERT_TRUE(window.Lock());
	picture.title = host->Title();
	for (int32 i = 0; i < host->CountRows(); i++) {
		AttributeRow* row = host->RowAt(i);
		AttributeView* view = row->View();
		const char* value = view->Value();
		picture.texts[row->Name()]
			= std::string(value != nullptr ? value : "", view->Length());
		if (strcmp(row->Name(), "xdg.comment") == 0
			&& view->CountChildren() > 0) {
			BView* control = view->ChildAt(0);
			BRect bounds = control->Bounds();
			picture.commentEnd = OffscreenWindow::WindowPoint(control,
				BPoint(bounds.right - 6, bounds.top + bounds.Height() / 2));
		}
	}
	BButton* save = host->SaveButton();
	BRect bounds = save->Bounds();
	picture.saveButton
		= BRect(OffscreenWindow::WindowPoint(save, bounds.LeftTop()),
			OffscreenWindow::WindowPoint(save, bounds.RightBottom()));
	picture.save = OffscreenWindow::WindowPoint(save,
		BPoint(bounds.Width() / 2, bounds.Height() / 2));
	window.Unlock();

	SettleWindow(host, true);
	picture.pixels = Shown(host, picture.width, picture.height);
}


// clang-format off
class AttributesEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import", "setfattr",
				"getfattr"})) {
			GTEST_SKIP() << "Xvfb, xdotool, import or the attr tools are "
							"missing";
		}

		std::string folder = TestEnvironment::MakeScratchDir("desktop");
		fFile = folder + "/f.txt";
		ASSERT_TRUE(TestEnvironment::WriteFile(fFile, "some text\n"));
		for (const auto& [name, value] : kDesktopAttributes) {
			ASSERT_EQ(system(("setfattr -n user." + name + " -v "
				+ Quoted(value) + " " + Quoted(fFile)).c_str()), 0) << name;
		}
		fBefore = Dump(fFile);
		ASSERT_EQ(fBefore.size(), kDesktopAttributes.size());

		DrawOffscreen(fFile, fPicture);
		if (HasFatalFailure())
			return;

		std::string script = folder + "/host";
		ASSERT_TRUE(TestEnvironment::WriteFile(script, "#!/bin/sh\nexec "
			+ Quoted(TARNIX_HOST_PROGRAM) + " " + Quoted(fFile) + "\n"));
		fs::permissions(script, fs::perms::owner_all);
		ASSERT_TRUE(fServer.Start()) << "Xvfb did not start";
		ASSERT_TRUE(fProgram.Start(script, fServer));
		std::string window;
		ASSERT_TRUE(XSession::Eventually([&] {
			window = XSession::FindWindow(fServer, fPicture.title);
			return !window.empty();
		}, 30)) << "the host's window never showed";
		std::string geometry = XSession::Run("DISPLAY=" + fServer.Display()
			+ " xdotool getwindowgeometry " + window);
		const char* position = strstr(geometry.c_str(), "Position: ");
		ASSERT_NE(position, nullptr) << geometry;
		ASSERT_EQ(sscanf(position, "Position: %d,%d", &fLeft, &fTop), 2);
	}

	bool Grab(BRect rect, std::vector<uint32>& pixels)
	{
		return XSession::Grab(fServer, fLeft + (int32)rect.left,
			fTop + (int32)rect.top, (int32)rect.Width() + 1,
			(int32)rect.Height() + 1, pixels);
	}

	bool Click(BPoint where)
	{
		return XSession::Click(fServer, fLeft + (int32)where.x,
			fTop + (int32)where.y);
	}

	std::string							fFile;
	std::map<std::string, std::string>	fBefore;
	HostPicture							fPicture;
	XSession::Server					fServer;
	XSession::Program					fProgram;
	// Where the real window's content lies on the screen.
	int									fLeft = 0;
	int									fTop = 0;
};
// clang-format on

} // namespace


TEST_F(AttributesEndToEndTest, ShowsTheDesktopsTextsAndSavesOnlyTheEdit)
{
	// The rows hold the texts as the desktop wrote them, and the real
	// window shows exactly those rows.
	for (const auto& [name, value] : kDesktopAttributes)
		EXPECT_EQ(fPicture.texts[name], value) << name;
	BRect whole(0, 0, fPicture.width - 1, fPicture.height - 1);
	std::vector<uint32> shown;
	ASSERT_TRUE(XSession::Eventually(
		[&] {
			return Grab(whole, shown)
				&& Differences(shown, fPicture.pixels) == 0;
		},
		30))
		<< Differences(shown, fPicture.pixels)
		<< " pixels differ from the host drawn offscreen";

	std::vector<uint32> saveOff;
	ASSERT_TRUE(Grab(fPicture.saveButton, saveOff));
	ASSERT_TRUE(Click(fPicture.commentEnd));
	ASSERT_TRUE(XSession::Key(fServer, "End"));
	ASSERT_TRUE(XSession::Type(fServer, kEdit));
	std::vector<uint32> saveNow;
	ASSERT_TRUE(XSession::Eventually([&] {
		return Grab(fPicture.saveButton, saveNow) && saveNow != saveOff;
	})) << "Save did not come on";
	ASSERT_TRUE(Click(fPicture.save));

	const std::string edited = Hex(std::string(kComment) + kEdit);
	std::map<std::string, std::string> after;
	ASSERT_TRUE(XSession::Eventually([&] {
		after = Dump(fFile);
		return after["user.xdg.comment"] == edited;
	})) << "the edit was not saved as plain text: "
		<< after["user.xdg.comment"];
	std::map<std::string, std::string> expected = fBefore;
	expected["user.xdg.comment"] = edited;
	EXPECT_EQ(after, expected);

	// Nothing is left unsaved, so the window closes without asking.
	ASSERT_TRUE(
		XSession::Close(fServer, fPicture.title, TARNIX_WMCLOSE_PROGRAM));
	EXPECT_EQ(fProgram.WaitForExit(), 0);
}
