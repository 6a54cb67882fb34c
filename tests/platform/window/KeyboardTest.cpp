// SPDX-License-Identifier: MIT
#include <Control.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WindowTesting.h"
#include "interface/DisplayEventSource.h"


namespace {

// Keeps what the window told it about keys, and lets the window have
// every key, as the platform's own views do.
class KeyView : public BView {
public:
	KeyView(BRect frame, const char* name, uint32 flags = B_NAVIGABLE) :
		BView(frame, name, B_FOLLOW_NONE, flags)
	{
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		// Built from the count, so a character of several bytes stays together as one entry.
		fBytes.push_back(std::string(bytes, numBytes));
		// The key's other fields are only in the message being handled, so they are copied out
		// here, while the hook runs.
		BMessage* current = Window()->CurrentMessage();
		fHadCurrent = current != nullptr && current->what == B_KEY_DOWN;
		if (current != nullptr) {
			current->FindInt32("key", &fKey);
			current->FindInt32("modifiers", &fModifiers);
			current->FindInt32("raw_char", &fRawChar);
		}
		// The base class hands the key on to the window, which is how Tab gets to move the focus
		// away from this view.
		BView::KeyDown(bytes, numBytes);
	}

	void KeyUp(const char* bytes, int32 numBytes) override
	{
		fUps.push_back(std::string(bytes, numBytes));
	}

	// clang-format off
	std::vector<std::string>	fBytes;
	std::vector<std::string>	fUps;
	bool						fHadCurrent = false;
	// -1 marks a field that never arrived, which 0 could not do: it is a valid value for the
	// modifiers.
	int32						fKey = -1;
	int32						fModifiers = -1;
	int32						fRawChar = -1;
};
// clang-format on


class KeyboardTest : public ::testing::Test {
protected:
	// Views are 11 pixels high and placed 12 apart, so they do not overlap. The order of the calls
	// is the order in the tree, and so the order Tab follows.
	KeyView* AddKeyView(const char* name, uint32 flags = B_NAVIGABLE)
	{
		float top = fNext;
		fNext += 12;
		KeyView* view = new KeyView(BRect(0, top, 50, top + 10), name, flags);
		fDriver.Add(view);
		return view;
	}

	std::string FocusName()
	{
		std::string name;
		fDriver.Locked([&] {
			BView* focus = fDriver.Window()->CurrentFocus();
			name = focus != nullptr && focus->Name() != nullptr ? focus->Name()
																: "";
		});
		return name;
	}

	void Tab(uint32 modifiers = 0)
	{
		fDriver.KeyDown("\t", 0x26, modifiers);
		// Waits until the window has handled the key, so the caller can ask for the new focus at
		// once.
		fDriver.Sync();
	}

	// clang-format off
	WindowDriver	fDriver;
	float			fNext = 0;
};
// clang-format on

} // namespace


TEST_F(KeyboardTest, KeysReachTheFocusViewWithTheMessageAsCurrent)
{
	KeyView* other = AddKeyView("other");
	KeyView* focus = AddKeyView("focus");
	// Only a view in a window can take the focus; AddKeyView() has already put it there.
	focus->MakeFocus(true);
	fDriver.Show();

	fDriver.KeyDown("x", 0x4b, B_SHIFT_KEY);
	fDriver.Sync();

	fDriver.Locked([&] {
		ASSERT_EQ(focus->fBytes.size(), 1u);
		EXPECT_EQ(focus->fBytes[0], "x");
		EXPECT_TRUE(focus->fHadCurrent);
		EXPECT_EQ(focus->fKey, 0x4b);
		EXPECT_EQ(focus->fModifiers, B_SHIFT_KEY);
		EXPECT_EQ(focus->fRawChar, 'x');
		EXPECT_TRUE(other->fBytes.empty());
	});

	BMessage up(B_KEY_UP);
	up.AddString("bytes", "x");
	fDriver.Post(&up);
	fDriver.Sync();
	fDriver.Locked([&] {
		ASSERT_EQ(focus->fUps.size(), 1u);
		EXPECT_EQ(focus->fUps[0], "x");
	});
}


TEST_F(KeyboardTest, DisplayKeyMessagesCarryThePlatformFields)
{
	KeyView* focus = AddKeyView("focus");
	focus->MakeFocus(true);
	fDriver.Show();

	// A two-byte character, as the display makes its message.
	BPrivate::DisplayEvent event;
	event.kind = BPrivate::kDisplayKeyDown;
	event.when = 1234;
	event.modifiers = B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
	// The two bytes are the UTF-8 form of the character U+00E9, the same value that goes into
	// rawChar as a number.
	strcpy(event.bytes, "\xc3\xa9");
	event.key = 0x2d;
	event.rawChar = 0xe9;
	BMessage* message = BPrivate::DisplayEventSource::MessageFor(event);
	ASSERT_NE(message, nullptr);
	EXPECT_EQ(message->what, (uint32)B_KEY_DOWN);

	int64 when;
	int32 key;
	int32 modifiers;
	int32 rawChar;
	int8 byte;
	const char* bytes;
	EXPECT_EQ(message->FindInt64("when", &when), B_OK);
	EXPECT_EQ(when, 1234);
	EXPECT_EQ(message->FindInt32("key", &key), B_OK);
	EXPECT_EQ(key, 0x2d);
	EXPECT_EQ(message->FindInt32("modifiers", &modifiers), B_OK);
	EXPECT_EQ(modifiers, B_SHIFT_KEY | B_LEFT_SHIFT_KEY);
	EXPECT_EQ(message->FindInt32("raw_char", &rawChar), B_OK);
	EXPECT_EQ(rawChar, 0xe9);
	EXPECT_EQ(message->FindString("bytes", &bytes), B_OK);
	EXPECT_STREQ(bytes, "\xc3\xa9");
	EXPECT_EQ(message->FindInt8("byte", 0, &byte), B_OK);
	// int8 is signed, so 0xc3 comes back as -61 and needs the cast to compare equal.
	EXPECT_EQ((uint8)byte, 0xc3);
	EXPECT_EQ(message->FindInt8("byte", 1, &byte), B_OK);
	EXPECT_EQ((uint8)byte, 0xa9);
	// One "byte" entry for each byte of the character, and none for the terminating zero.
	EXPECT_FALSE(message->HasInt8("byte", 2));

	fDriver.Post(message);
	// Posting leaves the message with the test, which got it from MessageFor() and has to delete
	// it.
	delete message;
	fDriver.Sync();
	fDriver.Locked([&] {
		ASSERT_EQ(focus->fBytes.size(), 1u);
		// Both bytes come in a single KeyDown() call, not one call each.
		EXPECT_EQ(focus->fBytes[0], "\xc3\xa9");
	});
}


TEST_F(KeyboardTest, TabMovesTheFocusInTreeOrderSkippingWhatCannotTakeIt)
{
	AddKeyView("first");
	KeyView* hidden = AddKeyView("hidden");
	AddKeyView("plain", 0);
	KeyView* parent = AddKeyView("parent", 0);
	// The parent cannot take the focus itself, but Tab must still look inside it and stop at this
	// child.
	parent->AddChild(new KeyView(BRect(0, 0, 5, 5), "nested"));
	BControl* disabled = new BControl(BRect(60, 0, 80, 10), "disabled", "",
		nullptr, B_FOLLOW_NONE, B_NAVIGABLE);
	disabled->SetEnabled(false);
	fDriver.Add(disabled);
	AddKeyView("last");
	hidden->Hide();
	fDriver.Show();

	struct Step {
		uint32 modifiers;
		const char* focus;
	};
	// Nothing has the focus at first, so the first Tab picks the first view able to take it. The
	// fourth step wraps from "last" to "first", and the first Shift+Tab wraps back the other way.
	const Step steps[] = {
		{0, "first"},
		{0, "nested"},
		{0, "last"},
		{0, "first"},
		{B_SHIFT_KEY, "last"},
		{B_SHIFT_KEY, "nested"},
		{B_SHIFT_KEY, "first"},
	};
	for (const Step& step : steps) {
		Tab(step.modifiers);
		EXPECT_EQ(FocusName(), step.focus)
			<< (step.modifiers != 0 ? "Shift+Tab" : "Tab");
	}
}


TEST_F(KeyboardTest, TabGoesToTheViewOnlyWhenItKeepsIt)
{
	// A view that takes Tab itself keeps the focus.
	class TabEater : public BView {
	public:
		TabEater() :
			BView(BRect(0, 0, 9, 9), "eater", 0, B_NAVIGABLE)
		{
		}
		// The key is not passed to BView, unlike in KeyView, so the window gets no chance to use
		// Tab for moving the focus.
		void KeyDown(const char*, int32) override { fEaten++; }
		int32 fEaten = 0;
	};
	TabEater* eater = new TabEater;
	fDriver.Add(eater);
	// Gives the focus somewhere to go; with the eater alone, staying put would prove nothing.
	AddKeyView("next");
	eater->MakeFocus(true);
	fDriver.Show();

	Tab();
	EXPECT_EQ(FocusName(), "eater");
	fDriver.Locked([&] { EXPECT_EQ(eater->fEaten, 1); });
}


TEST_F(KeyboardTest, HidingTheFocusViewDropsTheFocus)
{
	KeyView* view = AddKeyView("view");
	view->MakeFocus(true);
	fDriver.Show();

	fDriver.Locked([&] {
		EXPECT_TRUE(view->IsFocus());
		view->Hide();
		// Checked under the same lock as Hide(), so the focus has to be gone when the call returns
		// and not after some later message.
		EXPECT_FALSE(view->IsFocus());
		EXPECT_EQ(fDriver.Window()->CurrentFocus(), nullptr);
	});
}
