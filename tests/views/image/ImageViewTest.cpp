// SPDX-License-Identifier: MIT
#include <Font.h>
#include <TypeConstants.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <math.h>
#include <random>
#include <string>
#include <vector>

#include "AttributeView.h"
#include "OffscreenWindow.h"

namespace {

// Palette indices and their colours.
const uint8 kRed = 42;
const uint8 kGreen = 52;
const uint8 kBlue = 32;
const uint8 kWhite = 63;
const uint8 kTransparent = 255;


rgb_color
Background()
{
	return ui_color(B_PANEL_BACKGROUND_COLOR);
}


bool
IsDark(rgb_color color)
{
	return color.red < 80 && color.green < 80 && color.blue < 80;
}


float
FontHeight()
{
	font_height height;
	be_plain_font->GetHeight(&height);
	return height.ascent + height.descent + height.leading;
}


// A square icon: its top-left pixel white, the rest of its first row
// transparent, then the left half in one colour and the right half in
// another.
std::string
Icon(int side, uint8 left, uint8 right)
{
	// One byte per pixel, row after row without padding. With side 16, pixel (8, 1) is byte 24 and
	// gets the right colour; the loop starts at row 1 to leave the first row as filled here.
	std::string icon((size_t)side * side, (char)kTransparent);
	icon[0] = (char)kWhite;
	for (int y = 1; y < side; y++) {
		for (int x = 0; x < side; x++)
			icon[y * side + x] = (char)(x < side / 2 ? left : right);
	}
	return icon;
}


AttributeView*
MakeView(const std::string& value, uint32 type = B_MINI_ICON_TYPE)
{
	return instantiate_view("BEOS:M:STD_ICON", "Icon", type, value.data(),
		(uint32)value.size());
}


// A window 301 pixels wide, so that a view spanning it is 300 wide.
class ImageViewTest : public ::testing::Test {
protected:
	ImageViewTest() :
		fWindow(BRect(0, 0, 300, 99))
	{
	}

	// The view stays in the window's tree. Loops that read pixels remove and delete it before the
	// next Attach(), so that one view at a time is drawn.
	AttributeView* Attach(const std::string& value,
		uint32 type = B_MINI_ICON_TYPE)
	{
		AttributeView* view = MakeView(value, type);
		fWindow.Add(view);
		return view;
	}

	// The view's pixel after drawing, in its own coordinates.
	rgb_color Pixel(AttributeView* view, float x, float y)
	{
		BPoint where;
		fWindow.Locked(
			[&] { where = OffscreenWindow::WindowPoint(view, BPoint(x, y)); });
		return fWindow.PixelAt((int32)where.x, (int32)where.y);
	}

	OffscreenWindow fWindow;
};

} // namespace


TEST(ImageSupportsTest, MiniAndLargeIconsWhateverTheName)
{
	struct Case {
		uint32 type;
		const char* name;
		bool supported;
	} cases[] = {
		{B_MINI_ICON_TYPE, "BEOS:M:STD_ICON", true},
		{B_LARGE_ICON_TYPE, "BEOS:L:STD_ICON", true},
		{B_MINI_ICON_TYPE, "anything", true},
		{B_LARGE_ICON_TYPE, nullptr, true},
		{B_STRING_TYPE, "BEOS:M:STD_ICON", false},
		{B_RAW_TYPE, "BEOS:L:STD_ICON", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
		EXPECT_EQ(supports(c.type, c.name), c.supported);
	}
}


// Only the byte count decides the icon; a count that makes no bitmap
// leaves a label row and an empty value.
TEST_F(ImageViewTest, ByteCountGivesTheIconAndTheSizes)
{
	float fontHeight = FontHeight();
	struct Case {
		uint32 length;
		uint32 type;
		float iconSide; // bounds width and height; 0 for no icon
		// Rows are padded to a multiple of 4 bytes, so a single byte makes a bitmap of 4.
		uint32 bitsLength;
	} cases[] = {
		{256, B_MINI_ICON_TYPE, 15, 256},
		{1024, B_LARGE_ICON_TYPE, 31, 1024},
		{1024, B_MINI_ICON_TYPE, 31, 1024},
		// Not a square: the bitmap the fractional bounds make, 16 x 16
		// for 255 bytes and 18 x 18 (rows of 20 bytes) for 300.
		{255, B_MINI_ICON_TYPE, sqrtf(255) - 1, 256},
		{300, B_LARGE_ICON_TYPE, sqrtf(300) - 1, 360},
		{1, B_MINI_ICON_TYPE, 0, 4},
		{0, B_MINI_ICON_TYPE, 0, 0},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(std::to_string(c.length) + " bytes");
		std::string value(c.length, (char)kRed);
		AttributeView* view = Attach(value, c.type);
		// Taken from the length because one byte also has side 0: its view is 0 high, while an
		// empty value leaves a row one font high.
		bool hasIcon = c.length > 0;
		fWindow.Locked([&] {
			BRect bounds = view->Bounds();
			EXPECT_FLOAT_EQ(bounds.Width(), 300);
			EXPECT_FLOAT_EQ(bounds.Height(), hasIcon ? c.iconSide : fontHeight);

			float width;
			float height;
			view->GetPreferredSize(&width, &height);
			EXPECT_FLOAT_EQ(width, 300);
			EXPECT_FLOAT_EQ(height, fmaxf(c.iconSide, fontHeight) + 4);

			// A failure leaves the lambda, so Value() is not read with a length that differs from
			// the expected one; the loop goes on with the next case.
			ASSERT_EQ(view->Length(), c.bitsLength);
			ASSERT_NE(view->Value(), nullptr);
			// Compares the bytes that came from the value, such as 300 of 360, and leaves the rest
			// of the bitmap unchecked.
			size_t copied = std::min<size_t>(c.length, c.bitsLength);
			EXPECT_EQ(std::string(view->Value(), copied),
				value.substr(0, copied));
			EXPECT_FALSE(view->HasChanged());
		});
	}
}


TEST_F(ImageViewTest, IconColoursLandRightOfTheDivider)
{
	struct Case {
		int side;
	} cases[] = {{16}, {32}};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.side);
		AttributeView* view = Attach(Icon(c.side, kRed, kBlue));
		// For side 16 the colours meet between columns 107 and 108, the icon ends at 115 and 116
		// is background again; for side 32 the columns are 115, 116, 131 and 132.
		int half = c.side / 2;
		EXPECT_EQ(Pixel(view, 100, 0), Opaque(255, 255, 255));
		EXPECT_EQ(Pixel(view, 101, 0), Background()) << "transparent index";
		EXPECT_EQ(Pixel(view, 100, c.side - 1), Opaque(255, 0, 0));
		EXPECT_EQ(Pixel(view, 100 + half - 1, 1), Opaque(255, 0, 0));
		EXPECT_EQ(Pixel(view, 100 + half, 1), Opaque(0, 0, 255));
		EXPECT_EQ(Pixel(view, 100 + c.side - 1, c.side - 1), Opaque(0, 0, 255));
		EXPECT_EQ(Pixel(view, 100 + c.side, 1), Background());
		EXPECT_EQ(Pixel(view, 99, 1), Background());
		fWindow.Locked([&] {
			view->RemoveSelf();
			delete view;
		});
	}
}


TEST_F(ImageViewTest, LabelIsDrawnBeforeTheDivider)
{
	// Without an icon too.
	for (uint32 length : {256u, 0u}) {
		SCOPED_TRACE(length);
		AttributeView* view = Attach(std::string(length, (char)kGreen));
		fWindow.Capture();
		BPoint origin;
		fWindow.Locked(
			[&] { origin = OffscreenWindow::WindowPoint(view, BPoint(0, 0)); });
		float labelWidth = be_plain_font->StringWidth("Icon");
		int dark = 0;
		for (int y = 0; y <= (int)FontHeight(); y++) {
			for (int x = 0; x < 100; x++) {
				rgb_color color = fWindow.CapturedPixel((int32)origin.x + x,
					(int32)origin.y + y);
				if (IsDark(color)) {
					dark++;
					// The text ends 8 pixels before the divider at 100. A label 24 pixels wide
					// starts at 68, and one pixel more is allowed, so 67 still passes.
					EXPECT_GE(x, (int)(92 - labelWidth) - 1);
					EXPECT_LT(x, 92);
				}
			}
		}
		// The range checks run for dark pixels only, so a label that was not drawn would pass
		// them; the count rules that out.
		EXPECT_GT(dark, 5);
		rgb_color iconColor = length > 0 ? Opaque(0, 255, 0) : Background();
		EXPECT_EQ(fWindow.CapturedPixel((int32)origin.x + 100,
					  (int32)origin.y + 5),
			iconColor);
		fWindow.Locked([&] {
			view->RemoveSelf();
			delete view;
		});
	}
}


TEST_F(ImageViewTest, AlignmentPlacesTheIconDividerWaitsForIt)
{
	AttributeView* view = Attach(Icon(16, kRed, kRed));

	// Right-aligned in a view 300 wide: the icon's left edge at 285.
	fWindow.Locked([&] { view->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_RIGHT); });
	// Sixteen pixels span 15, and 300 - 15 = 285; column 300 is the icon's last.
	EXPECT_EQ(Pixel(view, 285, 5), Opaque(255, 0, 0));
	EXPECT_EQ(Pixel(view, 284, 5), Background());
	EXPECT_EQ(Pixel(view, 300, 5), Opaque(255, 0, 0));

	// Centred: (300 - 2) - 7.5.
	fWindow.Locked([&] { view->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_CENTER); });
	// The left edge is at 290.5, so column 290 is left out, and 289 and 291 hold whichever way it
	// rounds.
	EXPECT_EQ(Pixel(view, 291, 5), Opaque(255, 0, 0));
	EXPECT_EQ(Pixel(view, 289, 5), Background());

	// Alignment goes back to left first, so the icon stands at 100 when the divider moves.
	// SetDivider() stores 150 without moving it; the next SetAlignment() does the layout, even
	// with the same alignments.
	fWindow.Locked([&] {
		view->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_LEFT);
		view->SetDivider(150);
		EXPECT_FLOAT_EQ(view->Divider(), 150);
	});
	EXPECT_EQ(Pixel(view, 100, 5), Opaque(255, 0, 0)) << "only stored";
	EXPECT_EQ(Pixel(view, 150, 5), Background());

	fWindow.Locked([&] {
		view->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_LEFT);
		alignment label;
		alignment value;
		view->GetAlignment(&label, &value);
		EXPECT_EQ(label, B_ALIGN_RIGHT);
		EXPECT_EQ(value, B_ALIGN_LEFT);
	});
	EXPECT_EQ(Pixel(view, 150, 5), Opaque(255, 0, 0));
	EXPECT_EQ(Pixel(view, 149, 5), Background());
}


TEST_F(ImageViewTest, DisplayOnlyAndANewValueReplacesTheIcon)
{
	AttributeView* view = Attach(Icon(16, kRed, kRed));
	fWindow.Locked([&] {
		// Disabling has no effect on a view that edits nothing: IsEnabled() stays true.
		view->SetEnabled(false);
		EXPECT_FALSE(view->HasChanged());
		EXPECT_TRUE(view->IsEnabled());
		std::string large = Icon(32, kGreen, kGreen);
		EXPECT_EQ(view->SetValue(large.data(), (uint32)large.size()), B_OK);
		EXPECT_EQ(view->Length(), 1024u);
		float height;
		view->GetPreferredSize(nullptr, &height);
		// The preferred height follows the new bitmap at once: 35 if the font height is below 31.
		EXPECT_FLOAT_EQ(height, fmaxf(31, FontHeight()) + 4);
		// The view stays as high as it was made at attachment.
		view->ResizeTo(view->Bounds().Width(), 31);
	});
	EXPECT_EQ(Pixel(view, 100, 5), Opaque(0, 255, 0));
	// Column 131 is the last of the 32-pixel icon, and row 20 lies below the 16 rows of the first
	// one, so this pixel needs both the new bitmap and the taller view.
	EXPECT_EQ(Pixel(view, 131, 20), Opaque(0, 255, 0));
	fWindow.Locked([&] { EXPECT_FALSE(view->HasChanged()); });
}


TEST_F(ImageViewTest, RandomBytesNeverBreakTheView)
{
	// A fixed seed gives the same lengths and bytes on each run, so a failure can be repeated.
	std::mt19937 random(6);
	// 256 and 1024 are exact squares; their neighbours 255, 257 and 1023 give fractional sides.
	std::vector<size_t> lengths
		= {0, 1, 2, 3, 255, 256, 257, 1023, 1024, 4095, 65536, 1 << 20};
	for (int i = 0; i < 6; i++)
		lengths.push_back(random() % (1 << 20));

	for (size_t length : lengths) {
		SCOPED_TRACE(length);
		std::string value(length, '\0');
		for (char& c : value)
			c = (char)(random() & 0xff);

		AttributeView* view = Attach(value);
		fWindow.Locked([&] {
			view->SetAlignment(B_ALIGN_CENTER, B_ALIGN_RIGHT);
			view->ResizeToPreferred();
		});
		fWindow.Capture();
		fWindow.Locked([&] {
			// Every byte Length() promises can be read.
			std::string bytes(view->Value(), view->Length());
			EXPECT_EQ(bytes.size(), view->Length());
			EXPECT_FALSE(view->HasChanged());
			view->RemoveSelf();
			delete view;
		});
	}
}
