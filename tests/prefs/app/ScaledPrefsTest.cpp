// SPDX-License-Identifier: MIT
// Tarnix Prefs at twice the scale: the same window in units, twice the
// pixels on the display.
#include "OffscreenPrefs.h"
#include "PWindow.h"
#include "WindowSettle.h"

#include <Box.h>
#include <ListView.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "display/DisplayScale.h"
#include "interface/WindowDrawing.h"


namespace {

// clang-format off
struct ViewFrame {
	std::string	name;
	BRect		frame;
	bool		hidden;

	bool operator==(const ViewFrame& other) const
	{
		return name == other.name && frame == other.frame
			&& hidden == other.hidden;
	}
};
// clang-format on


void
PrintTo(const ViewFrame& view, std::ostream* stream)
{
	*stream << view.name << " (" << view.frame.left << ", " << view.frame.top
			<< ", " << view.frame.right << ", " << view.frame.bottom << ")"
			<< (view.hidden ? " hidden" : "");
}


void
CollectFrames(BView* view, const std::string& path,
	std::vector<ViewFrame>& frames)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		std::string name = path + "/"
			+ (child->Name() != NULL ? child->Name() : "") + "#"
			+ std::to_string(i);
		frames.push_back({name, child->Frame(), child->IsHidden()});
		CollectFrames(child, name, frames);
	}
}


// What the window is made of, with each panel in turn on show, and how
// many pixels it shows: the frames of all its views, and the size of its
// frame on the display. With a folder in TARNIX_SCREENSHOT_DIR each
// panel's picture is written there.
// clang-format off
struct PrefsLayout {
	std::vector<std::vector<ViewFrame>>	panels;
	BRect								windowFrame;
	int32								width = 0;
	int32								height = 0;
};
// clang-format on


PrefsLayout
LayoutAt(float scale)
{
	setenv(BPrivate::kScaleVariable, std::to_string(scale).c_str(), 1);
	PrefsLayout layout;
	{
		OffscreenPrefs prefs;
		PWindow* window = prefs.Window();
		const char* folder = getenv("TARNIX_SCREENSHOT_DIR");
		for (int32 panel = 0; panel < PWindow::kPanelCount; panel++) {
			EXPECT_TRUE(window->Lock());
			BListView* list = (BListView*)window->FindView("LISTVIEW");
			BPoint where = CentreInWindow(list, list->ItemFrame(panel));
			window->Unlock();
			prefs.Click(window, where, true);
			SettleWindow(window, true);

			EXPECT_TRUE(window->Lock());
			std::vector<ViewFrame> frames;
			for (int32 i = 0; i < window->CountChildren(); i++) {
				BView* child = window->ChildAt(i);
				std::string name
					= std::string(child->Name() != NULL ? child->Name() : "")
					+ "#" + std::to_string(i);
				frames.push_back({name, child->Frame(), child->IsHidden()});
				CollectFrames(child, name, frames);
			}
			layout.panels.push_back(frames);
			layout.windowFrame = window->Frame();
			std::vector<uint8> pixels;
			BPrivate::WindowDrawing::GetFrame(window, pixels, layout.width,
				layout.height);
			window->Unlock();
			if (folder != NULL && scale != 1.0f) {
				static const char* const kNames[]
					= {"labels", "plugin-order", "data-templates", "bans"};
				std::string path = std::string(folder) + "/tarnix-prefs-"
					+ kNames[panel] + "-at-2.png";
				BPrivate::WindowDrawing::WritePNG(window, path.c_str());
			}
		}
	}
	unsetenv(BPrivate::kScaleVariable);
	return layout;
}

} // namespace


TEST(ScaledPrefsTest, EachPanelAtTwoIsItsLayoutAtOneOnTwiceThePixels)
{
	PrefsLayout one = LayoutAt(1);
	PrefsLayout two = LayoutAt(2);

	ASSERT_EQ(one.panels.size(), (size_t)PWindow::kPanelCount);
	ASSERT_EQ(two.panels.size(), one.panels.size());
	for (size_t panel = 0; panel < one.panels.size(); panel++) {
		SCOPED_TRACE(panel);
		EXPECT_FALSE(one.panels[panel].empty());
		EXPECT_EQ(two.panels[panel], one.panels[panel]);
	}
	EXPECT_EQ(two.windowFrame, one.windowFrame);
	EXPECT_EQ(one.width, 436);
	EXPECT_EQ(one.height, 346);
	EXPECT_EQ(two.width, 2 * one.width);
	EXPECT_EQ(two.height, 2 * one.height);
}
