// SPDX-License-Identifier: MIT
#include <Button.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <math.h>

#include "OffscreenWindow.h"


namespace {

// Sends mouse and key input to BButton through an OffscreenWindow and checks what reaches the
// window's recorder. Each row of the click table gives one press, a path of moves and a release;
// the later tests cover invoking by key, the default button and the preferred size. Once a button
// is in the window, it is read and changed with the window locked, while input is sent unlocked so
// that the window's thread can handle it.
const uint32 kMsgPressed = 'prsd';

// Spans x 20 to 99 and y 20 to 44, so (50, 30) lies over the button and (200, 150) does not.
const BRect kButtonFrame(20, 20, 99, 44);
const BPoint kInside(50, 30);
const BPoint kOutside(200, 150);


// clang-format off
struct ClickCase {
	const char*				name;
	bool					enabled;
	// Where the pointer goes between the press (always inside) and the
	// release, which happens at the last point.
	std::vector<BPoint>		path;
	// How many kMsgPressed messages the recorder must hold after the release.
	int32					invocations;
};
// clang-format on


const ClickCase kClickCases[] = {
	{"ReleasedInsideInvokes", true, {BPoint(52, 32)}, 1},
	{"ReleasedOutsideDoesNot", true, {kOutside}, 0},
	{"ComingBackBeforeTheReleaseInvokes", true, {kOutside, kInside}, 1},
	{"DisabledIgnoresTheClick", false, {kInside}, 0},
};


// GoogleTest finds this through the argument type and prints the row's name in place of the
// struct's raw bytes.
void
PrintTo(const ClickCase& click, std::ostream* stream)
{
	*stream << click.name;
}


// clang-format off
class ButtonClick : public testing::TestWithParam<ClickCase> {
};
// clang-format on


TEST_P(ButtonClick, InvokesOnlyForAReleaseOverTheButton)
{
	const ClickCase& click = GetParam();
	OffscreenWindow window;
	BButton* button = new BButton(kButtonFrame, "button", "Press",
		new BMessage(kMsgPressed));
	window.Add(button);
	ASSERT_TRUE(window.Lock());
	// Without a target of its own the control would address the window, and the recorder would
	// count nothing.
	button->SetTarget(window.Recorder());
	button->SetEnabled(click.enabled);
	window.Unlock();

	window.MouseDown(kInside);
	ASSERT_TRUE(window.Lock());
	EXPECT_EQ(button->Value(), click.enabled ? B_CONTROL_ON : B_CONTROL_OFF);
	window.Unlock();
	for (const BPoint& point : click.path)
		window.MouseMoved(point);
	// The path needs at least one point, as back() on an empty vector is undefined.
	window.MouseUp(click.path.back());

	ASSERT_TRUE(window.Lock());
	EXPECT_EQ(window.Recorder()->CountOf(kMsgPressed), click.invocations);
	EXPECT_EQ(button->Value(), B_CONTROL_OFF);
	window.Unlock();
}


INSTANTIATE_TEST_SUITE_P(Clicks, ButtonClick, testing::ValuesIn(kClickCases),
	[](const testing::TestParamInfo<ClickCase>& info) {
		return std::string(info.param.name);
	});


TEST(ButtonTest, SpaceInvokesTheFocusedButton)
{
	OffscreenWindow window;
	BButton* button = new BButton(kButtonFrame, "button", "Press",
		new BMessage(kMsgPressed));
	window.Add(button);
	ASSERT_TRUE(window.Lock());
	button->SetTarget(window.Recorder());
	button->MakeFocus(true);
	window.Unlock();

	window.Press(kSpaceKey);
	window.Press(kEnterKey);

	ASSERT_TRUE(window.Lock());
	EXPECT_EQ(window.Recorder()->CountOf(kMsgPressed), 2);
	window.Unlock();
}


// A view that takes the focus and leaves every key to the window.
class KeylessView : public BView {
public:
	KeylessView() :
		BView(BRect(150, 20, 199, 44), "keyless", B_FOLLOW_NONE,
			B_WILL_DRAW | B_NAVIGABLE)
	{
	}
};


TEST(ButtonTest, TheDefaultButtonTakesEnterForTheWindow)
{
	OffscreenWindow window;
	BButton* first
		= new BButton(kButtonFrame, "first", "First", new BMessage('frst'));
	BButton* second = new BButton(kButtonFrame.OffsetByCopy(0, 40), "second",
		"Second", new BMessage(kMsgPressed));
	KeylessView* other = new KeylessView;
	window.Add(first);
	window.Add(second);
	window.Add(other);

	ASSERT_TRUE(window.Lock());
	first->SetTarget(window.Recorder());
	second->SetTarget(window.Recorder());
	first->MakeDefault(true);
	EXPECT_EQ(window.Window()->DefaultButton(), first);
	// There is one default button: the next takes over.
	second->MakeDefault(true);
	EXPECT_EQ(window.Window()->DefaultButton(), second);
	EXPECT_TRUE(second->IsDefault());
	EXPECT_FALSE(first->IsDefault());
	// With the focus on a view that is no button, Enter can reach the second button only through
	// its role as default.
	other->MakeFocus(true);
	window.Unlock();

	window.Press(kEnterKey);

	ASSERT_TRUE(window.Lock());
	EXPECT_EQ(window.Recorder()->CountOf(kMsgPressed), 1);
	EXPECT_EQ(window.Recorder()->CountOf('frst'), 0);
	// Giving up the role leaves the window without a default button; it does not fall back to the
	// first one.
	second->MakeDefault(false);
	EXPECT_EQ(window.Window()->DefaultButton(), nullptr);
	window.Unlock();
}


TEST(ButtonTest, PreferredSizeFollowsTheLabelAndTheFont)
{
	BButton shortButton(kButtonFrame, "short", "OK", nullptr);
	BButton longButton(kButtonFrame, "long", "Considerably longer", nullptr);
	float shortWidth;
	float shortHeight;
	float longWidth;
	float longHeight;
	shortButton.GetPreferredSize(&shortWidth, &shortHeight);
	longButton.GetPreferredSize(&longWidth, &longHeight);

	EXPECT_GT(shortWidth, shortButton.StringWidth("OK"));
	// The padding around the label is the same for both, so the widths differ by the label widths
	// alone, each rounded up to a whole pixel first: labels of 12.3 and 90.6 would give 91 - 13 =
	// 78.
	EXPECT_FLOAT_EQ(longWidth - shortWidth,
		ceilf(longButton.StringWidth("Considerably longer"))
			- ceilf(shortButton.StringWidth("OK")));
	font_height height;
	be_plain_font->GetHeight(&height);
	EXPECT_GT(shortHeight, height.ascent + height.descent);
	EXPECT_EQ(shortHeight, longHeight);

	longButton.ResizeToPreferred();
	EXPECT_EQ(longButton.Bounds().Width(), longWidth);
	EXPECT_EQ(longButton.Bounds().Height(), longHeight);
}


} // namespace
