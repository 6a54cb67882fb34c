// SPDX-License-Identifier: MIT
#include <CheckBox.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "OffscreenWindow.h"


namespace {

// Takes one BCheckBox through a series of clicks and key presses, where each step builds on the
// value and the message count the previous one left. A completed toggle raises the count by one; a
// cancelled click or input while disabled leaves both as they were.
const uint32 kMsgToggled = 'tgld';
const BPoint kOutside(200, 150);


TEST(CheckBoxTest, ClicksAndSpaceToggleAndInvoke)
{
	OffscreenWindow window;
	BCheckBox* box = new BCheckBox(BRect(20, 20, 149, 40), "box", "Option",
		new BMessage(kMsgToggled));
	window.Add(box);
	ASSERT_TRUE(window.Lock());
	box->SetTarget(window.Recorder());
	window.Unlock();

	auto valueAndCount = [&](int32* value) {
		EXPECT_TRUE(window.Lock());
		*value = box->Value();
		int32 count = window.Recorder()->CountOf(kMsgToggled);
		window.Unlock();
		return count;
	};
	int32 value;

	window.Click(BPoint(25, 30));
	EXPECT_EQ(valueAndCount(&value), 1);
	EXPECT_EQ(value, B_CONTROL_ON);

	// Released away from the box: no change.
	window.MouseDown(BPoint(25, 30));
	window.MouseMoved(kOutside);
	window.MouseUp(kOutside);
	EXPECT_EQ(valueAndCount(&value), 1);
	EXPECT_EQ(value, B_CONTROL_ON);

	// Still within the frame, which ends at x 149, but well right of the first click: the label's
	// side toggles too.
	window.Click(BPoint(100, 30));
	EXPECT_EQ(valueAndCount(&value), 2);
	EXPECT_EQ(value, B_CONTROL_OFF);

	ASSERT_TRUE(window.Lock());
	box->MakeFocus(true);
	window.Unlock();
	window.Press(kSpaceKey);
	EXPECT_EQ(valueAndCount(&value), 3);
	EXPECT_EQ(value, B_CONTROL_ON);

	ASSERT_TRUE(window.Lock());
	box->SetEnabled(false);
	window.Unlock();
	window.Click(BPoint(25, 30));
	window.Press(kSpaceKey);
	EXPECT_EQ(valueAndCount(&value), 3);
	EXPECT_EQ(value, B_CONTROL_ON);
}

} // namespace
