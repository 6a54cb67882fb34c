// SPDX-License-Identifier: MIT
// The painter at a scale: shapes in units, pixels on the device.
#include <Bitmap.h>
#include <Font.h>
#include <GraphicsDefs.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PixelCanvas.h"


namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};


bool
IsGrey(rgb_color color)
{
	return color.red > 10 && color.red < 245;
}

} // namespace


TEST(ScaledPainterTest, AFilledPolygonCoversItsCornerPixelsWhole)
{
	// At 2 every unit pixel is 2 x 2: the corners (0, 0), (4, 0) and
	// (0, 4) cover device pixels 0-1 and 8-9 whole.
	PixelCanvas canvas(12, 12, kWhite);
	canvas.Painter().SetScale(2);
	canvas.Painter().SetHighColor(kBlack);
	canvas.Painter().FillTriangle(BPoint(0, 0), BPoint(4, 0), BPoint(0, 4));

	for (BPoint corner : {BPoint(0, 0), BPoint(8, 0), BPoint(0, 8)}) {
		for (int32 dy = 0; dy < 2; dy++) {
			for (int32 dx = 0; dx < 2; dx++) {
				EXPECT_TRUE(canvas.IsPainted(corner.x + dx, corner.y + dy))
					<< corner.x + dx << ", " << corner.y + dy;
			}
		}
	}
	EXPECT_EQ(canvas.InkBounds(), BRect(0, 0, 9, 9));
	EXPECT_FALSE(canvas.IsPainted(9, 9));
}


TEST(ScaledPainterTest, PatternsKeepTheirSizeInUnits)
{
	PixelCanvas canvas(16, 16, kWhite);
	canvas.Painter().SetScale(2);
	canvas.Painter().SetHighColor(kBlack);
	canvas.Painter().SetLowColor(kWhite);
	canvas.Painter().FillRect(BRect(0, 0, 7, 7), B_MIXED_COLORS);

	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 16; x++) {
			EXPECT_EQ(canvas.IsPainted(x, y), canvas.IsPainted(x & ~1, y & ~1))
				<< x << ", " << y;
		}
	}
	EXPECT_NE(canvas.IsPainted(0, 0), canvas.IsPainted(2, 0));
}


TEST(ScaledPainterTest, BitmapsAreScaledSmoothlyAndOnlyAtAScale)
{
	// Black and white columns, one unit each.
	BBitmap bitmap(BRect(0, 0, 3, 0), B_RGB32);
	uint8* bits = (uint8*)bitmap.Bits();
	for (int32 x = 0; x < 4; x++) {
		uint8 value = x % 2 == 0 ? 0 : 255;
		memset(bits + x * 4, value, 3);
		bits[x * 4 + 3] = 255;
	}

	PixelCanvas one(4, 1, kWhite);
	one.Painter().DrawBitmap(&bitmap, BPoint(0, 0));
	for (int32 x = 0; x < 4; x++)
		EXPECT_FALSE(IsGrey(one.At(x, 0))) << x;

	PixelCanvas two(8, 2, kWhite);
	two.Painter().SetScale(2);
	two.Painter().DrawBitmap(&bitmap, BPoint(0, 0));
	int32 greys = 0;
	for (int32 x = 0; x < 8; x++)
		greys += IsGrey(two.At(x, 0)) ? 1 : 0;
	EXPECT_GE(greys, 4) << "enlarged by whole pixels, not smoothly";
	// The first pixel is the source's at its edge.
	EXPECT_EQ(two.At(0, 0).red, 0);
	EXPECT_EQ(two.At(0, 1), two.At(0, 0));
}


TEST(ScaledPainterTest, TextMovesThePenByItsWidthInUnits)
{
	PixelCanvas canvas(200, 40, kWhite);
	BPrivate::Painter& painter = canvas.Painter();
	painter.SetScale(2);
	painter.SetFont(*be_plain_font);
	painter.SetHighColor(kBlack);
	painter.DrawString("Scale", 5, BPoint(3, 14));

	float width = be_plain_font->StringWidth("Scale");
	EXPECT_FLOAT_EQ(painter.PenLocation().x, 3 + width);
	// The ink lies where the units put it, twice as far out.
	BRect ink = canvas.InkBounds();
	ASSERT_TRUE(ink.IsValid());
	EXPECT_GE(ink.left, 2 * 3 - 2);
	EXPECT_LE(ink.right, 2 * (3 + width) + 2);
	EXPECT_GT(ink.right, 2 * (3 + width) - 8);
	EXPECT_LE(ink.bottom, 2 * 14 + 2 * 4);
}
