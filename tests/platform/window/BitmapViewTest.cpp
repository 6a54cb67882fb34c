// SPDX-License-Identifier: MIT
#include <Bitmap.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cstring>


namespace {

class Picture : public BView {
public:
	Picture(BRect frame, bool& attached, bool& deleted) :
		BView(frame, nullptr, 0, B_WILL_DRAW),
		fAttached(attached),
		fDeleted(deleted)
	{
	}

	~Picture() override { fDeleted = true; }
	void AttachedToWindow() override { fAttached = true; }

	// clang-format off
private:
	bool&	fAttached;
	bool&	fDeleted;
};
// clang-format on


// B, G, R, A of a pixel of a 32-bit bitmap.
const uint8*
PixelOf(const BBitmap& bitmap, int32 x, int32 y)
{
	// Goes by BytesPerRow and not by width times four, as rows may be padded.
	return (const uint8*)bitmap.Bits() + y * bitmap.BytesPerRow() + x * 4;
}

} // namespace


TEST(BitmapViews, ViewsDrawIntoTheBitmapsPixelsWhileItIsLocked)
{
	bool attached = false;
	bool deleted = false;
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 15, 7), B_RGBA32, true);
	ASSERT_EQ(bitmap->InitCheck(), B_OK);
	Picture* view = new Picture(bitmap->Bounds(), attached, deleted);
	// The bitmap takes over the view, which is why the test deletes just the bitmap at the end.
	bitmap->AddChild(view);
	EXPECT_TRUE(attached);
	EXPECT_NE(view->Window(), nullptr);
	EXPECT_EQ(bitmap->CountChildren(), 1);
	EXPECT_EQ(bitmap->ChildAt(0), view);

	ASSERT_TRUE(bitmap->Lock());
	// As a drag picture is made: transparent first, then half covered.
	view->SetHighColor(B_TRANSPARENT_COLOR);
	// Has to come before the alpha mode is set, as the clear color must replace the pixels and not
	// be blended with them.
	view->FillRect(view->Bounds());
	view->SetDrawingMode(B_OP_ALPHA);
	view->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_COMPOSITE);
	view->SetHighColor(0, 0, 255, 128);
	view->FillRect(BRect(0, 0, 7, 7));
	// Drawing may be buffered; Sync completes it before the pixels are read.
	view->Sync();
	bitmap->Unlock();

	const uint8* covered = PixelOf(*bitmap, 7, 7);
	// Half-covered blue over nothing keeps its full 255 with alpha 128: the color is not
	// multiplied by the alpha. Column 7 is the last one filled and column 8 is still clear.
	EXPECT_EQ(covered[0], 255);
	EXPECT_EQ(covered[2], 0);
	EXPECT_EQ(covered[3], 128);
	EXPECT_EQ(PixelOf(*bitmap, 8, 0)[3], 0);

	delete bitmap;
	EXPECT_TRUE(deleted);
}


TEST(BitmapViews, OnlyBitmapsThatAcceptViewsLock)
{
	// Without the third argument the bitmap takes no views, and Lock fails.
	BBitmap plain(BRect(0, 0, 3, 3), B_RGB32);
	EXPECT_FALSE(plain.Lock());

	BBitmap accepting(BRect(0, 0, 3, 3), B_RGB32, true);
	EXPECT_TRUE(accepting.Lock());
	EXPECT_TRUE(accepting.IsLocked());
	accepting.Unlock();
}
