// SPDX-License-Identifier: MIT
#include <Rect.h>

#include <gtest/gtest.h>


// Checks the rectangle arithmetic, in which the right and bottom edges belong to the rectangle.
// Two rectangles that share just an edge or a corner therefore intersect.
TEST(RectTest, RightAndBottomEdgesAreInside)
{
	BRect rect(0, 0, 9, 9);
	// The width is right minus left, so columns 0 to 9 give 9, although they are ten pixels.
	EXPECT_FLOAT_EQ(rect.Width(), 9);
	EXPECT_EQ(rect.IntegerWidth(), 9);
	EXPECT_TRUE(rect.Contains(BPoint(9, 9)));
	EXPECT_FALSE(rect.Contains(BPoint(9.5, 0)));
	EXPECT_TRUE(rect.Intersects(BRect(9, 9, 20, 20)));
	EXPECT_FALSE(rect.Intersects(BRect(10, 0, 20, 20)));
	EXPECT_FALSE(BRect().IsValid());
}


TEST(RectTest, InsetOffsetAndCombine)
{
	BRect rect(124, 5, 430, 309);
	rect.OffsetTo(0, 0);
	// The size is kept: 430 - 124 = 306 and 309 - 5 = 304.
	EXPECT_EQ(rect, BRect(0, 0, 306, 304));
	EXPECT_EQ(rect.InsetByCopy(5, 5), BRect(5, 5, 301, 299));
	EXPECT_EQ(BRect(0, 0, 10, 10) & BRect(5, 5, 20, 20), BRect(5, 5, 10, 10));
	EXPECT_EQ(BRect(0, 0, 10, 10) | BRect(5, 5, 20, 20), BRect(0, 0, 20, 20));
	// Rectangles that do not meet give an invalid rectangle as their intersection.
	EXPECT_FALSE((BRect(0, 0, 1, 1) & BRect(5, 5, 6, 6)).IsValid());

	BPoint point(50, -3);
	// Each coordinate goes to the nearest edge on its own: 50 becomes 9 and -3 becomes 0.
	point.ConstrainTo(BRect(0, 0, 9, 9));
	EXPECT_EQ(point, BPoint(9, 0));
}
