// SPDX-License-Identifier: MIT
#include "display/SdlTranslation.h"

#include <InterfaceDefs.h>

#include <gtest/gtest.h>

#include <string>

using namespace BPrivate;


namespace {

// clang-format off
struct KeyCase {
	// Used as the gtest name of the case, so it must be unique and made of letters and digits.
	const char*		name;
	SDL_Keycode		keycode;
	SDL_Scancode	scancode;
	// SDL's KMOD_ bits, including lock states such as KMOD_NUM, which decides whether the keypad 7
	// key gives Home or the digit.
	uint16			sdlModifiers;
	// The UTF-8 text SDL sent with the key, or null when there was none. Null makes the
	// translation work out the bytes from the key and modifiers.
	const char*		text;
	// What the key gives the platform.
	std::string		bytes;
	// The platform's key code. It goes with the physical key: both keypad 7 cases expect 0x37
	// although their bytes differ.
	int32			key;
	// The full expected set, with the general bit and the left or right bit together, since the
	// test compares for equality.
	uint32			modifiers;
	// The character without the modifiers' effect: Shift+A gives bytes "A" but 'a' here. For the
	// non-ASCII layout key the expected value is 0xc3, the first byte of its two-byte UTF-8 text.
	int32			rawChar;
};
// clang-format on

const uint32 kLeftShift = B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
const uint32 kLeftControl = B_CONTROL_KEY | B_LEFT_CONTROL_KEY;
// The Alt key acts as Command on this platform, so cases with KMOD_LALT expect this value.
const uint32 kLeftCommand = B_COMMAND_KEY | B_LEFT_COMMAND_KEY;

// clang-format off
const KeyCase kKeyCases[] = {
	{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, nullptr,
		"\x05", 0x1f, 0, B_INSERT},
	{"ControlInsert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_LCTRL, nullptr,
		"\x05", 0x1f, kLeftControl, B_INSERT},
	{"RightControlInsert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_RCTRL,
		nullptr, "\x05", 0x1f, B_CONTROL_KEY | B_RIGHT_CONTROL_KEY, B_INSERT},
	{"F2", SDLK_F2, SDL_SCANCODE_F2, 0, nullptr,
		"\x10", B_F2_KEY, 0, B_FUNCTION_KEY},
	{"F12", SDLK_F12, SDL_SCANCODE_F12, 0, nullptr,
		"\x10", B_F12_KEY, 0, B_FUNCTION_KEY},
	{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, nullptr,
		"\x7f", 0x34, 0, B_DELETE},
	{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, nullptr,
		"\x0a", 0x47, 0, B_ENTER},
	{"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, nullptr,
		"\x0a", 0x5b, 0, B_ENTER},
	{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, nullptr,
		"\x09", 0x26, 0, B_TAB},
	{"ShiftTab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, nullptr,
		"\x09", 0x26, kLeftShift, B_TAB},
	{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, nullptr,
		"\x1b", 0x01, 0, B_ESCAPE},
	{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, nullptr,
		"\x08", 0x1e, 0, B_BACKSPACE},
	{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, nullptr,
		"\x1c", 0x61, 0, B_LEFT_ARROW},
	{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, nullptr,
		"\x1d", 0x63, 0, B_RIGHT_ARROW},
	{"Up", SDLK_UP, SDL_SCANCODE_UP, 0, nullptr,
		"\x1e", 0x57, 0, B_UP_ARROW},
	{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, nullptr,
		"\x1f", 0x62, 0, B_DOWN_ARROW},
	{"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, nullptr,
		"\x01", 0x20, 0, B_HOME},
	{"End", SDLK_END, SDL_SCANCODE_END, 0, nullptr,
		"\x04", 0x35, 0, B_END},
	{"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, nullptr,
		"\x0b", 0x21, 0, B_PAGE_UP},
	{"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, nullptr,
		"\x0c", 0x36, 0, B_PAGE_DOWN},
	{"KeypadHomeWithoutNumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, 0, nullptr,
		"\x01", 0x37, 0, B_HOME},
	{"KeypadDigitWithNumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, "7",
		"7", 0x37, B_NUM_LOCK, '7'},

	// Printable keys take their character from the text SDL sends.
	{"ShiftedLetter", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "A",
		"A", 0x3c, kLeftShift, 'a'},
	{"CapsLockLetter", SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, "A",
		"A", 0x3c, B_CAPS_LOCK, 'a'},
	{"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, " ",
		" ", 0x5e, 0, ' '},
	{"NonAsciiFromLayout", 0xe9, SDL_SCANCODE_2, 0, "\xc3\xa9",
		"\xc3\xa9", 0x13, 0, 0xc3},
	{"AltGrEuro", SDLK_e, SDL_SCANCODE_E, KMOD_MODE, "\xe2\x82\xac",
		"\xe2\x82\xac", 0x29, B_OPTION_KEY | B_RIGHT_OPTION_KEY, 'e'},
	{"CommandLetterWithText", SDLK_s, SDL_SCANCODE_S, KMOD_LALT, "s",
		"s", 0x3d, kLeftCommand, 's'},

	// Without text the key gives its own character: Control makes the
	// control character of a letter, Shift the shifted character.
	{"ControlLetterWithoutText", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, nullptr,
		"\x01", 0x3c, kLeftControl, 'a'},
	{"CommandShiftDigitWithoutText", SDLK_1, SDL_SCANCODE_1,
		KMOD_LALT | KMOD_LSHIFT, nullptr,
		"!", 0x12, kLeftCommand | kLeftShift, '1'}
};
// clang-format on


// clang-format off
class KeyTranslationTest : public ::testing::TestWithParam<KeyCase> {
};
// clang-format on


TEST_P(KeyTranslationTest, GivesBytesKeyAndModifiers)
{
	const KeyCase& test = GetParam();
	// Zeroed first so that fields the case does not set hold no stray values.
	SDL_Keysym keysym = {};
	keysym.sym = test.keycode;
	keysym.scancode = test.scancode;
	keysym.mod = test.sdlModifiers;

	DisplayEvent event;
	// Fatal on failure, because the checks below read the event this call fills in.
	ASSERT_TRUE(TranslateSdlKey(keysym, test.text, event));
	// Built from a C string, so the comparison covers the bytes up to the terminating zero.
	EXPECT_EQ(std::string(event.bytes), test.bytes);
	EXPECT_EQ(event.key, test.key);
	EXPECT_EQ(event.modifiers, test.modifiers);
	EXPECT_EQ(event.rawChar, test.rawChar);
}


// These run as Keys/KeyTranslationTest, apart from the plain TEST cases below that share the suite
// name but take no parameter.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTranslationTest,
	::testing::ValuesIn(kKeyCases),
	[](const ::testing::TestParamInfo<KeyCase>& info) {
		return std::string(info.param.name);
	});


// A false return means there is nothing to deliver as a key press. Modifier keys reach the
// platform as modifier changes instead, and a key such as volume up has no translation.
TEST(KeyTranslationTest, ModifierKeysAndUnknownKeysGiveNoKeyEvent)
{
	const SDL_Keycode keys[]
		= {SDLK_LSHIFT, SDLK_RCTRL, SDLK_LALT, SDLK_CAPSLOCK, SDLK_VOLUMEUP};
	for (SDL_Keycode keycode : keys) {
		// The scancode stays 0, which is SDL_SCANCODE_UNKNOWN, so the refusal is tested with the
		// keycode alone.
		SDL_Keysym keysym = {};
		keysym.sym = keycode;
		DisplayEvent event;
		// Not fatal, so every keycode in the list is tried, and the failing one is printed.
		EXPECT_FALSE(TranslateSdlKey(keysym, nullptr, event)) << keycode;
	}
}


TEST(KeyTranslationTest, ModifierMapping)
{
	// Both sides held give the general bit once plus each side's own bit.
	EXPECT_EQ(ModifiersFromSdl(KMOD_LALT | KMOD_RALT),
		(uint32)(B_COMMAND_KEY | B_LEFT_COMMAND_KEY | B_RIGHT_COMMAND_KEY));
	// The right GUI key maps to the same Option bits that KMOD_MODE gives in the AltGrEuro case
	// above.
	EXPECT_EQ(ModifiersFromSdl(KMOD_RGUI),
		(uint32)(B_OPTION_KEY | B_RIGHT_OPTION_KEY));
	// Num Lock and Scroll Lock have a single bit each, with no left or right form.
	EXPECT_EQ(ModifiersFromSdl(KMOD_RSHIFT | KMOD_NUM | KMOD_SCROLL),
		(uint32)(B_SHIFT_KEY | B_RIGHT_SHIFT_KEY | B_NUM_LOCK | B_SCROLL_LOCK));
	EXPECT_EQ(ModifiersFromSdl(KMOD_NONE), 0u);
}


TEST(KeyTranslationTest, MouseButtonsAndWheelDirection)
{
	EXPECT_EQ(ButtonFromSdl(SDL_BUTTON_LEFT), (uint32)B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(ButtonFromSdl(SDL_BUTTON_RIGHT),
		(uint32)B_SECONDARY_MOUSE_BUTTON);
	EXPECT_EQ(ButtonFromSdl(SDL_BUTTON_MIDDLE),
		(uint32)B_TERTIARY_MOUSE_BUTTON);
	// Extra buttons have no counterpart here and give 0, so a caller must be ready for an empty
	// button mask.
	EXPECT_EQ(ButtonFromSdl(SDL_BUTTON_X1), 0u);
	// This function takes SDL's mask of held buttons, whereas ButtonFromSdl() takes a single
	// button number.
	EXPECT_EQ(ButtonsFromSdlState(SDL_BUTTON_LMASK | SDL_BUTTON_MMASK),
		(uint32)(B_PRIMARY_MOUSE_BUTTON | B_TERTIARY_MOUSE_BUTTON));

	// Turning the wheel towards the user scrolls down: positive y.
	SDL_MouseWheelEvent wheel = {};
	// SDL counts scrolling away from the user as positive, so the sign is turned round: -1 becomes
	// 1.
	wheel.preciseY = -1.0f;
	wheel.direction = SDL_MOUSEWHEEL_NORMAL;
	float deltaX;
	float deltaY;
	WheelFromSdl(wheel, deltaX, deltaY);
	EXPECT_FLOAT_EQ(deltaY, 1.0f);
	// With the flipped direction SDL has already reversed the value, so the two reversals cancel
	// and -1 stays -1.
	wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
	WheelFromSdl(wheel, deltaX, deltaY);
	EXPECT_FLOAT_EQ(deltaY, -1.0f);
}

} // namespace
