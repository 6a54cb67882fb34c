// SPDX-License-Identifier: MIT
#ifndef WINDOW_DRAWING_H
#define WINDOW_DRAWING_H

#include <Window.h>

#include <vector>

#include "render/Painter.h"

class BView;

namespace BPrivate {

// Private messages of a window to itself.
// clang-format off
enum {
	// Draw what was invalidated and show it.
	kMsgWindowUpdate	= '_UPD',
	// The display made the window's native window: show the whole frame.
	kMsgWindowPresent	= '_PRS'
};
// clang-format on

// How a window turns its view tree into pixels: invalidation gathers what
// is to be drawn, an update draws it once (parents first, children on top,
// each view clipped to what of it shows) and hands the frame to the
// display.
//
// Every call is made with the window's lock held (on the window's thread,
// or on a thread that locked it), but WritePNG(), which takes the lock
// itself. The pixels are the window's and are guarded by that lock alone:
// presenting hands them to DisplayEventSource::PresentFrame() with the
// lock still held, the display copies what it needs before that returns,
// and drawing may go on right after.
// clang-format off
class WindowDrawing {
public:
	// Marks a rectangle of the window (window coordinates) to be drawn
	// and makes sure an update is on its way.
	static	void				Invalidate(BWindow* window, BRect rect);
	// Draws what is marked and presents what changed. Called by the window
	// with its lock held.
	static	void				Update(BWindow* window);
	// Presents the whole frame again (after the display made the window,
	// or when what is dragged moved).
	static	void				PresentAll(BWindow* window);
	// Presents what views drew outside an update, now.
	static	void				Flush(BWindow* window);
	// Asks again for an update that could not be posted because the
	// window's queue was full. Called by the window after each message
	// it handled, with its lock held.
	static	void				CatchUp(BWindow* window);

	// Makes the pixels fit the window's bounds; everything is drawn anew.
	static	void				Resize(BWindow* window);

	// A view's drawing call outside or inside Draw(): its painter pointed
	// at the window's pixels and clipped to the view, or NULL when it
	// cannot draw now (no window, hidden). End() notes that pixels
	// changed.
	static	Painter*			Begin(BView* view);
	static	void				End(BView* view);

	// The window's pixels as the display shows them, with what is being
	// dragged on top: B, G, R, A bytes, opaque, width * 4 bytes a row.
	static	status_t			GetFrame(BWindow* window,
									std::vector<uint8>& pixels,
									int32& width, int32& height);
	// Writes that frame as a PNG file; takes the window's lock.
	static	status_t			WritePNG(BWindow* window, const char* path);
	static	RenderTarget		TargetOf(BWindow* window);

private:
	static	void				_RequestUpdate(BWindow* window);
	static	void				_DrawView(BWindow* window, BView* view,
									BRect clip);
	static	void				_Prepare(BView* view, BRect clip);
	static	void				_Present(BWindow* window, BRect rect);
	static	void				_Compose(BWindow* window,
									std::vector<uint8>& pixels);
};
// clang-format on

} // namespace BPrivate

#endif // WINDOW_DRAWING_H
