// SPDX-License-Identifier: MIT
#include "DisplayEventSource.h"

#include <AppDefs.h>
#include <Application.h>
#include <Entry.h>
#include <Message.h>
#include <Window.h>

#include <cstring>

#include "WindowDrawing.h"
#include "display/DisplayBackend.h"
#include "display/DisplayChooser.h"
#include "display/DisplayScale.h"
#include "render/CurrentModifiers.h"


namespace BPrivate {


// How long the application's thread waits for room in a window's queue
// before it drops an event; mouse moves are never waited for.
static const bigtime_t kDeliveryTimeout = 100000;


// The source is built on the first call and is not deleted here, so window threads may still use
// it while the program exits.
DisplayEventSource&
DisplayEventSource::Default()
{
	static DisplayEventSource* sSource = new DisplayEventSource;
	return *sSource;
}


int32
DisplayEventSource::AddWindow(BWindow* window, float scale)
{
	bool install = false;
	int32 id;
	{
		std::lock_guard<std::mutex> lock(fLock);
		id = fNextId++;
		fWindows[id].messenger = BMessenger(window, window);
		fWindows[id].scale = scale > 0 ? scale : 1.0f;
		install = !fInstalled;
		fInstalled = true;
	}
	if (install)
		SetAppEventSource(this);
	return id;
}


// The messenger and any kept frame go at once, so events still to come for this id find no target.
// The display's own window lives on until the queued kDestroy runs on the application's thread.
void
DisplayEventSource::RemoveWindow(int32 id)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fWindows.erase(id);
		fEarlyFrames.erase(id);
	}
	Request request(kDestroy, id);
	_Queue(request);
}


void
DisplayEventSource::ShowWindow(int32 id, const DisplayWindowOptions& options)
{
	Request request(kShow, id);
	request.options = options;
	request.options.scale = _ScaleOf(id);
	request.options.frame = DeviceFrame(options.frame, request.options.scale);
	request.options.visible = true;
	_Queue(request);
}


void
DisplayEventSource::HideWindow(int32 id)
{
	Request request(kHide, id);
	_Queue(request);
}


void
DisplayEventSource::MoveWindow(int32 id, BPoint leftTop)
{
	Request request(kMove, id);
	float scale = _ScaleOf(id);
	request.point
		= BPoint(DeviceEdge(leftTop.x, scale), DeviceEdge(leftTop.y, scale));
	_Queue(request);
}


void
DisplayEventSource::ResizeWindow(int32 id, int32 width, int32 height)
{
	Request request(kResize, id);
	float scale = _ScaleOf(id);
	request.width = DeviceLength(width, scale);
	request.height = DeviceLength(height, scale);
	_Queue(request);
}


void
DisplayEventSource::SetWindowTitle(int32 id, const char* title)
{
	Request request(kTitle, id);
	request.options.title = title;
	_Queue(request);
}


void
DisplayEventSource::ActivateWindow(int32 id)
{
	Request request(kActivate, id);
	_Queue(request);
}


// A frame takes one of three ways: to the display when it has made the window, into the id's early
// buffer when the window has joined but is not made yet, or nowhere when the id is unknown.
// _Make() hands the early buffer over.
void
DisplayEventSource::PresentFrame(int32 id, const DisplayFrame& frame)
{
	std::lock_guard<std::mutex> lock(fLock);
	DisplayBackend* display = fDisplay.load();
	if (display != NULL && fMade.find(id) != fMade.end()) {
		display->PresentFrame(id, frame);
		return;
	}
	if (fWindows.find(id) != fWindows.end())
		fEarlyFrames[id].Update(frame);
}


void
DisplayEventSource::_Queue(const Request& request)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fRequests.push_back(request);
	}
	// Wake only after the push, so that the woken thread finds the request in the queue.
	Wake();
}


void
DisplayEventSource::_RunRequests(DisplayBackend* display)
{
	std::vector<Request> requests;
	{
		std::lock_guard<std::mutex> lock(fLock);
		// The whole batch is taken in one swap and the lock released, because _Run() takes the
		// same non-recursive mutex. Requests queued meanwhile wait for the next call.
		requests.swap(fRequests);
	}
	for (const Request& request : requests)
		_Run(display, request);
}


void
DisplayEventSource::_Run(DisplayBackend* display, const Request& request)
{
	int32 id = request.id;
	// The answer stays true after the lock is released: fMade changes only in _Run() and _Make(),
	// both on the application's thread.
	bool made;
	{
		std::lock_guard<std::mutex> lock(fLock);
		made = fMade.find(id) != fMade.end();
	}

	switch (request.kind) {
		// The first show creates the window. Moves, resizes and titles that come before it are
		// skipped, so the options of the show must carry the current values.
		case kShow:
			if (made)
				display->ShowWindow(id);
			else
				_Make(display, request);
			break;

		case kHide:
			if (made)
				display->HideWindow(id);
			break;

		case kMove:
			if (made)
				display->MoveWindow(id, request.point);
			break;

		case kResize:
			if (made)
				display->ResizeWindow(id, request.width, request.height);
			break;

		case kTitle:
			if (made)
				display->SetWindowTitle(id, request.options.title.String());
			break;

		case kActivate:
			if (made)
				display->ActivateWindow(id);
			break;

		case kDestroy:
			// A window that was never made has nothing to destroy. Otherwise the destroy and the
			// erase share one lock, so PresentFrame() cannot find the id in between.
			if (made) {
				std::lock_guard<std::mutex> lock(fLock);
				display->DestroyWindow(id);
				fMade.erase(id);
			}
			break;
	}
}


// The display makes the window hidden, takes the frame kept for it, and
// only then shows it.
void
DisplayEventSource::_Make(DisplayBackend* display, const Request& request)
{
	int32 id = request.id;
	DisplayWindowOptions options = request.options;
	options.visible = false;
	// On failure the id stays unmade and its early frame is kept, so a later show tries again.
	if (display->CreateWindow(id, options) != B_OK)
		return;
	{
		std::lock_guard<std::mutex> lock(fLock);
		// Marking the window made and presenting the kept frame happen under one lock. Otherwise a
		// newer frame could reach the display first and then be covered by the older one.
		fMade[id] = true;
		auto early = fEarlyFrames.find(id);
		if (early != fEarlyFrames.end()) {
			const FrameBuffer& buffer = early->second;
			DisplayFrame frame;
			frame.pixels = buffer.Bits();
			frame.stride = buffer.Stride();
			frame.width = buffer.Width();
			frame.height = buffer.Height();
			if (!buffer.IsEmpty())
				display->PresentFrame(id, frame);
			// Erased only after presenting, since frame.pixels points into this buffer.
			fEarlyFrames.erase(early);
		}
	}
	display->ShowWindow(id);

	// The window presents its whole frame once more: one that had not
	// presented any yet (its first may still be drawing) so reaches the
	// screen at once.
	BMessage present(kMsgWindowPresent);
	_MessengerFor(id).SendMessage(&present, (BHandler*)NULL, kDeliveryTimeout);
}


BMessenger
DisplayEventSource::_MessengerFor(int32 id)
{
	// Returns a copy, so callers send after the lock is released; an unknown id gives an invalid
	// messenger.
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fWindows.find(id);
	if (found == fWindows.end())
		return BMessenger();
	return found->second.messenger;
}


float
DisplayEventSource::_ScaleOf(int32 id)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fWindows.find(id);
	return found == fWindows.end() ? 1.0f : found->second.scale;
}


// The pointer and the window's frame as its window measures them.
DisplayEvent
DisplayEventSource::_InUnits(const DisplayEvent& event)
{
	float scale = _ScaleOf(event.window);
	if (scale == 1.0f)
		return event;
	DisplayEvent units = event;
	units.where
		= BPoint(UnitOf(event.where.x, scale), UnitOf(event.where.y, scale));
	units.frame = UnitFrame(event.frame, scale);
	return units;
}


// B_REFS_RECEIVED with a "refs" entry for each dropped file that can be
// named; NULL when none can.
BMessage*
DisplayEventSource::_RefsMessageFor(const DisplayEvent& event)
{
	BMessage* message = new BMessage(B_REFS_RECEIVED);
	for (const std::string& path : event.paths) {
		entry_ref ref;
		if (get_ref_for_path(path.c_str(), &ref) == B_OK)
			message->AddRef("refs", &ref);
	}
	if (message->IsEmpty()) {
		delete message;
		return NULL;
	}
	return message;
}


static void
AddKeyFields(BMessage* message, const DisplayEvent& event)
{
	message->AddInt32("key", event.key);
	if (event.kind == kDisplayKeyDown && event.repeat > 0)
		message->AddInt32("be:key_repeat", event.repeat);
	message->AddInt32("raw_char", event.rawChar);
	// One "byte" field per byte, at most three, ending at the terminator: "é" (0xc3 0xa9) adds -61
	// and -87, and "bytes" holds both as one string.
	for (int32 i = 0; i < 3 && event.bytes[i] != '\0'; i++)
		message->AddInt8("byte", (int8)event.bytes[i]);
	message->AddString("bytes", event.bytes);
}


BMessage*
DisplayEventSource::MessageFor(const DisplayEvent& event)
{
	BMessage* message = NULL;
	switch (event.kind) {
		case kDisplayKeyDown:
		case kDisplayKeyUp: {
			bool down = event.kind == kDisplayKeyDown;
			if (event.bytes[0] == '\0') {
				message = new BMessage(
					down ? B_UNMAPPED_KEY_DOWN : B_UNMAPPED_KEY_UP);
				message->AddInt64("when", event.when);
				message->AddInt32("modifiers", event.modifiers);
				message->AddInt32("key", event.key);
				break;
			}
			message = new BMessage(down ? B_KEY_DOWN : B_KEY_UP);
			message->AddInt64("when", event.when);
			message->AddInt32("modifiers", event.modifiers);
			AddKeyFields(message, event);
			break;
		}

		case kDisplayModifiersChanged:
			message = new BMessage(B_MODIFIERS_CHANGED);
			message->AddInt64("when", event.when);
			message->AddInt32("modifiers", event.modifiers);
			break;

		case kDisplayMouseDown:
		case kDisplayMouseUp:
		case kDisplayMouseMoved: {
			uint32 what = event.kind == kDisplayMouseDown ? B_MOUSE_DOWN
				: event.kind == kDisplayMouseUp			  ? B_MOUSE_UP
														  : B_MOUSE_MOVED;
			message = new BMessage(what);
			message->AddInt64("when", event.when);
			message->AddPoint("where", event.where);
			message->AddInt32("modifiers", event.modifiers);
			message->AddInt32("buttons", event.buttons);
			if (what == B_MOUSE_DOWN)
				message->AddInt32("clicks", event.clicks);
			break;
		}

		case kDisplayMouseWheel:
			message = new BMessage(B_MOUSE_WHEEL_CHANGED);
			message->AddInt64("when", event.when);
			message->AddFloat("be:wheel_delta_x", event.wheelX);
			message->AddFloat("be:wheel_delta_y", event.wheelY);
			break;

		case kDisplayCloseRequested:
			message = new BMessage(B_QUIT_REQUESTED);
			break;

		case kDisplayWindowActivated:
		case kDisplayWindowDeactivated:
			message = new BMessage(B_WINDOW_ACTIVATED);
			message->AddInt64("when", event.when);
			message->AddBool("active", event.kind == kDisplayWindowActivated);
			break;

		case kDisplayWindowMoved:
			message = new BMessage(B_WINDOW_MOVED);
			message->AddInt64("when", event.when);
			message->AddPoint("where", event.frame.LeftTop());
			break;

		case kDisplayWindowResized:
			message = new BMessage(B_WINDOW_RESIZED);
			message->AddInt64("when", event.when);
			message->AddInt32("width", (int32)event.frame.Width());
			message->AddInt32("height", (int32)event.frame.Height());
			break;

		case kDisplayFilesDropped:
			message = _RefsMessageFor(event);
			break;

		case kDisplayQuit:
		case kDisplayNoEvent:
			break;
	}
	return message;
}


status_t
DisplayEventSource::Deliver(const DisplayEvent& event)
{
	switch (event.kind) {
		case kDisplayKeyDown:
		case kDisplayKeyUp:
		case kDisplayModifiersChanged:
		case kDisplayMouseDown:
		case kDisplayMouseUp:
		case kDisplayMouseMoved:
		case kDisplayMouseWheel:
			SetCurrentModifiers(event.modifiers);
			break;
		default:
			break;
	}

	if (event.kind == kDisplayQuit) {
		// The session ends: the application is asked as if by the user.
		return be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	}

	BMessage* message = MessageFor(_InUnits(event));
	if (message == NULL)
		return B_BAD_VALUE;

	// Dropped files are for the application to open, as the platform's
	// own programs receive them from its file manager.
	BMessenger messenger = event.kind == kDisplayFilesDropped
		? be_app_messenger
		: _MessengerFor(event.window);
	bigtime_t timeout = event.kind == kDisplayMouseMoved ? 0 : kDeliveryTimeout;
	status_t status = messenger.IsValid()
		? messenger.SendMessage(message, (BHandler*)NULL, timeout)
		: B_BAD_VALUE;
	delete message;
	return status;
}


bigtime_t
DisplayEventSource::PumpEvents(bigtime_t maxWait)
{
	DisplayBackend* display = fDisplay.load();
	if (display == NULL) {
		// Opened here, on the application's thread, which owns it.
		display = Display();
		fDisplay.store(display);
	}

	_RunRequests(display);

	bigtime_t wait = maxWait;
	// Reads and clears the early wake in one step, so it shortens a single wait.
	if (fWakePending.exchange(false))
		wait = 0;
	{
		std::lock_guard<std::mutex> lock(fLock);
		// A request queued since the run above must not sit through a full wait.
		if (!fRequests.empty())
			wait = 0;
	}
	display->WaitEvents(wait);

	DisplayEvent event;
	while (display->NextEvent(event))
		Deliver(event);

	// Serves what window threads queued during the wait and the deliveries, without waiting for
	// another round.
	_RunRequests(display);
	return B_INFINITE_TIMEOUT;
}


void
DisplayEventSource::Wake()
{
	DisplayBackend* display = fDisplay.load();
	if (display != NULL)
		display->Wake();
	else
		fWakePending.store(true);
}


} // namespace BPrivate
