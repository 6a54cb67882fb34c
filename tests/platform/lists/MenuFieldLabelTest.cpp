// SPDX-License-Identifier: MIT
#include <MenuField.h>
#include <MenuItem.h>
#include <Messenger.h>
#include <OS.h>
#include <PopUpMenu.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffscreenWindow.h"


namespace {

class MenuFieldLabelTest : public ::testing::Test {
protected:
	void SetUp() override { UseOffscreenDisplay(); }

	// A field as narrow as the Data Templates panel's, with no label of
	// its own, showing the first of the items; a null item is a
	// separator.
	BMenuField* AddField(float top, const std::vector<const char*>& items,
		const char* menuName = "templates")
	{
		BPopUpMenu* menu = new BPopUpMenu(menuName);
		for (const char* item : items) {
			if (item == nullptr)
				menu->AddSeparatorItem();
			else
				menu->AddItem(new BMenuItem(item, nullptr));
		}
		menu->ItemAt(0)->SetMarked(true);
		BMenuField* field = new BMenuField(BRect(10, top, 110, top + 20),
			"field", nullptr, menu, true);
		fWindow.Add(field);
		return field;
	}

	// The captured pixels of the field's right half, where a long label
	// ends, or of all of it.
	std::vector<uint32> RightHalf(BMenuField* field, bool whole = false)
	{
		BRect bounds;
		BPoint origin;
		fWindow.Locked([&] {
			bounds = field->Bounds();
			origin = OffscreenWindow::WindowPoint(field, BPoint(0, 0));
		});
		std::vector<uint32> pixels;
		for (int32 y = 0; y <= (int32)bounds.bottom; y++) {
			for (int32 x = whole ? 0 : (int32)bounds.right / 2;
				 x <= (int32)bounds.right; x++) {
				rgb_color c = fWindow.CapturedPixel((int32)origin.x + x,
					(int32)origin.y + y);
				pixels.push_back(
					(uint32)c.red << 16 | (uint32)c.green << 8 | c.blue);
			}
		}
		return pixels;
	}

	// clang-format off
	OffscreenWindow	fWindow;
};
// clang-format on

} // namespace


// A label too long for the field is shortened in the middle, so that two
// that differ only in their ends still look different.
TEST_F(MenuFieldLabelTest, ALongLabelKeepsItsEnd)
{
	BMenuField* labels = AddField(10, {"Tarnix settings for labels"});
	BMenuField* plugins = AddField(40, {"Tarnix settings for plugins"});
	fWindow.Capture();

	EXPECT_NE(RightHalf(labels), RightHalf(plugins));
}


// The open menu is as wide as its longest item, however narrow the
// field, so every label can be read whole there.
TEST_F(MenuFieldLabelTest, TheOpenMenuShowsWholeLabels)
{
	const char* longest = "Tarnix settings for labels and plugins";
	BMenuField* field = AddField(10, {"Short", longest, "Add New"});
	BMenu* menu = nullptr;
	fWindow.Locked([&] { menu = field->Menu(); });
	fWindow.ClickView(field);

	BWindow* menuWindow = nullptr;
	fWindow.Locked([&] { menuWindow = field->MenuWindow(); });
	ASSERT_NE(menuWindow, nullptr);
	ASSERT_TRUE(menuWindow->Lock());
	BRect item = menu->ItemAt(1)->Frame();
	float width = menu->StringWidth(longest);
	menuWindow->Unlock();
	EXPECT_GT(item.Width(), width);
	fWindow.Locked([&] { EXPECT_GT(menuWindow->Frame().Width(), width); });

	// The menu's window is gone before the field's.
	thread_id thread = menuWindow->Thread();
	BMessenger(menuWindow).SendMessage(B_QUIT_REQUESTED);
	status_t result;
	wait_for_thread(thread, &result);
}


// With a separator marked, as before anything can be chosen, the field
// says that nothing is chosen with its menu's name, greyed: it looks as a
// disabled field reading "No templates" does.
TEST_F(MenuFieldLabelTest, ASeparatorMarkedSaysNothingIsChosen)
{
	BMenuField* hinted = AddField(10, {nullptr, "Add New"}, "Templates");
	BMenuField* unnamed = AddField(40, {nullptr, "Add New"}, "");
	BMenuField* worded = AddField(70, {"No templates", "Add New"}, "Other");
	fWindow.Locked([&] { worded->SetEnabled(false); });
	fWindow.Capture();

	EXPECT_NE(RightHalf(hinted, true), RightHalf(unnamed, true));
	EXPECT_EQ(RightHalf(hinted, true), RightHalf(worded, true));
	fWindow.Locked([&] {
		EXPECT_TRUE(hinted->Menu()->ItemAt(0)->IsMarked());
		EXPECT_STREQ(hinted->MenuItem()->Label(), "");
		EXPECT_STREQ(hinted->Menu()->Name(), "Templates");
	});
}
