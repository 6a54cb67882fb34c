// SPDX-License-Identifier: MIT
#ifndef WINDOW_DATA_H
#define WINDOW_DATA_H

#include <String.h>
#include <Window.h>

#include <vector>

#include "ViewHandle.h"

class BBitmap;
class BButton;

namespace BPrivate {
class DragSession;
class WindowPulse;
}

// The state a window keeps for the view layer, guarded by the window's
// lock (its looper's): only the thread holding it reads or writes any of
// it. The display knows the window by `displayId` alone and never sees
// this state.
//
// It owns the top view (and through it every view of the window); every
// other reference to a view is a handle, which reads NULL once the view
// has left the window, so removing a view needs no step here. A
// reference added later must be a handle too.
// clang-format off
struct BWindow::Data {
			BString				title;
			window_type			type = B_TITLED_WINDOW;
			window_look			look = B_TITLED_WINDOW_LOOK;
			window_feel			feel = B_NORMAL_WINDOW_FEEL;
			uint32				flags = 0;
			uint32				workspaces = B_CURRENT_WORKSPACE;

			// The content area in screen coordinates, edges inside.
			BRect				frame;
			// Hide() adds one, Show() takes one away; a window starts
			// hidden.
			int32				showLevel = 1;
			bool				active = false;
			bool				minimized = false;
			bigtime_t			pulseRate = 500000;
			// Started once a view wants pulses and the window runs.
			BPrivate::WindowPulse* pulse = NULL;
			// The frame FrameMoved() and FrameResized() last told of.
			BRect				reportedFrame;

			BView*				topView = NULL;
			BPrivate::ViewHandle<> focus;
			BPrivate::ViewHandle<BButton> defaultButton;

			// The window's pixels: B, G, R, A bytes, opaque, rows of
			// `stride` bytes. A window of a bitmap draws into the bitmap
			// instead and has none.
			std::vector<uint8>	pixels;
			int32				width = 0;
			int32				height = 0;
			// Device pixels per unit of the pixels (and of the window on
			// the screen), chosen when the window is made; 1 for a window
			// of a bitmap.
			float				scale = 1.0f;
			BBitmap*			bitmap = NULL;

			// What has to be drawn again, in window coordinates; invalid
			// when nothing.
			BRect				dirty;
			// Pixels changed outside an update (a view drawing on its own)
			// that the display has not been shown yet.
			BRect				unpresented;
			// An update message is on its way to the window.
			bool				updatePending = false;
			// The view whose Draw() runs now, its painter pointed at the
			// pixels.
			BPrivate::ViewHandle<> drawingView;

			// Mouse: the last pointer position (window coordinates),
			// buttons and modifiers the window saw, the view under the
			// pointer, and the view that asked for all pointer events until
			// the buttons are released.
			BPoint				mouseWhere;
			uint32				mouseButtons = 0;
			BPrivate::ViewHandle<> mouseView;
			BPrivate::ViewHandle<> mouseCapture;
			// Views that asked for every pointer or keyboard event
			// (SetEventMask()), in the order they asked.
			std::vector<BPrivate::ViewHandle<>> listeners;
			BPrivate::DragSession* drag = NULL;

			// The window's number on the display.
			int32				displayId = -1;
};
// clang-format on

#endif // WINDOW_DATA_H
