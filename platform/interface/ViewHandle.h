// SPDX-License-Identifier: MIT
#ifndef VIEW_HANDLE_H
#define VIEW_HANDLE_H

#include <memory>

class BView;

namespace BPrivate {

// What the handles of one view share: the view, until it leaves its
// window or is deleted; NULL from then on.
typedef std::shared_ptr<BView*> ViewAnchor;

// The anchor of the view's handles, made with the first of them.
ViewAnchor AnchorOf(BView* view);
// Every handle made to the view so far reads NULL from now on; a handle
// made later starts a new anchor. Called when the view leaves its window
// and when it is deleted, and nowhere else.
void ForgetHandles(BView* view);


// A reference to a view that never owns it. Whatever the window keeps of
// its views (the focus, the default button, the view under the pointer,
// the one holding it, those that asked for all events ...) is held in
// these, and so is every list of views it walks while their hooks run: a
// handle reads NULL from the moment its view is taken out of the window
// (removed from its parent, or the window closes) or deleted, so nothing
// has to be cleared by hand when a view goes, and a new kind of reference
// cannot be forgotten there. A view that comes back later is not found
// through the old handles.
//
// Views stay owned by their parents; handles only ever read. They are
// made and read with the window's lock held, as the views are.
// clang-format off
template<typename ViewType = BView>
class ViewHandle {
public:
								ViewHandle() = default;
	// clang-format on
	ViewHandle(ViewType* view) :
		fAnchor(view != NULL ? AnchorOf(view) : NULL)
	{
	}

	ViewType* Get() const
	{
		return fAnchor != NULL ? static_cast<ViewType*>(*fAnchor) : NULL;
	}

	// clang-format off
private:
			ViewAnchor			fAnchor;
};
// clang-format on

} // namespace BPrivate

#endif // VIEW_HANDLE_H
