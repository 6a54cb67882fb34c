// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <Bitmap.h>
#include <Font.h>
#include <InterfaceDefs.h>

#include <stdlib.h>

#include "PixelCanvas.h"

using BPrivate::Painter;

namespace {

// Checks the painter by drawing on tiny targets and reading the pixels back. Most tests fill a
// PixelCanvas with one colour, set state on its Painter, draw, and then look at single pixels, at
// the bounds of the ink or at a predicate that says which pixels should be painted. Shapes,
// clipping and offsets run from a table through CoverageTest, while two fixtures hold the set-up
// for palette bitmaps and for text. Some tests paint straight into a BBitmap to see its raw bytes.
// Blended colours are compared with a small tolerance, plain ones exactly.
const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kGrey = {216, 216, 216, 255};
const rgb_color kRed = {255, 0, 0, 255};


// Both ends count, as they do in a BRect, so the numbers of a rectangle can be used unchanged.
bool
Between(int32 value, int32 low, int32 high)
{
	return value >= low && value <= high;
}


// Alpha is compared as well. The default tolerance of 1 absorbs the rounding of a blend, where 127
// and 128 are equally good answers for half.
bool
Near(rgb_color actual, rgb_color expected, int tolerance = 1)
{
	return abs(actual.red - expected.red) <= tolerance
		&& abs(actual.green - expected.green) <= tolerance
		&& abs(actual.blue - expected.blue) <= tolerance
		&& abs(actual.alpha - expected.alpha) <= tolerance;
}


::testing::AssertionResult
ColorIs(rgb_color actual, rgb_color expected, int tolerance = 1)
{
	if (Near(actual, expected, tolerance))
		return ::testing::AssertionSuccess();
	// The components are cast to int because a uint8 would be printed as a character.
	return ::testing::AssertionFailure()
		<< "got (" << (int)actual.red << "," << (int)actual.green << ","
		<< (int)actual.blue << "," << (int)actual.alpha << "), expected ("
		<< (int)expected.red << "," << (int)expected.green << ","
		<< (int)expected.blue << "," << (int)expected.alpha << ")";
}


// clang-format off
struct CoverageCase {
	const char*									name;
	// Runs on a fresh white canvas with the high colour already black. Other state it needs, such
	// as pen size, offset or clip, it sets itself.
	std::function<void(Painter&)>				draw;
	// Tells whether the pixel at x, y has to be painted, in canvas coordinates, so after offset
	// and clipping.
	std::function<bool(int32 x, int32 y)>		expected;
};
// clang-format on


const CoverageCase kCoverageCases[] = {
	{"FillRectIncludesRightAndBottomEdges",
		[](Painter& p) { p.FillRect(BRect(0, 0, 9, 9)); },
		[](int32 x, int32 y) { return x <= 9 && y <= 9; }},
	{"StrokeRectOutlinesEdgePixels",
		[](Painter& p) { p.StrokeRect(BRect(0, 0, 9, 9)); },
		[](int32 x, int32 y) {
			// The outline is the 10 x 10 square without its 8 x 8 inside, 36 pixels in all.
			return x <= 9 && y <= 9 && (x == 0 || x == 9 || y == 0 || y == 9);
		}},
	{"StrokeRectWithThickPenIsCentredOnEdge",
		[](Painter& p) {
			p.SetPenSize(3);
			p.StrokeRect(BRect(5, 5, 14, 14));
		},
		[](int32 x, int32 y) {
			// A pen of 3 reaches one pixel to each side of the edge: the edge at 5 covers 4 to 6
			// and the one at 14 covers 13 to 15. That leaves a hole from 7 to 12.
			return Between(x, 4, 15) && Between(y, 4, 15)
				&& !(Between(x, 7, 12) && Between(y, 7, 12));
		}},
	{"HorizontalLineLightsBothEnds",
		[](Painter& p) { p.StrokeLine(BPoint(0, 5), BPoint(9, 5)); },
		[](int32 x, int32 y) { return y == 5 && x <= 9; }},
	{"VerticalLineDrawnBackwards",
		[](Painter& p) { p.StrokeLine(BPoint(3, 7), BPoint(3, 2)); },
		[](int32 x, int32 y) { return x == 3 && Between(y, 2, 7); }},
	{"DiagonalLine",
		[](Painter& p) { p.StrokeLine(BPoint(0, 0), BPoint(5, 5)); },
		[](int32 x, int32 y) { return x == y && x <= 5; }},
	{"ThickHorizontalLineCoversEndPixels",
		[](Painter& p) {
			p.SetPenSize(3);
			p.StrokeLine(BPoint(2, 5), BPoint(9, 5));
		},
		[](int32 x, int32 y) { return Between(x, 2, 9) && Between(y, 4, 6); }},
	{"ClippedToClipRect",
		[](Painter& p) {
			// The fill is cut to the clip rectangle, and the line at y = 2 lies wholly above it,
			// so it must leave no trace.
			p.SetClipRect(BRect(5, 5, 14, 14));
			p.FillRect(BRect(0, 0, 19, 19));
			p.StrokeLine(BPoint(0, 2), BPoint(19, 2));
		},
		[](int32 x, int32 y) {
			return Between(x, 5, 14) && Between(y, 5, 14);
		}},
	{"OffsetMovesViewCoordinates",
		[](Painter& p) {
			p.SetOffset(BPoint(3, 4));
			p.FillRect(BRect(0, 0, 1, 1));
		},
		[](int32 x, int32 y) { return Between(x, 3, 4) && Between(y, 4, 5); }},
	{"OffsetAndClipTogether",
		[](Painter& p) {
			// The clip rectangle is in target coordinates and does not move with the offset. The
			// fill moves to 5 to 12 and is cut at 10, leaving 10 to 12; a clip moved by the offset
			// would start at 20, off the canvas.
			p.SetOffset(BPoint(10, 10));
			p.SetClipRect(BRect(10, 10, 19, 19));
			p.FillRect(BRect(-5, -5, 2, 2));
		},
		[](int32 x, int32 y) {
			return Between(x, 10, 12) && Between(y, 10, 12);
		}},
	{"InvalidRectDrawsNothing",
		[](Painter& p) {
			p.FillRect(BRect(5, 5, 4, 4));
			p.StrokeRect(BRect());
		},
		[](int32, int32) { return false; }},
	{"StrokedTriangleLightsItsCorners",
		[](Painter& p) {
			// The slanted side runs where x + y is 6, from (6, 0) to (0, 6).
			p.StrokeTriangle(BPoint(0, 0), BPoint(6, 0), BPoint(0, 6));
		},
		[](int32 x, int32 y) {
			return (y == 0 && x <= 6) || (x == 0 && y <= 6)
				|| (x + y == 6 && x <= 6 && y <= 6);
		}},
};


void
PrintTo(const CoverageCase& test, std::ostream* out)
{
	*out << test.name;
}


// clang-format off
class CoverageTest : public ::testing::TestWithParam<CoverageCase> {
};
// clang-format on


TEST_P(CoverageTest, PaintsExactlyTheExpectedPixels)
{
	PixelCanvas canvas(20, 20, kWhite);
	canvas.Painter().SetHighColor(kBlack);
	GetParam().draw(canvas.Painter());
	// Mismatches returns a text describing the differences, so an empty string means that each
	// pixel is as expected and a failure shows where it is not.
	EXPECT_EQ(canvas.Mismatches(GetParam().expected), "");
}


INSTANTIATE_TEST_SUITE_P(Painter, CoverageTest,
	::testing::ValuesIn(kCoverageCases),
	[](const ::testing::TestParamInfo<CoverageCase>& info) {
		return std::string(info.param.name);
	});


TEST(PainterShapes, RoundRectLeavesCornersUnpainted)
{
	// Filled and stroked shapes must share the same outline, so both go through the same checks
	// and differ only at the centre.
	for (bool fill : {true, false}) {
		PixelCanvas canvas(20, 20, kWhite);
		canvas.Painter().SetHighColor(kBlack);
		if (fill)
			canvas.Painter().FillRoundRect(BRect(0, 0, 19, 19), 5, 5);
		else
			canvas.Painter().StrokeRoundRect(BRect(0, 0, 19, 19), 5, 5);

		SCOPED_TRACE(fill ? "fill" : "stroke");
		// The rounded shape still has to touch all four edges of its rectangle.
		EXPECT_EQ(canvas.InkBounds(), BRect(0, 0, 19, 19));
		for (BPoint corner : {BPoint(0, 0), BPoint(19, 0), BPoint(0, 19),
				 BPoint(19, 19), BPoint(1, 0), BPoint(0, 1)}) {
			EXPECT_FALSE(canvas.IsPainted(corner.x, corner.y))
				<< corner.x << "," << corner.y;
		}
		// The straight parts of the edges.
		EXPECT_TRUE(canvas.IsPainted(10, 0));
		EXPECT_TRUE(canvas.IsPainted(0, 10));
		EXPECT_TRUE(canvas.IsPainted(19, 10));
		EXPECT_TRUE(canvas.IsPainted(10, 19));
		EXPECT_EQ(canvas.IsPainted(10, 10), fill);
	}
}


TEST(PainterShapes, EllipseFillsItsRectSymmetrically)
{
	for (bool fill : {true, false}) {
		// The canvas is two pixels larger than the ellipse, so ink past the right or bottom edge
		// would show in the bounds.
		PixelCanvas canvas(12, 12, kWhite);
		canvas.Painter().SetHighColor(kBlack);
		if (fill)
			canvas.Painter().FillEllipse(BRect(0, 0, 9, 9));
		else
			canvas.Painter().StrokeEllipse(BRect(0, 0, 9, 9));

		SCOPED_TRACE(fill ? "fill" : "stroke");
		EXPECT_EQ(canvas.InkBounds(), BRect(0, 0, 9, 9));
		EXPECT_FALSE(canvas.IsPainted(0, 0));
		EXPECT_EQ(canvas.IsPainted(4, 4), fill);
		// Columns and rows mirror around the middle, so 2 pairs with 7. Swapping x and y must also
		// give the same picture because the rectangle is square.
		for (int32 y = 0; y < 10; y++) {
			for (int32 x = 0; x < 10; x++) {
				EXPECT_EQ(canvas.IsPainted(x, y), canvas.IsPainted(9 - x, y));
				EXPECT_EQ(canvas.IsPainted(x, y), canvas.IsPainted(x, 9 - y));
				EXPECT_EQ(canvas.IsPainted(x, y), canvas.IsPainted(y, x));
			}
		}
	}
}


TEST(PainterState, PopStateRestoresStateButNotPlacement)
{
	PixelCanvas canvas(20, 20, kWhite);
	Painter& painter = canvas.Painter();
	painter.SetHighColor(kRed);
	painter.SetOffset(BPoint(2, 2));
	painter.SetClipRect(BRect(0, 0, 9, 9));

	// Everything changed from here on, except the offset, has to be undone by PopState.
	painter.PushState();
	painter.SetHighColor(kBlack);
	painter.SetPenSize(4);
	painter.SetDrawingMode(B_OP_ALPHA);
	painter.MovePenTo(BPoint(7, 7));
	painter.SetOffset(BPoint(5, 5));
	painter.PopState();

	EXPECT_EQ(painter.HighColor(), kRed);
	EXPECT_EQ(painter.PenSize(), 1.0f);
	EXPECT_EQ(painter.DrawingMode(), B_OP_COPY);
	// The pen had not been moved before the push, so it returns to its initial place at the
	// origin.
	EXPECT_EQ(painter.PenLocation(), BPoint(0, 0));
	// The offset set after the push survives the pop.
	EXPECT_EQ(painter.Offset(), BPoint(5, 5));
	EXPECT_EQ(painter.ClipRect(), BRect(0, 0, 9, 9));

	// More pops than pushes change nothing.
	painter.PopState();
	EXPECT_EQ(painter.HighColor(), kRed);
}


TEST(PainterModes, SolidFillsPerMode)
{
	struct Case {
		drawing_mode mode;
		rgb_color expected;
	};
	// High red, low blue, drawn onto grey 216.
	const Case cases[] = {
		{B_OP_COPY, {255, 0, 0, 255}},
		{B_OP_OVER, {255, 0, 0, 255}},
		{B_OP_ERASE, {0, 0, 255, 255}},
		{B_OP_INVERT, {39, 39, 39, 255}},
		{B_OP_ADD, {255, 216, 216, 255}},
		{B_OP_SUBTRACT, {0, 216, 216, 255}},
		{B_OP_BLEND, {235, 108, 108, 255}},
		{B_OP_MIN, {216, 0, 0, 255}},
		{B_OP_MAX, {255, 216, 216, 255}},
		{B_OP_SELECT, {216, 216, 216, 255}},
	};
	// On grey 216 with red as high colour, invert gives 255 - 216 = 39, and add stops at 255 while
	// subtract stops at 0. Blend takes the mean, (216 + 255) / 2 = 235 for red and 108 for the
	// others. Erase paints the low colour, and select leaves the grey as it is.
	for (const Case& test : cases) {
		PixelCanvas canvas(4, 4, kGrey);
		canvas.Painter().SetHighColor(kRed);
		canvas.Painter().SetLowColor(make_color(0, 0, 255));
		canvas.Painter().SetDrawingMode(test.mode);
		canvas.Painter().FillRect(BRect(0, 0, 3, 3));
		EXPECT_TRUE(ColorIs(canvas.At(2, 2), test.expected))
			<< "mode " << test.mode;
	}
}


TEST(PainterModes, InvertRectIgnoresTheDrawingMode)
{
	PixelCanvas canvas(4, 4, kWhite);
	canvas.Painter().SetDrawingMode(B_OP_ALPHA);
	// Only columns 0 and 1 are inside the rectangle, so column 2 shows that nothing else was
	// touched.
	canvas.Painter().InvertRect(BRect(0, 0, 1, 3));
	EXPECT_EQ(canvas.At(1, 1), kBlack);
	EXPECT_EQ(canvas.At(2, 1), kWhite);
}


TEST(PainterModes, MixedPatternUsesLowColourOnlyWhenCopying)
{
	for (drawing_mode mode : {B_OP_COPY, B_OP_OVER}) {
		PixelCanvas canvas(8, 2, kGrey);
		canvas.Painter().SetHighColor(kBlack);
		canvas.Painter().SetLowColor(kWhite);
		canvas.Painter().SetDrawingMode(mode);
		canvas.Painter().FillRect(BRect(0, 0, 7, 1), B_MIXED_COLORS);
		EXPECT_EQ(canvas.At(0, 0), kBlack);
		// The pattern alternates like a chessboard, and this pixel belongs to the low colour. Copy
		// paints it, while over leaves the ground visible.
		EXPECT_EQ(canvas.At(1, 0), mode == B_OP_COPY ? kWhite : kGrey);
		EXPECT_EQ(canvas.At(1, 1), kBlack);
	}
}


TEST(PainterModes, ConstantAlphaBlendsHalfOverWhite)
{
	PixelCanvas canvas(10, 10, kWhite);
	Painter& painter = canvas.Painter();
	painter.SetDrawingMode(B_OP_ALPHA);
	painter.SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_OVERLAY);
	// Constant alpha comes from the high colour's alpha. Black at 128 leaves 127/255 of the white,
	// which is 127.
	painter.SetHighColor(make_color(0, 0, 0, 128));
	painter.FillRect(BRect(0, 0, 4, 9));

	// A black bitmap drawn at the same constant alpha blends alike.
	BBitmap bitmap(BRect(0, 0, 4, 9), B_RGB32);
	// The bitmap has no alpha of its own, so the 128 still set in the high colour applies to it
	// too. It lands beside the filled half.
	painter.DrawBitmap(&bitmap, BPoint(5, 0));

	EXPECT_TRUE(ColorIs(canvas.At(2, 2), make_color(127, 127, 127)));
	EXPECT_TRUE(ColorIs(canvas.At(7, 2), make_color(127, 127, 127)));
}


TEST(PainterModes, PixelAlphaUsesEachPixelsAlpha)
{
	BBitmap bitmap(BRect(0, 0, 1, 0), B_RGBA32);
	// Both pixels are red, stored as blue, green, red, alpha, with alphas 64 and 255. At 64 about
	// a quarter of the white is replaced, so green and blue fall from 255 to 191.
	const uint8 pixels[] = {0, 0, 255, 64, 0, 0, 255, 255};
	bitmap.SetBits(pixels, sizeof(pixels), 0, B_RGBA32);

	PixelCanvas canvas(2, 1, kWhite);
	canvas.Painter().SetDrawingMode(B_OP_ALPHA);
	canvas.Painter().SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
	canvas.Painter().DrawBitmap(&bitmap, BPoint(0, 0));

	EXPECT_TRUE(ColorIs(canvas.At(0, 0), make_color(255, 191, 191)));
	EXPECT_TRUE(ColorIs(canvas.At(1, 0), kRed));
}


TEST(PainterModes, CompositeIntoTransparentBitmapKeepsAlpha)
{
	for (alpha_function function : {B_ALPHA_COMPOSITE, B_ALPHA_OVERLAY}) {
		BBitmap bitmap(BRect(0, 0, 3, 3), B_RGBA32);
		Painter painter(&bitmap);
		ASSERT_TRUE(painter.IsValid());
		// This fill happens in the initial copy mode, so it replaces the pixels and brings alpha
		// to 0. The blending modes are set only afterwards.
		painter.SetHighColor(B_TRANSPARENT_COLOR);
		painter.FillRect(bitmap.Bounds());

		painter.SetDrawingMode(B_OP_ALPHA);
		painter.SetBlendingMode(B_CONSTANT_ALPHA, function);
		painter.SetHighColor(make_color(0, 0, 255, 128));
		painter.FillRect(bitmap.Bounds());
		painter.SetHighColor(make_color(255, 0, 0, 128));
		// The red covers only the left two columns, so one bitmap holds pixels painted once and
		// pixels painted twice.
		painter.FillRect(BRect(0, 0, 1, 3));

		const uint8* bits = (const uint8*)bitmap.Bits();
		// Bytes 12 to 15 are the fourth pixel of the top row, painted blue only; bytes 0 to 3 are
		// the first pixel, blue and then red. The indices run backwards because blue is stored
		// first.
		rgb_color once = make_color(bits[14], bits[13], bits[12], bits[15]);
		rgb_color twice = make_color(bits[2], bits[1], bits[0], bits[3]);
		if (function == B_ALPHA_COMPOSITE) {
			EXPECT_TRUE(ColorIs(once, make_color(0, 0, 255, 128)));
			// Red at half over half-transparent blue: 3/4 covered, two
			// thirds of it red.
			EXPECT_TRUE(ColorIs(twice, make_color(170, 0, 85, 192), 2));
		} else {
			// Overlay blends colours but leaves the bitmap transparent.
			EXPECT_EQ(once.alpha, 0);
			EXPECT_EQ(twice.alpha, 0);
		}
	}
}


// A 4 x 2 picture in the system palette: black, white, transparent, red.
class Cmap8Drawing : public ::testing::Test {
protected:
	// The set-up is here and not in a constructor because ASSERT_EQ returns from the function,
	// which a constructor does not allow.
	void SetUp() override
	{
		// The second row is transparent, transparent, black, white. Four indices fill a row
		// without padding.
		const uint8 indices[8] = {0, 63, 255, 42, 255, 255, 0, 63};
		fBitmap = new BBitmap(BRect(0, 0, 3, 1), B_CMAP8);
		ASSERT_EQ(fBitmap->InitCheck(), B_OK);
		fBitmap->SetBits(indices, sizeof(indices), 0, B_CMAP8);
	}

	void TearDown() override { delete fBitmap; }

	// clang-format off
	BBitmap*	fBitmap = nullptr;
};
// clang-format on


TEST_F(Cmap8Drawing, OverSkipsTheTransparentIndex)
{
	for (drawing_mode mode : {B_OP_OVER, B_OP_ALPHA}) {
		PixelCanvas canvas(6, 4, kGrey);
		canvas.Painter().SetDrawingMode(mode);
		// Drawn at (1, 1), so a bitmap pixel is found one further right and down on the canvas,
		// with a border of ground around it.
		canvas.Painter().DrawBitmap(fBitmap, BPoint(1, 1));

		EXPECT_EQ(canvas.At(1, 1), kBlack) << mode;
		EXPECT_EQ(canvas.At(2, 1), kWhite) << mode;
		EXPECT_EQ(canvas.At(3, 1), kGrey) << mode;
		EXPECT_EQ(canvas.At(4, 1), kRed) << mode;
		EXPECT_EQ(canvas.At(1, 2), kGrey) << mode;
		EXPECT_EQ(canvas.At(2, 2), kGrey) << mode;
		EXPECT_EQ(canvas.At(3, 2), kBlack) << mode;
		EXPECT_EQ(canvas.Mismatches([](int32 x, int32 y) {
			// The exceptions are the three transparent pixels: the third of the first row and the
			// first two of the second.
			return Between(x, 1, 4) && Between(y, 1, 2) && !(x == 3 && y == 1)
				&& !(y == 2 && x <= 2);
		}),
			"")
			<< mode;
	}
}


TEST_F(Cmap8Drawing, CopyPaintsTheTransparentIndexWhite)
{
	PixelCanvas canvas(6, 4, kGrey);
	canvas.Painter().DrawBitmap(fBitmap, BPoint(1, 1));
	// The transparent index has white as its palette colour with alpha 0; copying paints it as
	// opaque white.
	EXPECT_EQ(canvas.At(3, 1), kWhite);
	EXPECT_EQ(canvas.At(0, 0), kGrey);
}


TEST_F(Cmap8Drawing, ConstantAlphaAppliesToTheWholeBitmap)
{
	PixelCanvas canvas(6, 4, kWhite);
	canvas.Painter().SetDrawingMode(B_OP_ALPHA);
	canvas.Painter().SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_OVERLAY);
	canvas.Painter().SetHighColor(make_color(0, 0, 0, 128));
	canvas.Painter().DrawBitmap(fBitmap, BPoint(1, 1));
	EXPECT_TRUE(ColorIs(canvas.At(1, 1), make_color(127, 127, 127)));
	// The ground is white as well, so this holds whether the transparent pixel is skipped or
	// blended in as white.
	EXPECT_EQ(canvas.At(3, 1), kWhite);
}


TEST_F(Cmap8Drawing, ScalesByNearestPixel)
{
	PixelCanvas canvas(10, 6, kGrey);
	// Two by two source pixels are stretched to four by four, so each fills a 2 x 2 block: source
	// column 0 covers columns 2 and 3, and column 1 covers 4 and 5.
	canvas.Painter().DrawBitmap(fBitmap, BRect(0, 0, 1, 1), BRect(2, 2, 5, 5));
	EXPECT_EQ(canvas.At(2, 2), kBlack);
	EXPECT_EQ(canvas.At(3, 3), kBlack);
	EXPECT_EQ(canvas.At(4, 2), kWhite);
	EXPECT_EQ(canvas.At(5, 3), kWhite);
	// The source's second row is transparent, copied as white.
	EXPECT_EQ(canvas.At(2, 4), kWhite);
	EXPECT_EQ(canvas.At(5, 5), kWhite);
	EXPECT_EQ(canvas.InkBounds(), BRect(2, 2, 5, 5));
}


class TextDrawing : public ::testing::Test {
protected:
	TextDrawing() :
		fCanvas(120, 40, kWhite)
	{
		fCanvas.Painter().SetHighColor(kBlack);
		fCanvas.Painter().SetFont(*be_plain_font);
	}

	// Starts at a fixed point and leaves the pen at the end of the text, which lets a test carry
	// on from there. The length passed is in bytes.
	void Draw(const char* text)
	{
		fCanvas.Painter().DrawString(text, (int32)strlen(text),
			BPoint(kX, kBaseline));
	}

	// clang-format off
	static constexpr float kX = 10;
	// The baseline is the row just below letters without descenders, so their last ink is in row
	// 24.
	static constexpr float kBaseline = 25;

	PixelCanvas	fCanvas;
};
// clang-format on


TEST_F(TextDrawing, InkSitsOnTheBaseline)
{
	Draw("HIT");
	BRect ink = fCanvas.InkBounds();
	font_height height;
	be_plain_font->GetHeight(&height);

	ASSERT_TRUE(ink.IsValid());
	EXPECT_EQ(ink.bottom, kBaseline - 1);
	// One pixel of slack allows for the rounding of the ascent.
	EXPECT_GE(ink.top, kBaseline - height.ascent - 1);
	// A glyph may start slightly beside the pen position, so the left edge is only roughly kX.
	EXPECT_NEAR(ink.left, kX, 1.5);
	EXPECT_LE(ink.right, kX + be_plain_font->StringWidth("HIT"));
}


TEST_F(TextDrawing, DescendersGoBelowTheBaseline)
{
	Draw("gjpq");
	BRect ink = fCanvas.InkBounds();
	font_height height;
	be_plain_font->GetHeight(&height);
	EXPECT_GT(ink.bottom, kBaseline);
	EXPECT_LE(ink.bottom, kBaseline + height.descent + 1);
}


TEST_F(TextDrawing, PenAdvancesByTheStringWidth)
{
	Draw("Data Templates");
	// The pen has to move by exactly what StringWidth reports; otherwise text drawn in pieces
	// would not line up with text measured as a whole.
	EXPECT_FLOAT_EQ(fCanvas.Painter().PenLocation().x,
		kX + be_plain_font->StringWidth("Data Templates"));
	EXPECT_EQ(fCanvas.Painter().PenLocation().y, kBaseline);

	// Drawing on from the pen continues the line.
	fCanvas.Painter().DrawString("ab", 2);
	EXPECT_FLOAT_EQ(fCanvas.Painter().PenLocation().x,
		kX + be_plain_font->StringWidth("Data Templatesab"));
}


TEST_F(TextDrawing, TextIsAntialiasedInTheHighColour)
{
	fCanvas.Painter().SetHighColor(kRed);
	Draw("THE Wow");
	bool solid = false;
	bool partial = false;
	for (int32 y = 0; y < fCanvas.Height(); y++) {
		for (int32 x = 0; x < fCanvas.Width(); x++) {
			rgb_color c = fCanvas.At(x, y);
			// Red and white both have 255 in the red component, so any mix of them keeps it. Green
			// tells them apart: 0 is full ink, 255 is ground, and a value between is a smoothed
			// edge.
			EXPECT_EQ(c.red, 255);
			solid |= c == kRed;
			partial |= c.green > 0 && c.green < 255;
		}
	}
	EXPECT_TRUE(solid);
	EXPECT_TRUE(partial);
}


TEST_F(TextDrawing, TextIsClipped)
{
	// The clip ends at row 20, while the unclipped letters would reach row 24.
	fCanvas.Painter().SetClipRect(BRect(0, 0, 119, kBaseline - 5));
	Draw("HIT");
	EXPECT_LE(fCanvas.InkBounds().bottom, kBaseline - 5);
}


TEST(PainterTargets, DrawsIntoRgbBitmapsOnly)
{
	BBitmap cmap8(BRect(0, 0, 3, 3), B_CMAP8);
	// A palette bitmap is refused as a target through IsValid, so callers have to check that
	// before they draw.
	EXPECT_FALSE(Painter(&cmap8).IsValid());

	BBitmap rgb32(BRect(0, 0, 3, 3), B_RGB32);
	Painter painter(&rgb32);
	ASSERT_TRUE(painter.IsValid());
	// The alpha of 0 is given on purpose, to show that it is not stored in a space without alpha.
	painter.SetHighColor(make_color(1, 2, 3, 0));
	// Equal edges still make a rectangle of one pixel.
	painter.FillRect(BRect(0, 0, 0, 0));
	const uint8* bits = (const uint8*)rgb32.Bits();
	EXPECT_EQ(bits[0], 3);
	EXPECT_EQ(bits[1], 2);
	EXPECT_EQ(bits[2], 1);
	// No alpha channel: what is drawn is opaque.
	EXPECT_EQ(bits[3], 255);
}


TEST(PainterTargets, ViewColourClearsWhateverTheMode)
{
	PixelCanvas canvas(4, 4, kWhite);
	Painter& painter = canvas.Painter();
	// If the mode applied, the white ground would be inverted to black instead of becoming grey.
	painter.SetDrawingMode(B_OP_INVERT);
	painter.SetViewColor(kGrey);
	painter.FillViewColor(BRect(0, 0, 1, 3));
	EXPECT_EQ(canvas.At(0, 0), kGrey);
	EXPECT_EQ(canvas.At(2, 0), kWhite);

	// A transparent view colour means that nothing is cleared.
	painter.SetViewColor(B_TRANSPARENT_COLOR);
	painter.FillViewColor(BRect(0, 0, 3, 3));
	EXPECT_EQ(canvas.At(2, 0), kWhite);
}


TEST(PainterTargets, CopyBitsMovesPixelsWithinTheTarget)
{
	PixelCanvas canvas(10, 10, kWhite);
	Painter& painter = canvas.Painter();
	painter.SetHighColor(kBlack);
	painter.FillRect(BRect(0, 0, 3, 3));
	// Overlapping source and destination.
	painter.CopyBits(BRect(0, 0, 3, 3), BRect(2, 2, 5, 5));
	EXPECT_EQ(canvas.Mismatches([](int32 x, int32 y) {
		// The source stays in place, so the result is both 4 x 4 squares together, sharing the 2 x
		// 2 overlap: 28 pixels.
		return (x <= 3 && y <= 3) || (Between(x, 2, 5) && Between(y, 2, 5));
	}),
		"");
}

} // namespace
