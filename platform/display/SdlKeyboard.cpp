// SPDX-License-Identifier: MIT
#include "SdlKeyboard.h"

#include <algorithm>
#include <cstring>

#include <InterfaceDefs.h>

#include "SdlTranslation.h"


namespace BPrivate {


// Turns SDL key-down, text and key-up events into platform key events. A text key's key-down waits
// in fPendingEvent until _Text() gives it its characters or Flush() settles it without any; other
// keys go out at once. fHeld, keyed by scancode, carries the repeat count and the typed bytes from
// press to release. Both key handlers flush first and then report modifier changes, so events stay
// in the order they happened.
size_t
SdlKeyboard::CharacterLength(uint8 lead)
{
	if (lead >= 0xf0)
		return 4;
	if (lead >= 0xe0)
		return 3;
	if (lead >= 0xc0)
		return 2;
	return 1;
}


static void
SetBytes(DisplayEvent& event, const char* bytes, size_t length)
{
	length = std::min(length, sizeof(event.bytes) - 1);
	memcpy(event.bytes, bytes, length);
	event.bytes[length] = '\0';
}


bool
SdlKeyboard::Handle(const SDL_Event& event, int32 window, bigtime_t when,
	DisplayEventList& events)
{
	switch (event.type) {
		case SDL_KEYDOWN:
			_KeyDown(event.key, window, when, events);
			return true;
		case SDL_KEYUP:
			_KeyUp(event.key, window, when, events);
			return true;
		case SDL_TEXTINPUT:
			_Text(event.text.text, window, when, events);
			return true;
		default:
			return false;
	}
}


void
SdlKeyboard::Flush(DisplayEventList& events)
{
	if (!fPending)
		return;
	fPending = false;

	// With Control, Command or Option held SDL may send no text: the key
	// then types what the key itself gives. Without them a key that
	// typed nothing was a dead key or the start of a composition.
	const uint32 shortcutKeys = B_CONTROL_KEY | B_COMMAND_KEY | B_OPTION_KEY;
	// The waiting event already has bytes made without text, so Control with C goes out as 0x03.
	// Dropping the held entry instead keeps the later key-up silent too.
	if ((fPendingEvent.modifiers & shortcutKeys) == 0) {
		fHeld.erase(fPendingScancode);
		return;
	}
	fHeld[fPendingScancode].bytes = fPendingEvent.bytes;
	events.push_back(fPendingEvent);
}


void
SdlKeyboard::Reset()
{
	// A waiting key-down is dropped unsent, and a text key released after this sends no key-up.
	// fModifiers stays as it was.
	fPending = false;
	fHeld.clear();
}


void
SdlKeyboard::_KeyDown(const SDL_KeyboardEvent& key, int32 window,
	bigtime_t when, DisplayEventList& events)
{
	Flush(events);
	_UpdateModifiers(key.keysym.mod, window, when, events);

	DisplayEvent event;
	// Modifier keys end here; _UpdateModifiers() has already reported them.
	if (!TranslateSdlKey(key.keysym, NULL, event))
		return;
	event.kind = kDisplayKeyDown;
	event.window = window;
	event.when = when;

	HeldKey& held = fHeld[key.keysym.scancode];
	// A fresh press counts 0, SDL's auto-repeats 1, 2 and so on.
	held.repeat = key.repeat != 0 ? held.repeat + 1 : 0;
	event.repeat = held.repeat;

	if (IsTextKey(key.keysym)) {
		fPending = true;
		fPendingEvent = event;
		fPendingScancode = key.keysym.scancode;
		return;
	}
	held.bytes = event.bytes;
	events.push_back(event);
}


void
SdlKeyboard::_KeyUp(const SDL_KeyboardEvent& key, int32 window, bigtime_t when,
	DisplayEventList& events)
{
	Flush(events);
	_UpdateModifiers(key.keysym.mod, window, when, events);

	DisplayEvent event;
	if (!TranslateSdlKey(key.keysym, NULL, event))
		return;
	event.kind = kDisplayKeyUp;
	event.window = window;
	event.when = when;

	auto held = fHeld.find(key.keysym.scancode);
	if (held != fHeld.end()) {
		// The release repeats what the press typed, so "A" stays "A" even if Shift went up first.
		SetBytes(event, held->second.bytes.data(), held->second.bytes.size());
		fHeld.erase(held);
	} else if (IsTextKey(key.keysym)) {
		// Its key-down typed nothing, so neither does its key-up.
		return;
	}
	events.push_back(event);
}


void
SdlKeyboard::_Text(const char* text, int32 window, bigtime_t when,
	DisplayEventList& events)
{
	if (text[0] == '\0')
		return;

	bool fromKey = fPending;
	// Cleared at once, so a second text event counts as text without a key.
	fPending = false;

	DisplayEvent event;
	if (fromKey) {
		event = fPendingEvent;
	} else {
		// Text without a key, as an input method commits it.
		event.kind = kDisplayKeyDown;
		event.window = window;
		event.when = when;
		event.modifiers = fModifiers;
	}

	size_t length = strlen(text);
	for (size_t offset = 0; offset < length;) {
		// "aé" becomes two key-downs, of one and two bytes; the minimum keeps a cut-off last
		// character inside the string.
		size_t size
			= std::min(CharacterLength((uint8)text[offset]), length - offset);
		SetBytes(event, text + offset, size);
		if (!fromKey)
			event.rawChar = (uint8)event.bytes[0];
		events.push_back(event);
		offset += size;
	}

	// After several characters the key-up carries only the last one.
	if (fromKey)
		fHeld[fPendingScancode].bytes = event.bytes;
}


void
SdlKeyboard::_UpdateModifiers(uint16 sdlModifiers, int32 window, bigtime_t when,
	DisplayEventList& events)
{
	uint32 modifiers = ModifiersFromSdl(sdlModifiers);
	if (modifiers == fModifiers)
		return;
	fModifiers = modifiers;

	DisplayEvent event;
	event.kind = kDisplayModifiersChanged;
	event.window = window;
	event.when = when;
	event.modifiers = modifiers;
	events.push_back(event);
}


} // namespace BPrivate
