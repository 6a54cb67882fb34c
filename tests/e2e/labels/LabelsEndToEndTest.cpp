// SPDX-License-Identifier: MIT
#include <Message.h>
#include <Rect.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "XSession.h"


// The real program on an X server of its own, used with xdotool as a
// person uses it: a label is typed into the Labels list and saved, then
// changed and reverted. The document in the settings folder, and the
// pixels where the label shows, tell what happened.
namespace {

const char* const kTitle = "Tarnix Preferences";
// Without a window manager the content lands at the frame's left top.
const int32 kLeft = 25;
const int32 kTop = 25;
// Points of the content: an empty place of the Labels list, its first
// row, and the Save and Revert buttons.
const BPoint kEmptyList(250, 200);
const BPoint kFirstRow(200, 55);
const BPoint kSave(415, 322);
const BPoint kRevert(370, 322);
// The part of the content that shows the first row's label, and a point
// of it right of the label's text, white while an editor is open there.
const BRect kFirstLabel(240, 49, 330, 61);
const BPoint kLabelCell(320, 55);


std::string
LabelsPath()
{
	return TestEnvironment::ConfigHome() + "/kelvaro/Tarnix/labels";
}


// The label that "BEOS:TYPE" has in the document; "" when it has none.
std::string
SavedLabel()
{
	std::string bytes = TestEnvironment::ReadFile(LabelsPath());
	BMessage document;
	const char* label = nullptr;
	if (bytes.empty() || document.Unflatten(bytes.data()) != B_OK
		|| document.FindString("BEOS:TYPE", &label) != B_OK) {
		return "";
	}
	return label;
}


// Changes each time the document is written.
std::string
FileStamp()
{
	struct stat info;
	if (stat(LabelsPath().c_str(), &info) != 0)
		return "";
	return std::to_string(info.st_ino) + ":"
		+ std::to_string(info.st_mtim.tv_sec) + "."
		+ std::to_string(info.st_mtim.tv_nsec);
}


class LabelsEndToEndTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!XSession::HasPrograms({"Xvfb", "xdotool", "import"}))
			GTEST_SKIP() << "Xvfb, xdotool or import is not installed";
		if (!fServer.Start())
			GTEST_SKIP() << "Xvfb did not start";

		ASSERT_TRUE(fProgram.Start(TARNIX_PREFS_PROGRAM, fServer));
		ASSERT_TRUE(XSession::Eventually([&] {
			return !XSession::FindWindow(fServer, kTitle).empty();
		})) << "the window never showed";
		// The list's white shows once the window drew its first frame.
		ASSERT_TRUE(XSession::Eventually([&] {
			std::vector<uint32> pixel;
			return XSession::Grab(fServer, kLeft + (int32)kEmptyList.x,
					   kTop + (int32)kEmptyList.y, 1, 1, pixel)
				&& pixel[0] == 0xffffff;
		}));
	}

	void Click(BPoint where)
	{
		ASSERT_TRUE(XSession::Click(fServer, kLeft + (int32)where.x,
			kTop + (int32)where.y));
	}

	void Key(const char* keys) { ASSERT_TRUE(XSession::Key(fServer, keys)); }
	void Type(const char* text) { ASSERT_TRUE(XSession::Type(fServer, text)); }

	// Ends the first row's cell; the label cell shows where its editor is.
	void CommitCell(const char* text, bool movesOn)
	{
		ASSERT_TRUE(XSession::CommitCell(fServer, text,
			kLeft + (int32)kLabelCell.x, kTop + (int32)kLabelCell.y, movesOn))
			<< "the list did not take \"" << text << "\"";
	}

	std::vector<uint32> LabelPixels()
	{
		std::vector<uint32> pixels;
		EXPECT_TRUE(XSession::Grab(fServer, kLeft + (int32)kFirstLabel.left,
			kTop + (int32)kFirstLabel.top, (int32)kFirstLabel.Width() + 1,
			(int32)kFirstLabel.Height() + 1, pixels));
		return pixels;
	}

	// Waits until the label shows the same as the pixels, or differs.
	bool LabelShows(const std::vector<uint32>& pixels, bool same)
	{
		return XSession::Eventually(
			[&] { return (LabelPixels() == pixels) == same; });
	}

	// clang-format off
	XSession::Server	fServer;
	XSession::Program	fProgram;
};
// clang-format on

} // namespace


TEST_F(LabelsEndToEndTest, ALabelIsTypedSavedChangedAndReverted)
{
	std::vector<uint32> empty = LabelPixels();

	// The panel list has the focus at the start; a click gives it to the
	// Labels list.
	Click(kEmptyList);
	Key("Insert");
	CommitCell("BEOS:TYPE", true);
	CommitCell("Kind", false);
	Click(kSave);
	ASSERT_TRUE(XSession::Eventually([] { return SavedLabel() == "Kind"; }))
		<< "saved: '" << SavedLabel() << "'";
	ASSERT_TRUE(LabelShows(empty, false));

	// A click below the rows leaves none selected, as after a Revert.
	std::vector<uint32> selected = LabelPixels();
	Click(kEmptyList);
	ASSERT_TRUE(LabelShows(selected, false));
	std::vector<uint32> saved = LabelPixels();
	std::string stamp = FileStamp();

	Click(kFirstRow);
	Key("F2");
	CommitCell("", true);
	CommitCell("Sort", false);
	ASSERT_TRUE(LabelShows(saved, false)) << "the edit did not show";
	EXPECT_EQ(SavedLabel(), "Kind");

	// Revert writes the snapshot back and shows it.
	Click(kRevert);
	ASSERT_TRUE(XSession::Eventually([&] { return FileStamp() != stamp; }));
	EXPECT_EQ(SavedLabel(), "Kind");
	EXPECT_TRUE(LabelShows(saved, true)) << "the saved label is not back";

	// A second Save writes what the list holds now: the reverted label.
	stamp = FileStamp();
	Click(kSave);
	ASSERT_TRUE(XSession::Eventually([&] { return FileStamp() != stamp; }));
	EXPECT_EQ(SavedLabel(), "Kind");

	ASSERT_TRUE(XSession::Close(fServer, kTitle, TARNIX_WMCLOSE_PROGRAM));
	EXPECT_EQ(fProgram.WaitForExit(), 0);
}
