// SPDX-License-Identifier: MIT
#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTesting.h"
#include "display/OffscreenDisplay.h"
#include "interface/DisplayEventSource.h"
#include "interface/ViewTree.h"


namespace {

// clang-format off
struct MouseCall {
	std::string	view;
	std::string	hook;
	BPoint		where;
	uint32		transit = 0;
	int32		clicks = 0;
	BPoint		viewWhere;
	// clang-format on

	bool operator==(const MouseCall& other) const
	{
		return view == other.view && hook == other.hook && where == other.where
			&& transit == other.transit;
	}
};

typedef std::vector<MouseCall> MouseLog;


// Used by GoogleTest to print a call when a comparison fails. It finds the function through the
// argument's type, so it has to stay in the same namespace as MouseCall.
void
PrintTo(const MouseCall& call, std::ostream* stream)
{
	*stream << call.view << "." << call.hook << "(" << call.where.x << ", "
			<< call.where.y << ", transit " << call.transit << ")";
}


// Writes every mouse hook into a log shared by all views of a test.
class MouseView : public BView {
public:
	MouseView(BRect frame, const char* name, MouseLog& log) :
		BView(frame, name, B_FOLLOW_NONE, 0),
		fLog(log)
	{
	}

	void MouseDown(BPoint where) override
	{
		MouseCall call = _Call("down", where);
		Window()->CurrentMessage()->FindInt32("clicks", &call.clicks);
		fLog.push_back(call);
		// The mask has to be set from within MouseDown() and lasts until the button is released,
		// so there is nothing to undo in MouseUp().
		if (fCaptures)
			SetMouseEventMask(B_POINTER_EVENTS);
		uint32 buttons = fTracks ? 1 : 0;
		// Keeps the window's thread inside this hook, so the events that follow reach the view
		// through GetMouse() alone. The loop ends when the buttons read 0, and without a release
		// it would not end.
		while (buttons != 0) {
			GetMouse(&fTrackedTo, &buttons);
			snooze(1000);
		}
	}

	void MouseUp(BPoint where) override { fLog.push_back(_Call("up", where)); }

	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		MouseCall call = _Call("moved", where);
		call.transit = transit;
		fLog.push_back(call);
	}

	// clang-format off
	bool		fCaptures = false;
	// Follows the mouse in MouseDown() until it is released, as older
	// views do.
	bool		fTracks = false;
	BPoint		fTrackedTo;
	// clang-format on

private:
	MouseCall _Call(const char* hook, BPoint where)
	{
		MouseCall call;
		call.view = Name();
		call.hook = hook;
		call.where = where;
		Window()->CurrentMessage()->FindPoint("be:view_where", &call.viewWhere);
		return call;
	}

	// clang-format off
	MouseLog&	fLog;
};
// clang-format on


MouseCall
Call(const char* view, const char* hook, BPoint where, uint32 transit = 0)
{
	MouseCall call;
	call.view = view;
	call.hook = hook;
	call.where = where;
	call.transit = transit;
	return call;
}


class MouseTest : public ::testing::Test {
protected:
	MouseTest()
	{
		// outer at (10, 10), scrolled by (0, 5); inner at (20, 30) in it.
		fOuter = new MouseView(BRect(10, 10, 109, 89), "outer", fLog);
		fInner = new MouseView(BRect(20, 30, 59, 49), "inner", fLog);
		fOuter->AddChild(fInner);
		fOuter->ScrollTo(0, 5);
		fDriver.Add(fOuter);
		fDriver.Show();
	}

	MouseLog TakeLog()
	{
		MouseLog log;
		// Events are handled in the window's thread, so the log is complete only after the sync.
		// The swap then empties it under the lock for the next check.
		fDriver.Sync();
		fDriver.Locked([&] { log.swap(fLog); });
		return log;
	}

	// clang-format off
	WindowDriver	fDriver;
	MouseLog		fLog;
	MouseView*		fOuter;
	MouseView*		fInner;
};
// clang-format on

} // namespace


TEST_F(MouseTest, ClicksReachTheViewUnderThePointerInItsCoordinates)
{
	// Window (35, 40) is outer (25, 30 + 5) and inner (5, 5).
	fDriver.MouseDown(BPoint(35, 40));
	fDriver.MouseUp(BPoint(35, 40));
	fDriver.MouseDown(BPoint(15, 12));

	MouseLog log = TakeLog();
	ASSERT_EQ(log.size(), 3u);
	EXPECT_EQ(log[0], Call("inner", "down", BPoint(5, 5)));
	EXPECT_EQ(log[0].viewWhere, BPoint(5, 5));
	EXPECT_EQ(log[1], Call("inner", "up", BPoint(5, 5)));
	// (15, 12) is (5, 2) from the outer view's corner, and the scrolling by 5 makes that (5, 7).
	EXPECT_EQ(log[2], Call("outer", "down", BPoint(5, 7)));

	fDriver.Locked([&] {
		EXPECT_EQ(fDriver.Window()->FindView(BPoint(35, 40)), fInner);
		// The outer view starts at (10, 10), so no view lies under this point.
		EXPECT_EQ(fDriver.Window()->FindView(BPoint(5, 5)), nullptr);
	});
}


TEST_F(MouseTest, MovesTellEachViewWhetherThePointerEnteredOrLeft)
{
	fDriver.MouseMoved(BPoint(15, 15));
	fDriver.MouseMoved(BPoint(16, 15));
	fDriver.MouseMoved(BPoint(35, 40));
	fDriver.MouseMoved(BPoint(150, 95));

	// The third move is still within outer's frame, but inner now covers the point, so outer is
	// told that the pointer left. Inner's corner is at window (30, 35), which puts the last move
	// at (150 - 30, 95 - 35) = (120, 60).
	MouseLog expected = {
		Call("outer", "moved", BPoint(5, 10), B_ENTERED_VIEW),
		Call("outer", "moved", BPoint(6, 10), B_INSIDE_VIEW),
		Call("outer", "moved", BPoint(25, 35), B_EXITED_VIEW),
		Call("inner", "moved", BPoint(5, 5), B_ENTERED_VIEW),
		Call("inner", "moved", BPoint(120, 60), B_EXITED_VIEW),
	};
	EXPECT_EQ(TakeLog(), expected);
}


TEST_F(MouseTest, AViewHoldingThePointerGetsMovesAndTheReleaseOutsideIt)
{
	// Set under the lock because MouseDown() reads it in the window's thread.
	fDriver.Locked([&] { fInner->fCaptures = true; });
	fDriver.MouseDown(BPoint(35, 40));
	fDriver.MouseMoved(BPoint(15, 15), B_PRIMARY_MOUSE_BUTTON);
	fDriver.MouseUp(BPoint(15, 15));
	fDriver.MouseMoved(BPoint(16, 15));

	// Holding the pointer adds calls for inner without taking any from outer, which still gets the
	// move over itself. Window (15, 15) is (-15, -20) for inner. After the release the hold is
	// over, so the last move goes to outer alone.
	MouseLog expected = {
		Call("inner", "down", BPoint(5, 5)),
		Call("outer", "moved", BPoint(5, 10), B_ENTERED_VIEW),
		Call("inner", "moved", BPoint(-15, -20), B_OUTSIDE_VIEW),
		Call("inner", "up", BPoint(-15, -20)),
		Call("outer", "moved", BPoint(6, 10), B_INSIDE_VIEW),
	};
	EXPECT_EQ(TakeLog(), expected);
}


TEST_F(MouseTest, ADoubleClickFromTheDisplayCountsTwo)
{
	BPrivate::OffscreenDisplay display;
	ASSERT_EQ(display.Open(), B_OK);
	// The display's window is made under the id of the driver's window, so that its events are
	// delivered to the views of this test.
	int32 id = BPrivate::ViewTree::Of(fDriver.Window()).displayId;
	BPrivate::DisplayWindowOptions options;
	options.frame = fDriver.Window()->Frame();
	options.visible = true;
	ASSERT_EQ(display.CreateWindow(id, options), B_OK);

	ASSERT_EQ(display.DoubleClick(id, BPoint(35, 40)), B_OK);
	BPrivate::DisplayEvent event;
	// The display only queues its events; the test takes them out one by one and delivers them
	// itself until none is left.
	while (display.NextEvent(event))
		BPrivate::DisplayEventSource::Default().Deliver(event);

	std::vector<int32> clicks;
	for (const MouseCall& call : TakeLog()) {
		if (call.hook == "down")
			clicks.push_back(call.clicks);
	}
	// Both presses arrive as separate MouseDown() calls, the first counting 1 and the second 2.
	EXPECT_EQ(clicks, std::vector<int32>({1, 2}));
	display.Close();
}


TEST_F(MouseTest, GetMouseCatchesUpWithTheQueueUntilTheRelease)
{
	fDriver.Locked([&] { fInner->fTracks = true; });
	fDriver.MouseDown(BPoint(35, 40));
	// Posted while inner may still be looping in MouseDown(), and that loop needs the release
	// below to finish.
	fDriver.MouseMoved(BPoint(45, 42), B_PRIMARY_MOUSE_BUTTON);
	fDriver.MouseUp(BPoint(50, 44));

	// The move was taken by GetMouse(); the release is still delivered.
	MouseLog expected = {
		Call("inner", "down", BPoint(5, 5)),
		Call("inner", "up", BPoint(20, 9)),
	};
	// No "moved" entry may show up, since an event taken by GetMouse() must not be delivered a
	// second time. The release is the exception: it ends the loop and still reaches MouseUp().
	EXPECT_EQ(TakeLog(), expected);
	// The last position read is that of the release: window (50, 44) less inner's corner (30, 35)
	// gives (20, 9).
	fDriver.Locked([&] { EXPECT_EQ(fInner->fTrackedTo, BPoint(20, 9)); });
}
