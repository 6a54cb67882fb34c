// SPDX-License-Identifier: MIT
#include <Point.h>

#include <Rect.h>

#include <stdio.h>


// Gives points their arithmetic, comparison and clamping, working on x and y separately; the
// compound operators change the point, the plain ones return a new one.
const BPoint B_ORIGIN(0, 0);


void
BPoint::ConstrainTo(BRect rect)
{
	// The right edge is applied first, so in a rectangle with left 8 and right 2 the left edge
	// wins and x becomes 8.
	x = max_c(min_c(x, rect.right), rect.left);
	y = max_c(min_c(y, rect.bottom), rect.top);
}


void
BPoint::PrintToStream() const
{
	printf("BPoint(x:%.0f, y:%.0f)\n", x, y);
}


BPoint
BPoint::operator+(const BPoint& other) const
{
	return BPoint(x + other.x, y + other.y);
}


BPoint
BPoint::operator-(const BPoint& other) const
{
	return BPoint(x - other.x, y - other.y);
}


BPoint
BPoint::operator-() const
{
	return BPoint(-x, -y);
}


BPoint&
BPoint::operator+=(const BPoint& other)
{
	x += other.x;
	y += other.y;
	return *this;
}


BPoint&
BPoint::operator-=(const BPoint& other)
{
	x -= other.x;
	y -= other.y;
	return *this;
}


bool
BPoint::operator==(const BPoint& other) const
{
	return x == other.x && y == other.y;
}


bool
BPoint::operator!=(const BPoint& other) const
{
	return !(*this == other);
}
