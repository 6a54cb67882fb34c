// SPDX-License-Identifier: MIT
#include <AppDefs.h>
#include <Button.h>
#include <InterfaceDefs.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <PopUpMenu.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "OffscreenWindow.h"
#include "WindowSettle.h"


// A view the window refers to in some way (as its focus, the view holding
// the pointer, one that asked for pulses ...) is removed and deleted while
// the reference stands, by the test between two events or by a hook of
// another view in the middle of one. The window must then go on as if the
// view had never been there: input, drawing, Tab navigation and closing.
// The sanitizer build reports any use of the deleted view.


namespace {

const rgb_color kVictimColor = {200, 30, 30, 255};
const BRect kVictimFrame(10, 10, 109, 59);
const BRect kPartnerFrame(130, 10, 229, 59);
const BRect kFirstFrame(10, 150, 59, 179);
const BRect kSecondFrame(70, 150, 119, 179);
const uint32 kDragged = 'drag';


BPoint
Middle(BRect rect)
{
	return BPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}


void
Delete(BView* view)
{
	view->RemoveSelf();
	delete view;
}


// A view whose hooks run what a case gives them, once. A hook may delete
// the view itself, so nothing of the view is touched after one ran.
class ScriptedView : public BView {
public:
	typedef std::function<void(ScriptedView* self)> Hook;

	ScriptedView(BRect frame, const char* name, uint32 flags = B_WILL_DRAW) :
		BView(frame, name, B_FOLLOW_NONE, flags)
	{
	}

	void AttachedToWindow() override { Fire(onAttached); }
	void WindowActivated(bool) override { Fire(onActivated); }
	void Pulse() override { Fire(onPulse); }
	void FrameResized(float, float) override { Fire(onResized); }

	void Draw(BRect) override
	{
		SetHighColor(kVictimColor);
		FillRect(Bounds());
		Fire(onDraw);
	}

	void MouseDown(BPoint) override
	{
		mouseDowns++;
		Fire(onMouseDown);
	}

	void MouseUp(BPoint) override { Fire(onMouseUp); }

	void MouseMoved(BPoint, uint32 transit, const BMessage*) override
	{
		if (transit == B_ENTERED_VIEW)
			Fire(onEntered);
		else if (transit == B_EXITED_VIEW)
			Fire(onExited);
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		keyDowns++;
		if (!Fire(onKeyDown))
			BView::KeyDown(bytes, numBytes);
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->WasDropped()) {
			drops++;
			message->SendReply('thnx');
			return;
		}
		BView::MessageReceived(message);
	}

	// clang-format off
	Hook		onAttached;
	Hook		onActivated;
	Hook		onPulse;
	Hook		onResized;
	Hook		onDraw;
	Hook		onMouseDown;
	Hook		onMouseUp;
	Hook		onEntered;
	Hook		onExited;
	Hook		onKeyDown;

	int32		mouseDowns = 0;
	int32		keyDowns = 0;
	int32		drops = 0;
	// clang-format on

private:
	bool Fire(Hook& hook)
	{
		if (!hook)
			return false;
		Hook run = std::move(hook);
		hook = nullptr;
		run(this);
		return true;
	}
};


// Whatever a case does, the view it removes is named "victim" and lies at
// kVictimFrame; two navigable probes below it take the checks afterwards.
class RemovedViewTest;

// clang-format off
struct RemovalCase {
	const char*	name;
	std::function<void(RemovedViewTest& test)> run;
};
// clang-format on

void
PrintTo(const RemovalCase& removal, std::ostream* stream)
{
	*stream << removal.name;
}


class RemovedViewTest : public testing::TestWithParam<RemovalCase> {
public:
	void SetUp() override
	{
		fFirst
			= new ScriptedView(kFirstFrame, "first", B_WILL_DRAW | B_NAVIGABLE);
		fSecond = new ScriptedView(kSecondFrame, "second",
			B_WILL_DRAW | B_NAVIGABLE);
		fWindow.Add(fFirst);
		fWindow.Add(fSecond);
	}

	BWindow* Window() const { return fWindow.Window(); }

	// A view added to the root view, attached at once.
	ScriptedView* Add(BRect frame, const char* name, uint32 flags = B_WILL_DRAW)
	{
		ScriptedView* view = new ScriptedView(frame, name, flags);
		fWindow.Add(view);
		return view;
	}

	ScriptedView* AddVictim(uint32 flags = B_WILL_DRAW)
	{
		return Add(kVictimFrame, "victim", flags);
	}

	ScriptedView* AddPartner(uint32 flags = B_WILL_DRAW)
	{
		return Add(kPartnerFrame, "partner", flags);
	}

	void PostToWindow(BMessage* message)
	{
		ASSERT_EQ(Window()->PostMessage(message, Window()), B_OK);
		fWindow.Settle();
	}

	void ExpectWindowWorks()
	{
		rgb_color root;
		fWindow.Locked([&] {
			EXPECT_EQ(Window()->FindView("victim"), nullptr);
			EXPECT_EQ(Window()->CurrentFocus(), nullptr);
			EXPECT_EQ(Window()->DefaultButton(), nullptr);
			root = fWindow.Root()->ViewColor();
			fWindow.Root()->Invalidate();
		});
		BPoint where = Middle(kVictimFrame);
		EXPECT_EQ(fWindow.PixelAt((int32)where.x, (int32)where.y), root);

		fWindow.Press(kTabKey);
		fWindow.Locked([&] { EXPECT_TRUE(fFirst->IsFocus()); });
		fWindow.Press(kTabKey);
		fWindow.Press(Typed("x"));
		fWindow.Locked([&] {
			EXPECT_TRUE(fSecond->IsFocus());
			EXPECT_EQ(fSecond->keyDowns, 1);
		});

		fWindow.MouseMoved(Middle(kVictimFrame));
		fWindow.Click(Middle(kFirstFrame));
		fWindow.Locked([&] {
			EXPECT_EQ(fFirst->mouseDowns, 1);
			Window()->Hide();
			Window()->Show();
		});
		fWindow.Settle();
		// Closing comes with the fixture: the window quits and deletes
		// what is left of its views.
	}

	// clang-format off
	OffscreenWindow	fWindow;
	ScriptedView*	fFirst = nullptr;
	ScriptedView*	fSecond = nullptr;
};
// clang-format on


void
RemoveFocusOnItsOwnKey(RemovedViewTest& test)
{
	ScriptedView* victim = test.AddVictim(B_WILL_DRAW | B_NAVIGABLE);
	test.fWindow.Locked([&] {
		victim->MakeFocus(true);
		victim->onKeyDown = Delete;
	});
	// The key's release and a change of the modifier keys follow, aimed
	// at what was the focus.
	test.fWindow.Press(Typed("a"));
	BMessage modifiersChanged(B_MODIFIERS_CHANGED);
	modifiersChanged.AddInt32("modifiers", 0);
	test.PostToWindow(&modifiersChanged);
}


void
RemoveDefaultButton(RemovedViewTest& test)
{
	test.fWindow.Locked([&] {
		BButton* button
			= new BButton(kVictimFrame, "victim", "OK", new BMessage('okay'));
		test.fWindow.Root()->AddChild(button);
		test.Window()->SetDefaultButton(button);
		Delete(button);
	});
	test.fWindow.Press(kEnterKey);
}


void
RemoveMouseDownTarget(RemovedViewTest& test)
{
	ScriptedView* victim = test.AddVictim();
	test.fWindow.Locked([&] { victim->onMouseDown = Delete; });
	test.fWindow.Click(Middle(kVictimFrame));
}


void
RemoveViewHoldingThePointer(RemovedViewTest& test)
{
	ScriptedView* victim = test.AddVictim();
	test.fWindow.Locked([&] {
		victim->onMouseDown = [](ScriptedView* self) {
			self->SetMouseEventMask(B_POINTER_EVENTS, 0);
		};
	});
	test.fWindow.MouseDown(Middle(kVictimFrame));
	test.fWindow.Locked([&] { Delete(victim); });
	test.fWindow.MouseMoved(Middle(kPartnerFrame));
	test.fWindow.MouseUp(Middle(kPartnerFrame));
}


void
RemoveTrackingButton(RemovedViewTest& test)
{
	BButton* button
		= new BButton(kVictimFrame, "victim", "Hold", new BMessage('hold'));
	test.fWindow.Add(button);
	test.fWindow.MouseDown(Middle(kVictimFrame));
	test.fWindow.Locked([&] {
		EXPECT_EQ(button->Value(), B_CONTROL_ON);
		Delete(button);
	});
	test.fWindow.MouseMoved(Middle(kPartnerFrame));
	test.fWindow.MouseUp(Middle(kVictimFrame));
}


// The field hands the pointer on to its open menu while the button is
// held; the menu's window closes with the field.
void
RemoveMenuFieldTrackingItsMenu(RemovedViewTest& test)
{
	BPopUpMenu* menu = new BPopUpMenu("kinds");
	menu->AddItem(new BMenuItem("One", new BMessage('one ')));
	menu->AddItem(new BMenuItem("Two", new BMessage('two ')));
	BMenuField* field = new BMenuField(kVictimFrame, "victim", nullptr, menu);
	test.fWindow.Add(field);

	test.fWindow.MouseDown(Middle(kVictimFrame));
	BMessenger menuWindow;
	test.fWindow.Locked([&] {
		ASSERT_NE(field->MenuWindow(), nullptr);
		menuWindow = BMessenger(field->MenuWindow());
		Delete(field);
	});
	test.fWindow.MouseMoved(Middle(kPartnerFrame));
	test.fWindow.MouseUp(Middle(kPartnerFrame));
	while (SettleWindow(menuWindow))
		snooze(1000);
}


void
RemoveKeyListenerDuringAKey(RemovedViewTest& test)
{
	ScriptedView* partner = test.AddPartner();
	ScriptedView* victim = test.AddVictim();
	test.fWindow.Locked([&] {
		partner->SetEventMask(B_KEYBOARD_EVENTS);
		victim->SetEventMask(B_KEYBOARD_EVENTS);
		// The partner stops listening too, so that later keys are only
		// the focus's.
		partner->onKeyDown = [victim](ScriptedView* self) {
			self->SetEventMask(0);
			Delete(victim);
		};
	});
	test.fWindow.Press(Typed("a"));
}


void
RemovePointerListenerDuringARelease(RemovedViewTest& test)
{
	ScriptedView* partner = test.AddPartner();
	ScriptedView* victim = test.AddVictim();
	test.fWindow.Locked([&] {
		victim->SetEventMask(B_POINTER_EVENTS);
		partner->onMouseUp = [victim](ScriptedView*) { Delete(victim); };
	});
	test.fWindow.Click(Middle(kPartnerFrame));
}


// The pointer goes from the partner onto the victim; the partner, told
// first that the pointer left it, deletes the view it entered.
void
RemoveLastMouseMovedView(RemovedViewTest& test)
{
	ScriptedView* partner = test.AddPartner();
	ScriptedView* victim = test.AddVictim();
	test.fWindow.MouseMoved(Middle(kPartnerFrame));
	test.fWindow.Locked([&] {
		partner->onExited = [victim](ScriptedView*) { Delete(victim); };
	});
	test.fWindow.MouseMoved(Middle(kVictimFrame));
}


void
RemovePulsedViewInItsPulse(RemovedViewTest& test)
{
	ScriptedView* victim = test.AddVictim(B_WILL_DRAW | B_PULSE_NEEDED);
	test.fWindow.Locked([&] { victim->onPulse = Delete; });
	BMessage pulse(B_PULSE);
	test.PostToWindow(&pulse);
}


void
RemovePulsedViewInASiblingsPulse(RemovedViewTest& test)
{
	ScriptedView* partner = test.AddPartner(B_WILL_DRAW | B_PULSE_NEEDED);
	ScriptedView* victim = test.AddVictim(B_WILL_DRAW | B_PULSE_NEEDED);
	test.fWindow.Locked([&] {
		partner->onPulse = [victim](ScriptedView*) { Delete(victim); };
	});
	BMessage pulse(B_PULSE);
	test.PostToWindow(&pulse);
}


void
RemoveViewDrawnAfterTheOneDrawing(RemovedViewTest& test)
{
	ScriptedView* partner = test.AddPartner();
	ScriptedView* victim = test.AddVictim();
	test.fWindow.Locked([&] {
		partner->onDraw = [victim](ScriptedView*) { Delete(victim); };
		test.fWindow.Root()->Invalidate();
	});
	test.fWindow.Capture();
}


void
RemoveViewWhileItsSiblingIsAttached(RemovedViewTest& test)
{
	BView* group = new BView(BRect(0, 0, 299, 99), "group", B_FOLLOW_NONE, 0);
	group->SetViewColor(B_TRANSPARENT_COLOR);
	ScriptedView* partner = new ScriptedView(kPartnerFrame, "partner");
	ScriptedView* victim = new ScriptedView(kVictimFrame, "victim");
	group->AddChild(partner);
	group->AddChild(victim);
	partner->onAttached = [victim](ScriptedView*) { Delete(victim); };
	test.fWindow.Add(group);
}


// The window grows; the partner follows its width, and while it hears of
// it, the victim, which follows too, is deleted.
void
RemoveViewWhileItsSiblingIsResized(RemovedViewTest& test)
{
	ScriptedView* partner = test.AddPartner(B_WILL_DRAW | B_FRAME_EVENTS);
	ScriptedView* victim = test.AddVictim(B_WILL_DRAW | B_FRAME_EVENTS);
	test.fWindow.Locked([&] {
		partner->SetResizingMode(B_FOLLOW_LEFT_RIGHT);
		victim->SetResizingMode(B_FOLLOW_LEFT_RIGHT);
		partner->onResized = [victim](ScriptedView*) { Delete(victim); };
		test.Window()->ResizeBy(10, 0);
	});
	test.fWindow.Settle();
}


void
RemoveViewWhileItsSiblingIsActivated(RemovedViewTest& test)
{
	ScriptedView* partner = test.AddPartner();
	ScriptedView* victim = test.AddVictim();
	test.fWindow.Locked([&] {
		partner->onActivated = [victim](ScriptedView*) { Delete(victim); };
	});
	BMessage activated(B_WINDOW_ACTIVATED);
	activated.AddBool("active", true);
	test.PostToWindow(&activated);
}


// The drop still reaches the view under the pointer; its reply finds no
// one to go to.
void
RemoveDragSource(RemovedViewTest& test)
{
	ScriptedView* victim = test.AddVictim();
	test.fWindow.Locked([&] {
		victim->onMouseDown = [](ScriptedView* self) {
			BMessage dragged(kDragged);
			self->DragMessage(&dragged, self->Bounds(), self);
		};
	});
	test.fWindow.MouseDown(Middle(kVictimFrame));
	test.fWindow.Locked([&] { Delete(victim); });
	test.fWindow.MouseMoved(Middle(kFirstFrame));
	test.fWindow.MouseUp(Middle(kFirstFrame));
	test.fWindow.Locked([&] { EXPECT_EQ(test.fFirst->drops, 1); });
}


void
RemoveDragTargetAsTheDragEnters(RemovedViewTest& test)
{
	ScriptedView* partner = test.AddPartner();
	ScriptedView* victim = test.AddVictim();
	test.fWindow.Locked([&] {
		partner->onMouseDown = [](ScriptedView* self) {
			BMessage dragged(kDragged);
			self->DragMessage(&dragged, self->Bounds());
		};
		victim->onEntered = Delete;
	});
	test.fWindow.MouseDown(Middle(kPartnerFrame));
	test.fWindow.MouseMoved(Middle(kVictimFrame));
	test.fWindow.MouseUp(Middle(kVictimFrame));
}


const RemovalCase kCases[] = {
	{"FocusOnItsOwnKey", RemoveFocusOnItsOwnKey},
	{"DefaultButton", RemoveDefaultButton},
	{"MouseDownTarget", RemoveMouseDownTarget},
	{"ViewHoldingThePointer", RemoveViewHoldingThePointer},
	{"TrackingButton", RemoveTrackingButton},
	{"MenuFieldTrackingItsMenu", RemoveMenuFieldTrackingItsMenu},
	{"KeyListenerDuringAKey", RemoveKeyListenerDuringAKey},
	{"PointerListenerDuringARelease", RemovePointerListenerDuringARelease},
	{"LastMouseMovedView", RemoveLastMouseMovedView},
	{"PulsedViewInItsPulse", RemovePulsedViewInItsPulse},
	{"PulsedViewInASiblingsPulse", RemovePulsedViewInASiblingsPulse},
	{"ViewDrawnAfterTheOneDrawing", RemoveViewDrawnAfterTheOneDrawing},
	{"ViewWhileItsSiblingIsAttached", RemoveViewWhileItsSiblingIsAttached},
	{"ViewWhileItsSiblingIsResized", RemoveViewWhileItsSiblingIsResized},
	{"ViewWhileItsSiblingIsActivated", RemoveViewWhileItsSiblingIsActivated},
	{"DragSource", RemoveDragSource},
	{"DragTargetAsTheDragEnters", RemoveDragTargetAsTheDragEnters},
};

} // namespace


TEST_P(RemovedViewTest, TheWindowWorksWithoutIt)
{
	GetParam().run(*this);
	ExpectWindowWorks();
}


INSTANTIATE_TEST_SUITE_P(Referenced, RemovedViewTest, testing::ValuesIn(kCases),
	[](const testing::TestParamInfo<RemovalCase>& info) {
		return std::string(info.param.name);
	});
