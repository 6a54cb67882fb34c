// SPDX-License-Identifier: MIT
#ifndef _SCROLL_BAR_H
#define _SCROLL_BAR_H

#include <String.h>
#include <View.h>

#define B_V_SCROLL_BAR_WIDTH 14.0f
#define B_H_SCROLL_BAR_HEIGHT 14.0f

// A bar that scrolls a target view. Its value is the target's scroll
// offset along the bar's axis: SetValue() scrolls the target, and the
// target's ScrollTo() sets the value. Arrows step by the small step, a
// click beside the thumb by the big step, and the thumb can be dragged.
// clang-format off
class BScrollBar : public BView {
public:
							BScrollBar(BRect frame, const char* name,
								BView* target, float min, float max,
								orientation direction);
	virtual					~BScrollBar();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			FrameResized(float newWidth, float newHeight)
								override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;

	// Called after the value changed; scrolls the target there.
	virtual	void			ValueChanged(float newValue);

			void			SetValue(float value);
			float			Value() const;
			void			SetProportion(float proportion);
			float			Proportion() const;
			void			SetRange(float min, float max);
			void			GetRange(float* min, float* max) const;
			void			SetSteps(float smallStep, float largeStep);
			void			GetSteps(float* smallStep,
								float* largeStep) const;
			void			SetTarget(BView* target);
			void			SetTarget(const char* targetName);
			BView*			Target() const;
			orientation		Orientation() const;

private:
			enum part {
				kNoPart,
				kDecrementArrow,
				kIncrementArrow,
				kPageBefore,
				kPageAfter,
				kThumb
			};

			float			_Along(BPoint point) const;
			float			_TrackLength() const;
			BRect			_DecrementArrowFrame() const;
			BRect			_IncrementArrowFrame() const;
			BRect			_ThumbFrame() const;
			float			_ThumbLength() const;
			part			_PartAt(BPoint where) const;
			float			_ValueForThumbStart(float position) const;
			bool			_IsEnabled() const;
			BView*			_LiveTarget() const;
			void			_DrawArrow(BRect frame, bool decrement,
								bool pressed);
			void			_DrawThumb(BRect frame);

			BView*			fTarget = NULL;
			BString			fTargetName;
			orientation		fOrientation;
			float			fMin;
			float			fMax;
			float			fValue = 0.0f;
			float			fProportion = 0.0f;
			float			fSmallStep = 1.0f;
			float			fLargeStep = 10.0f;

			part			fPressedPart = kNoPart;
			float			fThumbGrab = 0.0f;
};
// clang-format on

#endif // _SCROLL_BAR_H
