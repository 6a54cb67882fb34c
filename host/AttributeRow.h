#ifndef ATTRIBUTE_ROW_H
#define ATTRIBUTE_ROW_H

#include <View.h>

class AttributeView;

// One row of the host window: the parent that an add-on's view is attached
// to. The view takes its width and colours from the row when it is
// attached; the row then lines up its divider and takes the height the
// view prefers. The row owns the view and deletes it.
class AttributeRow : public BView {
public:
							AttributeRow(BRect frame, const char* name,
								bool shaded);
	virtual					~AttributeRow();

	// The row must be in a window: the view is attached at once.
			void			Attach(AttributeView* view);
			AttributeView*	View() const { return fView; }

	// Divider at x, label right-aligned before it, value left-aligned
	// after it.
			void			LineUp(float divider);

	// Gives the view and the row the height the view prefers, and the
	// row's width; returns that height.
			float			FitToView();

	// Takes the view out of the row and deletes it.
			void			DeleteView();

private:
			AttributeView*	fView = nullptr;
};

#endif	// ATTRIBUTE_ROW_H
