// SPDX-License-Identifier: MIT
#ifndef VIEW_TREE_H
#define VIEW_TREE_H

#include <View.h>
#include <Window.h>

#include <vector>

#include "ViewData.h"
#include "ViewHandle.h"
#include "WindowData.h"

namespace BPrivate {

// The view hierarchy as the window code sees it: attaching and detaching
// whole subtrees, the geometry that crosses view boundaries, and the order
// in which views are drawn and navigated.
// clang-format off
class ViewTree {
public:
	static	BView::Data&		Of(const BView* view)
									{ return *view->fData; }
	static	BWindow::Data&		Of(const BWindow* window)
									{ return *window->fData; }

	// Gives the subtree to the window: handlers, AttachedToWindow() parent
	// first, then AllAttached() children first. Views that a hook adds
	// meanwhile are attached once.
	static	void				Attach(BView* view, BWindow* window);
	// Takes the subtree away from its window: DetachedFromWindow() parent
	// first, AllDetached() children first; then every handle to its views
	// reads NULL, so nothing of the window refers to them afterwards.
	static	void				Detach(BView* view);

	// What to add to a point of the view to get the window's coordinates.
	static	BPoint				WindowOffset(const BView* view);
	// The part of the window the view can draw into, in window
	// coordinates: its frame clipped by every ancestor's; invalid when the
	// view or an ancestor is hidden or the view lies outside.
	static	BRect				VisibleRect(const BView* view);
	// Neither the view nor an ancestor is hidden (the window may be).
	static	bool				IsShownInTree(const BView* view);

	// The deepest shown view under a point in window coordinates; the top
	// view when no other is there, NULL outside the window.
	static	BView*				ViewAt(BView* root, BPoint where);
	// The subtree in drawing order (parents before children), hidden
	// subtrees left out.
	static	void				CollectShown(BView* root,
									std::vector<BView*>& views);
	// The view's children as handles, for going through them while their
	// hooks run: a child that a hook takes away reads NULL.
	static	std::vector<ViewHandle<>> Children(const BView* view);

	// The frame of a view with the given resizing mode after its parent
	// grew by dx, dy.
	static	BRect				ResizedFrame(BRect frame, uint32 mode,
									float dx, float dy);
	// Moves and resizes the view, invalidating both places and following
	// its children's resizing modes; hooks as the flags ask.
	static	void				SetFrame(BView* view, BRect frame);
	static	void				ParentResized(BView* parent, float dx,
									float dy);

	// Adds a rectangle of the window to what the next update draws.
	static	void				InvalidateWindow(BWindow* window, BRect rect);
	static	void				InvalidateView(BView* view, BRect rect);

	// NULL for the window's top view, which callers never see.
	static	BView*				Public(BView* view);

private:
	static	void				_AttachOne(BView* view, BWindow* window,
									std::vector<BView*>& attached);
	static	void				_AllAttached(BView* view,
									std::vector<BView*>& attached);
	static	void				_DetachedFromWindow(BView* view);
	static	void				_AllDetached(BView* view);
	static	void				_Release(BView* view);
	static	BView*				_ViewAt(BView* view, BPoint where,
									BPoint offset, BRect clip);
};
// clang-format on

} // namespace BPrivate

#endif // VIEW_TREE_H
