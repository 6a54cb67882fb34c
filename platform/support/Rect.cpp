// SPDX-License-Identifier: MIT
#include <Rect.h>

#include <math.h>
#include <stdio.h>


// Implements a rectangle as four independent float edges, which the constructor and setters store
// as given, without sorting them. InsetBy, OffsetBy and OffsetTo do the actual moving in place;
// the Self variants call them and return the rectangle for chaining, and the Copy variants work on
// a copy and leave the original alone. Overloads taking a BPoint pass its x and y on.
BRect::BRect(BPoint leftTop, BPoint rightBottom) :
	left(leftTop.x),
	top(leftTop.y),
	right(rightBottom.x),
	bottom(rightBottom.y)
{
}


void
BRect::Set(float l, float t, float r, float b)
{
	left = l;
	top = t;
	right = r;
	bottom = b;
}


void
BRect::PrintToStream() const
{
	printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
}


void
BRect::SetLeftTop(BPoint point)
{
	left = point.x;
	top = point.y;
}


void
BRect::SetRightBottom(BPoint point)
{
	right = point.x;
	bottom = point.y;
}


void
BRect::SetLeftBottom(BPoint point)
{
	left = point.x;
	bottom = point.y;
}


void
BRect::SetRightTop(BPoint point)
{
	right = point.x;
	top = point.y;
}


// Each edge moves by the full delta, so the width shrinks by 2 * dx; a negative delta grows the
// rectangle.
void
BRect::InsetBy(float dx, float dy)
{
	left += dx;
	right -= dx;
	top += dy;
	bottom -= dy;
}


void
BRect::InsetBy(BPoint delta)
{
	InsetBy(delta.x, delta.y);
}


void
BRect::OffsetBy(float dx, float dy)
{
	left += dx;
	right += dx;
	top += dy;
	bottom += dy;
}


void
BRect::OffsetBy(BPoint delta)
{
	OffsetBy(delta.x, delta.y);
}


void
BRect::OffsetTo(float x, float y)
{
	// The far edges come first because they need the old left and top. Moving left 2, right 10 to
	// x = 5 gives right 5 + 8 = 13.
	right = x + (right - left);
	bottom = y + (bottom - top);
	left = x;
	top = y;
}


void
BRect::OffsetTo(BPoint point)
{
	OffsetTo(point.x, point.y);
}


BRect&
BRect::InsetBySelf(float dx, float dy)
{
	InsetBy(dx, dy);
	return *this;
}


BRect
BRect::InsetByCopy(float dx, float dy) const
{
	BRect copy(*this);
	copy.InsetBy(dx, dy);
	return copy;
}


BRect&
BRect::OffsetBySelf(float dx, float dy)
{
	OffsetBy(dx, dy);
	return *this;
}


BRect
BRect::OffsetByCopy(float dx, float dy) const
{
	BRect copy(*this);
	copy.OffsetBy(dx, dy);
	return copy;
}


BRect&
BRect::InsetBySelf(BPoint delta)
{
	return InsetBySelf(delta.x, delta.y);
}


BRect
BRect::InsetByCopy(BPoint delta) const
{
	return InsetByCopy(delta.x, delta.y);
}


BRect&
BRect::OffsetBySelf(BPoint delta)
{
	return OffsetBySelf(delta.x, delta.y);
}


BRect
BRect::OffsetByCopy(BPoint delta) const
{
	return OffsetByCopy(delta.x, delta.y);
}


BRect&
BRect::OffsetToSelf(float x, float y)
{
	OffsetTo(x, y);
	return *this;
}


BRect&
BRect::OffsetToSelf(BPoint point)
{
	return OffsetToSelf(point.x, point.y);
}


BRect
BRect::OffsetToCopy(float x, float y) const
{
	BRect copy(*this);
	copy.OffsetTo(x, y);
	return copy;
}


BRect
BRect::OffsetToCopy(BPoint point) const
{
	return OffsetToCopy(point.x, point.y);
}


bool
BRect::operator==(BRect other) const
{
	return left == other.left && top == other.top && right == other.right
		&& bottom == other.bottom;
}


bool
BRect::operator!=(BRect other) const
{
	return !(*this == other);
}


// Without overlap the edges come out crossed: spans 0 to 10 and 20 to 30 give left 20 and right
// 10.
BRect
BRect::operator&(BRect other) const
{
	return BRect(max_c(left, other.left), max_c(top, other.top),
		min_c(right, other.right), min_c(bottom, other.bottom));
}


BRect
BRect::operator|(BRect other) const
{
	return BRect(min_c(left, other.left), min_c(top, other.top),
		max_c(right, other.right), max_c(bottom, other.bottom));
}


int32
BRect::IntegerWidth() const
{
	// Rounded up, so a span of 10.2 gives 11.
	return (int32)ceilf(right - left);
}


int32
BRect::IntegerHeight() const
{
	return (int32)ceilf(bottom - top);
}


bool
BRect::Intersects(BRect other) const
{
	if (!IsValid() || !other.IsValid())
		return false;
	// Touching edges count as an intersection, since only a strict gap on one side rules it out.
	return !(other.left > right || other.right < left || other.top > bottom
		|| other.bottom < top);
}


bool
BRect::Contains(BPoint point) const
{
	return point.x >= left && point.x <= right && point.y >= top
		&& point.y <= bottom;
}


// Equal edges count as inside, so a rectangle contains itself.
bool
BRect::Contains(BRect other) const
{
	return other.left >= left && other.right <= right && other.top >= top
		&& other.bottom <= bottom;
}
