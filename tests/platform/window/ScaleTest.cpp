// SPDX-License-Identifier: MIT
// Windows at a scale: units for the views, device pixels on the display.
#include <Font.h>
#include <InterfaceDefs.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "WindowTesting.h"
#include "display/DisplayScale.h"
#include "display/MouseTracker.h"
#include "display/OffscreenDisplay.h"
#include "interface/DisplayEventSource.h"
#include "interface/ViewTree.h"
#include "interface/WindowDrawing.h"


namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kBlue = {0, 0, 255, 255};

// Where the test view draws, in its units.
const float kLineY = 10;
const float kLineX = 60;
const BRect kLeftArea(0, 30, 2, 40);
const BRect kRightArea(3, 30, 5, 40);
const BPoint kTextBaseline(80, 40);
const char* const kText = "Hexagon";


// Sets the scale of the windows made while it lives.
class ScaleScope {
public:
	explicit ScaleScope(float scale)
	{
		setenv(BPrivate::kScaleVariable, std::to_string(scale).c_str(), 1);
	}
	~ScaleScope() { unsetenv(BPrivate::kScaleVariable); }
};


// Draws a one-unit line each way, two areas side by side and a line of
// text, and notes the mouse-downs it hears.
class PatternView : public BView {
public:
	PatternView() :
		BView(BRect(0, 0, 199, 99), "pattern", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(kWhite);
	}

	void Draw(BRect) override
	{
		SetHighColor(kBlack);
		StrokeLine(BPoint(5, kLineY), BPoint(50, kLineY));
		StrokeLine(BPoint(kLineX, 5), BPoint(kLineX, 25));
		SetHighColor(kRed);
		FillRect(kLeftArea);
		SetHighColor(kBlue);
		FillRect(kRightArea);
		SetHighColor(kBlack);
		SetFont(be_plain_font);
		SetFontSize(12);
		DrawString(kText, kTextBaseline);
	}

	void MouseDown(BPoint where) override { fDowns.push_back(where); }

	std::vector<BPoint> fDowns;
};


// The frame a window shows, device pixels as 0xRRGGBB.
// clang-format off
struct Frame {
	std::vector<uint32>	pixels;
	int32				width = 0;
	int32				height = 0;
	// clang-format on

	uint32 At(int32 x, int32 y) const
	{
		if (x < 0 || y < 0 || x >= width || y >= height)
			return 0xffffffff;
		return pixels[(size_t)y * width + x];
	}

	int32 Luminance(int32 x, int32 y) const
	{
		uint32 pixel = At(x, y);
		return (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff))
			/ 3;
	}
};


// One window at a scale, with the view in it.
struct ScaledWindow {
	explicit ScaledWindow(float scale)
	{
		ScaleScope scope(scale);
		driver = std::make_unique<WindowDriver>(BRect(100, 100, 299, 199));
		view = new PatternView;
		driver->Add(view);
		driver->Show();
	}

	Frame Shown()
	{
		Frame frame;
		std::vector<uint8> bytes;
		driver->Locked([&] {
			BPrivate::WindowDrawing::GetFrame(driver->Window(), bytes,
				frame.width, frame.height);
		});
		for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
			frame.pixels.push_back(RGB(bytes[i + 2], bytes[i + 1], bytes[i]));
		}
		return frame;
	}

	// clang-format off
	std::unique_ptr<WindowDriver>	driver;
	PatternView*					view;
};
// clang-format on


// The rows (or columns) of a run of pixels of one colour across a line
// through (x, y) going down (or right); every pixel met is either the
// colour or the background, so the edges are sharp.
int32
RunAcross(const Frame& frame, int32 x, int32 y, bool down, uint32 color,
	bool* sharp)
{
	int32 run = 0;
	*sharp = true;
	for (int32 i = -6; i < 12; i++) {
		uint32 pixel = down ? frame.At(x, y + i) : frame.At(x + i, y);
		if (pixel == color)
			run++;
		else if (pixel != 0xffffff)
			*sharp = false;
	}
	return run;
}


// The rows with ink of the text, and how sharp its edges are: the share of
// the pixels it touches that are neither ink nor background.
// clang-format off
struct TextInk {
	int32	top = -1;
	int32	bottom = -1;
	double	blur = 0;
	// The share of 2 x 2 blocks with ink whose pixels differ.
	double	detail = 0;
};
// clang-format on


TextInk
InkOf(const Frame& frame, BRect area)
{
	TextInk ink;
	int32 touched = 0;
	int32 grey = 0;
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			int32 luminance = frame.Luminance(x, y);
			if (luminance >= 250)
				continue;
			touched++;
			if (luminance > 40)
				grey++;
			if (luminance < 128) {
				if (ink.top < 0)
					ink.top = y;
				ink.bottom = y;
			}
		}
	}
	ink.blur = touched > 0 ? (double)grey / touched : 0;

	int32 blocks = 0;
	int32 differing = 0;
	for (int32 y = (int32)area.top & ~1; y < area.bottom; y += 2) {
		for (int32 x = (int32)area.left & ~1; x < area.right; x += 2) {
			uint32 first = frame.At(x, y);
			bool differs = frame.At(x + 1, y) != first
				|| frame.At(x, y + 1) != first
				|| frame.At(x + 1, y + 1) != first;
			bool inked = first != 0xffffff || differs;
			if (!inked)
				continue;
			blocks++;
			if (differs)
				differing++;
		}
	}
	ink.detail = blocks > 0 ? (double)differing / blocks : 0;
	return ink;
}


// The frame of scale 1 made twice as large by interpolation, as a
// resampled picture would be.
Frame
Resampled(const Frame& frame)
{
	Frame large;
	large.width = frame.width * 2;
	large.height = frame.height * 2;
	large.pixels.resize((size_t)large.width * large.height);
	for (int32 y = 0; y < large.height; y++) {
		double v = (y + 0.5) / 2 - 0.5;
		int32 row = (int32)std::floor(v);
		double fy = v - row;
		for (int32 x = 0; x < large.width; x++) {
			double u = (x + 0.5) / 2 - 0.5;
			int32 column = (int32)std::floor(u);
			double fx = u - column;
			uint32 result = 0;
			for (int32 shift = 0; shift < 24; shift += 8) {
				auto channel = [&](int32 cx, int32 cy) {
					cx = std::max(0, std::min(frame.width - 1, cx));
					cy = std::max(0, std::min(frame.height - 1, cy));
					return (double)((frame.At(cx, cy) >> shift) & 0xff);
				};
				double value = channel(column, row) * (1 - fx) * (1 - fy)
					+ channel(column + 1, row) * fx * (1 - fy)
					+ channel(column, row + 1) * (1 - fx) * fy
					+ channel(column + 1, row + 1) * fx * fy;
				result |= (uint32)std::lround(value) << shift;
			}
			large.pixels[(size_t)y * large.width + x] = result;
		}
	}
	return large;
}


BRect
Scaled(BRect rect, float scale)
{
	return BRect(rect.left * scale, rect.top * scale, rect.right * scale,
		rect.bottom * scale);
}

} // namespace


TEST(ScaleTest, AOneUnitLineIsAWholeNumberOfDevicePixelsWideWithSharpEdges)
{
	// Scale, then the line's width in device pixels.
	const struct {
		float scale;
		int32 width;
	} kCases[] = {{1, 1}, {1.25f, 1}, {1.5f, 2}, {2, 2}, {3, 3}};

	for (const auto& test : kCases) {
		SCOPED_TRACE(test.scale);
		ScaledWindow window(test.scale);
		Frame frame = window.Shown();
		EXPECT_EQ(frame.width, BPrivate::DeviceLength(200, test.scale));
		EXPECT_EQ(frame.height, BPrivate::DeviceLength(100, test.scale));

		bool sharp = false;
		int32 across = BPrivate::DeviceEdge(20, test.scale);
		int32 lineY = BPrivate::DeviceEdge(kLineY, test.scale);
		EXPECT_EQ(RunAcross(frame, across, lineY, true, 0x000000, &sharp),
			test.width);
		EXPECT_TRUE(sharp);
		EXPECT_EQ(frame.At(across, lineY), 0x000000u);

		int32 lineX = BPrivate::DeviceEdge(kLineX, test.scale);
		int32 down = BPrivate::DeviceEdge(15, test.scale);
		EXPECT_EQ(RunAcross(frame, lineX, down, false, 0x000000, &sharp),
			test.width);
		EXPECT_TRUE(sharp);
		EXPECT_EQ(frame.At(lineX, down), 0x000000u);
	}
}


TEST(ScaleTest, AreasSideBySideMeetWithoutGapOrOverlap)
{
	for (float scale : {1.0f, 1.25f, 1.5f, 2.0f, 3.0f}) {
		SCOPED_TRACE(scale);
		ScaledWindow window(scale);
		Frame frame = window.Shown();
		int32 y = BPrivate::DeviceEdge(35, scale);
		int32 meet = BPrivate::DeviceEdge(kRightArea.left, scale);
		int32 end = BPrivate::DeviceEdge(kRightArea.right + 1, scale);
		for (int32 x = 0; x < end; x++)
			EXPECT_EQ(frame.At(x, y), x < meet ? 0xff0000u : 0x0000ffu) << x;
		EXPECT_EQ(frame.At(end, y), 0xffffffu);
	}
}


TEST(ScaleTest, TextAtTwoIsRasterisedTwiceAsHighNotResampled)
{
	ScaledWindow one(1);
	ScaledWindow two(2);
	Frame small = one.Shown();
	Frame large = two.Shown();

	// What text measures does not change with the scale.
	float width1 = 0;
	float width2 = 0;
	one.driver->Locked([&] { width1 = one.view->StringWidth(kText); });
	two.driver->Locked([&] { width2 = two.view->StringWidth(kText); });
	EXPECT_EQ(width1, width2);

	BRect area(kTextBaseline.x - 2, kTextBaseline.y - 16,
		kTextBaseline.x + width1 + 2, kTextBaseline.y + 5);
	TextInk ink1 = InkOf(small, area);
	TextInk ink2 = InkOf(large, Scaled(area, 2));
	TextInk resampled = InkOf(Resampled(small), Scaled(area, 2));
	ASSERT_GE(ink1.top, 0);
	ASSERT_GE(ink2.top, 0);

	int32 height1 = ink1.bottom - ink1.top + 1;
	int32 height2 = ink2.bottom - ink2.top + 1;
	EXPECT_NEAR(height2, 2 * height1, 2);

	// Rasterised at the device size, glyph edges stay about one pixel
	// soft; a picture of the small text made larger has edges twice as
	// wide, and one made larger by whole pixels has no detail inside its
	// 2 x 2 blocks.
	EXPECT_LT(ink2.blur, resampled.blur * 0.8)
		<< ink2.blur << " against " << resampled.blur;
	EXPECT_GT(ink2.detail, 0.3);
}


TEST(ScaleTest, DevicePixelsReachTheViewInUnits)
{
	ScaledWindow window(2);
	BWindow* target = window.driver->Window();
	EXPECT_EQ(target->Frame(), BRect(100, 100, 299, 199));
	EXPECT_EQ(window.view->Bounds(), BRect(0, 0, 199, 99));

	int32 id = BPrivate::ViewTree::Of(target).displayId;
	BPrivate::OffscreenDisplay display;
	ASSERT_EQ(display.Open(), B_OK);
	BPrivate::DisplayWindowOptions options;
	options.frame = BPrivate::DeviceFrame(target->Frame(), 2);
	options.visible = true;
	ASSERT_EQ(display.CreateWindow(id, options), B_OK);

	// Both device pixels of unit pixel (30, 20), and the last device pixel
	// of the view.
	ASSERT_EQ(display.Click(id, BPoint(60, 40)), B_OK);
	ASSERT_EQ(display.Click(id, BPoint(61, 41)), B_OK);
	ASSERT_EQ(display.Click(id, BPoint(399, 199)), B_OK);
	BPrivate::DisplayEvent event;
	while (display.NextEvent(event))
		BPrivate::DisplayEventSource::Default().Deliver(event);
	window.driver->Sync();

	std::vector<BPoint> downs;
	window.driver->Locked([&] { downs = window.view->fDowns; });
	EXPECT_EQ(downs,
		std::vector<BPoint>({BPoint(30, 20), BPoint(30, 20), BPoint(199, 99)}));
	display.Close();
}


TEST(ScaleTest, ADoubleClicksPressesMayLieAsManyUnitsApartAtEveryScale)
{
	// Five device pixels are more than the slop at 1 and less at 2.
	for (float scale : {1.0f, 2.0f}) {
		SCOPED_TRACE(scale);
		BPrivate::MouseTracker mouse;
		mouse.SetScale(7, scale);
		BPrivate::DisplayEvent first
			= mouse.Down(7, B_PRIMARY_MOUSE_BUTTON, BPoint(40, 40), 1000, 0);
		mouse.Up(7, B_PRIMARY_MOUSE_BUTTON, BPoint(40, 40), 2000, 0);
		BPrivate::DisplayEvent second
			= mouse.Down(7, B_PRIMARY_MOUSE_BUTTON, BPoint(45, 40), 3000, 0);
		EXPECT_EQ(first.clicks, 1);
		EXPECT_EQ(second.clicks, scale == 1.0f ? 1 : 2);
	}
}


TEST(ScaleTest, UnitsAndDevicePixelsConvertBothWays)
{
	for (float scale : {1.0f, 1.25f, 1.5f, 2.0f, 3.0f}) {
		SCOPED_TRACE(scale);
		// Every device pixel belongs to the unit pixel whose device
		// pixels hold it.
		for (int32 unit = 0; unit < 40; unit++) {
			int32 first = BPrivate::DeviceEdge(unit, scale);
			int32 next = BPrivate::DeviceEdge(unit + 1, scale);
			for (int32 device = first; device < next; device++)
				EXPECT_EQ(BPrivate::UnitOf(device, scale), unit) << device;
		}
		BRect frame(35, 20, 470, 365);
		BRect device = BPrivate::DeviceFrame(frame, scale);
		EXPECT_EQ(device.Width() + 1,
			BPrivate::DeviceLength((int32)frame.Width() + 1, scale));
		EXPECT_EQ(BPrivate::UnitFrame(device, scale), frame);
	}
	EXPECT_EQ(BPrivate::DeviceFrame(BRect(0, 0, 435, 345), 2),
		BRect(0, 0, 871, 691));
}


TEST(ScaleTest, TheDesktopsScaleComesFromItsVariablesAndResources)
{
	// The value, then the scale it gives.
	const struct {
		const char* value;
		float scale;
	} kDpi[] = {{"192", 2}, {"144", 1.5f}, {"120", 1.25f}, {"96", 1},
		{"288.0", 3}, {"0", 0}, {"-96", 0}, {"many", 0}, {"", 0}};
	for (const auto& test : kDpi)
		EXPECT_EQ(BPrivate::ScaleOfDpi(test.value), test.scale) << test.value;

	std::string resources
		= "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";
	EXPECT_EQ(BPrivate::ScaleOfResources(resources.data(), resources.size()),
		2);
	std::string none = "Xft.antialias:\t1\nXcursor.size:\t24\n";
	EXPECT_EQ(BPrivate::ScaleOfResources(none.data(), none.size()), 0);
	EXPECT_EQ(BPrivate::ScaleOfResources(NULL, 0), 0);

	// Variables, in the order they are asked, and the scale they give; no
	// X server is asked here.
	setenv("TARNIX_DISPLAY", "offscreen", 1);
	const struct {
		const char* tarnix;
		const char* gdk;
		const char* qt;
		float scale;
	} kVariables[] = {
		{"2", NULL, NULL, 2},
		{"1.5", "3", NULL, 1.5f},
		{NULL, "2", "3", 2},
		{NULL, NULL, "1.25", 1.25f},
		{NULL, "wide", "3", 3},
		{"huge", NULL, NULL, 1},
		{"20", NULL, NULL, 1},
		{NULL, NULL, NULL, 1},
	};
	for (const auto& test : kVariables) {
		SCOPED_TRACE(std::string(test.tarnix ? test.tarnix : "-") + " "
			+ (test.gdk ? test.gdk : "-") + " " + (test.qt ? test.qt : "-"));
		auto set = [](const char* name, const char* value) {
			if (value != NULL)
				setenv(name, value, 1);
			else
				unsetenv(name);
		};
		set("TARNIX_SCALE", test.tarnix);
		set("GDK_SCALE", test.gdk);
		set("QT_SCALE_FACTOR", test.qt);
		EXPECT_EQ(BPrivate::DesktopScale(), test.scale);
	}
	unsetenv("TARNIX_SCALE");
	unsetenv("GDK_SCALE");
	unsetenv("QT_SCALE_FACTOR");
}
