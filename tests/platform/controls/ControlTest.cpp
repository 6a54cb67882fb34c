// SPDX-License-Identifier: MIT
#include <Button.h>
#include <Control.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "OffscreenWindow.h"


namespace {

// Checks the part of BControl that buttons and other controls share, using BButton as the concrete
// class. It covers what Invoke() adds to the message it sends, its failure without a message, and
// the target and colours a control takes on when it is attached.
const uint32 kMsgStored = 'stor';
const uint32 kMsgOther = 'othr';


TEST(ControlTest, InvokeSendsACopyWithWhenAndSource)
{
	OffscreenWindow window;
	BButton* control = new BButton(BRect(10, 10, 89, 30), "control", "Go",
		new BMessage(kMsgStored));
	window.Add(control);

	ASSERT_TRUE(window.Lock());
	control->SetTarget(window.Recorder());
	bigtime_t before = system_time();
	EXPECT_EQ(control->Invoke(), B_OK);
	BMessage other(kMsgOther);
	other.AddString("extra", "kept");
	EXPECT_EQ(control->Invoke(&other), B_OK);
	bigtime_t after = system_time();
	// The stored message and the one passed in stay as they were.
	EXPECT_FALSE(control->Message()->HasInt64("when"));
	EXPECT_FALSE(other.HasPointer("source"));
	window.Unlock();
	// Delivery needs the window's thread, so the lock is released first and the recorder is read
	// only after the round trips.
	window.Settle();

	ASSERT_TRUE(window.Lock());
	MessageRecorder* recorder = window.Recorder();
	ASSERT_EQ(recorder->Count(), 2);
	for (int32 i = 0; i < 2; i++) {
		const BMessage& sent = recorder->At(i);
		EXPECT_EQ(sent.what, i == 0 ? kMsgStored : kMsgOther);
		int64 when = 0;
		EXPECT_EQ(sent.FindInt64("when", &when), B_OK);
		// The stamp is taken inside Invoke(), so it must lie between the two times read around the
		// calls.
		EXPECT_GE(when, before);
		EXPECT_LE(when, after);
		void* source = nullptr;
		EXPECT_EQ(sent.FindPointer("source", &source), B_OK);
		// The message carries an untyped pointer, so it is compared with the address of the
		// BControl part.
		EXPECT_EQ(source, static_cast<BControl*>(control));
	}
	const char* extra = nullptr;
	EXPECT_EQ(recorder->At(1).FindString("extra", &extra), B_OK);
	EXPECT_STREQ(extra, "kept");
	window.Unlock();
}


TEST(ControlTest, InvokeWithoutAnyMessageFails)
{
	BButton control(BRect(0, 0, 10, 10), "control", "Go", nullptr);
	EXPECT_EQ(control.Invoke(), B_BAD_VALUE);
}


TEST(ControlTest, AttachingTargetsTheWindowAndTakesTheParentsColour)
{
	OffscreenWindow window;
	BButton* untargeted = new BButton(BRect(10, 10, 89, 30), "untargeted", "Go",
		new BMessage(kMsgStored));
	BButton* targeted = new BButton(BRect(10, 40, 89, 60), "targeted", "Go",
		new BMessage(kMsgStored));
	// Set before the control has a window: attaching may fill in a missing target but must not
	// replace this one.
	targeted->SetTarget(window.Recorder());
	window.Add(untargeted);
	window.Add(targeted);

	ASSERT_TRUE(window.Lock());
	BLooper* looper = nullptr;
	EXPECT_EQ(untargeted->Target(&looper), window.Window());
	EXPECT_EQ(targeted->Target(&looper), window.Recorder());
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	EXPECT_EQ(untargeted->ViewColor(), panel);
	EXPECT_EQ(untargeted->LowColor(), panel);
	window.Unlock();
}


} // namespace
