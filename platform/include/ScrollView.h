// SPDX-License-Identifier: MIT
#ifndef _SCROLL_VIEW_H
#define _SCROLL_VIEW_H

#include <ScrollBar.h>

// A frame around a target view, with scroll bars that scroll it. The
// scroll view takes the target's place: its frame is the target's frame
// grown by the border and the bars, and the target moves inside it.
// clang-format off
class BScrollView : public BView {
public:
							BScrollView(const char* name, BView* target,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = 0, bool horizontal = false,
								bool vertical = false,
								border_style border = B_FANCY_BORDER);
	virtual					~BScrollView();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			FrameResized(float newWidth, float newHeight)
								override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;

			BScrollBar*		ScrollBar(orientation direction) const;

	virtual	void			SetBorder(border_style border);
			border_style	Border() const;

	// Draws the border in the keyboard navigation colour while the
	// target has the focus; only a fancy border can show it.
	virtual	status_t		SetBorderHighlighted(bool highlighted);
			bool			IsBorderHighlighted() const;

			void			SetTarget(BView* target);
			BView*			Target() const;

	// The width of a border style's frame on each side.
	static	float			BorderSize(border_style border);

private:
			void			_Layout();
			BRect			_TargetFrame() const;
			bool			_OwnsTarget() const;
			void			_DrawPlainBorder(BRect bounds);
			void			_DrawFancyBorder(BRect bounds);
			void			_DrawCorner();

	static	BRect			_ComputeFrame(BView* target, bool horizontal,
								bool vertical, border_style border);
	static	BRect			_TargetFrame(BRect bounds, border_style border,
								bool horizontal, bool vertical);
	static	BRect			_VerticalBarFrame(BRect target);
	static	BRect			_HorizontalBarFrame(BRect target);

			BView*			fTarget;
			BScrollBar*		fHorizontalBar = NULL;
			BScrollBar*		fVerticalBar = NULL;
			border_style	fBorder;
			bool			fHighlighted = false;
};
// clang-format on

#endif // _SCROLL_VIEW_H
