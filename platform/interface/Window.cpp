// SPDX-License-Identifier: MIT
#include <Window.h>

#include <Application.h>
#include <Bitmap.h>
#include <Button.h>
#include <Message.h>
#include <View.h>

#include "DisplayEventSource.h"
#include "DragSession.h"
#include "ViewTree.h"
#include "WindowDrawing.h"
#include "WindowInput.h"
#include "WindowPulse.h"
#include "app/AppWindowList.h"
#include "display/DisplayChooser.h"
#include "display/DisplayScale.h"
#include "display/DisplayWindowOptions.h"

#include <algorithm>
#include <mutex>
#include <vector>


using BPrivate::DisplayEventSource;
using BPrivate::ViewTree;
using BPrivate::WindowDrawing;
using BPrivate::WindowInput;


namespace {

// The display ids of the windows in the order they were last activated,
// the latest at the end. When the active window goes, the one active
// before it gets the activation back, as a window manager gives it; on a
// display without one, the keyboard would otherwise reach no window after
// a menu or an alert closes. But a window asked for after the going one
// became active keeps it: a menu item can open a window as the menu
// closes, and the display tells the new window it is active only later.
struct Activation {
	int32 id;
	// How many activations had been asked for when it became active.
	uint64 requestsBefore;
};

std::mutex sActivationLock;
// Never destroyed: a window's thread may still be quitting while the
// program's static objects are destroyed at its exit.
std::vector<Activation>& sActivationOrder = *new std::vector<Activation>();
uint64 sActivationRequests = 0;


// The caller holds sActivationLock. Taking it here as well would deadlock, since a std::mutex
// cannot be locked twice by one thread.
void
EraseActivation(int32 id)
{
	sActivationOrder.erase(std::remove_if(sActivationOrder.begin(),
							   sActivationOrder.end(),
							   [id](const Activation& entry) {
								   return entry.id == id;
							   }),
		sActivationOrder.end());
}


void
NoteActivationRequest()
{
	std::lock_guard<std::mutex> lock(sActivationLock);
	sActivationRequests++;
}


// Erasing before appending keeps one entry per window, so the order has no duplicates and its end
// is the window activated last. Losing the activation does not come here: the entry has to stay
// for ForgetActivated() to fall back on.
void
NoteActivated(int32 id)
{
	std::lock_guard<std::mutex> lock(sActivationLock);
	EraseActivation(id);
	sActivationOrder.push_back({id, sActivationRequests});
}


// Forgets the window; when it was the active one and no window was asked
// for since, the window to activate in its place, or -1.
int32
ForgetActivated(int32 id, bool wasActive)
{
	// With the entries {3, 1} and {4, 2} and two requests so far, closing the active window 4
	// gives 3. If a menu item has shown window 7 meanwhile, the count is 3, which differs from the
	// 2 noted for window 4, and the result is -1: window 7 keeps the activation.
	std::lock_guard<std::mutex> lock(sActivationLock);
	bool askedSince = false;
	for (const Activation& entry : sActivationOrder) {
		if (entry.id == id)
			askedSince = entry.requestsBefore != sActivationRequests;
	}
	// Has to come after the loop, which reads the entry, and before back(), which would otherwise
	// name the window that is going.
	EraseActivation(id);
	if (!wasActive || askedSince || sActivationOrder.empty())
		return -1;
	return sActivationOrder.back().id;
}

} // namespace


static window_look
LookFor(window_type type)
{
	switch (type) {
		case B_DOCUMENT_WINDOW:
			return B_DOCUMENT_WINDOW_LOOK;
		case B_MODAL_WINDOW:
			return B_MODAL_WINDOW_LOOK;
		case B_BORDERED_WINDOW:
			return B_BORDERED_WINDOW_LOOK;
		case B_FLOATING_WINDOW:
			return B_FLOATING_WINDOW_LOOK;
		case B_UNTYPED_WINDOW:
		case B_TITLED_WINDOW:
		default:
			return B_TITLED_WINDOW_LOOK;
	}
}


static window_feel
FeelFor(window_type type)
{
	switch (type) {
		case B_MODAL_WINDOW:
			return B_MODAL_APP_WINDOW_FEEL;
		case B_FLOATING_WINDOW:
			return B_FLOATING_APP_WINDOW_FEEL;
		default:
			return B_NORMAL_WINDOW_FEEL;
	}
}


// Goes back from look and feel to a type. A titled, modal or floating look counts as that type
// only with its matching feel, so a titled look with a floating feel is B_UNTYPED_WINDOW. Document
// and bordered looks decide alone, whatever the feel.
static window_type
TypeFor(window_look look, window_feel feel)
{
	switch (look) {
		case B_DOCUMENT_WINDOW_LOOK:
			return B_DOCUMENT_WINDOW;
		case B_MODAL_WINDOW_LOOK:
			return feel == B_MODAL_APP_WINDOW_FEEL ? B_MODAL_WINDOW
												   : B_UNTYPED_WINDOW;
		case B_BORDERED_WINDOW_LOOK:
			return B_BORDERED_WINDOW;
		case B_FLOATING_WINDOW_LOOK:
			return feel == B_FLOATING_APP_WINDOW_FEEL ? B_FLOATING_WINDOW
													  : B_UNTYPED_WINDOW;
		case B_TITLED_WINDOW_LOOK:
			return feel == B_NORMAL_WINDOW_FEEL ? B_TITLED_WINDOW
												: B_UNTYPED_WINDOW;
		default:
			return B_UNTYPED_WINDOW;
	}
}


BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags,
	uint32 workspace) :
	BLooper(title, B_DISPLAY_PRIORITY),
	fData(new Data)
{
	// Kept as given and not worked out with TypeFor(): B_UNTYPED_WINDOW gets the titled look and
	// the normal feel, which TypeFor() would turn into B_TITLED_WINDOW.
	fData->type = type;
	fData->look = LookFor(type);
	fData->feel = FeelFor(type);
	_Init(frame, title, flags, workspace);
}


BWindow::BWindow(BRect frame, const char* title, window_look look,
	window_feel feel, uint32 flags, uint32 workspace) :
	BLooper(title, B_DISPLAY_PRIORITY),
	fData(new Data)
{
	fData->type = TypeFor(look, feel);
	fData->look = look;
	fData->feel = feel;
	_Init(frame, title, flags, workspace);
}


// A window that only carries views drawing into a bitmap. It skips _Init(), so it gets no display
// id, no pixels of its own and no place in the application's window list; the destructor skips the
// matching removals. The bitmap stays the caller's and is not deleted here.
BWindow::BWindow(BBitmap* bitmap) :
	BLooper("bitmap window", B_DISPLAY_PRIORITY),
	fData(new Data)
{
	fData->bitmap = bitmap;
	fData->frame = bitmap->Bounds();
	// Counts as shown from the start, as there is no display to show it on.
	fData->showLevel = 0;

	BView* topView = new BView(Bounds(), NULL, B_FOLLOW_ALL_SIDES, 0);
	ViewTree::Of(topView).isTopView = true;
	topView->SetViewColor(B_TRANSPARENT_COLOR);
	fData->topView = topView;
	ViewTree::Attach(topView, this);
}


BWindow::~BWindow()
{
	// The pulse holds a messenger to this window, so it goes before anything it could reach is
	// taken apart. The data goes last, because detaching the views still works on it.
	delete fData->pulse;
	fData->pulse = NULL;

	if (fData->bitmap == NULL) {
		BPrivate::AppWindowList::Remove(this);
		DisplayEventSource::Default().RemoveWindow(fData->displayId);
	}

	delete fData->drag;
	fData->drag = NULL;

	// Every view hears DetachedFromWindow() before any is deleted.
	BView* topView = fData->topView;
	if (topView != NULL) {
		ViewTree::Detach(topView);
		delete topView;
		fData->topView = NULL;
	}
	delete fData;
}


void
BWindow::_Init(BRect frame, const char* title, uint32 flags, uint32 workspace)
{
	// The screen is set up on a thread of its own from here on, while
	// this window and its views are built, so that it is ready when the
	// window shows.
	BPrivate::PrepareDisplay();

	fData->title = title != NULL ? title : "";
	fData->frame = frame;
	fData->reportedFrame = frame;
	fData->flags = flags;
	fData->workspaces = workspace;

	BView* topView = new BView(Bounds(), NULL, B_FOLLOW_ALL_SIDES, 0);
	ViewTree::Of(topView).isTopView = true;
	fData->topView = topView;
	ViewTree::Attach(topView, this);

	fData->scale = BPrivate::DesktopScale();
	WindowDrawing::Resize(this);
	fData->displayId
		= DisplayEventSource::Default().AddWindow(this, fData->scale);
	BPrivate::AppWindowList::Add(this, this);
}


// #pragma mark - Hooks


void
BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}


void
BWindow::DispatchMessage(BMessage* message, BHandler* target)
{
	// A dropped message goes to its target whatever its code is, so one that carries the code of a
	// key or mouse event is not taken for input.
	if (message->WasDropped()) {
		target->MessageReceived(message);
		WindowDrawing::CatchUp(this);
		return;
	}
	// A messenger to the window reaches its preferred handler, the focus
	// view; a request to close is for the window all the same.
	if (message->what == B_QUIT_REQUESTED && target == fData->focus.Get())
		target = this;

	switch (message->what) {
		case BPrivate::kMsgWindowUpdate:
			WindowDrawing::Update(this);
			break;

		// Shows the pixels as they are; no Draw() hook runs for this.
		case BPrivate::kMsgWindowPresent:
			WindowDrawing::PresentAll(this);
			break;

		case B_KEY_DOWN:
		case B_UNMAPPED_KEY_DOWN:
			WindowInput::KeyDown(this, message, target);
			break;

		case B_KEY_UP:
		case B_UNMAPPED_KEY_UP:
			WindowInput::KeyUp(this, message, target);
			break;

		case B_MOUSE_DOWN:
			WindowInput::MouseDown(this, message);
			break;

		case B_MOUSE_UP:
			WindowInput::MouseUp(this, message);
			break;

		case B_MOUSE_MOVED:
			WindowInput::MouseMoved(this, message);
			break;

		case B_MOUSE_WHEEL_CHANGED:
			WindowInput::MouseWheel(this, message);
			break;

		// This code and those for resizing, moving and pulses act on the window only when
		// addressed to it. Sent to another handler, such a message is delivered like an ordinary
		// one.
		case B_WINDOW_ACTIVATED:
			if (target == this) {
				bool active = true;
				message->FindBool("active", &active);
				_Activated(active);
			} else
				target->MessageReceived(message);
			break;

		case B_WINDOW_RESIZED:
			if (target == this)
				_Resized(message);
			else
				target->MessageReceived(message);
			break;

		case B_WINDOW_MOVED:
			if (target == this)
				_Moved(message);
			else
				target->MessageReceived(message);
			break;

		case B_PULSE:
			if (target == this)
				_Pulse(fData->topView);
			else
				target->MessageReceived(message);
			break;

		// Addressed to the window, it goes on to the focus view; without a focus the window's own
		// MessageReceived() gets it.
		case B_MODIFIERS_CHANGED: {
			BView* focus = fData->focus.Get();
			if (focus != NULL && target == this)
				focus->MessageReceived(message);
			else
				target->MessageReceived(message);
			break;
		}

		default:
			BLooper::DispatchMessage(message, target);
			break;
	}

	WindowDrawing::CatchUp(this);
}


bool
BWindow::QuitRequested()
{
	return BLooper::QuitRequested();
}


void
BWindow::Quit()
{
	// The window's data is guarded by the lock, and BLooper::Quit() expects its caller to hold it.
	if (!IsLocked())
		Lock();

	if ((fData->flags & B_QUIT_ON_WINDOW_CLOSE) != 0)
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);

	// The window leaves the screen now; the views go with the window.
	if (fData->showLevel <= 0)
		DisplayEventSource::Default().HideWindow(fData->displayId);
	// Hidden from now on, however many Show() calls went before: Update() stops drawing and
	// Activate() does nothing.
	fData->showLevel = 1;
	int32 next = ForgetActivated(fData->displayId, fData->active);
	if (next >= 0)
		DisplayEventSource::Default().ActivateWindow(next);
	// Has to be last, since quitting a looper ends with its deletion and fData goes with it.
	BLooper::Quit();
}


void
BWindow::FrameMoved(BPoint newPosition)
{
	(void)newPosition;
}


void
BWindow::FrameResized(float newWidth, float newHeight)
{
	(void)newWidth;
	(void)newHeight;
}


void
BWindow::WindowActivated(bool active)
{
	(void)active;
}


void
BWindow::Zoom()
{
}


void
BWindow::Minimize(bool minimize)
{
	fData->minimized = minimize;
}


// Calls to Show() and Hide() are counted. The level starts at 1, so the first Show() brings it to
// 0 and the window appears; after two Hide() calls it takes two Show() calls. A surplus Show()
// gives -1, and then a single Hide() only returns to 0 and leaves the window visible.
void
BWindow::Show()
{
	fData->showLevel--;
	if (fData->showLevel == 0) {
		BPrivate::DisplayWindowOptions options;
		options.title = fData->title;
		options.frame = fData->frame;
		options.look = fData->look;
		options.feel = fData->feel;
		options.flags = fData->flags;
		options.visible = true;
		// A window that avoids the focus is not counted as a request, so the active window can
		// still hand the activation back when it closes.
		if ((fData->flags & B_AVOID_FOCUS) == 0)
			NoteActivationRequest();
		DisplayEventSource::Default().ShowWindow(fData->displayId, options);
		// Update() throws away what was marked while the window was hidden, so the whole content
		// has to be marked again.
		WindowDrawing::Invalidate(this, Bounds());
	}

	// The thread starts with the first Show().
	if (Thread() < 0) {
		// _StartPulse() gives up while there is no thread, so it has to follow Run().
		Run();
		_StartPulse();
	}
}


void
BWindow::Hide()
{
	fData->showLevel++;
	// Only the step from 0 to 1 takes the window off the screen; deeper levels just count.
	if (fData->showLevel != 1)
		return;

	DisplayEventSource::Default().HideWindow(fData->displayId);
	WindowInput::CancelDrag(this);
	// The pointer state is dropped without calling a hook of the view here. LastMouseMovedView()
	// then gives NULL until a view is recorded again.
	if (BView* under = fData->mouseView.Get())
		ViewTree::Of(under).pointerInside = false;
	fData->mouseView = NULL;
}


// #pragma mark - Views


void
BWindow::AddChild(BView* child, BView* before)
{
	// Callers see the children of the top view as the window's own. The index in ChildAt() and the
	// count in CountChildren() are those of the top view too.
	fData->topView->AddChild(child, before);
}


bool
BWindow::RemoveChild(BView* child)
{
	return fData->topView->RemoveChild(child);
}


int32
BWindow::CountChildren() const
{
	return fData->topView->CountChildren();
}


BView*
BWindow::ChildAt(int32 index) const
{
	return fData->topView->ChildAt(index);
}


BView*
BWindow::FindView(const char* viewName) const
{
	if (viewName == NULL)
		return NULL;
	// Searches each child's subtree in turn, so the first match in child order wins. The search
	// starts below the top view.
	for (int32 i = 0; i < CountChildren(); i++) {
		BView* found = ChildAt(i)->FindView(viewName);
		if (found != NULL)
			return found;
	}
	return NULL;
}


BView*
BWindow::FindView(BPoint point) const
{
	// A point over bare window background finds the top view, which Public() turns into NULL.
	return ViewTree::Public(ViewTree::ViewAt(fData->topView, point));
}


BView*
BWindow::CurrentFocus() const
{
	return fData->focus.Get();
}


BView*
BWindow::LastMouseMovedView() const
{
	return ViewTree::Public(fData->mouseView.Get());
}


void
BWindow::SetDefaultButton(BButton* button)
{
	BButton* old = fData->defaultButton.Get();
	if (old == button)
		return;

	// Stored before either button is told: a MakeDefault() that calls back here with the same
	// button then finds it in place and returns at the first test. The IsDefault() checks spare a
	// button that already has the right state.
	fData->defaultButton = button;
	if (old != NULL && old->IsDefault())
		old->MakeDefault(false);
	if (button != NULL && !button->IsDefault())
		button->MakeDefault(true);
}


BButton*
BWindow::DefaultButton() const
{
	return fData->defaultButton.Get();
}


// #pragma mark - Geometry and state


BRect
BWindow::Frame() const
{
	return fData->frame;
}


// The edges lie inside the area, so a frame of (100, 100, 199, 149) gives bounds of (0, 0, 99, 49)
// and stands for 100 by 50 pixels.
BRect
BWindow::Bounds() const
{
	return BRect(0, 0, fData->frame.Width(), fData->frame.Height());
}


void
BWindow::MoveBy(float dx, float dy)
{
	MoveTo(fData->frame.left + dx, fData->frame.top + dy);
}


// The frame changes at once, while FrameMoved() waits for the posted message. That message has no
// position, so _Moved() keeps the frame and only reports it; after two moves in a row the first
// message reports the final place and the second finds nothing new.
void
BWindow::MoveTo(BPoint point)
{
	if (point == fData->frame.LeftTop())
		return;
	fData->frame.OffsetTo(point);
	DisplayEventSource::Default().MoveWindow(fData->displayId, point);
	PostMessage(B_WINDOW_MOVED);
}


void
BWindow::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}


void
BWindow::ResizeBy(float dx, float dy)
{
	ResizeTo(fData->frame.Width() + dx, fData->frame.Height() + dy);
}


void
BWindow::ResizeTo(float width, float height)
{
	// A width or height of 0 is the smallest allowed and still covers one pixel, as both edges are
	// inside.
	if (width < 0)
		width = 0;
	if (height < 0)
		height = 0;
	if (width == fData->frame.Width() && height == fData->frame.Height())
		return;

	_SetSize(width, height);
	// The display is given a count of pixels: a width of 99 is passed as 100.
	DisplayEventSource::Default().ResizeWindow(fData->displayId,
		(int32)width + 1, (int32)height + 1);
	PostMessage(B_WINDOW_RESIZED);
}


// The frame is in screen coordinates, so these conversions only shift by its corner: with the
// frame at (100, 50), the window's (10, 5) is the screen's (110, 55).
void
BWindow::ConvertToScreen(BPoint* point) const
{
	*point += fData->frame.LeftTop();
}


BPoint
BWindow::ConvertToScreen(BPoint point) const
{
	return point + fData->frame.LeftTop();
}


void
BWindow::ConvertFromScreen(BPoint* point) const
{
	*point -= fData->frame.LeftTop();
}


BPoint
BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fData->frame.LeftTop();
}


void
BWindow::ConvertToScreen(BRect* rect) const
{
	rect->OffsetBy(fData->frame.LeftTop());
}


BRect
BWindow::ConvertToScreen(BRect rect) const
{
	return rect.OffsetByCopy(fData->frame.LeftTop());
}


void
BWindow::ConvertFromScreen(BRect* rect) const
{
	rect->OffsetBy(-fData->frame.left, -fData->frame.top);
}


BRect
BWindow::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetByCopy(-fData->frame.left, -fData->frame.top);
}


// A negative level, left by surplus Show() calls, counts as shown. Being minimized has no effect
// here.
bool
BWindow::IsHidden() const
{
	return fData->showLevel > 0;
}


bool
BWindow::IsMinimized() const
{
	return fData->minimized;
}


bool
BWindow::IsActive() const
{
	return fData->active;
}


// Only asks the display; IsActive() changes when B_WINDOW_ACTIVATED arrives. Passing false, or
// calling it on a hidden window, does nothing.
void
BWindow::Activate(bool active)
{
	if (active && !IsHidden()) {
		NoteActivationRequest();
		DisplayEventSource::Default().ActivateWindow(fData->displayId);
	}
}


// NULL is taken as an empty title. The looper's name follows the title, and the stored copy is
// what Show() passes to the display.
void
BWindow::SetTitle(const char* title)
{
	fData->title = title != NULL ? title : "";
	SetName(fData->title.String());
	DisplayEventSource::Default().SetWindowTitle(fData->displayId,
		fData->title.String());
}


const char*
BWindow::Title() const
{
	return fData->title.String();
}


window_type
BWindow::Type() const
{
	return fData->type;
}


window_look
BWindow::Look() const
{
	return fData->look;
}


window_feel
BWindow::Feel() const
{
	return fData->feel;
}


uint32
BWindow::Flags() const
{
	return fData->flags;
}


status_t
BWindow::SetFlags(uint32 flags)
{
	// Quit() reads the flags when it runs, but the display gets them only with the next Show()
	// that brings the window out.
	fData->flags = flags;
	return B_OK;
}


uint32
BWindow::Workspaces() const
{
	return fData->workspaces;
}


void
BWindow::SetPulseRate(bigtime_t rate)
{
	// Kept even without a pulse, since _StartPulse() creates one with this rate.
	fData->pulseRate = rate;
	if (fData->pulse != NULL)
		fData->pulse->SetRate(rate);
}


bigtime_t
BWindow::PulseRate() const
{
	return fData->pulseRate;
}


// #pragma mark - Drawing


void
BWindow::UpdateIfNeeded()
{
	// Does nothing unless the calling thread holds the lock, which guards the pixels and the
	// marked area.
	if (IsLocked())
		WindowDrawing::Update(this);
}


void
BWindow::Flush() const
{
	if (IsLocked())
		WindowDrawing::Flush(const_cast<BWindow*>(this));
}


void
BWindow::Sync() const
{
	Flush();
}


bool
BWindow::NeedsUpdate() const
{
	// Tells only of areas still to be drawn; pixels that are drawn but not yet presented do not
	// count.
	return fData->dirty.IsValid();
}


// #pragma mark - Private


void
BWindow::_SetSize(float width, float height)
{
	// The frame comes first, because Resize() and Bounds() both read it. The pixels then have
	// their new size before the views are laid out again.
	fData->frame.right = fData->frame.left + width;
	fData->frame.bottom = fData->frame.top + height;
	WindowDrawing::Resize(this);
	ViewTree::SetFrame(fData->topView, Bounds());
}


// Both come from the display when the user moved or resized the window,
// and from MoveTo() and ResizeTo() (without a frame); the hooks hear of
// each change once.
void
BWindow::_Resized(BMessage* message)
{
	int32 width;
	int32 height;
	// Compared in whole numbers, so a fractional size survives the display's report of it: with a
	// width of 99.5, a reported 99 is no change and the frame keeps its half.
	if (message->FindInt32("width", &width) == B_OK
		&& message->FindInt32("height", &height) == B_OK
		&& (width != (int32)fData->frame.Width()
			|| height != (int32)fData->frame.Height())) {
		_SetSize(width, height);
	}
	_ReportFrame();
}


void
BWindow::_Moved(BMessage* message)
{
	BPoint where;
	if (message->FindPoint("where", &where) == B_OK)
		fData->frame.OffsetTo(where);
	_ReportFrame();
}


void
BWindow::_ReportFrame()
{
	BRect reported = fData->reportedFrame;
	BRect frame = fData->frame;
	// Taken over before the hooks run. If FrameMoved() resizes the window, the comparison below
	// still uses the old copy, and the message posted by ResizeTo() reports the new size later,
	// once.
	fData->reportedFrame = frame;
	if (frame.LeftTop() != reported.LeftTop())
		FrameMoved(frame.LeftTop());
	if (frame.Width() != reported.Width()
		|| frame.Height() != reported.Height()) {
		FrameResized(frame.Width(), frame.Height());
	}
}


void
BWindow::_Activated(bool active)
{
	// State and order are updated before the hooks, so a hook that asks IsActive() gets the new
	// answer, and one that closes the window passes the right state to ForgetActivated().
	fData->active = active;
	if (active)
		NoteActivated(fData->displayId);
	WindowActivated(active);

	_TellActivated(fData->topView, active);
}


// The hooks may take views away, this one among them; those are not told.
void
BWindow::_TellActivated(BView* view, bool active)
{
	BPrivate::ViewHandle<> self(view);
	// The top view is skipped, but its children are still visited.
	if (!ViewTree::Of(view).isTopView)
		view->WindowActivated(active);
	if (self.Get() == NULL)
		return;

	for (const BPrivate::ViewHandle<>& handle : ViewTree::Children(view)) {
		if (BView* child = handle.Get())
			_TellActivated(child, active);
	}
}


void
BWindow::_Pulse(BView* view)
{
	// Pulse() may take the view away or delete it. The handle tells, and neither the view nor its
	// data may be touched once it reads NULL.
	BPrivate::ViewHandle<> self(view);
	const BView::Data& data = ViewTree::Of(view);
	if ((data.flags & B_PULSE_NEEDED) != 0 && !data.isTopView)
		view->Pulse();
	if (self.Get() == NULL)
		return;

	for (const BPrivate::ViewHandle<>& handle : ViewTree::Children(view)) {
		if (BView* child = handle.Get())
			_Pulse(child);
	}
}


// Windows without views that want pulses have no pulse thread.
void
BWindow::_StartPulse()
{
	// Calling it again is harmless, as a window has at most one pulse.
	if (fData->pulse != NULL || fData->bitmap != NULL || Thread() < 0)
		return;

	std::vector<BView*> views;
	// Only shown views count, so a view inside a hidden subtree does not start the pulse by
	// itself.
	ViewTree::CollectShown(fData->topView, views);
	bool needed = false;
	for (BView* view : views)
		needed = needed || (view->Flags() & B_PULSE_NEEDED) != 0;
	if (needed) {
		fData->pulse = new BPrivate::WindowPulse(BMessenger(this, this),
			fData->pulseRate);
	}
}
