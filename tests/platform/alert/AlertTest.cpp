// SPDX-License-Identifier: MIT
#include <Alert.h>
#include <Button.h>
#include <Invoker.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include "OffscreenWindow.h"


namespace {

const uint32 kMsgAnswer = 'answ';


BAlert*
MakeQuestion(const char* text = "Save changes to \"notes\"?")
{
	BAlert* alert = new BAlert("Question", text, "Cancel", "Don't Save", "Save",
		B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	alert->SetShortcut(0, B_ESCAPE);
	return alert;
}


// Hands the alert a key as the display would and returns once the alert
// has handled it (it quits without a reply when it is answered).
void
PressKey(BAlert* alert, const char* bytes)
{
	BMessage key(B_KEY_DOWN);
	key.AddString("bytes", bytes);
	key.AddInt32("modifiers", 0);
	key.AddInt32("key", 0);
	BMessage reply;
	BMessenger(alert).SendMessage(&key, &reply);
}


class AlertTest : public ::testing::Test {
protected:
	void SetUp() override { UseOffscreenDisplay(); }

	// The alert answers the recorder of a window of the test's own.
	status_t GoAsync(BAlert* alert)
	{
		fAlert = BMessenger(alert);
		return alert->Go(new BInvoker(new BMessage(kMsgAnswer),
			fWindow.Recorder(), fWindow.Window()));
	}

	// The answers that reached the recorder once the alert is gone.
	std::vector<int32> Answers()
	{
		for (int i = 0; i < 1000 && fAlert.IsValid(); i++)
			snooze(1000);
		EXPECT_FALSE(fAlert.IsValid()) << "the alert did not quit";
		fWindow.Settle();
		std::vector<int32> answers;
		fWindow.Locked([&] {
			for (const BMessage& message : fWindow.Recorder()->Messages()) {
				if (message.what == kMsgAnswer)
					answers.push_back(message.GetInt32("which", -99));
			}
		});
		return answers;
	}

	// clang-format off
	OffscreenWindow	fWindow;
	BMessenger		fAlert;
};
// clang-format on

} // namespace


TEST_F(AlertTest, AnswersEachWayExactlyOnce)
{
	struct Case {
		const char* name;
		std::function<void(BAlert*)> answer;
		int32 which;
	} const cases[] = {
		{"Escape", [](BAlert* alert) { PressKey(alert, "\x1b"); }, 0},
		{"EnterTakesTheLastButton",
			[](BAlert* alert) { PressKey(alert, "\n"); }, 2},
		{"ClickOnTheMiddleButton",
			[](BAlert* alert) {
				ASSERT_TRUE(alert->Lock());
				alert->ButtonAt(1)->Invoke();
				alert->Unlock();
				PressKey(alert, "\n");
			},
			1},
		{"CloseBoxAnswersAsEscape",
			[](BAlert* alert) {
				BMessenger(alert).SendMessage(B_QUIT_REQUESTED);
				BMessenger(alert).SendMessage(B_QUIT_REQUESTED);
			},
			0},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		fWindow.Locked([&] { fWindow.Recorder()->Clear(); });
		BAlert* alert = MakeQuestion();
		ASSERT_EQ(GoAsync(alert), B_OK);
		test.answer(alert);
		EXPECT_EQ(Answers(), std::vector<int32>{test.which});
	}
}


TEST_F(AlertTest, GoWaitsForTheAnswer)
{
	// An alert is made and run by one thread, as a looper is.
	std::promise<BAlert*> made;
	std::future<int32> answer = std::async(std::launch::async, [&made] {
		BAlert* alert = MakeQuestion();
		made.set_value(alert);
		return alert->Go();
	});
	BAlert* alert = made.get_future().get();
	BMessenger messenger(alert);
	while (!messenger.LockTarget())
		snooze(1000);
	alert->Unlock();
	EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(50)),
		std::future_status::timeout);

	PressKey(alert, "\x1b");
	EXPECT_EQ(answer.get(), 0);
}


// Buttons stand in index order from the left, inside the window and
// below the text, which wraps and makes a long message taller.
TEST_F(AlertTest, LaysOutTextAndButtons)
{
	BAlert* shortAlert = MakeQuestion("Short.");
	BAlert* longAlert = MakeQuestion(
		"This message is long enough that it "
		"cannot stand on one line of an alert window, so it is broken "
		"into several lines, each as wide as the window allows.");
	for (BAlert* alert : {shortAlert, longAlert}) {
		BRect bounds = alert->Bounds();
		float left = -1;
		for (int32 i = 0; i < alert->CountButtons(); i++) {
			BRect frame = alert->ButtonAt(i)->Frame();
			EXPECT_GT(frame.left, left);
			EXPECT_TRUE(bounds.Contains(frame));
			left = frame.right;
		}
		EXPECT_EQ(alert->DefaultButton(), alert->ButtonAt(2));
	}
	EXPECT_GT(longAlert->Bounds().Height(), shortAlert->Bounds().Height() + 20);
	shortAlert->Quit();
	longAlert->Quit();
}
