// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <Bitmap.h>

#include <string.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TestEnvironment.h"
#include "render/PngWriter.h"

namespace {

// Checks bitmaps a few pixels in size: how rows are laid out, how bytes are copied and converted
// between the palette and 32-bit spaces, and how a bitmap is copied or written as PNG. Apart from
// the layout and PNG cases, the tests load pixels with SetBits and read the raw buffer back
// through Bits. Expected bytes therefore follow the memory order, which for 32-bit pixels is blue,
// green, red, alpha. Each test builds its own bitmaps, so their order does not matter.
TEST(BitmapLayout, RowsArePaddedToFourBytes)
{
	struct Case {
		BRect bounds;
		color_space space;
		status_t status;
		int32 bytesPerRow;
		int32 bitsLength;
	};
	// A BRect includes its right and bottom edges, so 0 to 4 is five pixels: five CMAP8 bytes pad
	// to 8, and two rows make 16. An edge at 15.3 gives 17 pixels, padded to 20, times 17 rows is
	// 340.
	const Case cases[] = {
		{BRect(0, 0, 15, 15), B_CMAP8, B_OK, 16, 256},
		{BRect(0, 0, 31, 31), B_CMAP8, B_OK, 32, 1024},
		{BRect(0, 0, 4, 1), B_CMAP8, B_OK, 8, 16},
		{BRect(10, 10, 19, 19), B_RGB32, B_OK, 40, 400},
		{BRect(0, 0, 2, 0), B_RGBA32, B_OK, 12, 12},
		// A fractional edge counts as a whole pixel.
		{BRect(0, 0, 15.3f, 15.3f), B_CMAP8, B_OK, 20, 340},
		{BRect(0, 0, -1, -1), B_CMAP8, B_BAD_VALUE, 0, 0},
		{BRect(0, 0, 15, 15), B_RGB16, B_BAD_VALUE, 0, 0},
	};
	for (const Case& test : cases) {
		BBitmap bitmap(test.bounds, test.space);
		EXPECT_EQ(bitmap.InitCheck(), test.status) << test.bitsLength;
		EXPECT_EQ(bitmap.BytesPerRow(), test.bytesPerRow) << test.bitsLength;
		EXPECT_EQ(bitmap.BitsLength(), test.bitsLength);
		EXPECT_EQ(bitmap.ColorSpace(), test.space);
		EXPECT_EQ(bitmap.Bounds(), test.bounds);
		// A bitmap that failed to initialise has no buffer, though it still reports the space and
		// bounds it was given.
		EXPECT_EQ(bitmap.Bits() != nullptr, test.status == B_OK);
	}
}


TEST(BitmapBits, SameSpaceCopiesRawBytesFromTheOffset)
{
	BBitmap bitmap(BRect(0, 0, 3, 1), B_CMAP8);
	const uint8 data[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
	// From offset 2 only six of the ten bytes fit into the 8-byte buffer; the rest must be
	// dropped. The first two bytes stay at their initial zero.
	bitmap.SetBits(data, sizeof(data), 2, B_CMAP8);

	const uint8 expected[] = {0, 0, 1, 2, 3, 4, 5, 6};
	EXPECT_EQ(memcmp(bitmap.Bits(), expected, sizeof(expected)), 0);

	// Nothing happens for bad arguments.
	bitmap.SetBits(nullptr, 4, 0, B_CMAP8);
	// Offset 8 equals the buffer length, the first position past the end.
	bitmap.SetBits(data, 4, 8, B_CMAP8);
	bitmap.SetBits(data, -1, 0, B_CMAP8);
	EXPECT_EQ(memcmp(bitmap.Bits(), expected, sizeof(expected)), 0);
}


TEST(BitmapBits, PaletteIndicesBecomeColours)
{
	const uint8 indices[4] = {0, 63, 27, 255};
	// Both spaces must give identical bytes, even the zero alpha of the transparent index in
	// B_RGB32.
	for (color_space space : {B_RGB32, B_RGBA32}) {
		BBitmap bitmap(BRect(0, 0, 3, 0), space);
		bitmap.SetBits(indices, sizeof(indices), 0, B_CMAP8);
		const uint8* bits = (const uint8*)bitmap.Bits();
		const uint8 expected[16] = {
			0,
			0,
			0,
			255,
			255,
			255,
			255,
			255,
			216,
			216,
			216,
			255,
			// The transparent index becomes the transparent magic value.
			0x77,
			0x74,
			0x77,
			0x00,
		};
		EXPECT_EQ(memcmp(bits, expected, sizeof(expected)), 0) << space;
	}
}


TEST(BitmapBits, ColoursBecomeNearestPaletteIndices)
{
	// Grey 216 has to become 27, although the 15-bit index_map of the system palette answers 28
	// for it. The third pixel is almost black, but its zero alpha decides the result.
	const uint8 pixels[] = {
		216, 216, 216, 255, // panel grey
		0, 0, 250, 255, // nearly pure red
		1, 2, 3, 0, // transparent
	};
	BBitmap bitmap(BRect(0, 0, 2, 0), B_CMAP8);
	bitmap.SetBits(pixels, sizeof(pixels), 0, B_RGBA32);
	const uint8* bits = (const uint8*)bitmap.Bits();
	EXPECT_EQ(bits[0], 27);
	EXPECT_EQ(bits[1], 42);
	EXPECT_EQ(bits[2], B_TRANSPARENT_MAGIC_CMAP8);
}


TEST(BitmapBits, ConversionFollowsTheRowsOfBothSpaces)
{
	// Three CMAP8 pixels per row are padded to four bytes in the data;
	// the offset names the second row of the RGB32 bitmap.
	const uint8 indices[] = {63, 0, 63, 99, 0, 63, 0, 99};
	// Rows here take 12 bytes, so the data starts at row 1. Indices 63, 0, 63 fill that row, the
	// 99 is skipped as padding, and 0, 63, 0 fill row 2.
	BBitmap bitmap(BRect(0, 0, 2, 2), B_RGB32);
	bitmap.SetBits(indices, sizeof(indices), bitmap.BytesPerRow(), B_CMAP8);
	const uint8* bits = (const uint8*)bitmap.Bits();
	int32 row = bitmap.BytesPerRow();
	EXPECT_EQ(bits[0], 0);
	EXPECT_EQ(bits[row], 255);
	EXPECT_EQ(bits[row + 4], 0);
	EXPECT_EQ(bits[2 * row], 0);
	EXPECT_EQ(bits[2 * row + 4], 255);
}


TEST(BitmapCopies, CopyTheBits)
{
	BBitmap source(BRect(0, 0, 1, 1), B_CMAP8);
	const uint8 indices[] = {1, 2, 0, 0, 3, 4, 0, 0};
	source.SetBits(indices, sizeof(indices), 0, B_CMAP8);
	BBitmap copy(&source);
	ASSERT_EQ(copy.InitCheck(), B_OK);
	EXPECT_EQ(copy.ColorSpace(), B_CMAP8);
	EXPECT_EQ(memcmp(copy.Bits(), source.Bits(), source.BitsLength()), 0);
	EXPECT_EQ(BBitmap(nullptr).InitCheck(), B_BAD_VALUE);
}


TEST(BitmapPng, WritesAPictureOfTheBitmapsSize)
{
	BBitmap bitmap(BRect(0, 0, 15, 7), B_CMAP8);
	std::string path = TestEnvironment::MakeScratchDir("png") + "/icon.png";
	ASSERT_EQ(BPrivate::WriteBitmapPng(&bitmap, path.c_str()), B_OK);

	std::string bytes = TestEnvironment::ReadFile(path);
	// A PNG starts with 8 signature bytes, then a 4-byte length and a 4-byte chunk type, so width
	// sits at 16 and height at 20.
	ASSERT_GE(bytes.size(), 24u);
	EXPECT_EQ(bytes.substr(1, 3), "PNG");
	auto bigEndian = [&](size_t at) {
		// Without the casts a char of 0x80 or more could be negative and its sign bits would spoil
		// the other bytes.
		return ((uint8)bytes[at] << 24) | ((uint8)bytes[at + 1] << 16)
			| ((uint8)bytes[at + 2] << 8) | (uint8)bytes[at + 3];
	};
	EXPECT_EQ(bigEndian(16), 16u);
	EXPECT_EQ(bigEndian(20), 8u);

	EXPECT_EQ(BPrivate::WriteBitmapPng(nullptr, path.c_str()), B_BAD_VALUE);
}

} // namespace
