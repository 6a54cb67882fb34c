// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTE_LAYOUT_H
#define ATTRIBUTE_LAYOUT_H

#include <InterfaceDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

class BView;

// The label-and-divider layout every attribute view shares: where the
// label's text starts, where the value starts, and how the single value
// control is placed. A view keeps one of these beside its value members and
// runs CalculateOffsets() from its SetDivider() and SetAlignment().
//
// The label lies left of the divider; with the label right-aligned its
// text ends kLabelGap pixels before the divider. The value starts at the
// divider and reaches to the right edge of the row.
// clang-format off
class AttributeLayout {
public:
	// Divider and alignments that every view takes on when it is attached.
	static	constexpr float	kAttachedDivider = 100;
	static	constexpr alignment kAttachedLabelAlign = B_ALIGN_RIGHT;
	static	constexpr alignment kAttachedValueAlign = B_ALIGN_LEFT;

	// Added to the label's measured width at attachment: the space between
	// a right-aligned label and the divider.
	static	constexpr float	kLabelGap = 8;

	// Extra height of a row over the font's height, and the space kept
	// free right of the value control.
	static	constexpr float	kRowPadding = 8;
	static	constexpr float	kRightMargin = 4;

	// Measures the plain font's height and, when given, the label's width
	// (without the gap; MeasureLabel() adds it at attachment). Starts with
	// divider 100, label left-aligned, value right-aligned and both x
	// positions 0.
							AttributeLayout(const char* label = NULL);

	// Stores both alignments as given, whatever the numbers; any number
	// other than B_ALIGN_RIGHT or B_ALIGN_CENTER lays out as left.
			void			SetAlignment(alignment label, alignment value);
			void			GetAlignment(alignment* label,
								alignment* value) const;
			alignment		LabelAlignment() const;
			alignment		ValueAlignment() const;

			void			SetDivider(float divider);
			float			Divider() const { return fDivider; }

	// Label width = the label's width in the plain font + kLabelGap, as
	// measured when the view is attached.
			void			MeasureLabel(const char* label);
			void			SetLabelWidth(float width) { fLabelWidth = width; }

	// Steps 1 and 2 of the layout: label x from the divider and the label
	// alignment, value x from the view's bounds and the value alignment.
			void			CalculateOffsets(BRect viewBounds);

	// Step 3 for a view with a single value control: moves it to
	// (value x, 0) and gives it the width up to the parent's right edge
	// (less kRightMargin) and the row height. Does nothing without a
	// control. The width is not clamped: a value pushed to the view's right
	// edge leaves the control zero or negative wide.
			void			PlaceControl(BView* control,
								BRect parentBounds) const;

	// Frame of the single value control when it is created: from value x to
	// the view's right edge, from the view's top to the font's height.
			BRect			ControlFrame(BRect viewBounds) const;

	// Where the label's text is drawn: its baseline lies at the font's
	// height.
			BPoint			LabelPoint() const;

			float			LabelX() const { return fLabelX; }
			float			ValueX() const { return fValueX; }
			float			FontHeight() const { return fFontHeight; }
			float			LabelWidth() const { return fLabelWidth; }

	// Font height + kRowPadding: the height of a one-line row.
			float			RowHeight() const;

	// Ascent + descent + leading of the plain font.
	static	float			PlainFontHeight();

private:
			float			fLabelX = 0;
			float			fFontHeight = 0;
			float			fValueX = 0;
			float			fLabelWidth = 0;
			float			fDivider = kAttachedDivider;
			// Kept as plain numbers: the host may pass any number here and
			// must get the same number back.
			int32			fLabelAlign = B_ALIGN_LEFT;
			int32			fValueAlign = B_ALIGN_RIGHT;
};
// clang-format on

#endif // ATTRIBUTE_LAYOUT_H
