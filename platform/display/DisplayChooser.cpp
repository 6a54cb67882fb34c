// SPDX-License-Identifier: MIT
#include "DisplayChooser.h"

#include <dlfcn.h>
#include <errno.h>
#include <libgen.h>
#include <locale.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "DisplayScale.h"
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

// SDL switches the process to the user's locale while it opens its input
// method, and back. A thread that builds a window meanwhile would lower,
// compare and format text by a locale that is not the process's: the
// thread that starts the set-up keeps a copy of the process's locale of
// its own until it takes the screen, or makes a window once the set-up
// is over.
static thread_local locale_t tKeptLocale = (locale_t)0;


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


// The display the environment names, as a person would have set it.
static std::string
NamedDisplay()
{
	std::string names;
	for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
		if (IsSet(variable))
			names += (names.empty() ? "" : " or ")
				+ std::string(getenv(variable));
	}
	return names;
}


// Why the named display could not be opened, for the process's end.
static std::string sFailure;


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

	// Bound lazily, as a program linked with SDL is at its start: the
	// module brings some forty libraries, and resolving every function
	// of them now would hold up the screen's set-up for ones the
	// process never calls. It is built with this library, and SDL's
	// interface is stable, so a function that is not there is not
	// expected.
	void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
	if (module != NULL) {
		sPrepare = (prepare_screen_function)dlsym(module, kPrepareScreenSymbol);
	}
	if (sPrepare == NULL)
		*reason = dlerror();
	return sPrepare;
}


// Loads the module and sets the screen up on the calling thread.
static DisplayBackend*
PrepareScreen(std::string& reason)
{
	const char* why = kNoServer;
	prepare_screen_function prepare = LoadScreenModule(&why);
	if (prepare == NULL) {
		reason = why != NULL ? why : "the screen module cannot be loaded";
		return NULL;
	}
	char text[256] = "";
	DisplayBackend* screen = prepare(text, sizeof(text));
	if (screen == NULL)
		reason = text;
	return screen;
}


static void
KeepLocale()
{
	if (tKeptLocale != (locale_t)0
		|| uselocale((locale_t)0) != LC_GLOBAL_LOCALE)
		return;
	locale_t copy = duplocale(LC_GLOBAL_LOCALE);
	if (copy == (locale_t)0)
		return;
	uselocale(copy);
	tKeptLocale = copy;
}


static void
ReleaseLocale()
{
	if (tKeptLocale == (locale_t)0)
		return;
	uselocale(LC_GLOBAL_LOCALE);
	freelocale(tKeptLocale);
	tKeptLocale = (locale_t)0;
}


static void
RunPreparation()
{
	// The desktop's scale is asked of the X server before the screen
	// library connects to it, on this same thread: both connections read
	// the X authority file through libXau, whose file name buffer is not
	// safe to fill from two threads at once.
	DesktopScale();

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
	ReleaseLocale();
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
OpenScreen(std::string& reason)
{
	DisplayBackend* prepared = NULL;
	reason = kNoServer;
	if (!TakePreparedScreen(prepared, reason) && ScreenReachable())
		prepared = PrepareScreen(reason);

	std::unique_ptr<DisplayBackend> screen(prepared);
	if (screen != NULL && screen->Open() != B_OK) {
		reason = "the screen was set up but refused to open";
		screen.reset();
	}
	return screen;
}


void
PrepareDisplay()
{
	std::lock_guard<std::mutex> lock(sLock);
	std::lock_guard<std::mutex> preparing(sPreparation.lock);
	if (sPreparation.running)
		return;
	ReleaseLocale();
	if (sDisplay != NULL || !ScreenReachable()
		|| ChoiceFromEnvironment(false) == kDisplayOffscreen)
		return;
	sPreparation.running = true;
	KeepLocale();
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

	if (choice != kDisplayOffscreen) {
		std::string reason;
		sDisplay = OpenScreen(reason).release();
		// A display that is named is the one the person wants to see the
		// windows on; the offscreen display would show them nothing.
		if (sDisplay == NULL && ScreenReachable()) {
			sFailure
				= "cannot open the display " + NamedDisplay() + ": " + reason;
			return B_ERROR;
		}
		if (sDisplay == NULL && choice == kDisplayScreen) {
			fprintf(stderr,
				"no screen could be opened (%s); "
				"using the offscreen display\n",
				reason.c_str());
		}
	} else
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


const char*
OpenFailure()
{
	std::lock_guard<std::mutex> lock(sLock);
	return sFailure.c_str();
}


DisplayBackend*
Display()
{
	{
		std::lock_guard<std::mutex> lock(sLock);
		if (sDisplay != NULL)
			return sDisplay;
	}
	if (OpenDisplay(kDisplayAuto) != B_OK) {
		// Nothing has been shown yet, so nothing is lost; the process
		// ends at once, without the exit handlers, as its window threads
		// still run.
		fprintf(stderr, "%s: %s\n", program_invocation_short_name,
			OpenFailure());
		fflush(NULL);
		_exit(1);
	}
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
