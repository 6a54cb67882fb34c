// SPDX-License-Identifier: MIT
#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

#include <View.h>

// Editable text in a view. Here every text view is the one-line field of
// a text control (BTextControl::TextView()); none is made on its own.
//
// The text rect is where the text lies in the view, in the view's
// coordinates: the line's top at its top, the first character at its left
// (for left-aligned text), and nothing drawn past its right edge. It keeps
// its distance from the view's edges when the view is resized with its
// control.
// clang-format off
class BTextView : public BView {
public:
	virtual					~BTextView();

	virtual	void			SetText(const char* text) = 0;
	virtual	const char*		Text() const = 0;
	virtual	int32			TextLength() const = 0;

	virtual	void			Select(int32 startOffset, int32 endOffset) = 0;
	virtual	void			SelectAll() = 0;
	virtual	void			GetSelection(int32* startOffset,
								int32* endOffset) const = 0;

			void			SetTextRect(BRect rect);
			BRect			TextRect() const;

protected:
							BTextView(BRect frame, const char* name,
								uint32 resizingMode, uint32 flags);

	// After the text rect moved, for the text to be laid out again.
	virtual	void			TextRectChanged();

private:
			// The text rect's distances from the edges of the bounds: a
			// two-pixel frame and a pixel of air at the sides and the top,
			// the frame alone below, where the descent leaves room.
			float			fLeftInset = 3;
			float			fTopInset = 3;
			float			fRightInset = 3;
			float			fBottomInset = 2;
};
// clang-format on

#endif // _TEXT_VIEW_H
