// SPDX-License-Identifier: MIT
#include "ScreenModule.h"

#include "SdlDisplay.h"


// Success leaves *reason untouched and passes ownership of the new display to the caller.
extern "C" __attribute__((visibility("default"))) BPrivate::DisplayBackend*
tarnix_open_screen(const char** reason)
{
	using BPrivate::SdlDisplay;

	SdlDisplay* screen = new SdlDisplay;
	// Open() makes the calling thread the display's owner, so frames presented from it are drawn
	// at once.
	if (screen->Open() == B_OK)
		return screen;

	delete screen;
	*reason = SdlDisplay::ScreenAvailable()
		? SDL_GetError()
		: "neither DISPLAY nor WAYLAND_DISPLAY is set";
	return NULL;
}
