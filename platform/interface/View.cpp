// SPDX-License-Identifier: MIT
#include <View.h>

#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include <cstdio>
#include <cstring>
#include <algorithm>

#include "ViewTree.h"
#include "WindowInput.h"


using BPrivate::ViewTree;
using BPrivate::WindowInput;


// The low 16 bits of the constructor's arguments are the resizing mode,
// the high 16 bits the flags.
static const uint32 kResizingModeMask = 0x0000ffff;


// The masks drop bits that belong to the other argument: a resizingMode of 0x00011234 is kept as
// 0x1234, and flags of 0x20001234 as 0x20000000. be_plain_font is dereferenced here, so it must be
// set up before the first view is made.
BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags) :
	BHandler(name),
	fData(new Data)
{
	fData->frame = frame;
	fData->resizingMode = resizingMode & kResizingModeMask;
	fData->flags = flags & ~kResizingModeMask;
	fData->painter.SetFont(*be_plain_font);
}


BView::~BView()
{
	// The subclass part is gone by now, so the detach hooks this sets off for the view itself run
	// as BView's own empty versions; children still get their overrides.
	if (fData->parent != NULL)
		RemoveSelf();

	// The list is emptied and each child's parent cleared first, so that a child's destructor
	// finds no parent and does not call RemoveSelf() into the list being walked.
	std::vector<BView*> children;
	children.swap(fData->children);
	for (BView* child : children) {
		child->fData->parent = NULL;
		delete child;
	}

	// A view that never was in a window, or that a hook above referred to
	// again, may still have handles.
	BPrivate::ForgetHandles(this);
	delete fData;
}


// #pragma mark - Hooks


void
BView::AttachedToWindow()
{
}


void
BView::AllAttached()
{
}


void
BView::DetachedFromWindow()
{
}


void
BView::AllDetached()
{
}


void
BView::Draw(BRect updateRect)
{
	(void)updateRect;
}


void
BView::DrawAfterChildren(BRect updateRect)
{
	(void)updateRect;
}


void
BView::MouseDown(BPoint where)
{
	(void)where;
}


void
BView::MouseUp(BPoint where)
{
	(void)where;
}


void
BView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	(void)where;
	(void)transit;
	(void)dragMessage;
}


// Keys the view does not want go to the window: Tab navigation, Enter for
// the default button, Escape.
void
BView::KeyDown(const char* bytes, int32 numBytes)
{
	if (fData->window != NULL)
		WindowInput::UnhandledKey(fData->window, bytes, numBytes);
}


void
BView::KeyUp(const char* bytes, int32 numBytes)
{
	(void)bytes;
	(void)numBytes;
}


void
BView::Pulse()
{
}


void
BView::FrameMoved(BPoint newPosition)
{
	(void)newPosition;
}


void
BView::FrameResized(float newWidth, float newHeight)
{
	(void)newWidth;
	(void)newHeight;
}


void
BView::WindowActivated(bool active)
{
	(void)active;
}


void
BView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED
		&& WindowInput::ScrollByWheel(this, message)) {
		return;
	}
	BHandler::MessageReceived(message);
}


// The focus is kept in the window's data, so outside a window this does nothing. When it passes
// from A to B, A's MakeFocus(false) clears the focus and the preferred handler before B is entered
// in both.
void
BView::MakeFocus(bool focus)
{
	BWindow* window = fData->window;
	if (window == NULL)
		return;

	BWindow::Data& windowData = ViewTree::Of(window);
	if (focus) {
		if (windowData.focus.Get() == this)
			return;
		// The old focus lets go first; it is redrawn without the mark,
		// unless letting go took it out of the window.
		BPrivate::ViewHandle<> old = windowData.focus;
		// The copy is needed because windowData.focus reads NULL once MakeFocus(false) has cleared
		// it, and Get() is asked anew below because that call may take the view away.
		if (old.Get() != NULL)
			old.Get()->MakeFocus(false);
		if (old.Get() != NULL)
			old.Get()->Invalidate();
		windowData.focus = this;
		window->SetPreferredHandler(this);
		Invalidate();
		return;
	}

	// A view that is not the focus must not clear what another view holds.
	if (windowData.focus.Get() != this)
		return;
	windowData.focus = NULL;
	window->SetPreferredHandler(NULL);
	Invalidate();
}


// Either pointer may be NULL. The default answer is the present size, so ResizeToPreferred() asks
// for the size the view has unless a subclass answers otherwise.
void
BView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fData->frame.Width();
	if (height != NULL)
		*height = fData->frame.Height();
}


void
BView::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


// Calls nest with Hide(): after two Hide() calls the first Show() brings hideLevel from 2 to 1 and
// redraws nothing, the second reaches 0 and invalidates. A surplus Show() is ignored, so the level
// does not go below zero.
void
BView::Show()
{
	if (fData->hideLevel == 0)
		return;
	fData->hideLevel--;
	if (fData->hideLevel == 0)
		Invalidate();
}


void
BView::Hide()
{
	// The area must be invalidated before the level goes up, since VisibleRect() returns an empty
	// rectangle for a hidden view.
	if (fData->hideLevel == 0 && fData->window != NULL)
		ViewTree::InvalidateWindow(fData->window, ViewTree::VisibleRect(this));
	fData->hideLevel++;
	if (fData->hideLevel == 1 && fData->window != NULL)
		WindowInput::ViewHidden(fData->window, this);
}


void
BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == NULL)
		return;

	// Start from the present font, so attributes left out of the mask keep their values; with
	// B_FONT_SIZE alone, just the size is taken over.
	BFont result = fData->painter.Font();
	if ((mask & B_FONT_ALL) == B_FONT_ALL) {
		result = *font;
	} else {
		if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
			font_family family;
			font_style style;
			font->GetFamilyAndStyle(&family, &style);
			result.SetFamilyAndStyle(family, style);
		}
		if ((mask & B_FONT_SIZE) != 0)
			result.SetSize(font->Size());
		if ((mask & B_FONT_SHEAR) != 0)
			result.SetShear(font->Shear());
		if ((mask & B_FONT_ROTATION) != 0)
			result.SetRotation(font->Rotation());
		if ((mask & B_FONT_SPACING) != 0)
			result.SetSpacing(font->Spacing());
		if ((mask & B_FONT_ENCODING) != 0)
			result.SetEncoding(font->Encoding());
		if ((mask & B_FONT_FACE) != 0)
			result.SetFace(font->Face());
		if ((mask & B_FONT_FLAGS) != 0)
			result.SetFlags(font->Flags());
	}
	fData->painter.SetFont(result);
}


// The resizing mode set earlier stays. Pulsing is started here for a view already in a window;
// otherwise _AttachOne() does it later from the stored flags.
void
BView::SetFlags(uint32 flags)
{
	fData->flags = flags & ~kResizingModeMask;
	if ((flags & B_PULSE_NEEDED) != 0 && fData->window != NULL)
		fData->window->_StartPulse();
}


void
BView::SetResizingMode(uint32 mode)
{
	fData->resizingMode = mode & kResizingModeMask;
}


// #pragma mark - Hierarchy


void
BView::AddChild(BView* child, BView* before)
{
	if (child == NULL || child == this)
		return;
	if (child->fData->parent != NULL || child->fData->window != NULL) {
		fprintf(stderr, "AddChild(): view \"%s\" already has a parent\n",
			child->Name() != NULL ? child->Name() : "");
		return;
	}

	// find() returns end() for a `before` that is not a child here, so the new child then goes
	// last, as it does for NULL.
	auto& children = fData->children;
	auto position = std::find(children.begin(), children.end(), before);
	children.insert(before != NULL ? position : children.end(), child);
	// Set before Attach(), which reads the parent to choose the child's next handler.
	child->fData->parent = this;

	if (fData->window != NULL) {
		// A hook may take the child away again, or delete it.
		BPrivate::ViewHandle<> added(child);
		ViewTree::Attach(child, fData->window);
		if (added.Get() != NULL && child->fData->parent == this)
			child->Invalidate();
	}
}


// Takes the child out without deleting it, so it is the caller's to delete or add again. The hooks
// run from within Detach(), while the child is still in the list. False means it was not a child
// of this view, and nothing was changed.
bool
BView::RemoveChild(BView* child)
{
	if (child == NULL || child->fData->parent != this)
		return false;

	if (fData->window != NULL) {
		ViewTree::InvalidateWindow(fData->window, ViewTree::VisibleRect(child));
		ViewTree::Detach(child);
	}

	// A hook may have moved the child meanwhile.
	if (child->fData->parent != this)
		return true;
	auto& children = fData->children;
	children.erase(std::remove(children.begin(), children.end(), child),
		children.end());
	child->fData->parent = NULL;
	return true;
}


int32
BView::CountChildren() const
{
	return (int32)fData->children.size();
}


BView*
BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return NULL;
	return fData->children[index];
}


// Reads fData->parent, not Parent(), so views placed directly below the window's root view find
// their siblings too, although Parent() gives NULL for them.
BView*
BView::NextSibling() const
{
	BView* parent = fData->parent;
	if (parent == NULL)
		return NULL;
	const auto& siblings = parent->fData->children;
	auto self = std::find(siblings.begin(), siblings.end(), this);
	if (self == siblings.end() || self + 1 == siblings.end())
		return NULL;
	return *(self + 1);
}


BView*
BView::PreviousSibling() const
{
	BView* parent = fData->parent;
	if (parent == NULL)
		return NULL;
	const auto& siblings = parent->fData->children;
	auto self = std::find(siblings.begin(), siblings.end(), this);
	if (self == siblings.end() || self == siblings.begin())
		return NULL;
	return *(self - 1);
}


bool
BView::RemoveSelf()
{
	if (fData->parent == NULL)
		return false;
	return fData->parent->RemoveChild(this);
}


BWindow*
BView::Window() const
{
	return fData->window;
}


BView*
BView::Parent() const
{
	return ViewTree::Public(fData->parent);
}


// Searches depth first, beginning with the view itself, so a match deep inside an earlier child
// wins over a later child of the same name. Hidden views are found too.
BView*
BView::FindView(const char* name) const
{
	if (name == NULL)
		return NULL;
	if (Name() != NULL && strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (BView* child : fData->children) {
		BView* found = child->FindView(name);
		if (found != NULL)
			return found;
	}
	return NULL;
}


// #pragma mark - Geometry


BRect
BView::Bounds() const
{
	// The size is the frame's, the position is the scroll offset: a frame of (10, 20, 109, 69)
	// scrolled to (0, 30) gives bounds of (0, 30, 99, 79).
	const BRect& frame = fData->frame;
	BPoint origin = fData->origin;
	return BRect(origin.x, origin.y, origin.x + frame.Width(),
		origin.y + frame.Height());
}


BRect
BView::Frame() const
{
	return fData->frame;
}


// Screen coordinates are the window's plus the window's left top.
static BPoint
ScreenOffset(const BView* view)
{
	// For a view at (10, 20) scrolled to (0, 30), in an unscrolled root at (0, 0) of a window at
	// (100, 100), the offset is (110, 90), so the point (0, 30) lands on (110, 120). Without a
	// window only the part up to the topmost ancestor is counted.
	BPoint offset = ViewTree::WindowOffset(view);
	BWindow* window = view->Window();
	if (window != NULL)
		offset += window->Frame().LeftTop();
	return offset;
}


void
BView::ConvertToScreen(BPoint* point) const
{
	*point += ScreenOffset(this);
}


BPoint
BView::ConvertToScreen(BPoint point) const
{
	return point + ScreenOffset(this);
}


void
BView::ConvertFromScreen(BPoint* point) const
{
	*point -= ScreenOffset(this);
}


BPoint
BView::ConvertFromScreen(BPoint point) const
{
	return point - ScreenOffset(this);
}


void
BView::ConvertToScreen(BRect* rect) const
{
	rect->OffsetBy(ScreenOffset(this));
}


BRect
BView::ConvertToScreen(BRect rect) const
{
	return rect.OffsetByCopy(ScreenOffset(this));
}


void
BView::ConvertFromScreen(BRect* rect) const
{
	BPoint offset = ScreenOffset(this);
	rect->OffsetBy(-offset.x, -offset.y);
}


BRect
BView::ConvertFromScreen(BRect rect) const
{
	BPoint offset = ScreenOffset(this);
	return rect.OffsetByCopy(-offset.x, -offset.y);
}


void
BView::ConvertToParent(BPoint* point) const
{
	*point = ConvertToParent(*point);
}


BPoint
BView::ConvertToParent(BPoint point) const
{
	// With a left top of (10, 20) and an origin of (0, 30), the point (5, 35) becomes (15, 25);
	// ConvertFromParent() takes the same steps backwards.
	return point - fData->origin + fData->frame.LeftTop();
}


void
BView::ConvertFromParent(BPoint* point) const
{
	*point = ConvertFromParent(*point);
}


BPoint
BView::ConvertFromParent(BPoint point) const
{
	return point - fData->frame.LeftTop() + fData->origin;
}


void
BView::ConvertToParent(BRect* rect) const
{
	*rect = ConvertToParent(*rect);
}


BRect
BView::ConvertToParent(BRect rect) const
{
	BPoint offset = fData->frame.LeftTop() - fData->origin;
	return rect.OffsetByCopy(offset);
}


void
BView::ConvertFromParent(BRect* rect) const
{
	*rect = ConvertFromParent(*rect);
}


BRect
BView::ConvertFromParent(BRect rect) const
{
	BPoint offset = fData->origin - fData->frame.LeftTop();
	return rect.OffsetByCopy(offset);
}


// The moving and resizing methods end in ViewTree::SetFrame(), which redraws, fits the children
// and calls the frame hooks. A direct write to fData->frame would miss all of that.
void
BView::MoveBy(float dx, float dy)
{
	ViewTree::SetFrame(this, fData->frame.OffsetByCopy(dx, dy));
}


void
BView::MoveTo(BPoint where)
{
	ViewTree::SetFrame(this, fData->frame.OffsetToCopy(where));
}


void
BView::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}


void
BView::ResizeBy(float dx, float dy)
{
	ResizeTo(fData->frame.Width() + dx, fData->frame.Height() + dy);
}


void
BView::ResizeTo(float width, float height)
{
	BRect frame = fData->frame;
	frame.right = frame.left + width;
	frame.bottom = frame.top + height;
	ViewTree::SetFrame(this, frame);
}


void
BView::ScrollBy(float dx, float dy)
{
	ScrollTo(fData->origin.x + dx, fData->origin.y + dy);
}


void
BView::ScrollTo(float x, float y)
{
	ScrollTo(BPoint(x, y));
}


// The content moves, children with it; the scroll bars that target the
// view follow, and since their value is the scroll offset, setting it
// again ends there.
void
BView::ScrollTo(BPoint where)
{
	if (where == fData->origin)
		return;

	// The origin must be stored before the bars are told; otherwise the test above would not stop
	// their call back into this method.
	fData->origin = where;
	Invalidate();

	BScrollBar* horizontal = ScrollBar(B_HORIZONTAL);
	if (horizontal != NULL && horizontal->Value() != where.x)
		horizontal->SetValue(where.x);
	BScrollBar* vertical = ScrollBar(B_VERTICAL);
	if (vertical != NULL && vertical->Value() != where.y)
		vertical->SetValue(where.y);
}


// Only siblings are looked at, and the first match is taken; a bar that targets the view from
// elsewhere in the tree is not found, so ScrollTo() does not move it.
BScrollBar*
BView::ScrollBar(orientation direction) const
{
	BView* parent = fData->parent;
	if (parent == NULL)
		return NULL;
	for (BView* sibling : parent->fData->children) {
		BScrollBar* bar = dynamic_cast<BScrollBar*>(sibling);
		if (bar != NULL && bar->Target() == this
			&& bar->Orientation() == direction) {
			return bar;
		}
	}
	return NULL;
}


uint32
BView::ResizingMode() const
{
	return fData->resizingMode;
}


uint32
BView::Flags() const
{
	return fData->flags;
}


// #pragma mark - State


bool
BView::IsFocus() const
{
	BWindow* window = fData->window;
	return window != NULL && ViewTree::Of(window).focus.Get() == this;
}


bool
BView::IsHidden() const
{
	return IsHidden(NULL);
}


// Walks up from this view and stops short of lookingFrom, whose own level does not count. The
// window's state is asked for only with NULL. If lookingFrom is not an ancestor, the walk runs up
// to the root.
bool
BView::IsHidden(const BView* lookingFrom) const
{
	for (const BView* view = this; view != NULL && view != lookingFrom;
		 view = view->fData->parent) {
		if (view->fData->hideLevel > 0)
			return true;
	}
	if (lookingFrom == NULL && fData->window != NULL)
		return fData->window->IsHidden();
	return false;
}


// #pragma mark - Input


void
BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue)
{
	BPoint where;
	uint32 held = 0;
	if (fData->window != NULL) {
		// This comes before the window's data is read, so that whatever it changes there is what
		// the caller gets. Outside a window the caller gets the default point and no buttons.
		if (checkMessageQueue)
			WindowInput::TakeQueuedMouse(fData->window);
		const BWindow::Data& windowData = ViewTree::Of(fData->window);
		where = windowData.mouseWhere - ViewTree::WindowOffset(this);
		held = windowData.mouseButtons;
	}
	if (location != NULL)
		*location = where;
	if (buttons != NULL)
		*buttons = held;
}


// Needs a window, unlike SetEventMask(): this mask is not kept for a later one.
status_t
BView::SetMouseEventMask(uint32 mask, uint32 options)
{
	BWindow* window = fData->window;
	if (window == NULL)
		return B_ERROR;
	return WindowInput::SetMouseEventMask(window, this, mask, options);
}


status_t
BView::SetEventMask(uint32 mask, uint32 options)
{
	// Stored even without a window; _AttachOne() calls UpdateListener() once the view gets one, so
	// a mask set early is not lost.
	fData->eventMask = mask;
	fData->eventOptions = options;
	if (fData->window != NULL)
		WindowInput::UpdateListener(fData->window, this);
	return B_OK;
}


uint32
BView::EventMask()
{
	return fData->eventMask | fData->mouseEventMask;
}


void
BView::DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo)
{
	WindowInput::StartDrag(this, message, NULL, B_OP_COPY, dragRect, true,
		BPoint(), replyTo);
}


void
BView::DragMessage(BMessage* message, BBitmap* bitmap, BPoint offset,
	BHandler* replyTo)
{
	DragMessage(message, bitmap, B_OP_COPY, offset, replyTo);
}


void
BView::DragMessage(BMessage* message, BBitmap* bitmap, drawing_mode dragMode,
	BPoint offset, BHandler* replyTo)
{
	WindowInput::StartDrag(this, message, bitmap, dragMode, BRect(), false,
		offset, replyTo);
}
