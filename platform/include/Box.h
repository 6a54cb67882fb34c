// SPDX-License-Identifier: MIT
#ifndef _BOX_H
#define _BOX_H

#include <View.h>

// A frame that groups views. Its label, a string in the bold font or any
// view, sits at the top left and breaks the top line of the border,
// which runs through the middle of the label.
// clang-format off
class BBox : public BView {
public:
							BBox(BRect frame, const char* name = NULL,
								uint32 resizingMode
									= B_FOLLOW_LEFT | B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS
									| B_NAVIGABLE_JUMP,
								border_style border = B_FANCY_BORDER);
	virtual					~BBox();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			FrameResized(float width, float height)
								override;

	virtual	void			SetBorder(border_style border);
			border_style	Border() const;

			// A string label replaces a label view, which is deleted, and
			// the other way round.
			void			SetLabel(const char* string);
			status_t		SetLabel(BView* viewLabel);
			const char*		Label() const;
			BView*			LabelView() const;

private:
			void			_ClearLabel();
			float			_TopLine() const;
			void			_DrawBorder(BRect frame);
			void			_DrawLabel(rgb_color color);

			char*			fLabel = NULL;
			BView*			fLabelView = NULL;
			border_style	fBorder;
};
// clang-format on

#endif // _BOX_H
