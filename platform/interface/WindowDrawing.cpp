// SPDX-License-Identifier: MIT
#include "WindowDrawing.h"

#include <Bitmap.h>
#include <View.h>

#include <cmath>
#include <cstring>

#include "DisplayEventSource.h"
#include "DragSession.h"
#include "ViewTree.h"
#include "display/DisplayFrame.h"
#include "display/DisplayScale.h"
#include "render/PngWriter.h"


namespace BPrivate {


// An invalid rectangle means "nothing" here and must not enter the union: a default BRect is (0,
// 0, -1, -1), and joining it with (10, 10, 20, 20) would stretch the result to the window's
// corner.
static BRect
Union(BRect a, BRect b)
{
	if (!a.IsValid())
		return b;
	if (!b.IsValid())
		return a;
	return a | b;
}


// Whole pixels covering the rectangle.
static BRect
PixelCover(BRect rect)
{
	// Rounds outwards, so no partly touched pixel is missed: (10.2, 10.2, 20.6, 20.6) becomes (10,
	// 10, 21, 21).
	return BRect(floorf(rect.left), floorf(rect.top), ceilf(rect.right),
		ceilf(rect.bottom));
}


// The pixels a view draws on: its visible rectangle with each edge rounded
// as the painter rounds a clipping rectangle. A view that lies on a
// fraction of a pixel owns exactly these, so an update that touches one
// of them draws the view there too, not only its parent below it.
static BRect
PixelsOf(BRect rect)
{
	if (!rect.IsValid())
		return rect;
	// Halves go up: an edge at 10.5 becomes 11, one at 20.4 becomes 20.
	return BRect(floorf(rect.left + 0.5f), floorf(rect.top + 0.5f),
		floorf(rect.right + 0.5f), floorf(rect.bottom + 0.5f));
}


static BRect
WindowBounds(BWindow* window)
{
	return window->Bounds();
}


// What is marked to be drawn again: the whole pixels covering the
// rectangle, and at a scale that is not a whole number a pixel more all
// round, as a line there may be a device pixel wider than the unit it is
// on and reach into its neighbour.
static BRect
Marked(float scale, BRect rect)
{
	rect = PixelCover(rect);
	if (scale != std::floor(scale))
		rect.InsetBy(-1, -1);
	return rect;
}


// The device pixels of a rectangle of the window, as the painter covers
// it.
static BRect
DeviceRect(float scale, BRect rect)
{
	if (!rect.IsValid() || scale == 1.0f)
		return rect;
	return BRect(DeviceEdge(rect.left, scale), DeviceEdge(rect.top, scale),
		DeviceEdge(rect.right + 1, scale) - 1,
		DeviceEdge(rect.bottom + 1, scale) - 1);
}


void
WindowDrawing::Invalidate(BWindow* window, BRect rect)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (data.bitmap != NULL)
		return;

	rect = rect & WindowBounds(window);
	if (!rect.IsValid())
		return;
	data.dirty = Union(data.dirty, Marked(data.scale, rect));
	_RequestUpdate(window);
}


void
WindowDrawing::Update(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	// Cleared before any drawing, so that a Draw() hook that invalidates something can post the
	// next update message.
	data.updatePending = false;
	if (data.showLevel > 0) {
		// Showing the window draws all of it anyway.
		data.dirty = BRect();
		return;
	}
	if (data.bitmap != NULL || data.topView == NULL || data.pixels.empty()) {
		return;
	}

	BRect dirty = data.dirty & WindowBounds(window);
	// Emptied before the views draw. What their hooks mark stays for the next update and is not
	// wiped at the end of this one.
	data.dirty = BRect();
	if (dirty.IsValid()) {
		_DrawView(window, data.topView, dirty);
		// Joined with what views drew on their own, so that one frame shows both.
		data.unpresented = Union(data.unpresented, dirty);
	}

	if (data.unpresented.IsValid()) {
		_Present(window, data.unpresented);
		data.unpresented = BRect();
	}
}


void
WindowDrawing::PresentAll(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (data.pixels.empty() || data.showLevel > 0)
		return;
	// An invalid rectangle tells the display that the whole frame changed.
	_Present(window, BRect());
}


void
WindowDrawing::Flush(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (!data.unpresented.IsValid() || data.showLevel > 0)
		return;
	// Presents finished pixels only; areas marked for drawing wait for their update.
	_Present(window, data.unpresented);
	data.unpresented = BRect();
}


void
WindowDrawing::CatchUp(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (data.dirty.IsValid() || data.unpresented.IsValid())
		_RequestUpdate(window);
}


// One update message at a time. When the queue is full it is not posted;
// the window asks again after the next message it takes from the queue
// (CatchUp), so what was marked is drawn once there is room.
void
WindowDrawing::_RequestUpdate(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (data.updatePending)
		return;
	// Stays set until Update() takes the message, so the Invalidate() calls in between share it.
	data.updatePending = true;
	if (window->PostMessage(kMsgWindowUpdate) != B_OK)
		data.updatePending = false;
}


void
WindowDrawing::_DrawView(BWindow* window, BView* view, BRect clip)
{
	BView::Data& data = ViewTree::Of(view);
	// The clip narrows on the way down, so a child draws only inside what its parent was given and
	// an untouched subtree ends here.
	BRect visible = PixelsOf(ViewTree::VisibleRect(view)) & clip;
	if (!visible.IsValid())
		return;

	BWindow::Data& windowData = ViewTree::Of(window);
	BPoint offset = ViewTree::WindowOffset(view);
	// Draw() gets the area in the view's own coordinates: with the view at (20, 10), a visible
	// part of (30, 15, 50, 40) becomes (10, 5, 30, 30).
	BRect update = visible.OffsetByCopy(-offset.x, -offset.y);
	bool willDraw = (data.flags & B_WILL_DRAW) != 0 && !data.isTopView;

	// The Draw() hooks may take views away, this one among them; those
	// are not drawn any further.
	ViewHandle<> self(view);
	_Prepare(view, visible);
	// The background is filled even for a view without B_WILL_DRAW, which merely gets no Draw()
	// call.
	data.painter.FillViewColor(update);
	if (willDraw) {
		// While this is set, Begin() hands out the painter as prepared here, keeping the update's
		// clip, and End() requests nothing.
		windowData.drawingView = self;
		view->Draw(update);
		windowData.drawingView = NULL;
		if (self.Get() == NULL)
			return;
	}

	// Later children are drawn over earlier ones. The list holds handles because a child's hook
	// may remove its siblings.
	for (const ViewHandle<>& handle : ViewTree::Children(view)) {
		if (BView* child = handle.Get())
			_DrawView(window, child, visible);
	}

	if (willDraw && (data.flags & B_DRAW_ON_CHILDREN) != 0
		&& self.Get() != NULL) {
		_Prepare(view, visible);
		windowData.drawingView = self;
		view->DrawAfterChildren(update);
		windowData.drawingView = NULL;
	}
}


void
WindowDrawing::_Prepare(BView* view, BRect clip)
{
	BView::Data& data = ViewTree::Of(view);
	BWindow::Data& windowData = ViewTree::Of(data.window);
	data.painter.SetTarget(TargetOf(data.window));
	data.painter.SetScale(windowData.bitmap != NULL ? 1.0f : windowData.scale);
	data.painter.SetOffset(ViewTree::WindowOffset(view));
	data.painter.SetClipRect(clip);
}


RenderTarget
WindowDrawing::TargetOf(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	RenderTarget target;
	if (data.bitmap != NULL) {
		BBitmap* bitmap = data.bitmap;
		// Other colour spaces get a target without pixels, which Begin() turns away through the
		// painter's IsValid().
		if (bitmap->ColorSpace() != B_RGB32
			&& bitmap->ColorSpace() != B_RGBA32) {
			return target;
		}
		target.bits = (uint8*)bitmap->Bits();
		target.width = bitmap->Bounds().IntegerWidth() + 1;
		target.height = bitmap->Bounds().IntegerHeight() + 1;
		target.bytesPerRow = bitmap->BytesPerRow();
		target.hasAlpha = bitmap->ColorSpace() == B_RGBA32;
		return target;
	}
	if (data.pixels.empty())
		return target;
	target.bits = data.pixels.data();
	target.width = data.width;
	target.height = data.height;
	target.bytesPerRow = data.width * 4;
	return target;
}


void
WindowDrawing::Resize(BWindow* window)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (data.bitmap != NULL)
		return;

	int32 width
		= DeviceLength((int32)roundf(data.frame.Width()) + 1, data.scale);
	int32 height
		= DeviceLength((int32)roundf(data.frame.Height()) + 1, data.scale);
	if (width == data.width && height == data.height && !data.pixels.empty())
		return;

	data.width = width;
	data.height = height;
	data.pixels.assign((size_t)width * height * 4, 255);
	Invalidate(window, WindowBounds(window));
}


// Gives the painter for drawing on the view, or NULL when there is nothing to draw on: no window,
// no visible part or no usable target. End() belongs after the drawing, so that the display gets
// to see it.
Painter*
WindowDrawing::Begin(BView* view)
{
	BView::Data& data = ViewTree::Of(view);
	BWindow* window = data.window;
	if (window == NULL)
		return NULL;

	BWindow::Data& windowData = ViewTree::Of(window);
	if (windowData.drawingView.Get() == view)
		return &data.painter;

	BRect visible = ViewTree::VisibleRect(view);
	if (!visible.IsValid())
		return NULL;
	if (windowData.bitmap == NULL && windowData.pixels.empty())
		return NULL;

	// Outside Draw() the clip is the view's whole visible part, not the area of some earlier
	// update.
	_Prepare(view, visible);
	if (!data.painter.IsValid())
		return NULL;
	return &data.painter;
}


void
WindowDrawing::End(BView* view)
{
	BView::Data& data = ViewTree::Of(view);
	BWindow* window = data.window;
	if (window == NULL)
		return;

	BWindow::Data& windowData = ViewTree::Of(window);
	if (windowData.drawingView.Get() == view || windowData.bitmap != NULL)
		return;

	// Drawn outside an update: the display has to be shown the change.
	windowData.unpresented = Union(windowData.unpresented,
		Marked(windowData.scale, ViewTree::VisibleRect(view)));
	_RequestUpdate(window);
}


void
WindowDrawing::_Present(BWindow* window, BRect rect)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (data.displayId < 0)
		return;

	DisplayFrame frame;
	frame.width = data.width;
	frame.height = data.height;
	frame.stride = data.width * 4;

	std::vector<uint8> composed;
	if (data.drag != NULL) {
		_Compose(window, composed);
		frame.pixels = composed.data();
		// The picture moved too: the whole frame changed.
		frame.dirty = BRect();
	} else {
		frame.pixels = data.pixels.data();
		frame.dirty = DeviceRect(data.scale, rect & WindowBounds(window));
	}
	DisplayEventSource::Default().PresentFrame(data.displayId, frame);
}


void
WindowDrawing::_Compose(BWindow* window, std::vector<uint8>& pixels)
{
	BWindow::Data& data = ViewTree::Of(window);
	pixels = data.pixels;
	if (data.drag == NULL || pixels.empty())
		return;

	RenderTarget target;
	target.bits = pixels.data();
	target.width = data.width;
	target.height = data.height;
	target.bytesPerRow = data.width * 4;
	data.drag->Draw(target, data.scale);
}


// The caller holds the window's lock. The copy includes a dragged picture, but areas still marked
// for drawing are not drawn first.
status_t
WindowDrawing::GetFrame(BWindow* window, std::vector<uint8>& pixels,
	int32& width, int32& height)
{
	BWindow::Data& data = ViewTree::Of(window);
	if (data.pixels.empty())
		return B_NO_INIT;
	_Compose(window, pixels);
	width = data.width;
	height = data.height;
	return B_OK;
}


} // namespace BPrivate


namespace BPrivate {


status_t
WindowDrawing::WritePNG(BWindow* window, const char* path)
{
	if (window == NULL || path == NULL)
		return B_BAD_VALUE;
	if (!window->Lock())
		return B_BAD_VALUE;

	std::vector<uint8> pixels;
	int32 width = 0;
	int32 height = 0;
	status_t status = GetFrame(window, pixels, width, height);
	// The lock is held only for the copy; encoding and writing the file do not block the window.
	window->Unlock();
	if (status != B_OK)
		return status;

	RenderTarget target;
	target.bits = pixels.data();
	target.width = width;
	target.height = height;
	target.bytesPerRow = width * 4;
	return WriteTargetPng(target, path);
}


} // namespace BPrivate
