// SPDX-License-Identifier: MIT
#include <Alert.h>

#include <Button.h>
#include <Invoker.h>
#include <Message.h>

#include <math.h>
#include <string.h>

#include <condition_variable>
#include <mutex>

#include "interface/AlertTextView.h"
#include "interface/ControlLook.h"

using namespace BPrivate;


// Shows a modal window with wrapped text and a row of buttons, and turns the user's choice into a
// single button index. The constructor builds and sizes everything once; one of the Go() calls
// then shows the window. A button press, a shortcut key and a request to close all end in
// _Answer(), which accepts the first one, passes the index to the invoker or to the thread blocked
// in Go(), and quits the window. That thread and the window's thread share only a SyncAnswer.
static const uint32 kMsgButton = '_ALB';

static const float kWidth = 310;
static const float kMargin = 10;
// The coloured stripe at the left of every alert but an empty one.
static const float kStripeWidth = 30;
static const float kButtonGap = 10;
static const float kMinButtonWidth = 75;


// The answer a synchronous Go() waits for, handed over by the window's
// thread.
// clang-format off
struct BAlert::SyncAnswer {
	// Guards done and which, which one thread writes and another reads.
	std::mutex				lock;
	std::condition_variable	answered;
	bool					done = false;
	int32					which = -1;
};
// clang-format on


BAlert::BAlert(const char* title, const char* text, const char* button0Label,
	const char* button1Label, const char* button2Label, button_width widthStyle,
	alert_type type) :
	BAlert(title, text, button0Label, button1Label, button2Label, widthStyle,
		B_EVEN_SPACING, type)
{
}


BAlert::BAlert(const char* title, const char* text, const char* button0Label,
	const char* button1Label, const char* button2Label, button_width widthStyle,
	button_spacing spacing, alert_type type) :
	BWindow(BRect(100, 100, 100 + kWidth, 200), title, B_MODAL_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE
			| B_ASYNCHRONOUS_CONTROLS),
	fType(type)
{
	const char* labels[kMaxButtons]
		= {button0Label, button1Label, button2Label};
	_Init(text, labels, widthStyle, spacing);
}


BAlert::~BAlert()
{
	// The alert owns the invoker given to Go(), so callers must allocate it with new and not
	// delete it themselves.
	delete fInvoker;
}


void
BAlert::_Init(const char* text, const char* labels[kMaxButtons],
	button_width widthStyle, button_spacing spacing)
{
	BView* background
		= new BView(Bounds(), "_bg_", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(background);

	// With a stripe the text starts at 30 + 10 = 40, without one at 10.
	float left = fType != B_EMPTY_ALERT ? kStripeWidth + kMargin : kMargin;
	fTextView = new AlertTextView(BRect(left, kMargin, Bounds().right - kMargin,
									  kMargin + 10),
		text);
	background->AddChild(fTextView);
	float textHeight = fTextView->WrapText();
	fTextView->ResizeTo(fTextView->Bounds().Width(), textHeight);

	// The first NULL label ends the row: "OK", NULL, "Cancel" makes one button. So the filled
	// slots of fButtons are always 0 to fButtonCount - 1.
	for (int32 i = 0; i < kMaxButtons && labels[i] != NULL; i++) {
		BMessage* message = new BMessage(kMsgButton);
		message->AddInt32("which", i);
		fButtons[i]
			= new BButton(BRect(0, 0, 10, 10), "_b_", labels[i], message);
		background->AddChild(fButtons[i]);
		fButtonCount++;
	}

	// The window takes its height from the text first, so nothing moves
	// with it afterwards.
	float buttonTop = kMargin + textHeight + 2 * kMargin;
	float buttonHeight = ceilf(ControlLook::LineHeight(fTextView)) + 12;
	ResizeTo(Bounds().Width(), buttonTop + buttonHeight + kMargin);
	_LayOutButtons(widthStyle, spacing, buttonTop, buttonHeight);
	if (fButtonCount > 0)
		SetDefaultButton(fButtons[fButtonCount - 1]);

	if (fType != B_EMPTY_ALERT) {
		// Made after the window has its final height, so the stripe reaches the bottom. A BRect
		// includes its right edge, hence the - 1 for 30 columns.
		BView* stripe
			= new BView(BRect(0, 0, kStripeWidth - 1, Bounds().bottom),
				"_stripe_", B_FOLLOW_TOP_BOTTOM | B_FOLLOW_LEFT, B_WILL_DRAW);
		stripe->SetViewColor(
			tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_1_TINT));
		background->AddChild(stripe);
	}
}


// Buttons sit in a row at the bottom right, in index order from left to
// right; with offset spacing the first keeps away from the others.
void
BAlert::_LayOutButtons(button_width widthStyle, button_spacing spacing,
	float top, float height)
{
	// The widest button must be known before any is placed, so measuring and placing are separate
	// passes.
	float widest = 0;
	float widths[kMaxButtons] = {};
	for (int32 i = 0; i < fButtonCount; i++) {
		widths[i] = ceilf(fButtons[i]->StringWidth(fButtons[i]->Label())) + 20;
		if (widthStyle == B_WIDTH_AS_USUAL && widths[i] < kMinButtonWidth)
			widths[i] = kMinButtonWidth;
		if (widths[i] > widest)
			widest = widths[i];
	}

	float right = Bounds().right - kMargin;
	// Places from the right edge leftwards. In a window 310 wide, two buttons of 75 go to x = 225
	// and 140; offset spacing moves the first to 120.
	for (int32 i = fButtonCount - 1; i >= 0; i--) {
		float width = widthStyle == B_WIDTH_FROM_WIDEST ? widest : widths[i];
		if (i == 0 && spacing == B_OFFSET_SPACING && fButtonCount > 1)
			right -= 2 * kButtonGap;
		fButtons[i]->MoveTo(right - width, top);
		fButtons[i]->ResizeTo(width, height);
		right -= width + kButtonGap;
	}
}


void
BAlert::SetShortcut(int32 index, char key)
{
	if (index >= 0 && index < fButtonCount)
		fShortcuts[index] = key;
}


char
BAlert::Shortcut(int32 index) const
{
	if (index < 0 || index >= fButtonCount)
		return 0;
	return fShortcuts[index];
}


BButton*
BAlert::ButtonAt(int32 index) const
{
	if (index < 0 || index >= fButtonCount)
		return NULL;
	return fButtons[index];
}


int32
BAlert::CountButtons() const
{
	return fButtonCount;
}


const char*
BAlert::Text() const
{
	return fTextView->Text();
}


// Blocks the calling thread until a button is chosen. Called from another
// window's thread, that window waits too; Go(invoker) keeps it running.
int32
BAlert::Go()
{
	SyncAnswer* answer = new SyncAnswer;
	// Set before Show(), because the window's thread may answer as soon as the window is up.
	fSyncAnswer = answer;
	Show();

	int32 which;
	{
		std::unique_lock<std::mutex> hold(answer->lock);
		// Testing done covers both a spurious wakeup and an answer given before the wait began.
		// Only the local pointer is used from here on, since the alert may already have quit.
		answer->answered.wait(hold, [answer] { return answer->done; });
		which = answer->which;
	}
	delete answer;
	return which;
}


status_t
BAlert::Go(BInvoker* invoker)
{
	fInvoker = invoker;
	Show();
	return B_OK;
}


void
BAlert::MessageReceived(BMessage* message)
{
	if (message->what == kMsgButton) {
		int32 which;
		if (message->FindInt32("which", &which) == B_OK)
			_Answer(which);
		return;
	}
	BWindow::MessageReceived(message);
}


// A shortcut key answers as its button, wherever the focus is.
void
BAlert::DispatchMessage(BMessage* message, BHandler* target)
{
	if (message->what == B_KEY_DOWN) {
		const char* bytes;
		// Only single-byte keys can match, as a shortcut is one char; a match is consumed and
		// never reaches the focused view.
		if (message->FindString("bytes", &bytes) == B_OK && bytes[0] != 0
			&& bytes[1] == 0) {
			for (int32 i = 0; i < fButtonCount; i++) {
				if (fShortcuts[i] != 0 && fShortcuts[i] == bytes[0]) {
					_Answer(i);
					return;
				}
			}
		}
	}
	BWindow::DispatchMessage(message, target);
}


bool
BAlert::QuitRequested()
{
	if (fAnswered)
		return true;
	// Closing counts as an answer. _Answer() quits the window itself, hence the false below.
	_Answer(_EscapeIndex());
	return false;
}


int32
BAlert::_EscapeIndex() const
{
	for (int32 i = 0; i < fButtonCount; i++) {
		if (fShortcuts[i] == B_ESCAPE)
			return i;
	}
	// Without an Escape shortcut the last button stands in, or -1 if the alert has no buttons.
	return fButtonCount - 1;
}


// The first answer counts; the alert then quits itself.
void
BAlert::_Answer(int32 index)
{
	if (fAnswered)
		return;
	fAnswered = true;

	if (fInvoker != NULL) {
		BMessage answer(fInvoker->Message() != NULL
				? *fInvoker->Message()
				: BMessage(B_CONTROL_INVOKED));
		// A "which" already in the invoker's message would be found before the button index.
		answer.RemoveName("which");
		answer.AddInt32("which", index);
		fInvoker->Invoke(&answer);
	}
	if (SyncAnswer* sync = fSyncAnswer) {
		fSyncAnswer = NULL;
		// Notifying under the lock keeps the waiting thread, which deletes the struct, from doing
		// so before notify_one() has returned.
		std::lock_guard<std::mutex> hold(sync->lock);
		sync->which = index;
		sync->done = true;
		sync->answered.notify_one();
	}
	Quit();
}
