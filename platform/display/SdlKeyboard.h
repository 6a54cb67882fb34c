// SPDX-License-Identifier: MIT
#ifndef SDL_KEYBOARD_H
#define SDL_KEYBOARD_H

#include <SDL2/SDL_events.h>

#include <deque>
#include <map>
#include <string>

#include "DisplayEvent.h"

namespace BPrivate {

typedef std::deque<DisplayEvent> DisplayEventList;

// Turns SDL's keyboard events into the platform's key events. SDL tells
// of a key in a key-down and, for keys that type a character, in a text
// event right after it that carries the character as the keyboard
// layout makes it. This joins the two into one key-down per character,
// remembers what each held key typed for its key-up, counts repeats and
// reports modifier changes. It keeps no SDL state and calls no SDL
// function, so backends without SDL can feed it the same events. No
// lock: its display feeds it from one thread at a time (the screen
// display's main thread, or under the offscreen display's lock).
// clang-format off
class SdlKeyboard {
public:
			// Takes a key-down, key-up or text event; false for others.
			// Complete events are appended to `events`.
			bool			Handle(const SDL_Event& event, int32 window,
								bigtime_t when, DisplayEventList& events);

			// Sends a key-down that still waits for its text. Call it
			// before any other event and when no more are queued: text
			// that SDL has not sent by then will not come.
			void			Flush(DisplayEventList& events);

			// Forgets the keys held, as when the keyboard focus leaves.
			void			Reset();

			uint32			Modifiers() const { return fModifiers; }
			void			SetModifiers(uint32 modifiers)
								{ fModifiers = modifiers; }

	// The length of the UTF-8 character that starts with `lead`; a stray
	// continuation byte counts as a character of its own.
	static	size_t			CharacterLength(uint8 lead);

private:
			struct HeldKey {
				std::string		bytes;
				int32			repeat = 0;
			};

			void			_KeyDown(const SDL_KeyboardEvent& key,
								int32 window, bigtime_t when,
								DisplayEventList& events);
			void			_KeyUp(const SDL_KeyboardEvent& key,
								int32 window, bigtime_t when,
								DisplayEventList& events);
			void			_Text(const char* text, int32 window,
								bigtime_t when, DisplayEventList& events);
			void			_UpdateModifiers(uint16 sdlModifiers,
								int32 window, bigtime_t when,
								DisplayEventList& events);

			uint32			fModifiers = 0;
			std::map<int32, HeldKey> fHeld;

			bool			fPending = false;
			DisplayEvent	fPendingEvent;
			int32			fPendingScancode = 0;
};
// clang-format on

} // namespace BPrivate

#endif // SDL_KEYBOARD_H
