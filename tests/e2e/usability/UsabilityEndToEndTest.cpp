// SPDX-License-Identifier: MIT
#include <Alert.h>
#include <Application.h>
#include <Box.h>
#include <Button.h>
#include <Message.h>
#include <Messenger.h>
#include <Node.h>
#include <Rect.h>
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditableCLV.h"
#include "OffscreenWindow.h"
#include "PWindow.h"
#include "OffscreenPrefs.h"
#include "TestEnvironment.h"
#include "XSession.h"

namespace fs = std::filesystem;


// The real programs on an X server of their own, used with xdotool as a
// person finds their way about them: the Labels list's menu and keys,
// Tab into the list, Escape in an editor, and closing the reference host
// with an unsaved change.
namespace {

const char* const kPrefsTitle = "Tarnix Preferences";
const char* const kMenuTitle = "editing";
// Without a window manager the content lands at the frame's left top.
const int32 kPrefsLeft = 25;
const int32 kPrefsTop = 25;

// The first item of a menu opened at the pointer lies just below and
// right of it.
const BPoint kFirstMenuItem(30, 8);
// The keyboard navigation colour, as the screen shows it.
const uint32 kFocusBlue = 0x0000e5;


// Where things are in Tarnix Prefs, in window coordinates, read off the
// same window drawn offscreen in this process.
// clang-format off
struct PrefsPlaces {
	BRect		window;
	BPoint		emptyList;
	BPoint		listBorder;
	BPoint		save;
	// The first row and its label cell.
	BPoint		firstRow;
	BRect		firstLabel;
	// Tab presses from the focus at the start to the Labels list.
	int32		tabsToList;
};
// clang-format on


PrefsPlaces
MeasurePrefs()
{
	OffscreenPrefs prefs;
	PWindow* window = prefs.Window();

	PrefsPlaces places;
	window->Lock();
	places.window = window->Bounds();
	BView* save = window->FindView("Save");
	places.save = InWindow(save, Centre(save->Bounds()));
	BBox* box = (BBox*)window->FindView("BOX");
	EditableCLV* list
		= dynamic_cast<EditableCLV*>(box->ChildAt(0)->FindView("Listing"));
	BRect rows = list->ScrollView()->Bounds();
	places.emptyList = InWindow(list->ScrollView(),
		BPoint(rows.left + 40, rows.bottom - 40));
	// The list lies on a fraction of a pixel; its border on the nearest.
	places.listBorder = InWindow(list, BPoint(list->Bounds().Width() / 2, 0));
	places.listBorder.y = roundf(places.listBorder.y);
	// Rows are 16 high, with the line below them.
	places.firstRow = InWindow(list->ScrollView(), BPoint(rows.left + 40, 8));
	BPoint label = list->SuggestTextPosition(nullptr, list->ColumnAt(1));
	places.firstLabel
		= BRect(InWindow(list->ScrollView(), BPoint(label.x - 2, 2)),
			InWindow(list->ScrollView(), BPoint(label.x + 60, 14)));
	BView* rowView = list->ScrollView();
	window->Unlock();

	// The inner row view is the list's navigation stop.
	places.tabsToList = 0;
	for (int32 presses = 1; presses <= 10; presses++) {
		prefs.Press(window, kTabKey);
		window->Lock();
		bool reached = rowView->IsFocus();
		window->Unlock();
		if (reached) {
			places.tabsToList = presses;
			break;
		}
	}

	return places;
}


std::string
LabelsPath()
{
	return TestEnvironment::ConfigHome() + "/kelvaro/Tarnix/labels";
}


// The labels document as "name=label;..." in its field order; "" when
// there is none.
std::string
SavedLabels()
{
	std::string bytes = TestEnvironment::ReadFile(LabelsPath());
	BMessage document;
	if (bytes.empty() || document.Unflatten(bytes.data()) != B_OK)
		return "";
	std::string text;
	const char* name;
	type_code type;
	for (int32 i = 0; document.GetInfo(B_STRING_TYPE, i, &name, &type) == B_OK;
		 i++) {
		if (!text.empty())
			text += ";";
		text += std::string(name) + "=" + document.GetString(name, "");
	}
	return text;
}


// Changes each time the document is written.
std::string
FileStamp(const std::string& path)
{
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return "";
	return std::to_string(info.st_ino) + ":"
		+ std::to_string(info.st_mtim.tv_sec) + "."
		+ std::to_string(info.st_mtim.tv_nsec);
}


// clang-format off
class PrefsEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import"}))
			GTEST_SKIP() << "Xvfb, xdotool or import is not installed";
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
		fPlaces = MeasurePrefs();
	}

	// Starts the program on labels already saved, if any.
	void Start(const std::vector<std::pair<const char*, const char*>>& labels)
	{
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
		if (!labels.empty()) {
			BMessage document;
			for (const auto& [name, label] : labels)
				document.AddString(name, label);
			fs::create_directories(fs::path(LabelsPath()).parent_path());
			std::string bytes(document.FlattenedSize(), '\0');
			ASSERT_EQ(document.Flatten(bytes.data(), bytes.size()), B_OK);
			ASSERT_TRUE(TestEnvironment::WriteFile(LabelsPath(), bytes));
		}

		if (!fServer.Start())
			GTEST_SKIP() << "Xvfb did not start";
		ASSERT_TRUE(fProgram.Start(TARNIX_PREFS_PROGRAM, fServer));
		fStarted = true;
		ASSERT_TRUE(XSession::Eventually([&] {
			return !XSession::FindWindow(fServer, kPrefsTitle).empty();
		}, 30)) << "the window never showed";
		ASSERT_TRUE(XSession::Eventually([&] {
			return Pixel(fPlaces.emptyList) == 0xffffff;
		}, 30));
		// Keys go to the window with the keyboard focus, which the
		// program gives its window when it shows it.
		std::string window = XSession::FindWindow(fServer, kPrefsTitle);
		ASSERT_TRUE(XSession::Eventually([&] {
			return XSession::Run("DISPLAY=" + fServer.Display()
					   + " xdotool getwindowfocus")
				== window + "\n";
		})) << "the window did not get the keyboard";
	}

	// The program closes as it does from its close box.
	void TearDown() override
	{
		if (!fStarted)
			return;
		EXPECT_TRUE(XSession::Close(fServer, kPrefsTitle,
			TARNIX_WMCLOSE_PROGRAM));
		EXPECT_EQ(fProgram.WaitForExit(), 0);
	}

	uint32 Pixel(BPoint where)
	{
		std::vector<uint32> pixel;
		if (!XSession::Grab(fServer, kPrefsLeft + (int32)where.x,
				kPrefsTop + (int32)where.y, 1, 1, pixel)) {
			return 0;
		}
		return pixel[0];
	}

	std::vector<uint32> Pixels(BRect rect)
	{
		std::vector<uint32> pixels;
		EXPECT_TRUE(XSession::Grab(fServer, kPrefsLeft + (int32)rect.left,
			kPrefsTop + (int32)rect.top, (int32)rect.Width() + 1,
			(int32)rect.Height() + 1, pixels));
		return pixels;
	}

	void Click(BPoint where, int button = 1)
	{
		std::string command = "DISPLAY=" + fServer.Display()
			+ " xdotool mousemove " + std::to_string(kPrefsLeft + (int)where.x)
			+ " " + std::to_string(kPrefsTop + (int)where.y) + " click "
			+ std::to_string(button) + " && echo done";
		ASSERT_EQ(XSession::Run(command), "done\n");
	}

	void Key(const char* keys) { ASSERT_TRUE(XSession::Key(fServer, keys)); }
	void Type(const char* text) { ASSERT_TRUE(XSession::Type(fServer, text)); }

	// Ends the first row's cell; the label cell shows where its editor is.
	void CommitCell(const char* text, bool movesOn)
	{
		ASSERT_TRUE(XSession::CommitCell(fServer, text,
			kPrefsLeft + (int32)fPlaces.firstLabel.right,
			kPrefsTop
				+ (int32)((fPlaces.firstLabel.top + fPlaces.firstLabel.bottom)
					/ 2),
			movesOn))
			<< "the list did not take \"" << text << "\"";
	}

	// Saves and waits until the document is written.
	void Save()
	{
		std::string stamp = FileStamp(LabelsPath());
		Click(fPlaces.save);
		ASSERT_TRUE(XSession::Eventually([&] {
			return FileStamp(LabelsPath()) != stamp;
		})) << "nothing was saved";
	}

	PrefsPlaces			fPlaces;
	XSession::Server	fServer;
	XSession::Program	fProgram;
	bool				fStarted = false;
};
// clang-format on

} // namespace


// Found without knowing the keys: a right click on the list offers "Add
// row (Insert)", which adds a row to type into.
TEST_F(PrefsEndToEndTest, ARowAddedFromTheMenuIsSaved)
{
	Start({});
	if (HasFatalFailure() || IsSkipped())
		return;
	Click(fPlaces.emptyList, 3);
	ASSERT_TRUE(XSession::Eventually([&] {
		return !XSession::FindWindow(fServer, kMenuTitle).empty();
	})) << "no menu opened";
	Click(fPlaces.emptyList + kFirstMenuItem);
	ASSERT_TRUE(XSession::Eventually([&] {
		return XSession::FindWindow(fServer, kMenuTitle).empty();
	})) << "the menu stayed open";
	// The keys go where the keyboard focus is: back in the window.
	std::string window = XSession::FindWindow(fServer, kPrefsTitle);
	ASSERT_TRUE(XSession::Eventually([&] {
		return XSession::Run(
				   "DISPLAY=" + fServer.Display() + " xdotool getwindowfocus")
			== window + "\n";
	})) << "the window did not get the keyboard back";

	CommitCell("BEOS:TYPE", true);
	CommitCell("Kind", false);
	Save();
	EXPECT_EQ(SavedLabels(), "BEOS:TYPE=Kind");
}


// Tab goes on from the panel list, which has the focus at the start,
// through the window's controls in their order, to the Labels list, whose
// border then turns blue; Insert there adds a row.
TEST_F(PrefsEndToEndTest, TabReachesTheListWhereInsertAddsARow)
{
	Start({});
	if (HasFatalFailure() || IsSkipped())
		return;
	ASSERT_GT(fPlaces.tabsToList, 1) << "Tab does not reach the list";
	EXPECT_NE(Pixel(fPlaces.listBorder), kFocusBlue);
	// As many presses as the same window needs offscreen: the keys are
	// handled in order, so the focus ends on the list however the frames
	// in between come.
	for (int32 presses = 0; presses < fPlaces.tabsToList; presses++)
		Key("Tab");
	ASSERT_TRUE(XSession::Eventually([&] {
		return Pixel(fPlaces.listBorder) == kFocusBlue;
	})) << "Tab never reached the list";

	Key("Insert");
	CommitCell("META:title", true);
	CommitCell("Title", false);
	Save();
	EXPECT_EQ(SavedLabels(), "META:title=Title");
}


// Escape puts the text the editor opened with back, and Enter then
// commits it: the cell and the document stay as they were.
TEST_F(PrefsEndToEndTest, EscapeThenEnterLeavesTheCellUnchanged)
{
	Start({{"BEOS:TYPE", "Kind"}});
	if (HasFatalFailure() || IsSkipped())
		return;
	ASSERT_TRUE(XSession::Eventually([&] {
		return Pixels(fPlaces.firstLabel)
			!= Pixels(BRect(fPlaces.emptyList,
				fPlaces.emptyList
					+ BPoint(fPlaces.firstLabel.Width(),
						fPlaces.firstLabel.Height())));
	})) << "the saved label does not show";

	// The row as clicked, selected in the focused list: so it shows again
	// once its edit has ended.
	Click(fPlaces.firstRow);
	std::vector<uint32> before;
	ASSERT_TRUE(XSession::Eventually([&] {
		before = Pixels(fPlaces.firstLabel);
		return Pixel(fPlaces.listBorder) == kFocusBlue;
	}));
	Key("F2");
	CommitCell("", true);
	Type("Sort");
	Key("Escape");
	Key("Return");
	ASSERT_TRUE(XSession::Eventually([&] {
		return Pixels(fPlaces.firstLabel) == before;
	})) << "the cell changed";

	Save();
	EXPECT_EQ(SavedLabels(), "BEOS:TYPE=Kind");
}


namespace {

const char* const kHostTitle = "Attributes of file";
const char* const kQuestionTitle = "Unsaved changes";
const char* const kQuestion
	= "Save the changes to the attributes of \"file\" before closing?";
// The host window's content lands at its frame's left top; the title's
// field lies in the first row, right of the divider, under the line that
// gives the file's type.
const int32 kHostLeft = 80;
const int32 kHostTop = 80;
const BPoint kTitleField(300, 37);
const BRect kHostSaveButton(389, 325, 469, 349);


// Where the question's buttons lie in its window, from the same alert
// made in this process.
std::vector<BPoint>
MeasureQuestion()
{
	UseOffscreenDisplay();
	BAlert* alert
		= new BAlert(kQuestionTitle, kQuestion, "Cancel", "Don't Save", "Save",
			B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	std::vector<BPoint> buttons;
	alert->Lock();
	for (int32 i = 0; i < alert->CountButtons(); i++) {
		BButton* button = alert->ButtonAt(i);
		buttons.push_back(InWindow(button, Centre(button->Bounds())));
	}
	alert->Quit();
	return buttons;
}


// clang-format off
class HostEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import"}))
			GTEST_SKIP() << "Xvfb, xdotool or import is not installed";
		fButtons = MeasureQuestion();

		// A text stored with its terminating zero byte, as the platform
		// stores strings.
		std::string folder = TestEnvironment::MakeScratchDir("host");
		fFile = folder + "/file";
		ASSERT_TRUE(TestEnvironment::WriteFile(fFile, "data"));
		BNode node(fFile.c_str());
		ASSERT_EQ(node.WriteAttr("META:title", B_STRING_TYPE, 0, "hello", 6),
			6);
		std::string script = folder + "/host";
		ASSERT_TRUE(TestEnvironment::WriteFile(script, "#!/bin/sh\nexec '"
			+ std::string(TARNIX_HOST_PROGRAM) + "' '" + fFile + "'\n"));
		fs::permissions(script, fs::perms::owner_all);

		if (!fServer.Start())
			GTEST_SKIP() << "Xvfb did not start";
		ASSERT_TRUE(fProgram.Start(script, fServer));
		ASSERT_TRUE(XSession::Eventually([&] {
			return !XSession::FindWindow(fServer, kHostTitle).empty();
		}, 30)) << "the host's window never showed";
		ASSERT_TRUE(XSession::Eventually([&] {
			return HostPixel(kTitleField) == 0xffffff;
		}, 30));
	}

	uint32 HostPixel(BPoint where)
	{
		std::vector<uint32> pixel;
		if (!XSession::Grab(fServer, kHostLeft + (int32)where.x,
				kHostTop + (int32)where.y, 1, 1, pixel)) {
			return 0;
		}
		return pixel[0];
	}

	std::vector<uint32> SaveButtonPixels()
	{
		std::vector<uint32> pixels;
		EXPECT_TRUE(XSession::Grab(fServer, kHostLeft
			+ (int32)kHostSaveButton.left, kHostTop + (int32)kHostSaveButton.top,
			(int32)kHostSaveButton.Width() + 1,
			(int32)kHostSaveButton.Height() + 1, pixels));
		return pixels;
	}

	// Types into the title's field, waits for Save to come on, and closes
	// the window as a window manager's close box does.
	void EditAndClose()
	{
		std::vector<uint32> saveOff = SaveButtonPixels();
		ASSERT_TRUE(XSession::Click(fServer, kHostLeft + (int32)kTitleField.x,
			kHostTop + (int32)kTitleField.y));
		ASSERT_TRUE(XSession::Type(fServer, "!"));
		ASSERT_TRUE(XSession::Eventually([&] {
			return SaveButtonPixels() != saveOff;
		})) << "Save did not come on";
		ASSERT_TRUE(XSession::Close(fServer, kHostTitle,
			TARNIX_WMCLOSE_PROGRAM));
	}

	// Waits for the question and presses one of its buttons.
	void Answer(int32 button)
	{
		std::string window;
		ASSERT_TRUE(XSession::Eventually([&] {
			window = XSession::FindWindow(fServer, kQuestionTitle);
			return !window.empty();
		})) << "no question was asked";
		int x = 0;
		int y = 0;
		std::string geometry = XSession::Run("DISPLAY=" + fServer.Display()
			+ " xdotool getwindowgeometry " + window);
		const char* position = strstr(geometry.c_str(), "Position: ");
		ASSERT_NE(position, nullptr) << geometry;
		ASSERT_EQ(sscanf(position, "Position: %d,%d", &x, &y), 2);
		ASSERT_TRUE(XSession::Click(fServer, x + (int32)fButtons[button].x,
			y + (int32)fButtons[button].y));
	}

	std::string Title()
	{
		BNode node(fFile.c_str());
		char bytes[64] = {};
		ssize_t length = node.ReadAttr("META:title", B_STRING_TYPE, 0, bytes,
			sizeof(bytes));
		return std::string(bytes, length > 0 ? (size_t)length : 0);
	}

	std::vector<BPoint>	fButtons;
	std::string			fFile;
	XSession::Server	fServer;
	XSession::Program	fProgram;
};
// clang-format on

} // namespace


// Closing with a changed value asks first; "Don't Save" closes without
// writing.
TEST_F(HostEndToEndTest, DontSaveClosesWithoutWriting)
{
	EditAndClose();
	EXPECT_FALSE(XSession::FindWindow(fServer, kHostTitle).empty());
	Answer(1);
	EXPECT_EQ(fProgram.WaitForExit(), 0);
	EXPECT_EQ(Title(), std::string("hello", 6));
}


// "Save" writes the change, in the form the text was stored in, and
// closes.
TEST_F(HostEndToEndTest, SaveWritesAndCloses)
{
	EditAndClose();
	Answer(2);
	EXPECT_EQ(fProgram.WaitForExit(), 0);
	EXPECT_EQ(Title(), std::string("hello!", 7));
}
