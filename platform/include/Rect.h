// SPDX-License-Identifier: MIT
#ifndef _RECT_H
#define _RECT_H

#include <Point.h>

// An axis-aligned rectangle whose right and bottom edges are inside it:
// (0, 0, 9, 9) covers 10 x 10 pixels and Width() is 9.
// clang-format off
class BRect {
public:
	// With right and bottom at -1 against left and top at 0, a default rectangle is empty: 0 <= -1
	// fails in IsValid(), and Width() gives -1, which with inclusive edges means zero columns.
	float				left = 0.0f;
	float				top = 0.0f;
	float				right = -1.0f;
	float				bottom = -1.0f;

	constexpr			BRect() = default;
	// clang-format on
	constexpr BRect(float l, float t, float r, float b) :
		left(l),
		top(t),
		right(r),
		bottom(b)
	{
	}
	// clang-format off
						BRect(BPoint leftTop, BPoint rightBottom);

			void		Set(float l, float t, float r, float b);
			void		PrintToStream() const;

			BPoint		LeftTop() const { return BPoint(left, top); }
			BPoint		RightBottom() const { return BPoint(right, bottom); }
			BPoint		LeftBottom() const { return BPoint(left, bottom); }
			BPoint		RightTop() const { return BPoint(right, top); }
			void		SetLeftTop(BPoint point);
			void		SetRightBottom(BPoint point);
			void		SetLeftBottom(BPoint point);
			void		SetRightTop(BPoint point);

			void		InsetBy(float dx, float dy);
			void		InsetBy(BPoint delta);
			void		OffsetBy(float dx, float dy);
			void		OffsetBy(BPoint delta);
			void		OffsetTo(float x, float y);
			void		OffsetTo(BPoint point);
			BRect&		InsetBySelf(float dx, float dy);
			BRect&		InsetBySelf(BPoint delta);
			BRect		InsetByCopy(float dx, float dy) const;
			BRect		InsetByCopy(BPoint delta) const;
			BRect&		OffsetBySelf(float dx, float dy);
			BRect&		OffsetBySelf(BPoint delta);
			BRect		OffsetByCopy(float dx, float dy) const;
			BRect		OffsetByCopy(BPoint delta) const;
			BRect&		OffsetToSelf(float x, float y);
			BRect&		OffsetToSelf(BPoint point);
			BRect		OffsetToCopy(float x, float y) const;
			BRect		OffsetToCopy(BPoint point) const;

			bool		operator==(BRect other) const;
			bool		operator!=(BRect other) const;
			// Intersection and union.
			BRect		operator&(BRect other) const;
			BRect		operator|(BRect other) const;

			bool		IsValid() const { return left <= right && top <= bottom; }
			float		Width() const { return right - left; }
			int32		IntegerWidth() const;
			float		Height() const { return bottom - top; }
			int32		IntegerHeight() const;
			bool		Intersects(BRect other) const;
			bool		Contains(BPoint point) const;
			bool		Contains(BRect other) const;
};
// clang-format on

#endif // _RECT_H
