// SPDX-License-Identifier: MIT
#include <Bitmap.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "WindowTesting.h"
#include "interface/WindowDrawing.h"


namespace {

// kDragged travels from the source to the target, and the target's reply brings kAnswer back to
// the source, so a counter at each end proves the whole round trip.
const uint32 kDragged = 'drag';
const uint32 kAnswer = 'answ';


class TrackedBitmap : public BBitmap {
public:
	TrackedBitmap(bool& deleted) :
		BBitmap(BRect(0, 0, 9, 9), B_RGB32),
		fDeleted(deleted)
	{
		uint32* bits = (uint32*)Bits();
		for (int32 i = 0; i < BitsLength() / 4; i++)
			bits[i] = 0xffff0000;
	}

	~TrackedBitmap() override { fDeleted = true; }

	// clang-format off
private:
	bool&	fDeleted;
};
// clang-format on


// Starts a drag when pressed: an outline, or a bitmap when it has one.
class SourceView : public BView {
public:
	SourceView() :
		BView(BRect(0, 0, 19, 19), "source", B_FOLLOW_NONE, 0)
	{
	}

	void MouseDown(BPoint) override
	{
		BMessage message(kDragged);
		message.AddString("payload", "row");
		if (fBitmap != nullptr) {
			DragMessage(&message, fBitmap, B_OP_COPY, BPoint(2, 3));
			// The bitmap belongs to the drag once DragMessage() has it, so the view lets go of its
			// pointer. Another press would start an outline drag.
			fBitmap = nullptr;
		} else
			DragMessage(&message, BRect(0, 0, 9, 9));
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kAnswer)
			fAnswers++;
		else
			BView::MessageReceived(message);
	}

	// clang-format off
	BBitmap*	fBitmap = nullptr;
	int32		fAnswers = 0;
};
// clang-format on


class TargetView : public BView {
public:
	TargetView() :
		BView(BRect(50, 10, 99, 59), "target", B_FOLLOW_NONE, 0)
	{
	}

	void MouseMoved(BPoint, uint32, const BMessage* dragMessage) override
	{
		// Moves without a drag pass null and leave the last code seen in place.
		if (dragMessage != nullptr)
			fDraggedOver = dragMessage->what;
	}

	void MessageReceived(BMessage* message) override
	{
		if (!message->WasDropped()) {
			BView::MessageReceived(message);
			return;
		}
		fDrops++;
		// The drop point comes in screen coordinates; the offset is where inside the dragged
		// rectangle the pointer held it.
		fDropPoint = message->DropPoint(&fDropOffset);
		message->FindInt32("buttons", &fButtons);
		const char* payload = nullptr;
		// The found string lives in the message, so it is copied to be readable after the message
		// is gone.
		if (message->FindString("payload", &payload) == B_OK)
			fPayload = payload;
		message->SendReply(kAnswer);
	}

	// clang-format off
	uint32		fDraggedOver = 0;
	int32		fDrops = 0;
	BPoint		fDropPoint;
	BPoint		fDropOffset;
	int32		fButtons = 0;
	std::string	fPayload;
};
// clang-format on


class DropWindow : public BWindow {
public:
	DropWindow() :
		BWindow(BRect(100, 100, 299, 199), "drops", B_TITLED_WINDOW, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		// Counts the drops that come to the window itself rather than to one of its views.
		if (message->WasDropped())
			fDrops++;
		else
			BWindow::MessageReceived(message);
	}

	// clang-format off
	int32	fDrops = 0;
};
// clang-format on

} // namespace


TEST(DragAndDrop, ADropReachesTheViewUnderThePointerWithItsPlaces)
{
	WindowDriver driver;
	SourceView* source = new SourceView;
	TargetView* target = new TargetView;
	driver.Add(source);
	driver.Add(target);
	driver.Show();

	driver.MouseDown(BPoint(5, 5));
	driver.MouseMoved(BPoint(55, 15), B_PRIMARY_MOUSE_BUTTON);
	driver.MouseUp(BPoint(55, 15));
	driver.Sync();

	driver.Locked([&] {
		EXPECT_EQ(target->fDraggedOver, kDragged);
		ASSERT_EQ(target->fDrops, 1);
		// The window's left top is (100, 100) on the screen.
		EXPECT_EQ(target->fDropPoint, BPoint(155, 115));
		// The press was at (5, 5) and the outline began at (0, 0), so the pointer holds it 5
		// pixels in from each edge.
		EXPECT_EQ(target->fDropOffset, BPoint(5, 5));
		// The drop names the button held during the drag, although it comes with the release.
		EXPECT_EQ(target->fButtons, B_PRIMARY_MOUSE_BUTTON);
		EXPECT_EQ(target->fPayload, "row");
		EXPECT_EQ(source->fAnswers, 1);
	});
}


TEST(DragAndDrop, TheBitmapFollowsThePointerAndIsDeletedAtTheDrop)
{
	bool deleted = false;
	DropWindow* window = new DropWindow;
	SourceView* source = new SourceView;
	source->fBitmap = new TrackedBitmap(deleted);
	window->AddChild(source);
	window->Show();

	auto post = [&](uint32 what, BPoint where, int32 buttons) {
		BMessage message(what);
		message.AddPoint("where", where);
		message.AddInt32("buttons", buttons);
		BMessage reply;
		// Asking for a reply makes the call wait until the window is done with the message, so
		// pixels can be read right after it.
		BMessenger(window).SendMessage(&message, &reply);
	};
	auto pixel = [&](int32 x, int32 y) {
		std::vector<uint8> pixels;
		int32 width;
		int32 height;
		window->Lock();
		BPrivate::WindowDrawing::GetFrame(window, pixels, width, height);
		window->Unlock();
		// Rows are packed without padding, four bytes to a pixel with blue first, which is why the
		// channels are read backwards.
		const uint8* p = pixels.data() + (y * width + x) * 4;
		return RGB(p[2], p[1], p[0]);
	};

	post(B_MOUSE_DOWN, BPoint(5, 5), 1);
	post(B_MOUSE_MOVED, BPoint(150, 60), 1);
	// The picture's point (2, 3) is under the pointer.
	EXPECT_EQ(pixel(148, 57), RGB(255, 0, 0));
	// The bitmap's left top is at (150 - 2, 60 - 3) = (148, 57), so its last pixel is (157, 66)
	// and column 147 is still bare.
	EXPECT_EQ(pixel(157, 66), RGB(255, 0, 0));
	EXPECT_EQ(pixel(147, 57), RGB(255, 255, 255));
	EXPECT_FALSE(deleted);

	post(B_MOUSE_UP, BPoint(150, 60), 0);
	BMessage reply;
	// A further round trip lets the window finish what the release set off before the flag is read
	// here.
	BMessenger(window).SendMessage('ping', &reply);
	EXPECT_TRUE(deleted);
	EXPECT_EQ(pixel(148, 57), RGB(255, 255, 255));

	ASSERT_TRUE(window->Lock());
	// No view lay under the pointer: the window took the drop.
	EXPECT_EQ(window->fDrops, 1);
	// Quit() needs the lock taken above and deletes the window with its views, so neither pointer
	// may be used afterwards.
	window->Quit();
}
