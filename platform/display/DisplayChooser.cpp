#include "DisplayChooser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "OffscreenDisplay.h"
#include "SdlDisplay.h"


namespace BPrivate {


const char* const kDisplayVariable = "TARNIX_DISPLAY";

static std::mutex sLock;
// Not destroyed when the process exits: window threads may still be
// ending then, and tell the display that they go. CloseDisplay() ends it.
static DisplayBackend* sDisplay = nullptr;
static display_choice sOpenedChoice = kDisplayAuto;


static display_choice
ChoiceFromEnvironment()
{
	const char* value = getenv(kDisplayVariable);
	if (value == nullptr || value[0] == '\0' || strcmp(value, "auto") == 0)
		return kDisplayAuto;
	if (strcmp(value, "offscreen") == 0)
		return kDisplayOffscreen;
	if (strcmp(value, "sdl") == 0 || strcmp(value, "screen") == 0)
		return kDisplayScreen;

	fprintf(stderr, "%s=%s is not a display (offscreen, sdl, auto)\n",
		kDisplayVariable, value);
	return kDisplayAuto;
}


static std::unique_ptr<DisplayBackend>
OpenScreen(bool asked)
{
	auto screen = std::make_unique<SdlDisplay>();
	if (screen->Open() == B_OK)
		return screen;
	if (asked) {
		const char* reason = SdlDisplay::ScreenAvailable()
			? SDL_GetError() : "neither DISPLAY nor WAYLAND_DISPLAY is set";
		fprintf(stderr, "no screen could be opened (%s); "
			"using the offscreen display\n", reason);
	}
	return nullptr;
}


status_t
OpenDisplay(display_choice choice)
{
	std::lock_guard<std::mutex> lock(sLock);
	if (sDisplay != nullptr) {
		return choice == kDisplayAuto || choice == sOpenedChoice
			? B_OK : B_NOT_ALLOWED;
	}

	if (choice == kDisplayAuto)
		choice = ChoiceFromEnvironment();

	if (choice != kDisplayOffscreen)
		sDisplay = OpenScreen(choice == kDisplayScreen).release();
	if (sDisplay != nullptr) {
		sOpenedChoice = kDisplayScreen;
		return B_OK;
	}

	sDisplay = new OffscreenDisplay;
	sDisplay->Open();
	sOpenedChoice = kDisplayOffscreen;
	return B_OK;
}


DisplayBackend*
Display()
{
	{
		std::lock_guard<std::mutex> lock(sLock);
		if (sDisplay != nullptr)
			return sDisplay;
	}
	OpenDisplay(kDisplayAuto);
	std::lock_guard<std::mutex> lock(sLock);
	return sDisplay;
}


void
CloseDisplay()
{
	std::lock_guard<std::mutex> lock(sLock);
	if (sDisplay != nullptr)
		sDisplay->Close();
	delete sDisplay;
	sDisplay = nullptr;
	sOpenedChoice = kDisplayAuto;
}


}	// namespace BPrivate
