// SPDX-License-Identifier: MIT
#ifndef VIEW_DATA_H
#define VIEW_DATA_H

#include <View.h>

#include <vector>

#include "ViewHandle.h"
#include "render/Painter.h"

// The state a view keeps for the view layer. Frames are in the parent's
// coordinates; `origin` is the left top of the bounds, which scrolling
// moves. While the view is in a window its state is guarded by that
// window's lock; before that it belongs to the thread that made it.
// clang-format off
struct BView::Data {
			BRect				frame;
			BPoint				origin;
			uint32				resizingMode = 0;
			uint32				flags = 0;

			BView*				parent = NULL;
			std::vector<BView*>	children;
			BWindow*			window = NULL;
			// The window's own root view, which the public tree hides.
			bool				isTopView = false;
			// Whether AttachedToWindow() ran for the current window.
			bool				attached = false;

			// Hide() adds one, Show() takes one away; hidden above zero.
			int32				hideLevel = 0;

			// SetEventMask() keeps its mask; SetMouseEventMask() lasts
			// until the mouse buttons are released.
			uint32				eventMask = 0;
			uint32				eventOptions = 0;
			uint32				mouseEventMask = 0;
			uint32				mouseEventOptions = 0;
			// The last MouseMoved() transit told this view the pointer
			// was inside it.
			bool				pointerInside = false;

			// The drawing state; pointed at the window's pixels when the
			// view draws.
			BPrivate::Painter	painter;

			// Shared with the handles that refer to the view; see
			// ViewHandle.
			BPrivate::ViewAnchor anchor;
};
// clang-format on

#endif // VIEW_DATA_H
