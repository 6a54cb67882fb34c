// SPDX-License-Identifier: MIT
#include "SdlDisplay.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <time.h>
#include <unistd.h>

#include <OS.h>

#include "SdlDisplaySetUp.h"
#include "SdlTranslation.h"
#include "XErrorFilter.h"


namespace BPrivate {


// What shows where a window has no frame yet: the platform's panel grey.
static const uint8 kBackgroundGrey = 216;


static bool
IsSet(const char* variable)
{
	const char* value = getenv(variable);
	return value != NULL && value[0] != '\0';
}


// For the start-up benchmark only: when TARNIX_FIRST_FRAME_FD names a
// descriptor, the moment the process first puts a window's frame on the
// screen is written to it once, as CLOCK_MONOTONIC nanoseconds in text,
// and the descriptor is closed. Nothing else reads the variable.
static void
ReportFirstFrame()
{
	static bool reported = false;
	const char* value = getenv("TARNIX_FIRST_FRAME_FD");
	if (reported || value == NULL)
		return;
	reported = true;
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	char text[32];
	int length = snprintf(text, sizeof(text), "%lld\n",
		(long long)now.tv_sec * 1000000000LL + now.tv_nsec);
	int fd = atoi(value);
	ssize_t written = write(fd, text, length);
	(void)written;
	close(fd);
}


static Uint32
SdlWindowFlags(const DisplayWindowOptions& options)
{
	Uint32 flags = SDL_WINDOW_HIDDEN;
	if (options.IsResizable())
		flags |= SDL_WINDOW_RESIZABLE;
	if (!options.HasBorder())
		flags |= SDL_WINDOW_BORDERLESS;
	if (options.look == DisplayWindowOptions::kFloatingLook)
		flags |= SDL_WINDOW_UTILITY;
	if (options.feel == DisplayWindowOptions::kModalAllFeel
		|| options.feel == DisplayWindowOptions::kFloatingAllFeel)
		flags |= SDL_WINDOW_ALWAYS_ON_TOP;
	return flags;
}


SdlDisplay::SdlDisplay()
{
}


SdlDisplay::~SdlDisplay()
{
	Close();
}


const char*
SdlDisplay::Name() const
{
	return "sdl";
}


bool
SdlDisplay::ScreenAvailable()
{
	return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}


status_t
SdlDisplay::Prepare()
{
	if (fPrepared)
		return B_OK;
	if (fOpen)
		return B_ERROR;
	if (!ScreenAvailable()) {
		fSetUpError = "neither DISPLAY nor WAYLAND_DISPLAY is set";
		return B_ERROR;
	}

	// The application decides when to quit and handles its own signals;
	// a desktop program leaves the screen saver alone; a click that
	// activates a window also reaches it, the window decides what it
	// does with it.
	SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	// The software renderer draws into the window through the window
	// system's own shared memory, not through a GPU texture.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

	// A display that is named but cannot serve is a failure with its
	// reason, never SDL's crash or a screen that shows nothing.
	std::string aside;
	if (SdlDisplaySetUp::BeforeVideo(fSetUpError, aside) != B_OK)
		return B_ERROR;
	fPrepared = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
	if (SdlDisplaySetUp::AfterVideo(fPrepared, aside, fSetUpError) != B_OK) {
		if (fPrepared)
			SDL_QuitSubSystem(SDL_INIT_VIDEO);
		fPrepared = false;
	} else if (strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
		InstallXErrorFilter();
	SDL_TLSCleanup();
	return fPrepared ? B_OK : B_ERROR;
}


// The thread that opens the display owns it from here on, whichever
// thread prepared it.
status_t
SdlDisplay::Open()
{
	if (fOpen)
		return B_OK;
	if (Prepare() != B_OK)
		return B_ERROR;

	fUserEventType = SDL_RegisterEvents(1);
	if (fUserEventType == (Uint32)-1) {
		fUserEventType = 0;
		_Release();
		return B_ERROR;
	}

	SDL_StartTextInput();
	fKeyboard.SetModifiers(ModifiersFromSdl(SDL_GetModState()));
	fModifiers = fKeyboard.Modifiers();
	fOwner = std::this_thread::get_id();
	fOpen = true;
	return B_OK;
}


void
SdlDisplay::Close()
{
	if (fOpen) {
		for (auto& entry : fWindows)
			_DestroyNative(*entry.second);
		fWindows.clear();
		{
			std::lock_guard<std::mutex> lock(fFrameLock);
			fFrames.clear();
		}
		fEvents.clear();
		SDL_StopTextInput();
		fUserEventType = 0;
		fOpen = false;
	}
	_Release();
}


BRect
SdlDisplay::ScreenFrame() const
{
	SDL_Rect bounds;
	if (!fOpen || SDL_GetDisplayBounds(0, &bounds) != 0)
		return BRect(0, 0, 1023, 767);
	return BRect(bounds.x, bounds.y, bounds.x + bounds.w - 1,
		bounds.y + bounds.h - 1);
}


status_t
SdlDisplay::CreateWindow(int32 id, const DisplayWindowOptions& options)
{
	if (!fOpen)
		return B_NO_INIT;
	int32 width = DisplayWindowOptions::WidthOf(options.frame);
	int32 height = DisplayWindowOptions::HeightOf(options.frame);
	if (fWindows.count(id) != 0 || width < 1 || height < 1)
		return B_BAD_VALUE;

	fMouse.SetScale(id, options.scale);
	auto window = std::make_unique<Window>();
	window->id = id;
	window->flags = options.flags;
	window->frame = options.frame;
	window->window = SDL_CreateWindow(options.title.String(),
		(int)std::lround(options.frame.left),
		(int)std::lround(options.frame.top), width, height,
		SdlWindowFlags(options));
	if (window->window == NULL)
		return B_ERROR;

	// Frames are drawn on the CPU and only copied here, which SDL's
	// software renderer does as well as any, without loading a GPU
	// driver into the process.
	window->renderer
		= SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
	if (window->renderer == NULL)
		window->renderer = SDL_CreateRenderer(window->window, -1, 0);
	if (window->renderer == NULL) {
		_DestroyNative(*window);
		return B_ERROR;
	}

	fWindows[id] = std::move(window);
	{
		std::lock_guard<std::mutex> lock(fFrameLock);
		fFrames[id] = Frame();
	}
	if (options.visible)
		return ShowWindow(id);
	return B_OK;
}


status_t
SdlDisplay::DestroyWindow(int32 id)
{
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	_DestroyNative(*window);
	fWindows.erase(id);
	fMouse.ForgetWindow(id);
	std::lock_guard<std::mutex> lock(fFrameLock);
	fFrames.erase(id);
	return B_OK;
}


status_t
SdlDisplay::SetWindowTitle(int32 id, const char* title)
{
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	SDL_SetWindowTitle(window->window, title != NULL ? title : "");
	return B_OK;
}


status_t
SdlDisplay::MoveWindow(int32 id, BPoint leftTop)
{
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	SDL_SetWindowPosition(window->window, (int)std::lround(leftTop.x),
		(int)std::lround(leftTop.y));
	_ReportFrame(*window);
	return B_OK;
}


status_t
SdlDisplay::ResizeWindow(int32 id, int32 width, int32 height)
{
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	if (width < 1 || height < 1)
		return B_BAD_VALUE;
	SDL_SetWindowSize(window->window, width, height);
	_ReportFrame(*window);
	return B_OK;
}


status_t
SdlDisplay::ShowWindow(int32 id)
{
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	SDL_ShowWindow(window->window);
	_Render(*window);
	if ((window->flags & DisplayWindowOptions::kAvoidFocus) == 0)
		return ActivateWindow(id);
	return B_OK;
}


status_t
SdlDisplay::HideWindow(int32 id)
{
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	SDL_HideWindow(window->window);
	return B_OK;
}


status_t
SdlDisplay::ActivateWindow(int32 id)
{
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	if ((SDL_GetWindowFlags(window->window) & SDL_WINDOW_SHOWN) == 0)
		return B_OK;
	// Raising asks a window manager for the focus; setting the input
	// focus as well also works where there is none.
	SDL_RaiseWindow(window->window);
	SDL_SetWindowInputFocus(window->window);
	return B_OK;
}


status_t
SdlDisplay::PresentFrame(int32 id, const DisplayFrame& frame)
{
	{
		std::lock_guard<std::mutex> lock(fFrameLock);
		auto found = fFrames.find(id);
		if (found == fFrames.end())
			return fOpen ? B_BAD_VALUE : B_NO_INIT;
		status_t status = found->second.buffer.Update(frame);
		if (status != B_OK)
			return status;
		found->second.pending = true;
	}

	if (_OnOwnerThread())
		_PresentPending();
	else
		_PostUserEvent(kFrameCode, fFramePosted);
	return B_OK;
}


status_t
SdlDisplay::WriteFramePNG(int32 id, const char* path)
{
	std::lock_guard<std::mutex> lock(fFrameLock);
	auto found = fFrames.find(id);
	if (found == fFrames.end())
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	return found->second.buffer.WritePNG(path);
}


status_t
SdlDisplay::WaitEvents(bigtime_t timeout)
{
	if (!fOpen)
		return B_NO_INIT;

	bool forever = timeout == B_INFINITE_TIMEOUT;
	bigtime_t start = system_time();
	while (true) {
		_PresentPending();
		_Drain(NULL);
		// Draining may have taken the one event a window thread posted
		// for a frame it handed over meanwhile; present it before waiting,
		// or it would wait for the next unrelated event.
		_PresentPending();
		if (!fEvents.empty())
			return B_OK;
		if (fWoken.exchange(false))
			return B_INTERRUPTED;

		SDL_Event event;
		int got;
		if (forever) {
			got = SDL_WaitEvent(&event);
		} else {
			bigtime_t remaining = timeout - (system_time() - start);
			if (remaining <= 0)
				return B_TIMED_OUT;
			bigtime_t milliseconds = (remaining + 999) / 1000;
			got = SDL_WaitEventTimeout(&event,
				(int)std::min<bigtime_t>(milliseconds, INT_MAX));
		}
		if (got != 0)
			_Drain(&event);
	}
}


bool
SdlDisplay::NextEvent(DisplayEvent& event)
{
	if (fEvents.empty())
		return false;
	event = fEvents.front();
	fEvents.pop_front();
	return true;
}


void
SdlDisplay::Wake()
{
	fWoken = true;
	_PostUserEvent(kWakeCode, fWakePosted);
}


uint32
SdlDisplay::Modifiers() const
{
	return fModifiers.load();
}


bool
SdlDisplay::_OnOwnerThread() const
{
	return fOpen && std::this_thread::get_id() == fOwner;
}


SdlDisplay::Window*
SdlDisplay::_Find(int32 id)
{
	auto found = fWindows.find(id);
	return found != fWindows.end() ? found->second.get() : NULL;
}


SdlDisplay::Window*
SdlDisplay::_FindSdl(uint32 sdlWindowID)
{
	for (auto& entry : fWindows) {
		if (SDL_GetWindowID(entry.second->window) == sdlWindowID)
			return entry.second.get();
	}
	return NULL;
}


int32
SdlDisplay::_IdOf(uint32 sdlWindowID)
{
	Window* window = _FindSdl(sdlWindowID);
	return window != NULL ? window->id : -1;
}


// Gives SDL's video back; a display that was prepared and never opened
// gives it back too.
void
SdlDisplay::_Release()
{
	if (!fPrepared)
		return;
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
	fPrepared = false;
	// Nothing else in the process uses SDL: let it free all it holds.
	if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
		SDL_Quit();
}


void
SdlDisplay::_DestroyNative(Window& window)
{
	if (window.texture != NULL)
		SDL_DestroyTexture(window.texture);
	if (window.renderer != NULL)
		SDL_DestroyRenderer(window.renderer);
	if (window.window != NULL) {
		std::lock_guard<std::mutex> lock(fPostLock);
		SDL_DestroyWindow(window.window);
	}
	window.texture = NULL;
	window.renderer = NULL;
	window.window = NULL;
}


// Wakes the main thread from any thread; one event in flight per kind
// is enough, as the main thread looks at everything when it wakes.
void
SdlDisplay::_PostUserEvent(int32 code, std::atomic<bool>& posted)
{
	if (fUserEventType == 0 || posted.exchange(true))
		return;
	SDL_Event event = {};
	event.type = fUserEventType;
	event.user.code = code;
	std::lock_guard<std::mutex> lock(fPostLock);
	if (SDL_PushEvent(&event) <= 0)
		posted = false;
}


void
SdlDisplay::_PresentPending()
{
	std::lock_guard<std::mutex> lock(fFrameLock);
	for (auto& entry : fFrames) {
		Frame& frame = entry.second;
		if (!frame.pending)
			continue;
		frame.pending = false;
		Window* window = _Find(entry.first);
		if (window == NULL)
			continue;
		_Upload(*window, frame.buffer, false);
		_Render(*window);
	}
}


void
SdlDisplay::_Upload(Window& window, FrameBuffer& buffer, bool whole)
{
	BRect dirty = buffer.TakeDirty();
	if (buffer.IsEmpty())
		return;

	if (window.texture == NULL || window.textureWidth != buffer.Width()
		|| window.textureHeight != buffer.Height()) {
		if (window.texture != NULL)
			SDL_DestroyTexture(window.texture);
		window.texture
			= SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888,
				SDL_TEXTUREACCESS_STREAMING, buffer.Width(), buffer.Height());
		if (window.texture == NULL)
			return;
		SDL_SetTextureBlendMode(window.texture, SDL_BLENDMODE_NONE);
		window.textureWidth = buffer.Width();
		window.textureHeight = buffer.Height();
		whole = true;
	}

	if (whole)
		dirty = BRect(0, 0, buffer.Width() - 1, buffer.Height() - 1);
	if (!dirty.IsValid())
		return;

	SDL_Rect area
		= {(int)dirty.left, (int)dirty.top, (int)(dirty.right - dirty.left) + 1,
			(int)(dirty.bottom - dirty.top) + 1};
	const uint8* bits
		= buffer.Bits() + (size_t)area.y * buffer.Stride() + area.x * 4;
	SDL_UpdateTexture(window.texture, &area, bits, buffer.Stride());
}


// Shows the last frame at the window's top left, unscaled; after a
// resize the window shows panel grey where the frame does not reach
// until the next frame comes.
void
SdlDisplay::_Render(Window& window)
{
	if ((SDL_GetWindowFlags(window.window) & SDL_WINDOW_SHOWN) == 0)
		return;
	SDL_SetRenderDrawColor(window.renderer, kBackgroundGrey, kBackgroundGrey,
		kBackgroundGrey, 255);
	SDL_RenderClear(window.renderer);
	if (window.texture != NULL) {
		SDL_Rect target = {0, 0, window.textureWidth, window.textureHeight};
		SDL_RenderCopy(window.renderer, window.texture, NULL, &target);
	}
	SDL_RenderPresent(window.renderer);
	if (window.texture != NULL)
		ReportFirstFrame();
}


// Reads `first` and whatever else is queued, then sends a key still
// waiting for text: SDL queues a key's text together with its key-down.
void
SdlDisplay::_Drain(const SDL_Event* first)
{
	if (first != NULL)
		_Dispatch(*first);
	SDL_Event event;
	while (SDL_PollEvent(&event) != 0)
		_Dispatch(event);
	fKeyboard.Flush(fEvents);
	fModifiers = fKeyboard.Modifiers();
}


void
SdlDisplay::_Dispatch(const SDL_Event& event)
{
	if (event.type == fUserEventType) {
		if (event.user.code == kWakeCode)
			fWakePosted = false;
		else
			fFramePosted = false;
		return;
	}

	switch (event.type) {
		case SDL_KEYDOWN:
		case SDL_KEYUP:
			fKeyboard.Handle(event, _IdOf(event.key.windowID), system_time(),
				fEvents);
			return;
		case SDL_TEXTINPUT:
			fKeyboard.Handle(event, _IdOf(event.text.windowID), system_time(),
				fEvents);
			return;
		default:
			break;
	}

	fKeyboard.Flush(fEvents);
	switch (event.type) {
		case SDL_MOUSEMOTION:
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
		case SDL_MOUSEWHEEL:
			_DispatchMouse(event);
			break;
		case SDL_WINDOWEVENT:
			_DispatchWindowEvent(event.window);
			break;
		case SDL_DROPBEGIN:
		case SDL_DROPFILE:
		case SDL_DROPTEXT:
		case SDL_DROPCOMPLETE:
			_DispatchDrop(event.drop);
			break;
		case SDL_QUIT: {
			DisplayEvent quit;
			quit.kind = kDisplayQuit;
			quit.when = system_time();
			_Queue(quit);
			break;
		}
		case SDL_RENDER_TARGETS_RESET:
		case SDL_RENDER_DEVICE_RESET: {
			// The textures may be gone: make them again from the frames.
			std::lock_guard<std::mutex> lock(fFrameLock);
			for (auto& entry : fWindows) {
				Window& window = *entry.second;
				if (window.texture != NULL)
					SDL_DestroyTexture(window.texture);
				window.texture = NULL;
				auto frame = fFrames.find(window.id);
				if (frame != fFrames.end())
					_Upload(window, frame->second.buffer, true);
				_Render(window);
			}
			break;
		}
		default:
			break;
	}
}


void
SdlDisplay::_DispatchWindowEvent(const SDL_WindowEvent& event)
{
	Window* window = _FindSdl(event.windowID);
	if (window == NULL)
		return;

	switch (event.event) {
		case SDL_WINDOWEVENT_CLOSE:
			_QueueWindowEvent(kDisplayCloseRequested, *window);
			break;
		case SDL_WINDOWEVENT_FOCUS_GAINED:
			_QueueWindowEvent(kDisplayWindowActivated, *window);
			break;
		case SDL_WINDOWEVENT_FOCUS_LOST:
			fKeyboard.Reset();
			_QueueWindowEvent(kDisplayWindowDeactivated, *window);
			break;
		case SDL_WINDOWEVENT_MOVED:
		case SDL_WINDOWEVENT_SIZE_CHANGED:
			_ReportFrame(*window);
			break;
		case SDL_WINDOWEVENT_EXPOSED:
			_Render(*window);
			break;
		default:
			break;
	}
}


void
SdlDisplay::_DispatchMouse(const SDL_Event& event)
{
	uint32 modifiers = fKeyboard.Modifiers();
	bigtime_t when = system_time();
	switch (event.type) {
		case SDL_MOUSEMOTION:
			_Queue(fMouse.Moved(_IdOf(event.motion.windowID),
				BPoint(event.motion.x, event.motion.y), when, modifiers));
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP: {
			uint32 button = ButtonFromSdl(event.button.button);
			if (button == 0)
				break;
			int32 window = _IdOf(event.button.windowID);
			BPoint where(event.button.x, event.button.y);
			if (event.type == SDL_MOUSEBUTTONDOWN)
				_Queue(fMouse.Down(window, button, where, when, modifiers));
			else
				_Queue(fMouse.Up(window, button, where, when, modifiers));
			break;
		}
		case SDL_MOUSEWHEEL: {
			float deltaX;
			float deltaY;
			WheelFromSdl(event.wheel, deltaX, deltaY);
			_Queue(fMouse.Wheel(_IdOf(event.wheel.windowID), deltaX, deltaY,
				when, modifiers));
			break;
		}
	}
}


void
SdlDisplay::_DispatchDrop(const SDL_DropEvent& event)
{
	if (TranslateSdlDrop(event, fDrop)) {
		fDrop.window = _IdOf(event.windowID);
		fDrop.when = system_time();
		fDrop.modifiers = fKeyboard.Modifiers();
		_Queue(fDrop);
		fDrop = DisplayEvent();
	}
	SDL_free(event.file);
}


// Tells of a move or resize once, however many ways SDL reports it.
void
SdlDisplay::_ReportFrame(Window& window)
{
	int x;
	int y;
	int width;
	int height;
	SDL_GetWindowPosition(window.window, &x, &y);
	SDL_GetWindowSize(window.window, &width, &height);

	BRect old = window.frame;
	window.frame = BRect(x, y, x + width - 1, y + height - 1);
	if (old.LeftTop() != window.frame.LeftTop())
		_QueueWindowEvent(kDisplayWindowMoved, window);
	if (DisplayWindowOptions::WidthOf(old) != width
		|| DisplayWindowOptions::HeightOf(old) != height)
		_QueueWindowEvent(kDisplayWindowResized, window);
}


void
SdlDisplay::_Queue(const DisplayEvent& event)
{
	fEvents.push_back(event);
}


void
SdlDisplay::_QueueWindowEvent(display_event_kind kind, const Window& window)
{
	DisplayEvent event;
	event.kind = kind;
	event.window = window.id;
	event.when = system_time();
	event.modifiers = fKeyboard.Modifiers();
	event.frame = window.frame;
	_Queue(event);
}


} // namespace BPrivate
