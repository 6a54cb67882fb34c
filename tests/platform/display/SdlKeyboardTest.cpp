// SPDX-License-Identifier: MIT
#include "display/SdlKeyboard.h"

#include <InterfaceDefs.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace BPrivate;


namespace {

// Drives an SdlKeyboard with hand-built SDL events and checks the DisplayEvents it makes of them.
// The fixture's helpers pass each SDL event to Handle, which appends its results to one shared
// list, and Events flushes the keyboard before it empties that list. A key press and its text
// arrive as separate SDL events, so the order of KeyDown, Text and KeyUp calls in a test is part
// of what it checks.
const int32 kWindow = 3;


// Feeds SDL events as SDL queues them and collects what comes out,
// flushing at the end as a backend does when the queue is empty.
class SdlKeyboardTest : public ::testing::Test {
protected:
	void KeyDown(SDL_Keycode keycode, SDL_Scancode scancode,
		uint16 modifiers = 0, bool repeat = false)
	{
		_Key(SDL_KEYDOWN, keycode, scancode, modifiers, repeat);
	}

	void KeyUp(SDL_Keycode keycode, SDL_Scancode scancode, uint16 modifiers = 0)
	{
		_Key(SDL_KEYUP, keycode, scancode, modifiers, false);
	}

	void Text(const char* text)
	{
		SDL_Event event = {};
		event.type = SDL_TEXTINPUT;
		// The event starts zeroed and the copy stops one byte short of the array, so the text
		// stays terminated even when a longer string is cut.
		strncpy(event.text.text, text, sizeof(event.text.text) - 1);
		fKeyboard.Handle(event, kWindow, 0, fEvents);
	}

	std::vector<DisplayEvent> Events()
	{
		// A key down may still be held back waiting for its text, so the flush must come before
		// the copy. Clearing afterwards lets a second call return only newer events.
		fKeyboard.Flush(fEvents);
		std::vector<DisplayEvent> events(fEvents.begin(), fEvents.end());
		fEvents.clear();
		return events;
	}

	// clang-format off
	SdlKeyboard			fKeyboard;
	DisplayEventList	fEvents;
	// clang-format on

private:
	void _Key(Uint32 type, SDL_Keycode keycode, SDL_Scancode scancode,
		uint16 modifiers, bool repeat)
	{
		SDL_Event event = {};
		event.type = type;
		event.key.repeat = repeat ? 1 : 0;
		event.key.keysym.sym = keycode;
		event.key.keysym.scancode = scancode;
		event.key.keysym.mod = modifiers;
		fKeyboard.Handle(event, kWindow, 0, fEvents);
	}
};


std::string
Describe(const std::vector<DisplayEvent>& events)
{
	std::string text;
	// Turns events into one comparable string, such as "modifiers:257 down:A up:A modifiers:0 ".
	// The continue statements go on to the next event, so entries without key bytes skip the two
	// appends after the switch.
	for (const DisplayEvent& event : events) {
		switch (event.kind) {
			case kDisplayKeyDown:
				text += "down:";
				break;
			case kDisplayKeyUp:
				text += "up:";
				break;
			case kDisplayModifiersChanged:
				text += "modifiers:" + std::to_string(event.modifiers) + " ";
				continue;
			default:
				text += "other ";
				continue;
		}
		text += event.bytes;
		text += " ";
	}
	return text;
}


TEST_F(SdlKeyboardTest, KeyDownAndItsTextBecomeOneKeyDown)
{
	KeyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
	KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
	Text("A");
	KeyUp(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
	KeyUp(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0);

	std::vector<DisplayEvent> events = Events();
	// 257 is B_SHIFT_KEY (1) plus B_LEFT_SHIFT_KEY (256). The key up repeats the bytes of its key
	// down, although SDL sends no text on release.
	EXPECT_EQ(Describe(events), "modifiers:257 down:A up:A modifiers:0 ");
	ASSERT_EQ(events.size(), 4u);
	EXPECT_EQ(events[1].key, 0x3c);
	// The raw character ignores Shift, so it stays 'a' while the bytes are "A".
	EXPECT_EQ(events[1].rawChar, 'a');
	EXPECT_EQ(events[1].window, kWindow);
	EXPECT_EQ(events[1].modifiers, (uint32)(B_SHIFT_KEY | B_LEFT_SHIFT_KEY));
	EXPECT_EQ(fKeyboard.Modifiers(), 0u);
}


TEST_F(SdlKeyboardTest, EveryCharacterOfTheTextIsAKeyDown)
{
	// A composed text after a key keeps the key's code on every
	// character; text from an input method has no key.
	KeyDown(SDLK_e, SDL_SCANCODE_E);
	Text("\xc3\xa9\xc3\xa8");
	KeyUp(SDLK_e, SDL_SCANCODE_E);
	Text("\xe6\x97\xa5\xe6\x9c\xac");

	std::vector<DisplayEvent> events = Events();
	// The key up carries only the last character that its key typed.
	EXPECT_EQ(Describe(events),
		"down:\xc3\xa9 down:\xc3\xa8 up:\xc3\xa8 "
		"down:\xe6\x97\xa5 down:\xe6\x9c\xac ");
	ASSERT_EQ(events.size(), 5u);
	EXPECT_EQ(events[1].key, 0x29);
	EXPECT_EQ(events[3].key, 0);
	// Without a key, the raw character is the first byte of the UTF-8 sequence.
	EXPECT_EQ(events[3].rawChar, 0xe6);
}


TEST_F(SdlKeyboardTest, ControlLetterTypesItsControlCharacter)
{
	// SDL sends no text for Control combinations.
	KeyDown(SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
	KeyDown(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL);
	KeyUp(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL);
	KeyDown(SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_LCTRL);
	KeyUp(SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_LCTRL);

	// 4100 is B_CONTROL_KEY (4) plus B_LEFT_CONTROL_KEY (4096). Control-C gives 3, the low five
	// bits of 'c' (0x63).
	EXPECT_EQ(Describe(Events()),
		"modifiers:4100 down:\x03 up:\x03 down:\x05 up:\x05 ");
}


TEST_F(SdlKeyboardTest, KeyWithoutTextOrModifiersTypesNothing)
{
	// A dead key: its text comes with the next key.
	KeyDown(SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE);
	KeyUp(SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE);
	KeyDown(SDLK_e, SDL_SCANCODE_E);
	Text("\xc3\xa9");
	KeyUp(SDLK_e, SDL_SCANCODE_E);

	// The quote key leaves no trace: a key whose down typed nothing sends no up either.
	EXPECT_EQ(Describe(Events()), "down:\xc3\xa9 up:\xc3\xa9 ");
}


TEST_F(SdlKeyboardTest, RepeatsAreCountedPerKey)
{
	KeyDown(SDLK_x, SDL_SCANCODE_X);
	Text("x");
	KeyDown(SDLK_x, SDL_SCANCODE_X, 0, true);
	Text("x");
	KeyDown(SDLK_x, SDL_SCANCODE_X, 0, true);
	Text("x");
	KeyUp(SDLK_x, SDL_SCANCODE_X);
	KeyDown(SDLK_x, SDL_SCANCODE_X);
	Text("x");

	std::vector<int32> repeats;
	for (const DisplayEvent& event : Events()) {
		if (event.kind == kDisplayKeyDown)
			repeats.push_back(event.repeat);
	}
	// The first press counts 0, the two repeats 1 and 2, and the release makes the next press
	// start from 0 again.
	EXPECT_EQ(repeats, (std::vector<int32>{0, 1, 2, 0}));
}


TEST_F(SdlKeyboardTest, KeysWithACodeGoOutAtOnce)
{
	KeyDown(SDLK_F2, SDL_SCANCODE_F2);
	// Looks at the list directly, because Events would flush and so hide a key down that was held
	// back.
	ASSERT_EQ(fEvents.size(), 1u);
	EXPECT_EQ(fEvents.front().key, B_F2_KEY);
	EXPECT_STREQ(fEvents.front().bytes, "\x10");
}

} // namespace
