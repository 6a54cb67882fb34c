// SPDX-License-Identifier: MIT
#include "DisplayChooser.h"

#include <dlfcn.h>
#include <libgen.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "OffscreenDisplay.h"
#include "ScreenModule.h"


namespace BPrivate {


const char* const kDisplayVariable = "TARNIX_DISPLAY";

static const char* const kNoServer
	= "neither DISPLAY nor WAYLAND_DISPLAY is set";

static std::mutex sLock;
// Not destroyed when the process exits: window threads may still be
// ending then, and tell the display that they go. CloseDisplay() ends it.
static DisplayBackend* sDisplay = NULL;
static display_choice sOpenedChoice = kDisplayAuto;


// The screen that PrepareDisplay() sets up on a thread of its own. Its
// lock is its own: OpenDisplay() waits for the set-up holding sLock, and
// the thread that sets up never takes that. Not destroyed either, as
// the process may end while the thread still runs.
struct Preparation {
	std::mutex lock;
	std::condition_variable finished;
	bool running = false;
	bool done = false;
	DisplayBackend* screen = NULL;
	std::string reason;
};
static Preparation& sPreparation = *new Preparation;


static display_choice
ChoiceFromEnvironment(bool report)
{
	const char* value = getenv(kDisplayVariable);
	if (value == NULL || value[0] == '\0' || strcmp(value, "auto") == 0)
		return kDisplayAuto;
	if (strcmp(value, "offscreen") == 0)
		return kDisplayOffscreen;
	if (strcmp(value, "sdl") == 0 || strcmp(value, "screen") == 0)
		return kDisplayScreen;

	if (report) {
		fprintf(stderr, "%s=%s is not a display (offscreen, sdl, auto)\n",
			kDisplayVariable, value);
	}
	return kDisplayAuto;
}


static bool
IsSet(const char* variable)
{
	const char* value = getenv(variable);
	return value != NULL && value[0] != '\0';
}


// Without DISPLAY or WAYLAND_DISPLAY there is no screen to reach, and the
// screen module is not even loaded.
static bool
ScreenReachable()
{
	return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}


// The module lies beside the platform library, wherever that was
// installed. It stays loaded for the life of the process. Called by one
// thread at a time: the set-up's, or OpenDisplay()'s when none ran.
static prepare_screen_function
LoadScreenModule(const char** reason)
{
	static prepare_screen_function sPrepare = NULL;
	if (sPrepare != NULL)
		return sPrepare;

	Dl_info info;
	if (dladdr((void*)&OpenDisplay, &info) == 0 || info.dli_fname == NULL) {
		*reason = "the platform library cannot tell where it is";
		return NULL;
	}
	std::string library = info.dli_fname;
	std::string path
		= std::string(dirname(library.data())) + "/" + kScreenModuleName;

	void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (module != NULL) {
		sPrepare = (prepare_screen_function)dlsym(module, kPrepareScreenSymbol);
	}
	if (sPrepare == NULL)
		*reason = dlerror();
	return sPrepare;
}


// Loads the module and sets the screen up on the calling thread. The
// reason is copied at once: the module's text lasts only as long as the
// thread.
static DisplayBackend*
PrepareScreen(std::string& reason)
{
	const char* why = kNoServer;
	DisplayBackend* screen = NULL;
	prepare_screen_function prepare = LoadScreenModule(&why);
	if (prepare != NULL)
		screen = prepare(&why);
	if (screen == NULL)
		reason = why != NULL ? why : "the screen could not be set up";
	return screen;
}


static void
RunPreparation()
{
	std::string reason;
	DisplayBackend* screen = PrepareScreen(reason);

	std::lock_guard<std::mutex> lock(sPreparation.lock);
	sPreparation.screen = screen;
	sPreparation.reason = reason;
	sPreparation.done = true;
	sPreparation.finished.notify_all();
}


// Waits for the set-up that PrepareDisplay() started and takes what it
// made (null, with the reason, when it failed); false when none was
// started.
static bool
TakePreparedScreen(DisplayBackend*& screen, std::string& reason)
{
	std::unique_lock<std::mutex> lock(sPreparation.lock);
	if (!sPreparation.running)
		return false;
	sPreparation.finished.wait(lock, [] { return sPreparation.done; });
	screen = sPreparation.screen;
	reason = sPreparation.reason;
	sPreparation.screen = NULL;
	sPreparation.reason.clear();
	sPreparation.running = false;
	sPreparation.done = false;
	return true;
}


// A screen set up for a choice that then went elsewhere is closed again.
static void
GiveUpPreparedScreen()
{
	DisplayBackend* screen = NULL;
	std::string reason;
	if (TakePreparedScreen(screen, reason))
		delete screen;
}


// The screen set up ahead, or set up here when no set-up ran. It is
// opened on this thread, which so owns it.
static std::unique_ptr<DisplayBackend>
OpenScreen(bool asked)
{
	DisplayBackend* prepared = NULL;
	std::string reason = kNoServer;
	if (!TakePreparedScreen(prepared, reason) && ScreenReachable())
		prepared = PrepareScreen(reason);

	std::unique_ptr<DisplayBackend> screen(prepared);
	if (screen != NULL && screen->Open() != B_OK) {
		reason = "the screen was set up but refused to open";
		screen.reset();
	}
	if (screen == NULL && asked) {
		fprintf(stderr,
			"no screen could be opened (%s); "
			"using the offscreen display\n",
			reason.c_str());
	}
	return screen;
}


void
PrepareDisplay()
{
	std::lock_guard<std::mutex> lock(sLock);
	if (sDisplay != NULL || !ScreenReachable()
		|| ChoiceFromEnvironment(false) == kDisplayOffscreen)
		return;
	{
		std::lock_guard<std::mutex> preparing(sPreparation.lock);
		if (sPreparation.running)
			return;
		sPreparation.running = true;
	}
	std::thread(RunPreparation).detach();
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
		choice = ChoiceFromEnvironment(true);

	if (choice != kDisplayOffscreen)
		sDisplay = OpenScreen(choice == kDisplayScreen).release();
	else
		GiveUpPreparedScreen();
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
	GiveUpPreparedScreen();
	if (sDisplay != NULL)
		sDisplay->Close();
	delete sDisplay;
	sDisplay = NULL;
	sOpenedChoice = kDisplayAuto;
}


} // namespace BPrivate
