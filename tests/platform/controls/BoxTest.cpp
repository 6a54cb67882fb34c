// SPDX-License-Identifier: MIT
#include <Box.h>
#include <Font.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>

#include "OffscreenWindow.h"


namespace {

bool
IsNear(rgb_color color, rgb_color expected)
{
	return abs(color.red - expected.red) <= 2
		&& abs(color.green - expected.green) <= 2
		&& abs(color.blue - expected.blue) <= 2;
}


bool
IsInk(rgb_color color)
{
	return color.red < 80 && color.green < 80 && color.blue < 80;
}


TEST(BoxTest, FancyBorderIsBrokenByABoldLabel)
{
	const char* label = "Group";
	const BRect frame(10, 10, 209, 109);
	OffscreenWindow window;
	BBox* box
		= new BBox(frame, "box", B_FOLLOW_NONE, B_WILL_DRAW, B_FANCY_BORDER);
	box->SetLabel(label);
	window.Add(box);
	window.Capture();

	font_height bold;
	be_bold_font->GetHeight(&bold);
	int32 line = (int32)frame.top
		+ (int32)floorf((bold.ascent + bold.descent + bold.leading) / 2);
	rgb_color dark
		= tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_2_TINT);
	rgb_color light
		= tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_LIGHTEN_MAX_TINT);

	// The etched line: dark, with a light line right under it.
	ASSERT_TRUE(IsNear(window.CapturedPixel(frame.left + 2, line), dark));
	EXPECT_TRUE(IsNear(window.CapturedPixel(frame.left + 2, line + 1), light));
	EXPECT_TRUE(IsNear(window.CapturedPixel(frame.right - 5, line), dark));

	// The line breaks where the label is, for as long as the label is in
	// the bold font. The light half of the line shows the gap best: the
	// label's ink is never white.
	int32 gapStart = (int32)frame.left + 2;
	while (gapStart < frame.right
		&& IsNear(window.CapturedPixel(gapStart, line + 1), light))
		gapStart++;
	int32 gapEnd = gapStart;
	while (gapEnd < frame.right
		&& !IsNear(window.CapturedPixel(gapEnd, line + 1), light))
		gapEnd++;
	float boldWidth = be_bold_font->StringWidth(label);
	float plainWidth = be_plain_font->StringWidth(label);
	EXPECT_GE(gapEnd - gapStart, boldWidth);
	EXPECT_LE(gapEnd - gapStart, boldWidth + 8);
	EXPECT_GT(gapEnd - gapStart, plainWidth + 8);

	// The label's ink reaches above and below the line it breaks.
	int32 top = 1000;
	int32 bottom = -1;
	for (int32 y = (int32)frame.top; y < line + bold.descent + 8; y++) {
		for (int32 x = gapStart; x < gapEnd; x++) {
			if (IsInk(window.CapturedPixel(x, y))) {
				top = std::min(top, y);
				bottom = std::max(bottom, y);
			}
		}
	}
	EXPECT_LT(top, line);
	EXPECT_GT(bottom, line);
}


TEST(BoxTest, LabelViewReplacesTheStringLabel)
{
	BBox box(BRect(0, 0, 199, 99), "box");
	box.SetLabel("Text");
	BView* labelView
		= new BView(BRect(0, 0, 99, 19), "label", B_FOLLOW_NONE, B_WILL_DRAW);
	EXPECT_EQ(box.SetLabel(labelView), B_OK);
	EXPECT_EQ(box.Label(), nullptr);
	EXPECT_EQ(box.LabelView(), labelView);
	EXPECT_EQ(labelView->Parent(), &box);
	EXPECT_EQ(labelView->Frame().LeftTop(), BPoint(10, 0));

	box.SetLabel("Again text");
	EXPECT_STREQ(box.Label(), "Again text");
	EXPECT_EQ(box.LabelView(), nullptr);
	EXPECT_EQ(box.CountChildren(), 0);
}

} // namespace
