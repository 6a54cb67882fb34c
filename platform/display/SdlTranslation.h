// SPDX-License-Identifier: MIT
#ifndef SDL_TRANSLATION_H
#define SDL_TRANSLATION_H

#include <SDL2/SDL_events.h>

#include "DisplayEvent.h"

// The one place where SDL's keys, modifiers and mouse buttons become the
// platform's. Pure functions on SDL's event structures: nothing here
// needs SDL to be running, and any thread may call them.
namespace BPrivate {

// Modifier bits for SDL's modifier state. Alt is Command (the platform's
// shortcut key sits where Alt is), Control is Control, the logo keys and
// AltGr are Option.
uint32 ModifiersFromSdl(uint16 sdlModifiers);

// The physical key code of the platform's standard keymap; 0 for keys
// that it has no code for.
int32 KeyCodeFromSdl(SDL_Scancode scancode);

// True for the modifier keys themselves: pressing them changes the
// modifiers and types nothing.
bool IsModifierKey(SDL_Keycode keycode);

// True when a key types a character that SDL reports as text input
// after the key-down (letters, digits, punctuation, space, the keypad's
// characters); false for the keys with a one-byte code (Enter, arrows,
// F-keys ...).
bool IsTextKey(const SDL_Keysym& keysym);

// Fills in "bytes", "key", "raw_char" and "modifiers" of a key event.
// `text` is the character the key typed (one UTF-8 character from SDL's
// text input) or null. Without text a text key gets its character from
// the key itself, as Control and Command combinations need. False for
// keys that give the platform no key event (modifier keys, keys without
// a character or code).
bool TranslateSdlKey(const SDL_Keysym& keysym, const char* text,
	DisplayEvent& event);

// Mouse buttons: one SDL button, and SDL's button state mask.
uint32 ButtonFromSdl(uint8 sdlButton);
uint32 ButtonsFromSdlState(uint32 sdlState);

// Wheel deltas in the platform's sense: positive y scrolls down.
void WheelFromSdl(const SDL_MouseWheelEvent& wheel, float& deltaX,
	float& deltaY);

// For input that has to look as if typed on a US keyboard: the SDL key
// for a key name as xdotool writes it ("Insert", "F2", "Return",
// "Left", "a", "space" ...), and for an ASCII character (with `shift`
// set when the character needs Shift).
bool SdlKeyForName(const char* name, SDL_Keysym& keysym);
bool SdlKeyForCharacter(char character, SDL_Keysym& keysym, bool& shift);

// The left modifier keys to hold for the modifier bits (Shift, Control,
// Command, Option), in the order of pressing, each with SDL's modifier
// state after it went down; returns how many (at most 4).
int32 SdlModifierKeysFor(uint32 modifiers, SDL_Keysym keys[4]);

// The text SDL sends after a key-down on a US keyboard, or false when
// it sends none (keys without a character, Control combinations).
bool UsTextForKey(const SDL_Keysym& keysym, char text[8]);

// Files dropped from another program: SDL reports one drop as
// SDL_DROPBEGIN, an SDL_DROPFILE per file (its path, from the drop's
// text/uri-list) and SDL_DROPCOMPLETE. Gathers the files of one drop in
// `drop`, a kDisplayFilesDropped event, and returns true when the drop is
// complete and holds a file; dropped text is no file and is left out.
// The caller frees the event's string, as SDL asks.
bool TranslateSdlDrop(const SDL_DropEvent& event, DisplayEvent& drop);

} // namespace BPrivate

#endif // SDL_TRANSLATION_H
