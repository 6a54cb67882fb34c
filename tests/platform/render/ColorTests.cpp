// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <InterfaceDefs.h>

#include "render/CurrentModifiers.h"

namespace {

// Checks colour tinting, the system palette with its lookup maps, and the global modifier state.
// Rgb15 builds the key for index_map by keeping the top five bits of each component, red highest:
// (255, 0, 0) becomes 31 << 10, which is 31744. The palette tests turn a colour into such a key,
// look up an index and, where needed, follow it back into color_list.
uint16
Rgb15(uint8 red, uint8 green, uint8 blue)
{
	return ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
}


TEST(Tints, OfThePanelGrey)
{
	struct Case {
		float tint;
		uint8 expected;
	};
	const Case cases[] = {
		{B_LIGHTEN_MAX_TINT, 255},
		{B_LIGHTEN_2_TINT, 240},
		{B_LIGHTEN_1_TINT, 232},
		{B_NO_TINT, 216},
		{B_DARKEN_1_TINT, 184},
		{B_DARKEN_2_TINT, 152},
		{B_DARKEN_3_TINT, 128},
		{B_DARKEN_4_TINT, 96},
		{B_DARKEN_MAX_TINT, 0},
	};
	rgb_color grey = ui_color(B_PANEL_BACKGROUND_COLOR);
	ASSERT_EQ(grey, make_color(216, 216, 216, 255));
	// An alpha other than 255 shows that tinting changes the colour only and passes alpha through.
	grey.alpha = 100;
	for (const Case& test : cases) {
		rgb_color tinted = tint_color(grey, test.tint);
		EXPECT_EQ(tinted,
			make_color(test.expected, test.expected, test.expected, 100))
			<< test.tint;
	}
}


TEST(Tints, MoveEachComponentItsOwnWay)
{
	// Darkening scales each component, here by about 0.705, so 0 stays 0 and 255 falls to 180.
	// Lightening closes about 0.616 of the gap to 255: 100 + 155 * 0.616 gives 195.
	rgb_color tinted = tint_color(make_color(0, 100, 255), B_DARKEN_2_TINT);
	EXPECT_EQ(tinted, make_color(0, 71, 180));
	tinted = tint_color(make_color(0, 100, 255), B_LIGHTEN_2_TINT);
	EXPECT_EQ(tinted, make_color(157, 195, 255));
}


TEST(SystemColors, PaletteEntries)
{
	struct Case {
		int index;
		rgb_color color;
	};
	const Case cases[] = {
		{0, {0, 0, 0, 255}},
		{27, {216, 216, 216, 255}},
		{31, {248, 248, 248, 255}},
		{32, {0, 0, 255, 255}},
		{42, {255, 0, 0, 255}},
		{62, {0, 152, 51, 255}},
		{63, {255, 255, 255, 255}},
		{152, {230, 134, 0, 255}},
		{189, {255, 175, 19, 255}},
		{229, {255, 227, 70, 255}},
		{254, {255, 255, 203, 255}},
		{255, {255, 255, 255, 0}},
	};
	const color_map* map = system_colors();
	ASSERT_NE(map, nullptr);
	// A second call has to return the same table, not another copy.
	EXPECT_EQ(map, system_colors());
	for (const Case& test : cases)
		EXPECT_EQ(map->color_list[test.index], test.color) << test.index;
}


TEST(SystemColors, IndexMapFindsTheNearestColour)
{
	const color_map* map = system_colors();
	EXPECT_EQ(map->index_map[Rgb15(0, 0, 0)], 0);
	EXPECT_EQ(map->index_map[Rgb15(255, 255, 255)], 63);
	EXPECT_EQ(map->index_map[Rgb15(255, 0, 0)], 42);
	EXPECT_EQ(map->index_map[Rgb15(0, 0, 255)], 32);
	// 15 bits keep 216 as 222, nearer to the palette's 224 than to 216.
	EXPECT_EQ(map->index_map[Rgb15(216, 216, 216)], 28);
	// Pure cyan is missing from the palette; its neighbours are close.
	rgb_color near = map->color_list[map->index_map[Rgb15(0, 255, 255)]];
	// The limits accept a palette colour that is one step away from cyan in each component, such
	// as (51, 203, 203).
	EXPECT_LE(near.red, 51);
	EXPECT_GE(near.green, 203);
	EXPECT_GE(near.blue, 203);

	// No colour maps to the transparent index.
	for (int value = 0; value < 32768; value++)
		ASSERT_NE(map->index_map[value], 255) << value;
}


TEST(SystemColors, InversionMapSwapsBlackAndWhite)
{
	const color_map* map = system_colors();
	EXPECT_EQ(map->inversion_map[0], 63);
	EXPECT_EQ(map->inversion_map[63], 0);
	// The transparent index maps to itself, so inverting keeps transparent pixels transparent.
	EXPECT_EQ(map->inversion_map[255], 255);
}


TEST(Modifiers, ReportTheLastStateSet)
{
	BPrivate::SetCurrentModifiers(B_CONTROL_KEY | B_LEFT_CONTROL_KEY);
	EXPECT_EQ(modifiers(), (uint32)(B_CONTROL_KEY | B_LEFT_CONTROL_KEY));
	key_info info;
	ASSERT_EQ(get_key_info(&info), B_OK);
	// Both calls must read the same stored state.
	EXPECT_EQ(info.modifiers, modifiers());

	// The state is global and outlives the test, so it is cleared again for whatever runs next.
	BPrivate::SetCurrentModifiers(0);
	EXPECT_EQ(modifiers(), 0u);
}

} // namespace
