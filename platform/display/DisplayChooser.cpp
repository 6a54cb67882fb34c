// SPDX-License-Identifier: MIT
#include "DisplayChooser.h"

#include <dlfcn.h>
#include <libgen.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "OffscreenDisplay.h"
#include "ScreenModule.h"


namespace BPrivate {


const char* const kDisplayVariable = "TARNIX_DISPLAY";

static std::mutex sLock;
// Not destroyed when the process exits: window threads may still be
// ending then, and tell the display that they go. CloseDisplay() ends it.
static DisplayBackend* sDisplay = NULL;
static display_choice sOpenedChoice = kDisplayAuto;


static display_choice
ChoiceFromEnvironment()
{
	const char* value = getenv(kDisplayVariable);
	if (value == NULL || value[0] == '\0' || strcmp(value, "auto") == 0)
		return kDisplayAuto;
	if (strcmp(value, "offscreen") == 0)
		return kDisplayOffscreen;
	if (strcmp(value, "sdl") == 0 || strcmp(value, "screen") == 0)
		return kDisplayScreen;

	fprintf(stderr, "%s=%s is not a display (offscreen, sdl, auto)\n",
		kDisplayVariable, value);
	return kDisplayAuto;
}


static bool
IsSet(const char* variable)
{
	const char* value = getenv(variable);
	return value != NULL && value[0] != '\0';
}


// The module lies beside the platform library, wherever that was
// installed. It stays loaded for the life of the process.
static open_screen_function
LoadScreenModule(const char** reason)
{
	static open_screen_function sOpen = NULL;
	if (sOpen != NULL)
		return sOpen;

	Dl_info info;
	if (dladdr((void*)&OpenDisplay, &info) == 0 || info.dli_fname == NULL) {
		*reason = "the platform library cannot tell where it is";
		return NULL;
	}
	std::string library = info.dli_fname;
	std::string path
		= std::string(dirname(library.data())) + "/" + kScreenModuleName;

	void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (module != NULL)
		sOpen = (open_screen_function)dlsym(module, kOpenScreenSymbol);
	if (sOpen == NULL)
		*reason = dlerror();
	return sOpen;
}


// Without DISPLAY or WAYLAND_DISPLAY there is no screen to reach, and the
// screen module is not even loaded.
static std::unique_ptr<DisplayBackend>
OpenScreen(bool asked)
{
	const char* reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
	DisplayBackend* screen = NULL;
	if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
		open_screen_function open = LoadScreenModule(&reason);
		if (open != NULL)
			screen = open(&reason);
	}
	if (screen == NULL && asked) {
		fprintf(stderr,
			"no screen could be opened (%s); "
			"using the offscreen display\n",
			reason);
	}
	return std::unique_ptr<DisplayBackend>(screen);
}


status_t
OpenDisplay(display_choice choice)
{
	std::lock_guard<std::mutex> lock(sLock);
	if (sDisplay != NULL) {
		return choice == kDisplayAuto || choice == sOpenedChoice
			? B_OK
			: B_NOT_ALLOWED;
	}

	if (choice == kDisplayAuto)
		choice = ChoiceFromEnvironment();

	if (choice != kDisplayOffscreen)
		sDisplay = OpenScreen(choice == kDisplayScreen).release();
	if (sDisplay != NULL) {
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
		if (sDisplay != NULL)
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
	if (sDisplay != NULL)
		sDisplay->Close();
	delete sDisplay;
	sDisplay = NULL;
	sOpenedChoice = kDisplayAuto;
}


} // namespace BPrivate
