// SPDX-License-Identifier: MIT
#include "ViewHandle.h"

#include "ViewTree.h"


namespace BPrivate {


ViewAnchor
AnchorOf(BView* view)
{
	ViewAnchor& anchor = ViewTree::Of(view).anchor;
	// Handles made while the anchor stands share it, so one write in ForgetHandles() reaches all
	// of them at once.
	if (anchor == NULL)
		anchor = std::make_shared<BView*>(view);
	return anchor;
}


void
ForgetHandles(BView* view)
{
	ViewAnchor& anchor = ViewTree::Of(view).anchor;
	if (anchor == NULL)
		return;
	*anchor = NULL;
	anchor.reset();
}


} // namespace BPrivate
