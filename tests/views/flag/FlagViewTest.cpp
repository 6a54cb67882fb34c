// SPDX-License-Identifier: MIT
#include <CheckBox.h>
#include <TypeConstants.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <vector>

#include "AttributeLayout.h"
#include "FlagView.h"
#include "OffscreenWindow.h"


namespace {

// Checks a view that edits a boolean attribute with a check box, from the stored bytes to the
// single byte it would write back. A test passes bytes to instantiate_view(), lets the offscreen
// window attach the view, and compares the box with Value() and HasChanged() after clicks or
// SetValue(). Clicks and captures go through the window with its lock released, while the test
// bodies take the lock to look at or change the view.
typedef std::vector<uint8> Bytes;


AttributeView*
MakeView(const Bytes& bytes)
{
	// The tables hold uint8 because 0xFF in braces does not fit a signed char; the cast changes
	// the pointer's type and leaves the bytes alone.
	return instantiate_view("done", "Done", B_BOOL_TYPE,
		(const char*)bytes.data(), (uint32)bytes.size());
}


// The view's one child, named as the view is.
BCheckBox*
BoxOf(AttributeView* view)
{
	if (view->CountChildren() != 1)
		return nullptr;
	BCheckBox* box = dynamic_cast<BCheckBox*>(view->ChildAt(0));
	if (box == nullptr || strcmp(box->Name(), view->Name()) != 0)
		return nullptr;
	return box;
}


Bytes
ValueOf(AttributeView* view)
{
	const uint8* value = (const uint8*)view->Value();
	return Bytes(value, value + view->Length());
}


// Shows a view in a window for as long as the test runs; the window
// deletes it.
struct ShownView {
	explicit ShownView(const Bytes& bytes)
	{
		view = MakeView(bytes);
		window.Add(view);
		box = BoxOf(view);
	}

	OffscreenWindow window{BRect(0, 0, 299, 99)};
	AttributeView* view = nullptr;
	BCheckBox* box = nullptr;
};


TEST(FlagViewTest, SupportsOnlyBoolWhateverTheName)
{
	struct Case {
		uint32 type;
		const char* name;
		bool supported;
	};
	// B_INT8_TYPE also describes a single byte and is still refused: the type code decides, not
	// the size.
	const Case cases[] = {
		{B_BOOL_TYPE, "done", true},
		{B_BOOL_TYPE, "", true},
		{B_INT8_TYPE, "done", false},
		{B_INT32_TYPE, "done", false},
		{B_STRING_TYPE, "done", false},
		{0, "done", false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(supports(c.type, c.name), c.supported) << c.type;
}


// Only a first byte of 1 is true. An untouched box never asks for a
// write, so a stored 02 or FF stays as it is in the file.
TEST(FlagViewTest, ShowsOnlyByteOneAsOn)
{
	struct Case {
		Bytes stored;
		bool on;
	};
	const Case cases[] = {
		{{0x01}, true},
		{{0x00}, false},
		{{0x02}, false},
		{{0xFF}, false},
		{{}, false},
		{{0x01, 0xFF}, true},
		{{0x00, 0x01}, false},
	};
	OffscreenWindow window{BRect(0, 0, 299, 99)};
	for (const Case& c : cases) {
		// An empty value is traced as -1. Mixing it with the byte makes the expression an int, so
		// 0x01 prints as 1 and not as a control character.
		SCOPED_TRACE(testing::Message()
			<< c.stored.size() << " bytes, "
			<< (c.stored.empty() ? -1 : c.stored[0]));
		AttributeView* view = MakeView(c.stored);
		window.Add(view);
		ASSERT_TRUE(window.Lock());
		BCheckBox* box = BoxOf(view);
		ASSERT_NE(box, nullptr);
		EXPECT_EQ(box->Value(), c.on ? B_CONTROL_ON : B_CONTROL_OFF);
		EXPECT_FALSE(view->HasChanged());
		// One byte comes back whatever was stored: no bytes give 00, and 01 FF gives 01.
		EXPECT_EQ(view->Length(), 1u);
		EXPECT_EQ(ValueOf(view), Bytes{(uint8)(c.on ? 1 : 0)});
		view->RemoveSelf();
		delete view;
		window.Unlock();
	}
}


// Clicks on the real box, and what the view reports after each.
TEST(FlagViewTest, ClickingTheBoxToggles)
{
	struct Case {
		const char* name;
		Bytes stored;
		int32 clicks;
		bool changed;
		uint8 written;
	};
	// A change is measured from the state shown at the start, not from the stored byte. FF shows
	// as off, so two clicks return to off and report no change, although 00 differs from FF.
	const Case cases[] = {
		{"off turned on", {0x00}, 1, true, 0x01},
		{"off turned on and off", {0x00}, 2, false, 0x00},
		{"on turned off", {0x01}, 1, true, 0x00},
		{"02 turned on", {0x02}, 1, true, 0x01},
		{"FF turned on and off", {0xFF}, 2, false, 0x00},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ShownView shown(c.stored);
		ASSERT_NE(shown.box, nullptr);
		for (int32 i = 0; i < c.clicks; i++)
			shown.window.ClickView(shown.box);

		ASSERT_TRUE(shown.window.Lock());
		EXPECT_EQ(shown.view->HasChanged(), c.changed);
		EXPECT_EQ(ValueOf(shown.view), Bytes{c.written});
		shown.window.Unlock();
	}
}


TEST(FlagViewTest, SetValueOnAttachedViewBecomesTheNewReference)
{
	ShownView shown({0x00});
	shown.window.ClickView(shown.box);
	ASSERT_TRUE(shown.window.Lock());
	ASSERT_TRUE(shown.view->HasChanged());

	const char on = 1;
	// The click has already turned the box on, so its value stays the same here; what moves is the
	// reference, and the change reported above disappears.
	EXPECT_EQ(shown.view->SetValue(&on, 1), B_OK);
	EXPECT_EQ(shown.box->Value(), B_CONTROL_ON);
	EXPECT_FALSE(shown.view->HasChanged());

	// A null pointer with length 0 counts as off, as an empty stored value does.
	EXPECT_EQ(shown.view->SetValue(nullptr, 0), B_OK);
	EXPECT_EQ(shown.box->Value(), B_CONTROL_OFF);
	EXPECT_FALSE(shown.view->HasChanged());
	shown.window.Unlock();
}


TEST(FlagViewTest, DisabledBoxIgnoresClicksAndLabelKeepsItsColour)
{
	ShownView shown({0x00});
	BRect labelArea(0, 0, 99, 16);
	// Packs the 100 by 17 pixels left of the divider as red, green and blue. It captures the
	// window itself, so it is called with the lock released.
	auto labelPixels = [&]() {
		shown.window.Capture();
		std::vector<uint32> pixels;
		for (int32 y = (int32)labelArea.top; y <= labelArea.bottom; y++) {
			for (int32 x = (int32)labelArea.left; x <= labelArea.right; x++) {
				rgb_color c = shown.window.CapturedPixel(x, y);
				pixels.push_back(
					((uint32)c.red << 16) | ((uint32)c.green << 8) | c.blue);
			}
		}
		return pixels;
	};
	std::vector<uint32> enabled = labelPixels();

	ASSERT_TRUE(shown.window.Lock());
	shown.view->SetEnabled(false);
	EXPECT_FALSE(shown.box->IsEnabled());
	shown.window.Unlock();
	shown.window.ClickView(shown.box);

	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(shown.box->Value(), B_CONTROL_OFF);
	EXPECT_FALSE(shown.view->HasChanged());
	shown.window.Unlock();

	std::vector<uint32> disabled = labelPixels();
	// Compared pixel by pixel, so greying any part of the label would fail.
	EXPECT_EQ(disabled, enabled);
	// And the label is there at all: some dark ink left of the divider.
	bool inked = false;
	// Shifting by 16 leaves the red part alone, as nothing is stored above it. Without this check
	// two blank areas would pass as equal.
	for (uint32 pixel : enabled)
		inked = inked || (pixel >> 16) < 100;
	EXPECT_TRUE(inked);
}


TEST(FlagViewTest, SizesAndBoxFrame)
{
	ShownView shown({0x01});
	ASSERT_TRUE(shown.window.Lock());
	float fontHeight = AttributeLayout::PlainFontHeight();
	BRect parent = shown.window.Root()->Bounds();
	EXPECT_EQ(shown.view->Bounds(),
		BRect(0, 0, parent.Width(), fontHeight + 8));

	EXPECT_EQ(shown.box->Frame(),
		BRect(100, 0, shown.view->Bounds().right, fontHeight));
	EXPECT_EQ(shown.box->ResizingMode(), (uint32)B_FOLLOW_NONE);
	EXPECT_STREQ(shown.box->Label(), nullptr);
	EXPECT_TRUE(shown.box->IsEnabled());

	shown.view->SetDivider(150);
	EXPECT_EQ(shown.box->Frame(),
		BRect(150, 0, parent.right - 4, fontHeight + 8));
	shown.window.Unlock();
}


TEST(FlagViewTest, RandomBytesOfAnyLength)
{
	OffscreenWindow window{BRect(0, 0, 299, 99)};
	const size_t lengths[] = {0, 1, 2, 255, 4096, 1 << 20};
	for (size_t length : lengths) {
		SCOPED_TRACE(length);
		std::vector<char> bytes = RandomBytes(length, (unsigned)length + 3);
		AttributeView* view = instantiate_view("done", "Done", B_BOOL_TYPE,
			bytes.data(), (uint32)length);
		window.Add(view);
		ASSERT_TRUE(window.Lock());
		EXPECT_FALSE(view->HasChanged());
		// The length test comes first so that bytes[0] is not read from an empty vector. A first
		// byte other than 1, such as FF, gives 00.
		bool on = length >= 1 && bytes[0] == 1;
		EXPECT_EQ(ValueOf(view), Bytes{(uint8)(on ? 1 : 0)});
		std::vector<char> other = RandomBytes(length / 2, 1);
		EXPECT_EQ(view->SetValue(other.data(), (uint32)other.size()), B_OK);
		view->RemoveSelf();
		delete view;
		window.Unlock();
	}
}

} // namespace
