// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTE_ROW_H
#define ATTRIBUTE_ROW_H

#include <View.h>

class AttributeView;

// One row of the host window: the parent that an add-on's view is attached
// to. The view takes its width and colours from the row when it is
// attached; the row then lines up its divider and takes the height the
// view prefers, with a little room above and below. Every other row is
// shaded, over its whole width and height, so that rows of different
// heights read as rows. The row owns the view and deletes it.
// clang-format off
class AttributeRow : public BView {
public:
	// Room between the row's edges and its view, above and below.
	static	constexpr float	kPadding = 2;

							AttributeRow(BRect frame, const char* name,
								bool shaded);
	virtual					~AttributeRow();

	// The row must be in a window: the view is attached at once.
			void			Attach(AttributeView* view);
			AttributeView*	View() const { return fView; }
			bool			IsShaded() const { return fShaded; }

	// Divider at x, label right-aligned before it, value left-aligned
	// after it.
			void			LineUp(float divider);

	// Gives the view the height it prefers and the row's width, and the
	// row that height and its padding, to a whole pixel; returns the row's
	// new height.
			float			FitToView();

	// Takes the view out of the row and deletes it.
			void			DeleteView();
	// Takes the view out of the row and gives it to the caller.
			AttributeView*	TakeView();

private:
			AttributeView*	fView = NULL;
			bool			fShaded;
};
// clang-format on

#endif // ATTRIBUTE_ROW_H
