// SPDX-License-Identifier: MIT
#include "SdlTranslation.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <InterfaceDefs.h>


namespace BPrivate {


namespace {


// clang-format off
struct KeyCodeEntry {
	SDL_Scancode	scancode;
	uint8			key;
};
// clang-format on

// Physical key codes of the platform's standard keymap, row by row of a
// PC keyboard: Escape 0x01, F1-F12 0x02-0x0d, Print/Scroll/Pause
// 0x0e-0x10; the digit row from ` at 0x11 to Backspace 0x1e, then
// Insert, Home, Page Up and the keypad's NumLock / * - ; the Tab row
// from Tab 0x26 to \ 0x33, then Delete, End, Page Down and keypad 7 8 9 +;
// the Caps Lock row from 0x3b to Enter 0x47 and keypad 4 5 6; the Shift
// row from left Shift 0x4b to right Shift 0x56, Up, keypad 1 2 3 Enter;
// the bottom row from left Control 0x5c: left Alt (Command), Space,
// right Alt, right Control, Left, Down, Right, keypad 0 and ., the logo
// keys (Option) 0x66 0x67, Menu 0x68, and the extra key of ISO
// keyboards 0x69.
// clang-format off
const KeyCodeEntry kKeyCodes[] = {
	{SDL_SCANCODE_ESCAPE, 0x01},
	{SDL_SCANCODE_F1, 0x02}, {SDL_SCANCODE_F2, 0x03},
	{SDL_SCANCODE_F3, 0x04}, {SDL_SCANCODE_F4, 0x05},
	{SDL_SCANCODE_F5, 0x06}, {SDL_SCANCODE_F6, 0x07},
	{SDL_SCANCODE_F7, 0x08}, {SDL_SCANCODE_F8, 0x09},
	{SDL_SCANCODE_F9, 0x0a}, {SDL_SCANCODE_F10, 0x0b},
	{SDL_SCANCODE_F11, 0x0c}, {SDL_SCANCODE_F12, 0x0d},
	{SDL_SCANCODE_PRINTSCREEN, 0x0e}, {SDL_SCANCODE_SCROLLLOCK, 0x0f},
	{SDL_SCANCODE_PAUSE, 0x10},

	{SDL_SCANCODE_GRAVE, 0x11},
	{SDL_SCANCODE_1, 0x12}, {SDL_SCANCODE_2, 0x13}, {SDL_SCANCODE_3, 0x14},
	{SDL_SCANCODE_4, 0x15}, {SDL_SCANCODE_5, 0x16}, {SDL_SCANCODE_6, 0x17},
	{SDL_SCANCODE_7, 0x18}, {SDL_SCANCODE_8, 0x19}, {SDL_SCANCODE_9, 0x1a},
	{SDL_SCANCODE_0, 0x1b},
	{SDL_SCANCODE_MINUS, 0x1c}, {SDL_SCANCODE_EQUALS, 0x1d},
	{SDL_SCANCODE_BACKSPACE, 0x1e}, {SDL_SCANCODE_INSERT, 0x1f},
	{SDL_SCANCODE_HOME, 0x20}, {SDL_SCANCODE_PAGEUP, 0x21},
	{SDL_SCANCODE_NUMLOCKCLEAR, 0x22}, {SDL_SCANCODE_KP_DIVIDE, 0x23},
	{SDL_SCANCODE_KP_MULTIPLY, 0x24}, {SDL_SCANCODE_KP_MINUS, 0x25},

	{SDL_SCANCODE_TAB, 0x26},
	{SDL_SCANCODE_Q, 0x27}, {SDL_SCANCODE_W, 0x28}, {SDL_SCANCODE_E, 0x29},
	{SDL_SCANCODE_R, 0x2a}, {SDL_SCANCODE_T, 0x2b}, {SDL_SCANCODE_Y, 0x2c},
	{SDL_SCANCODE_U, 0x2d}, {SDL_SCANCODE_I, 0x2e}, {SDL_SCANCODE_O, 0x2f},
	{SDL_SCANCODE_P, 0x30},
	{SDL_SCANCODE_LEFTBRACKET, 0x31}, {SDL_SCANCODE_RIGHTBRACKET, 0x32},
	{SDL_SCANCODE_BACKSLASH, 0x33}, {SDL_SCANCODE_DELETE, 0x34},
	{SDL_SCANCODE_END, 0x35}, {SDL_SCANCODE_PAGEDOWN, 0x36},
	{SDL_SCANCODE_KP_7, 0x37}, {SDL_SCANCODE_KP_8, 0x38},
	{SDL_SCANCODE_KP_9, 0x39}, {SDL_SCANCODE_KP_PLUS, 0x3a},

	{SDL_SCANCODE_CAPSLOCK, 0x3b},
	{SDL_SCANCODE_A, 0x3c}, {SDL_SCANCODE_S, 0x3d}, {SDL_SCANCODE_D, 0x3e},
	{SDL_SCANCODE_F, 0x3f}, {SDL_SCANCODE_G, 0x40}, {SDL_SCANCODE_H, 0x41},
	{SDL_SCANCODE_J, 0x42}, {SDL_SCANCODE_K, 0x43}, {SDL_SCANCODE_L, 0x44},
	{SDL_SCANCODE_SEMICOLON, 0x45}, {SDL_SCANCODE_APOSTROPHE, 0x46},
	{SDL_SCANCODE_RETURN, 0x47},
	{SDL_SCANCODE_KP_4, 0x48}, {SDL_SCANCODE_KP_5, 0x49},
	{SDL_SCANCODE_KP_6, 0x4a},

	{SDL_SCANCODE_LSHIFT, 0x4b},
	{SDL_SCANCODE_Z, 0x4c}, {SDL_SCANCODE_X, 0x4d}, {SDL_SCANCODE_C, 0x4e},
	{SDL_SCANCODE_V, 0x4f}, {SDL_SCANCODE_B, 0x50}, {SDL_SCANCODE_N, 0x51},
	{SDL_SCANCODE_M, 0x52},
	{SDL_SCANCODE_COMMA, 0x53}, {SDL_SCANCODE_PERIOD, 0x54},
	{SDL_SCANCODE_SLASH, 0x55}, {SDL_SCANCODE_RSHIFT, 0x56},
	{SDL_SCANCODE_UP, 0x57},
	{SDL_SCANCODE_KP_1, 0x58}, {SDL_SCANCODE_KP_2, 0x59},
	{SDL_SCANCODE_KP_3, 0x5a}, {SDL_SCANCODE_KP_ENTER, 0x5b},

	{SDL_SCANCODE_LCTRL, 0x5c}, {SDL_SCANCODE_LALT, 0x5d},
	{SDL_SCANCODE_SPACE, 0x5e}, {SDL_SCANCODE_RALT, 0x5f},
	{SDL_SCANCODE_RCTRL, 0x60},
	{SDL_SCANCODE_LEFT, 0x61}, {SDL_SCANCODE_DOWN, 0x62},
	{SDL_SCANCODE_RIGHT, 0x63},
	{SDL_SCANCODE_KP_0, 0x64}, {SDL_SCANCODE_KP_PERIOD, 0x65},
	{SDL_SCANCODE_LGUI, 0x66}, {SDL_SCANCODE_RGUI, 0x67},
	{SDL_SCANCODE_APPLICATION, 0x68}, {SDL_SCANCODE_NONUSBACKSLASH, 0x69}
};
// clang-format on


// clang-format off
struct SpecialKeyEntry {
	SDL_Keycode		keycode;
	uint8			byte;
};
// clang-format on

// Keys whose "bytes" is one of the platform's codes rather than a
// character.
// clang-format off
const SpecialKeyEntry kSpecialKeys[] = {
	{SDLK_RETURN, B_ENTER}, {SDLK_KP_ENTER, B_ENTER},
	{SDLK_RETURN2, B_ENTER},
	{SDLK_TAB, B_TAB}, {SDLK_ESCAPE, B_ESCAPE},
	{SDLK_BACKSPACE, B_BACKSPACE}, {SDLK_DELETE, B_DELETE},
	{SDLK_INSERT, B_INSERT},
	{SDLK_HOME, B_HOME}, {SDLK_END, B_END},
	{SDLK_PAGEUP, B_PAGE_UP}, {SDLK_PAGEDOWN, B_PAGE_DOWN},
	{SDLK_LEFT, B_LEFT_ARROW}, {SDLK_RIGHT, B_RIGHT_ARROW},
	{SDLK_UP, B_UP_ARROW}, {SDLK_DOWN, B_DOWN_ARROW},
	{SDLK_F1, B_FUNCTION_KEY}, {SDLK_F2, B_FUNCTION_KEY},
	{SDLK_F3, B_FUNCTION_KEY}, {SDLK_F4, B_FUNCTION_KEY},
	{SDLK_F5, B_FUNCTION_KEY}, {SDLK_F6, B_FUNCTION_KEY},
	{SDLK_F7, B_FUNCTION_KEY}, {SDLK_F8, B_FUNCTION_KEY},
	{SDLK_F9, B_FUNCTION_KEY}, {SDLK_F10, B_FUNCTION_KEY},
	{SDLK_F11, B_FUNCTION_KEY}, {SDLK_F12, B_FUNCTION_KEY},
	{SDLK_PRINTSCREEN, B_FUNCTION_KEY},
	{SDLK_SCROLLLOCK, B_FUNCTION_KEY}, {SDLK_PAUSE, B_FUNCTION_KEY}
};
// clang-format on


// clang-format off
struct KeypadEntry {
	SDL_Keycode		keycode;
	char			character;
	// What the key does with Num Lock off; 0 when it types its
	// character either way.
	uint8			navigation;
};
// clang-format on

// clang-format off
const KeypadEntry kKeypad[] = {
	{SDLK_KP_0, '0', B_INSERT}, {SDLK_KP_1, '1', B_END},
	{SDLK_KP_2, '2', B_DOWN_ARROW}, {SDLK_KP_3, '3', B_PAGE_DOWN},
	{SDLK_KP_4, '4', B_LEFT_ARROW}, {SDLK_KP_5, '5', 0},
	{SDLK_KP_6, '6', B_RIGHT_ARROW}, {SDLK_KP_7, '7', B_HOME},
	{SDLK_KP_8, '8', B_UP_ARROW}, {SDLK_KP_9, '9', B_PAGE_UP},
	{SDLK_KP_PERIOD, '.', B_DELETE},
	{SDLK_KP_DIVIDE, '/', 0}, {SDLK_KP_MULTIPLY, '*', 0},
	{SDLK_KP_MINUS, '-', 0}, {SDLK_KP_PLUS, '+', 0},
	{SDLK_KP_EQUALS, '=', 0}
};
// clang-format on


// clang-format off
struct CharacterEntry {
	SDL_Scancode	scancode;
	char			normal;
	char			shifted;
};
// clang-format on

// The US layout, for typing ASCII text and for the characters of
// Shift combinations that come without text.
// clang-format off
const CharacterEntry kUsCharacters[] = {
	{SDL_SCANCODE_GRAVE, '`', '~'}, {SDL_SCANCODE_1, '1', '!'},
	{SDL_SCANCODE_2, '2', '@'}, {SDL_SCANCODE_3, '3', '#'},
	{SDL_SCANCODE_4, '4', '$'}, {SDL_SCANCODE_5, '5', '%'},
	{SDL_SCANCODE_6, '6', '^'}, {SDL_SCANCODE_7, '7', '&'},
	{SDL_SCANCODE_8, '8', '*'}, {SDL_SCANCODE_9, '9', '('},
	{SDL_SCANCODE_0, '0', ')'}, {SDL_SCANCODE_MINUS, '-', '_'},
	{SDL_SCANCODE_EQUALS, '=', '+'}, {SDL_SCANCODE_LEFTBRACKET, '[', '{'},
	{SDL_SCANCODE_RIGHTBRACKET, ']', '}'},
	{SDL_SCANCODE_BACKSLASH, '\\', '|'}, {SDL_SCANCODE_SEMICOLON, ';', ':'},
	{SDL_SCANCODE_APOSTROPHE, '\'', '"'}, {SDL_SCANCODE_COMMA, ',', '<'},
	{SDL_SCANCODE_PERIOD, '.', '>'}, {SDL_SCANCODE_SLASH, '/', '?'},
	{SDL_SCANCODE_SPACE, ' ', ' '}
};
// clang-format on


// clang-format off
struct NameEntry {
	const char*		name;
	SDL_Keycode		keycode;
	SDL_Scancode	scancode;
};
// clang-format on

// Key names as xdotool writes them, for keys that are not one character.
// clang-format off
const NameEntry kKeyNames[] = {
	{"Return", SDLK_RETURN, SDL_SCANCODE_RETURN},
	{"KP_Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
	{"Tab", SDLK_TAB, SDL_SCANCODE_TAB},
	{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
	{"BackSpace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
	{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE},
	{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT},
	{"Home", SDLK_HOME, SDL_SCANCODE_HOME},
	{"End", SDLK_END, SDL_SCANCODE_END},
	{"Prior", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP},
	{"Page_Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP},
	{"Next", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
	{"Page_Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
	{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT},
	{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT},
	{"Up", SDLK_UP, SDL_SCANCODE_UP},
	{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN},
	{"space", SDLK_SPACE, SDL_SCANCODE_SPACE},
	{"F1", SDLK_F1, SDL_SCANCODE_F1}, {"F2", SDLK_F2, SDL_SCANCODE_F2},
	{"F3", SDLK_F3, SDL_SCANCODE_F3}, {"F4", SDLK_F4, SDL_SCANCODE_F4},
	{"F5", SDLK_F5, SDL_SCANCODE_F5}, {"F6", SDLK_F6, SDL_SCANCODE_F6},
	{"F7", SDLK_F7, SDL_SCANCODE_F7}, {"F8", SDLK_F8, SDL_SCANCODE_F8},
	{"F9", SDLK_F9, SDL_SCANCODE_F9}, {"F10", SDLK_F10, SDL_SCANCODE_F10},
	{"F11", SDLK_F11, SDL_SCANCODE_F11}, {"F12", SDLK_F12, SDL_SCANCODE_F12}
};
// clang-format on


// clang-format off
struct ModifierEntry {
	uint16			sdl;
	uint32			bits;
};
// clang-format on

// clang-format off
const ModifierEntry kModifiers[] = {
	{KMOD_LSHIFT, B_SHIFT_KEY | B_LEFT_SHIFT_KEY},
	{KMOD_RSHIFT, B_SHIFT_KEY | B_RIGHT_SHIFT_KEY},
	{KMOD_LALT, B_COMMAND_KEY | B_LEFT_COMMAND_KEY},
	{KMOD_RALT, B_COMMAND_KEY | B_RIGHT_COMMAND_KEY},
	{KMOD_LCTRL, B_CONTROL_KEY | B_LEFT_CONTROL_KEY},
	{KMOD_RCTRL, B_CONTROL_KEY | B_RIGHT_CONTROL_KEY},
	{KMOD_LGUI, B_OPTION_KEY | B_LEFT_OPTION_KEY},
	{KMOD_RGUI, B_OPTION_KEY | B_RIGHT_OPTION_KEY},
	{KMOD_MODE, B_OPTION_KEY | B_RIGHT_OPTION_KEY},
	{KMOD_CAPS, B_CAPS_LOCK},
	{KMOD_NUM, B_NUM_LOCK},
	{KMOD_SCROLL, B_SCROLL_LOCK}
};
// clang-format on


const std::array<uint8, SDL_NUM_SCANCODES>&
KeyCodeTable()
{
	static const std::array<uint8, SDL_NUM_SCANCODES> table = [] {
		std::array<uint8, SDL_NUM_SCANCODES> codes = {};
		for (const KeyCodeEntry& entry : kKeyCodes)
			codes[entry.scancode] = entry.key;
		return codes;
	}();
	return table;
}


uint8
SpecialByte(SDL_Keycode keycode)
{
	for (const SpecialKeyEntry& entry : kSpecialKeys) {
		if (entry.keycode == keycode)
			return entry.byte;
	}
	return 0;
}


const KeypadEntry*
FindKeypad(SDL_Keycode keycode)
{
	for (const KeypadEntry& entry : kKeypad) {
		if (entry.keycode == keycode)
			return &entry;
	}
	return NULL;
}


const CharacterEntry*
FindUsCharacter(SDL_Scancode scancode)
{
	for (const CharacterEntry& entry : kUsCharacters) {
		if (entry.scancode == scancode)
			return &entry;
	}
	return NULL;
}


bool
NumLockOn(const SDL_Keysym& keysym)
{
	return (keysym.mod & KMOD_NUM) != 0;
}


// The one-byte code of a key that types no character, or 0.
uint8
ByteOfKey(const SDL_Keysym& keysym)
{
	if (const KeypadEntry* keypad = FindKeypad(keysym.sym)) {
		if (NumLockOn(keysym))
			return 0;
		return keypad->navigation;
	}
	return SpecialByte(keysym.sym);
}


// The character of a text key with no modifiers applied.
uint32
BaseCharacter(const SDL_Keysym& keysym)
{
	if (const KeypadEntry* keypad = FindKeypad(keysym.sym))
		return (uint8)keypad->character;
	return (uint32)keysym.sym;
}


int32
EncodeUtf8(uint32 code, char* out)
{
	if (code < 0x80) {
		out[0] = (char)code;
		return 1;
	}
	if (code < 0x800) {
		out[0] = (char)(0xc0 | (code >> 6));
		out[1] = (char)(0x80 | (code & 0x3f));
		return 2;
	}
	if (code < 0x10000) {
		out[0] = (char)(0xe0 | (code >> 12));
		out[1] = (char)(0x80 | ((code >> 6) & 0x3f));
		out[2] = (char)(0x80 | (code & 0x3f));
		return 3;
	}
	out[0] = (char)(0xf0 | (code >> 18));
	out[1] = (char)(0x80 | ((code >> 12) & 0x3f));
	out[2] = (char)(0x80 | ((code >> 6) & 0x3f));
	out[3] = (char)(0x80 | (code & 0x3f));
	return 4;
}


// The character a text key gives when SDL sends no text, as it does not
// for Control combinations: Control with a letter gives the control
// character, Shift the shifted character of the US layout.
uint32
CharacterWithoutText(const SDL_Keysym& keysym, uint32 modifiers)
{
	uint32 base = BaseCharacter(keysym);
	bool letter = base >= 'a' && base <= 'z';
	if (letter && (modifiers & B_CONTROL_KEY) != 0)
		return base & 0x1f;

	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	if (letter) {
		if (shift != ((modifiers & B_CAPS_LOCK) != 0))
			return base - 'a' + 'A';
		return base;
	}
	if (shift) {
		if (const CharacterEntry* entry = FindUsCharacter(keysym.scancode)) {
			if ((uint32)(uint8)entry->normal == base)
				return (uint8)entry->shifted;
		}
	}
	return base;
}


void
SetBytes(DisplayEvent& event, const char* bytes, size_t length)
{
	length = std::min(length, sizeof(event.bytes) - 1);
	memcpy(event.bytes, bytes, length);
	event.bytes[length] = '\0';
}


} // namespace


uint32
ModifiersFromSdl(uint16 sdlModifiers)
{
	uint32 bits = 0;
	for (const ModifierEntry& entry : kModifiers) {
		if ((sdlModifiers & entry.sdl) != 0)
			bits |= entry.bits;
	}
	return bits;
}


int32
KeyCodeFromSdl(SDL_Scancode scancode)
{
	if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
		return 0;
	return KeyCodeTable()[scancode];
}


bool
IsModifierKey(SDL_Keycode keycode)
{
	switch (keycode) {
		case SDLK_LSHIFT:
		case SDLK_RSHIFT:
		case SDLK_LCTRL:
		case SDLK_RCTRL:
		case SDLK_LALT:
		case SDLK_RALT:
		case SDLK_LGUI:
		case SDLK_RGUI:
		case SDLK_MODE:
		case SDLK_CAPSLOCK:
		case SDLK_NUMLOCKCLEAR:
			return true;
		default:
			return false;
	}
}


bool
IsTextKey(const SDL_Keysym& keysym)
{
	if (FindKeypad(keysym.sym) != NULL)
		return ByteOfKey(keysym) == 0;
	if ((keysym.sym & SDLK_SCANCODE_MASK) != 0)
		return false;
	return (keysym.sym >= 0x20 && keysym.sym < 0x7f) || keysym.sym >= 0xa0;
}


bool
TranslateSdlKey(const SDL_Keysym& keysym, const char* text, DisplayEvent& event)
{
	if (IsModifierKey(keysym.sym))
		return false;

	event.modifiers = ModifiersFromSdl(keysym.mod);
	event.key = KeyCodeFromSdl(keysym.scancode);

	if (!IsTextKey(keysym)) {
		uint8 byte = ByteOfKey(keysym);
		if (byte == 0)
			return false;
		char bytes[1] = {(char)byte};
		SetBytes(event, bytes, 1);
		event.rawChar = byte;
		return true;
	}

	char buffer[4];
	int32 length = EncodeUtf8(BaseCharacter(keysym), buffer);
	event.rawChar = (uint8)buffer[0];

	if (text != NULL && text[0] != '\0') {
		SetBytes(event, text, strlen(text));
	} else {
		uint32 character = CharacterWithoutText(keysym, event.modifiers);
		length = EncodeUtf8(character, buffer);
		SetBytes(event, buffer, length);
	}
	return true;
}


uint32
ButtonFromSdl(uint8 sdlButton)
{
	switch (sdlButton) {
		case SDL_BUTTON_LEFT:
			return B_PRIMARY_MOUSE_BUTTON;
		case SDL_BUTTON_RIGHT:
			return B_SECONDARY_MOUSE_BUTTON;
		case SDL_BUTTON_MIDDLE:
			return B_TERTIARY_MOUSE_BUTTON;
		default:
			return 0;
	}
}


uint32
ButtonsFromSdlState(uint32 sdlState)
{
	uint32 buttons = 0;
	if ((sdlState & SDL_BUTTON_LMASK) != 0)
		buttons |= B_PRIMARY_MOUSE_BUTTON;
	if ((sdlState & SDL_BUTTON_RMASK) != 0)
		buttons |= B_SECONDARY_MOUSE_BUTTON;
	if ((sdlState & SDL_BUTTON_MMASK) != 0)
		buttons |= B_TERTIARY_MOUSE_BUTTON;
	return buttons;
}


void
WheelFromSdl(const SDL_MouseWheelEvent& wheel, float& deltaX, float& deltaY)
{
	// SDL counts a turn away from the user as positive y; the platform
	// counts the direction the content moves under it, downwards.
	float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
	deltaX = sign * wheel.preciseX;
	deltaY = -sign * wheel.preciseY;
}


bool
SdlKeyForName(const char* name, SDL_Keysym& keysym)
{
	if (name == NULL || name[0] == '\0')
		return false;

	keysym = SDL_Keysym();
	if (name[1] == '\0') {
		bool shift;
		return SdlKeyForCharacter(name[0], keysym, shift);
	}
	for (const NameEntry& entry : kKeyNames) {
		if (strcmp(entry.name, name) == 0) {
			keysym.scancode = entry.scancode;
			keysym.sym = entry.keycode;
			return true;
		}
	}
	return false;
}


bool
SdlKeyForCharacter(char character, SDL_Keysym& keysym, bool& shift)
{
	keysym = SDL_Keysym();
	shift = false;
	if (character >= 'a' && character <= 'z') {
		keysym.scancode = (SDL_Scancode)(SDL_SCANCODE_A + character - 'a');
		keysym.sym = character;
		return true;
	}
	if (character >= 'A' && character <= 'Z') {
		keysym.scancode = (SDL_Scancode)(SDL_SCANCODE_A + character - 'A');
		keysym.sym = character - 'A' + 'a';
		shift = true;
		return true;
	}
	for (const CharacterEntry& entry : kUsCharacters) {
		if (entry.normal == character || entry.shifted == character) {
			keysym.scancode = entry.scancode;
			keysym.sym = (uint8)entry.normal;
			shift = entry.normal != character;
			return true;
		}
	}
	return false;
}


int32
SdlModifierKeysFor(uint32 modifiers, SDL_Keysym keys[4])
{
	static const struct {
		uint32 bit;
		SDL_Keycode keycode;
		SDL_Scancode scancode;
		uint16 sdl;
	} kModifierKeys[]
		= {{B_SHIFT_KEY, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT},
			{B_CONTROL_KEY, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL},
			{B_COMMAND_KEY, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT},
			{B_OPTION_KEY, SDLK_LGUI, SDL_SCANCODE_LGUI, KMOD_LGUI}};

	int32 count = 0;
	uint16 state = 0;
	for (const auto& entry : kModifierKeys) {
		if ((modifiers & entry.bit) == 0)
			continue;
		state |= entry.sdl;
		keys[count] = SDL_Keysym();
		keys[count].sym = entry.keycode;
		keys[count].scancode = entry.scancode;
		keys[count].mod = state;
		count++;
	}
	return count;
}


bool
UsTextForKey(const SDL_Keysym& keysym, char text[8])
{
	if (!IsTextKey(keysym))
		return false;

	uint32 modifiers = ModifiersFromSdl(keysym.mod);
	uint32 base = BaseCharacter(keysym);
	if ((modifiers & B_CONTROL_KEY) != 0 && base >= 'a' && base <= 'z')
		return false;

	uint32 character = CharacterWithoutText(keysym,
		modifiers & ~(B_CONTROL_KEY | B_COMMAND_KEY | B_OPTION_KEY));
	int32 length = EncodeUtf8(character, text);
	text[length] = '\0';
	return true;
}


bool
TranslateSdlDrop(const SDL_DropEvent& event, DisplayEvent& drop)
{
	switch (event.type) {
		case SDL_DROPBEGIN:
			drop = DisplayEvent();
			drop.kind = kDisplayFilesDropped;
			return false;
		case SDL_DROPFILE:
			drop.kind = kDisplayFilesDropped;
			if (event.file != NULL && event.file[0] != '\0')
				drop.paths.push_back(event.file);
			return false;
		case SDL_DROPCOMPLETE:
			return drop.kind == kDisplayFilesDropped && !drop.paths.empty();
		default:
			return false;
	}
}


} // namespace BPrivate
