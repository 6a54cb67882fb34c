// SPDX-License-Identifier: MIT
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "WindowTesting.h"
#include "interface/WindowDrawing.h"


namespace {

// Fills far more than its frame, so what lands outside shows a missing
// clip.
class SpillingView : public BView {
public:
	SpillingView(BRect frame, rgb_color color) :
		BView(frame, "spill", B_FOLLOW_NONE, B_WILL_DRAW),
		fColor(color)
	{
	}

	void Draw(BRect updateRect) override
	{
		(void)updateRect;
		// Written in the window's thread, so tests read or reset it with the window locked.
		fDraws++;
		SetHighColor(fColor);
		FillRect(BRect(-1000, -1000, 1000, 1000));
	}

	// clang-format off
	int32		fDraws = 0;

private:
	rgb_color	fColor;
};
// clang-format on

} // namespace


TEST(WindowDrawing, ChildDrawLandsAtItsFrameAndIsClippedToIt)
{
	WindowDriver driver;
	BView* parent = new BView(BRect(0, 0, 199, 99), "parent",
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	parent->SetViewColor(0, 0, 255);
	SpillingView* child
		= new SpillingView(BRect(10, 20, 29, 39), make_color(255, 0, 0));
	parent->AddChild(child);
	driver.Add(parent);
	driver.Show();

	// Frames include their right and bottom edges: (10, 20, 29, 39) is 20 x 20 pixels, so (29, 39)
	// is the last red one. The four blue probes each lie one pixel beyond a different side.
	EXPECT_EQ(driver.Pixel(10, 20), RGB(255, 0, 0));
	EXPECT_EQ(driver.Pixel(29, 39), RGB(255, 0, 0));
	EXPECT_EQ(driver.Pixel(9, 20), RGB(0, 0, 255));
	EXPECT_EQ(driver.Pixel(30, 39), RGB(0, 0, 255));
	EXPECT_EQ(driver.Pixel(29, 40), RGB(0, 0, 255));
	EXPECT_EQ(driver.Pixel(10, 19), RGB(0, 0, 255));
}


// A view on a fraction of a pixel owns the pixels its rounded edges
// cover, whatever part of the window an update redraws: an update of its
// edge rows alone must not leave them to the parent below.
TEST(WindowDrawing, AViewOnAFractionOfAPixelDrawsTheSameInEveryUpdate)
{
	WindowDriver driver;
	BView* parent = new BView(BRect(0, 0, 199, 99), "parent",
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	parent->SetViewColor(0, 0, 255);
	// The edges round to 10, 21, 30 and 37. Rows 21 and 37 and column 30 therefore belong to the
	// child, while rows 20 and 38 and column 31 stay with the parent.
	SpillingView* child = new SpillingView(BRect(10, 20.97, 29.6, 36.97),
		make_color(255, 0, 0));
	parent->AddChild(child);
	driver.Add(parent);
	driver.Show();

	// The first update redraws everything. The next three touch a single row or column on a
	// rounded edge, and the last two start on or cross such edges.
	const BRect updates[] = {
		BRect(0, 0, 199, 99),
		BRect(0, 37, 199, 37),
		BRect(0, 21, 199, 21),
		BRect(30, 0, 30, 99),
		BRect(0, 37, 199, 60),
		BRect(25, 30, 40, 50),
	};
	for (BRect update : updates) {
		SCOPED_TRACE(testing::Message()
			<< "update " << update.left << "," << update.top << "-"
			<< update.right << "," << update.bottom);
		// The parent sits at (0, 0) unscrolled, so its coordinates are those of the window and of
		// Pixel().
		driver.Locked([&] { parent->Invalidate(update); });
		// The redraw happens in the window's thread; reading pixels before it is done could show
		// the frame of the previous update.
		driver.Sync();
		EXPECT_EQ(driver.Pixel(20, 21), RGB(255, 0, 0));
		EXPECT_EQ(driver.Pixel(20, 37), RGB(255, 0, 0));
		EXPECT_EQ(driver.Pixel(30, 30), RGB(255, 0, 0));
		EXPECT_EQ(driver.Pixel(20, 20), RGB(0, 0, 255));
		EXPECT_EQ(driver.Pixel(20, 38), RGB(0, 0, 255));
		EXPECT_EQ(driver.Pixel(31, 30), RGB(0, 0, 255));
	}
}


TEST(WindowDrawing, InvalidationsBetweenFramesGiveOneDraw)
{
	WindowDriver driver;
	SpillingView* view
		= new SpillingView(BRect(0, 0, 49, 49), make_color(0, 255, 0));
	driver.Add(view);
	driver.Show();

	// One hold of the lock covers the reset and all ten calls, so the window's thread cannot draw
	// in between and split them over several frames.
	driver.Locked([&] {
		view->fDraws = 0;
		for (int i = 0; i < 10; i++)
			view->Invalidate(BRect(i, i, i + 5, i + 5));
	});
	driver.Sync();

	driver.Locked([&] { EXPECT_EQ(view->fDraws, 1); });
}


TEST(WindowDrawing, TheFrameCanBeWrittenAsPNG)
{
	WindowDriver driver;
	driver.Add(new SpillingView(BRect(0, 0, 9, 9), make_color(0, 0, 0)));
	driver.Show();

	std::string path = TestEnvironment::MakeScratchDir("png") + "/frame.png";
	ASSERT_EQ(BPrivate::WindowDrawing::WritePNG(driver.Window(), path.c_str()),
		B_OK);
	std::string bytes = TestEnvironment::ReadFile(path);
	// A PNG file opens with an eight-byte signature whose bytes 1 to 3 spell the name. Stopping
	// here on a shorter file also keeps substr() from throwing on an empty one.
	ASSERT_GT(bytes.size(), 8u);
	EXPECT_EQ(bytes.substr(1, 3), "PNG");
}


TEST(WindowDrawing, HiddenViewsNeitherDrawNorTakeTheMouse)
{
	WindowDriver driver;
	BView* parent
		= new BView(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, B_WILL_DRAW);
	parent->SetViewColor(0, 0, 255);
	SpillingView* child
		= new SpillingView(BRect(10, 10, 29, 29), make_color(255, 0, 0));
	parent->AddChild(child);
	driver.Add(parent);
	// Hidden before the window shows, so even the first frame has to leave the child out and
	// fDraws must stay 0.
	child->Hide();
	driver.Show();

	EXPECT_EQ(driver.Pixel(15, 15), RGB(0, 0, 255));
	driver.Locked([&] {
		EXPECT_EQ(child->fDraws, 0);
		EXPECT_TRUE(child->IsHidden());
		// The point is inside the child's frame, yet the search passes over the hidden child and
		// ends at the parent behind it.
		EXPECT_EQ(driver.Window()->FindView(BPoint(15, 15)), parent);
		// Showing the child has to invalidate its area by itself, as nothing else here asks for a
		// redraw.
		child->Show();
	});
	driver.Sync();
	EXPECT_EQ(driver.Pixel(15, 15), RGB(255, 0, 0));
}


TEST(ViewState, SetFontTakesTheMaskedPartsAndStatesNest)
{
	// The view never joins a window, so fonts, colours and the state stack have to work on an
	// unattached view.
	BView view(BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, 0);
	BFont font;
	view.GetFont(&font);
	EXPECT_EQ(font, *be_plain_font);

	BFont bold(be_bold_font);
	bold.SetSize(31);
	// The mask lets only the size through: the view ends up with size 31 but keeps the plain
	// font's style, not the bold one.
	view.SetFont(&bold, B_FONT_SIZE);
	view.GetFont(&font);
	EXPECT_EQ(font.Size(), 31);
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	font_family plainFamily;
	font_style plainStyle;
	be_plain_font->GetFamilyAndStyle(&plainFamily, &plainStyle);
	EXPECT_STREQ(style, plainStyle);

	view.SetHighColor(1, 2, 3);
	// The saved state holds both the colour and the font. Each is changed before PopState(), so a
	// part that was not restored would show up below.
	view.PushState();
	view.SetHighColor(4, 5, 6);
	view.SetFont(be_bold_font);
	view.PopState();
	EXPECT_EQ(view.HighColor(), make_color(1, 2, 3));
	view.GetFont(&font);
	EXPECT_EQ(font.Size(), 31);
}
