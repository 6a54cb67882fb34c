// SPDX-License-Identifier: MIT
#include "OffscreenDisplay.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "SdlTranslation.h"


namespace BPrivate {


// The edges are inclusive, so this is a screen of 1024 x 768 pixels until SetScreenFrame() changes
// it.
OffscreenDisplay::OffscreenDisplay() :
	fScreen(0, 0, 1023, 767)
{
}


OffscreenDisplay::~OffscreenDisplay()
{
	Close();
}


const char*
OffscreenDisplay::Name() const
{
	return "offscreen";
}


status_t
OffscreenDisplay::Open()
{
	Locker lock(fLock);
	fOpen = true;
	return B_OK;
}


// Closing twice does no harm, which the destructor relies on when the display was closed before it
// is deleted. Queued events go too, as the windows they name no longer exist.
void
OffscreenDisplay::Close()
{
	Locker lock(fLock);
	fOpen = false;
	fWindows.clear();
	fEvents.clear();
	fActive = -1;
	fKeyboard.Reset();
}


BRect
OffscreenDisplay::ScreenFrame() const
{
	Locker lock(fLock);
	return fScreen;
}


status_t
OffscreenDisplay::CreateWindow(int32 id, const DisplayWindowOptions& options)
{
	Locker lock(fLock);
	if (!fOpen)
		return B_NO_INIT;
	if (fWindows.count(id) != 0
		|| DisplayWindowOptions::WidthOf(options.frame) < 1
		|| DisplayWindowOptions::HeightOf(options.frame) < 1)
		return B_BAD_VALUE;

	fMouse.SetScale(id, options.scale);
	Window& window = fWindows[id];
	window.state.title = options.title;
	window.state.frame = options.frame;
	window.state.look = options.look;
	window.state.feel = options.feel;
	window.state.flags = options.flags;
	if (options.visible) {
		window.state.visible = true;
		if ((options.flags & DisplayWindowOptions::kAvoidFocus) == 0)
			_Activate(id);
	}
	return B_OK;
}


status_t
OffscreenDisplay::DestroyWindow(int32 id)
{
	Locker lock(fLock);
	if (!fOpen)
		return B_NO_INIT;
	if (fWindows.erase(id) == 0)
		return B_BAD_VALUE;
	fMouse.ForgetWindow(id);
	if (fActive == id)
		fActive = -1;
	if (fMouseWindow == id)
		fMouseWindow = -1;
	fChanged.notify_all();
	return B_OK;
}


status_t
OffscreenDisplay::SetWindowTitle(int32 id, const char* title)
{
	Locker lock(fLock);
	Window* window = _Find(id);
	// Close() empties fWindows, so a closed display and an unknown id both end here; fOpen tells
	// them apart. The other window calls do the same.
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	window->state.title = title != NULL ? title : "";
	return B_OK;
}


status_t
OffscreenDisplay::MoveWindow(int32 id, BPoint leftTop)
{
	Locker lock(fLock);
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	BRect& frame = window->state.frame;
	// A move to the same place queues no event, so a caller that answers a moved event by setting
	// the same position starts no loop.
	if (frame.LeftTop() == leftTop)
		return B_OK;
	frame.OffsetTo(leftTop);
	_FrameChanged(*window, kDisplayWindowMoved);
	return B_OK;
}


status_t
OffscreenDisplay::ResizeWindow(int32 id, int32 width, int32 height)
{
	Locker lock(fLock);
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	if (width < 1 || height < 1)
		return B_BAD_VALUE;
	BRect& frame = window->state.frame;
	if (DisplayWindowOptions::WidthOf(frame) == width
		&& DisplayWindowOptions::HeightOf(frame) == height)
		return B_OK;
	// The left top corner stays and the edges are inclusive: left 100 with a width of 320 gives
	// right 419.
	frame.right = frame.left + width - 1;
	frame.bottom = frame.top + height - 1;
	_FrameChanged(*window, kDisplayWindowResized);
	return B_OK;
}


status_t
OffscreenDisplay::ShowWindow(int32 id)
{
	Locker lock(fLock);
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	if (window->state.visible)
		return B_OK;
	window->state.visible = true;
	if ((window->state.flags & DisplayWindowOptions::kAvoidFocus) == 0)
		_Activate(id);
	return B_OK;
}


status_t
OffscreenDisplay::HideWindow(int32 id)
{
	Locker lock(fLock);
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	window->state.visible = false;
	// No other window is activated in its place; fActive stays -1 until one is shown or activated.
	if (fActive == id)
		_Deactivate();
	return B_OK;
}


status_t
OffscreenDisplay::ActivateWindow(int32 id)
{
	Locker lock(fLock);
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	// A hidden window does not get the focus, yet the request is no error. ShowWindow() activates
	// the window later unless it avoids the focus.
	if (!window->state.visible)
		return B_OK;
	_Activate(id);
	return B_OK;
}


status_t
OffscreenDisplay::PresentFrame(int32 id, const DisplayFrame& frame)
{
	Locker lock(fLock);
	Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	status_t status = window->frame.Update(frame);
	if (status != B_OK)
		return status;
	// Only accepted frames count. One whose dirty part lies outside the frame counts as well,
	// since Update() returns B_OK for it without copying.
	window->state.frameCount++;
	fChanged.notify_all();
	return B_OK;
}


status_t
OffscreenDisplay::WriteFramePNG(int32 id, const char* path)
{
	Locker lock(fLock);
	const Window* window = _Find(id);
	if (window == NULL)
		return fOpen ? B_BAD_VALUE : B_NO_INIT;
	return window->frame.WritePNG(path);
}


status_t
OffscreenDisplay::WaitEvents(bigtime_t timeout)
{
	Locker lock(fLock);
	if (!fOpen)
		return B_NO_INIT;

	// Frames and destroyed windows notify fChanged too, so the condition is tested again after
	// each wake-up.
	auto ready = [this] { return !fEvents.empty() || fWoken; };
	// An endless wait has its own call, as adding the largest time value to the clock would
	// overflow. A timeout of zero or less only looks at the queue.
	if (timeout == B_INFINITE_TIMEOUT)
		fChanged.wait(lock, ready);
	else if (timeout > 0)
		fChanged.wait_for(lock, std::chrono::microseconds(timeout), ready);

	if (!fEvents.empty())
		return B_OK;
	// Events come before a wake-up: with both present B_OK is returned and fWoken stays set, so a
	// later call reports it once the queue is empty.
	if (fWoken) {
		fWoken = false;
		return B_INTERRUPTED;
	}
	return B_TIMED_OUT;
}


bool
OffscreenDisplay::NextEvent(DisplayEvent& event)
{
	Locker lock(fLock);
	if (fEvents.empty())
		return false;
	event = fEvents.front();
	fEvents.pop_front();
	return true;
}


void
OffscreenDisplay::Wake()
{
	Locker lock(fLock);
	// The flag remembers a wake-up that comes while nobody waits. Several before the next report
	// merge into one.
	fWoken = true;
	fChanged.notify_all();
}


uint32
OffscreenDisplay::Modifiers() const
{
	// Read without fLock, as the value is atomic.
	return fModifiers.load();
}


bool
OffscreenDisplay::GetWindowState(int32 id, WindowState& state) const
{
	Locker lock(fLock);
	const Window* window = _Find(id);
	if (window == NULL)
		return false;
	state = window->state;
	// Which window is active is kept only in fActive, so the answer is worked out here for the
	// copy.
	state.active = fActive == id;
	return true;
}


int32
OffscreenDisplay::CountWindows() const
{
	Locker lock(fLock);
	return (int32)fWindows.size();
}


int32
OffscreenDisplay::ActiveWindow() const
{
	Locker lock(fLock);
	return fActive;
}


status_t
OffscreenDisplay::CopyFrame(int32 id, FrameBuffer& frame) const
{
	Locker lock(fLock);
	const Window* window = _Find(id);
	if (window == NULL)
		return B_BAD_VALUE;
	if (window->frame.IsEmpty())
		return B_NO_INIT;
	// The caller gets pixels of its own and can examine them without the lock while new frames
	// arrive.
	frame = window->frame;
	return B_OK;
}


status_t
OffscreenDisplay::WaitForFrame(int32 id, int32 count, bigtime_t timeout) const
{
	Locker lock(fLock);
	// The wait ends when the count is passed, not reached: with a count of 2 it takes the third
	// frame. The window is looked up each time, as it can be destroyed while the wait has released
	// the lock.
	auto shown = [&] {
		const Window* window = _Find(id);
		return window == NULL || window->state.frameCount > count;
	};
	if (timeout == B_INFINITE_TIMEOUT)
		fChanged.wait(lock, shown);
	else
		fChanged.wait_for(lock, std::chrono::microseconds(timeout), shown);

	const Window* window = _Find(id);
	if (window == NULL)
		return B_BAD_VALUE;
	return window->state.frameCount > count ? B_OK : B_TIMED_OUT;
}


void
OffscreenDisplay::SetScreenFrame(BRect frame)
{
	Locker lock(fLock);
	fScreen = frame;
}


void
OffscreenDisplay::SetClickTime(bigtime_t time)
{
	Locker lock(fLock);
	fMouse.Clicks().SetClickTime(time);
}


void
OffscreenDisplay::Inject(const DisplayEvent& event)
{
	Locker lock(fLock);
	// State and queue change under one lock, so a thread that takes the event finds the display
	// already in the state it describes.
	_TrackState(event);
	_Queue(event);
}


status_t
OffscreenDisplay::TypeText(int32 window, const char* text)
{
	Locker lock(fLock);
	if (_Find(window) == NULL || text == NULL)
		return B_BAD_VALUE;

	size_t length = strlen(text);
	for (size_t offset = 0; offset < length;) {
		// The length is capped by what is left, so a cut-off last character, say two bytes of
		// three, is not read past the end of the text.
		size_t size
			= std::min(SdlKeyboard::CharacterLength((uint8)text[offset]),
				length - offset);
		_TypeCharacter(window, text + offset, size);
		offset += size;
	}
	// The keyboard appends to fEvents directly and not through _Queue(), so waiting threads have
	// to be notified here.
	fKeyboard.Flush(fEvents);
	fChanged.notify_all();
	return B_OK;
}


status_t
OffscreenDisplay::PressKey(int32 window, const char* name, uint32 modifiers)
{
	Locker lock(fLock);
	SDL_Keysym key;
	if (_Find(window) == NULL || !SdlKeyForName(name, key))
		return B_BAD_VALUE;

	// The modifier keys go down first, because _SdlModifiers() reads them back from the keyboard
	// for the key's own mod field.
	_HoldModifiers(window, modifiers, true);
	key.mod = _SdlModifiers();
	_FeedKey(window, key, true);
	char text[8];
	// A key that makes text sends it between its press and its release, the order that
	// _TypeCharacter() keeps as well.
	if (UsTextForKey(key, text))
		_FeedText(window, text);
	_FeedKey(window, key, false);
	_HoldModifiers(window, modifiers, false);
	fKeyboard.Flush(fEvents);
	fChanged.notify_all();
	return B_OK;
}


status_t
OffscreenDisplay::MoveMouse(int32 window, BPoint where, uint32 modifiers)
{
	Locker lock(fLock);
	if (_Find(window) == NULL)
		return B_BAD_VALUE;
	_HoldModifiers(window, modifiers, true);
	// The move is queued while the modifiers are held, since the event copies fModifiers at that
	// moment.
	_MoveMouse(window, where);
	_HoldModifiers(window, modifiers, false);
	return B_OK;
}


status_t
OffscreenDisplay::Click(int32 window, BPoint where, uint32 buttons,
	uint32 modifiers)
{
	Locker lock(fLock);
	if (_Find(window) == NULL || buttons == 0)
		return B_BAD_VALUE;
	_HoldModifiers(window, modifiers, true);
	_Click(window, where, buttons);
	_HoldModifiers(window, modifiers, false);
	return B_OK;
}


status_t
OffscreenDisplay::DoubleClick(int32 window, BPoint where, uint32 modifiers)
{
	Locker lock(fLock);
	if (_Find(window) == NULL)
		return B_BAD_VALUE;
	_HoldModifiers(window, modifiers, true);
	_Click(window, where, B_PRIMARY_MOUSE_BUTTON);
	// The pointer has not moved since the first click, so no move event comes between the two and
	// the click counter sees the same place twice.
	_Click(window, where, B_PRIMARY_MOUSE_BUTTON);
	_HoldModifiers(window, modifiers, false);
	return B_OK;
}


status_t
OffscreenDisplay::Drag(int32 window, BPoint from, BPoint to, uint32 modifiers,
	int32 steps)
{
	Locker lock(fLock);
	if (_Find(window) == NULL || steps < 1)
		return B_BAD_VALUE;

	_HoldModifiers(window, modifiers, true);
	_MoveMouse(window, from);
	_Queue(fMouse.Down(window, B_PRIMARY_MOUSE_BUTTON, from, system_time(),
		fModifiers));
	for (int32 step = 1; step <= steps; step++) {
		// The cast keeps the division from giving 0 for all but the last step. From x 0 to 100 in
		// 4 steps the pointer goes to 25, 50, 75 and 100.
		float part = (float)step / steps;
		BPoint where(from.x + (to.x - from.x) * part,
			from.y + (to.y - from.y) * part);
		_MoveMouse(window, where);
	}
	_Queue(fMouse.Up(window, B_PRIMARY_MOUSE_BUTTON, to, system_time(),
		fModifiers));
	_HoldModifiers(window, modifiers, false);
	return B_OK;
}


status_t
OffscreenDisplay::ScrollWheel(int32 window, float deltaX, float deltaY)
{
	Locker lock(fLock);
	if (_Find(window) == NULL)
		return B_BAD_VALUE;
	_Queue(fMouse.Wheel(window, deltaX, deltaY, system_time(), fModifiers));
	return B_OK;
}


status_t
OffscreenDisplay::RequestClose(int32 window)
{
	Locker lock(fLock);
	if (_Find(window) == NULL)
		return B_BAD_VALUE;
	// This only asks: the window stays until DestroyWindow() is called for it.
	_QueueWindowEvent(kDisplayCloseRequested, window);
	return B_OK;
}


OffscreenDisplay::Window*
OffscreenDisplay::_Find(int32 id)
{
	auto found = fWindows.find(id);
	return found != fWindows.end() ? &found->second : NULL;
}


const OffscreenDisplay::Window*
OffscreenDisplay::_Find(int32 id) const
{
	auto found = fWindows.find(id);
	return found != fWindows.end() ? &found->second : NULL;
}


void
OffscreenDisplay::_Queue(const DisplayEvent& event)
{
	fEvents.push_back(event);
	fChanged.notify_all();
}


void
OffscreenDisplay::_QueueWindowEvent(display_event_kind kind, int32 id)
{
	DisplayEvent event;
	event.kind = kind;
	event.window = id;
	event.when = system_time();
	if (const Window* window = _Find(id))
		event.frame = window->state.frame;
	_Queue(event);
}


void
OffscreenDisplay::_Activate(int32 id)
{
	if (fActive == id)
		return;
	// The old window's deactivation is queued before the new one's activation, so a reader of the
	// queue does not see two active windows.
	_Deactivate();
	fActive = id;
	_QueueWindowEvent(kDisplayWindowActivated, id);
}


void
OffscreenDisplay::_Deactivate()
{
	if (fActive < 0)
		return;
	int32 previous = fActive;
	fActive = -1;
	fKeyboard.Reset();
	_QueueWindowEvent(kDisplayWindowDeactivated, previous);
}


void
OffscreenDisplay::_FrameChanged(Window& window, display_event_kind kind)
{
	// A Window does not hold its id, so it is found by address. Callers set the new frame first,
	// as the queued event copies it.
	for (auto& entry : fWindows) {
		if (&entry.second == &window) {
			_QueueWindowEvent(kind, entry.first);
			return;
		}
	}
}


// Keeps the windows and modifiers as the injected event says they are
// now, as a window server would have them after it.
void
OffscreenDisplay::_TrackState(const DisplayEvent& event)
{
	switch (event.kind) {
		case kDisplayKeyDown:
		case kDisplayKeyUp:
		case kDisplayModifiersChanged:
			// The keyboard and fModifiers are set together, so keys typed after an injected event
			// start from the same modifiers that Modifiers() returns.
			fKeyboard.SetModifiers(event.modifiers);
			fModifiers = event.modifiers;
			break;
		case kDisplayWindowMoved:
		case kDisplayWindowResized:
			if (Window* window = _Find(event.window))
				window->state.frame = event.frame;
			break;
		case kDisplayWindowActivated:
			// Set directly, as _Activate() would queue an activation of its own ahead of the
			// injected one.
			fActive = event.window;
			break;
		case kDisplayWindowDeactivated:
			// A late deactivation of some other window must not take the focus from the one that
			// has it now.
			if (fActive == event.window)
				fActive = -1;
			break;
		default:
			break;
	}
}


void
OffscreenDisplay::_FeedKey(int32 window, const SDL_Keysym& keysym, bool down)
{
	SDL_Event event = {};
	event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
	event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
	event.key.keysym = keysym;
	fKeyboard.Handle(event, window, system_time(), fEvents);
	// Copied after each key, so that mouse events and Modifiers() see a modifier as soon as its
	// key has been handled.
	fModifiers = fKeyboard.Modifiers();
}


void
OffscreenDisplay::_FeedText(int32 window, const char* text)
{
	SDL_Event event = {};
	event.type = SDL_TEXTINPUT;
	// The event starts zeroed and its last byte is left alone, so the text stays terminated even
	// when it is cut.
	strncpy(event.text.text, text, sizeof(event.text.text) - 1);
	fKeyboard.Handle(event, window, system_time(), fEvents);
}


// One character as a US keyboard types it: its key with Shift when it
// needs it, or, for a character the keyboard has no key for, the text
// alone as an input method sends it.
void
OffscreenDisplay::_TypeCharacter(int32 window, const char* character,
	size_t length)
{
	char text[8] = {};
	// At most seven bytes are copied into the zeroed buffer, so a terminating zero remains.
	memcpy(text, character, std::min(length, sizeof(text) - 1));

	SDL_Keysym key;
	bool shift = false;
	// Only one-byte characters can have a key here; a longer UTF-8 sequence goes straight to the
	// text path.
	if (length != 1 || !SdlKeyForCharacter(text[0], key, shift)) {
		_FeedText(window, text);
		return;
	}

	SDL_Keysym shiftKey;
	if (shift) {
		SdlModifierKeysFor(B_SHIFT_KEY, &shiftKey);
		_FeedKey(window, shiftKey, true);
		// The key itself has to carry the Shift state, as a real key press under Shift does.
		key.mod = shiftKey.mod;
	}
	_FeedKey(window, key, true);
	_FeedText(window, text);
	_FeedKey(window, key, false);
	if (shift) {
		// By the time of its release Shift no longer counts as held.
		shiftKey.mod = 0;
		_FeedKey(window, shiftKey, false);
	}
}


void
OffscreenDisplay::_Click(int32 window, BPoint where, uint32 buttons)
{
	_MoveMouse(window, where);
	const uint32 first = B_PRIMARY_MOUSE_BUTTON;
	const uint32 last = B_TERTIARY_MOUSE_BUTTON;
	for (uint32 button = first; button <= last; button <<= 1) {
		if ((buttons & button) != 0)
			_Queue(
				fMouse.Down(window, button, where, system_time(), fModifiers));
	}
	// Buttons are released in the opposite order: for 0x5 the events are down 1, down 4, up 4, up
	// 1. The loop ends when the shift brings the bit to 0.
	for (uint32 button = last; button >= first; button >>= 1) {
		if ((buttons & button) != 0)
			_Queue(fMouse.Up(window, button, where, system_time(), fModifiers));
	}
}


// The pointer only reports a move when it goes somewhere new.
void
OffscreenDisplay::_MoveMouse(int32 window, BPoint where)
{
	// The window counts as well: the same coordinates in another window are a new place.
	if (fMouseWindow == window && fMouse.Where() == where)
		return;
	fMouseWindow = window;
	_Queue(fMouse.Moved(window, where, system_time(), fModifiers));
}


// Presses (or releases, in the opposite order) the modifier keys for
// the modifier bits, as a user holds them around a key or a click.
void
OffscreenDisplay::_HoldModifiers(int32 window, uint32 modifiers, bool down)
{
	SDL_Keysym keys[4];
	int32 count = SdlModifierKeysFor(modifiers, keys);
	if (down) {
		for (int32 i = 0; i < count; i++)
			_FeedKey(window, keys[i], true);
		return;
	}
	for (int32 i = count - 1; i >= 0; i--) {
		SDL_Keysym released = keys[i];
		// A release carries the modifiers that remain held. With three keys, the third is released
		// with the mod of the second, the second with that of the first, and the first with 0.
		released.mod = i > 0 ? keys[i - 1].mod : 0;
		_FeedKey(window, released, false);
	}
	fKeyboard.Flush(fEvents);
	fChanged.notify_all();
}


uint16
OffscreenDisplay::_SdlModifiers() const
{
	SDL_Keysym keys[4];
	int32 count = SdlModifierKeysFor(fKeyboard.Modifiers(), keys);
	// The mod of the last key stands for the whole set, as the keys are pressed one after another.
	return count > 0 ? keys[count - 1].mod : 0;
}


} // namespace BPrivate
