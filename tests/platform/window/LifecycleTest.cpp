// SPDX-License-Identifier: MIT
#include <AppDefs.h>
#include <Button.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "WindowTesting.h"


namespace {

// Hooks land in a log that outlives the window; the window's thread and
// the test's write to it.
class HookLog {
public:
	void Add(const std::string& entry)
	{
		std::lock_guard<std::mutex> lock(fLock);
		fEntries.push_back(entry);
	}

	// Hands over the entries and leaves the log empty, so each check sees just what happened since
	// the previous call.
	std::vector<std::string> Take()
	{
		std::lock_guard<std::mutex> lock(fLock);
		std::vector<std::string> entries;
		entries.swap(fEntries);
		return entries;
	}

	// clang-format off
private:
	std::mutex					fLock;
	std::vector<std::string>	fEntries;
};
// clang-format on


class HookView : public BView {
public:
	HookView(const char* name, HookLog& log, BView* childOnAttach = nullptr) :
		BView(BRect(0, 0, 9, 9), name, B_FOLLOW_NONE, 0),
		fLog(log),
		fChildOnAttach(childOnAttach)
	{
	}

	// Name() still works here because the BView part is destroyed after this body has run.
	~HookView() override { fLog.Add(std::string("~") + Name()); }

	void AttachedToWindow() override
	{
		fLog.Add(std::string("attached ") + Name());
		// As panels do: children made when the view joins a window.
		if (fChildOnAttach != nullptr) {
			// The view is already in the window, so the child is attached within this call and its
			// hooks are logged before it returns. The pointer is cleared so that attaching the
			// view again does not add the child twice.
			AddChild(fChildOnAttach);
			fChildOnAttach = nullptr;
		}
	}

	void AllAttached() override { fLog.Add(std::string("all ") + Name()); }
	void DetachedFromWindow() override
	{
		fLog.Add(std::string("detached ") + Name());
	}
	void AllDetached() override
	{
		fLog.Add(std::string("all detached ") + Name());
	}
	void WindowActivated(bool active) override
	{
		fLog.Add(std::string(active ? "active " : "inactive ") + Name());
	}

	// clang-format off
private:
	HookLog&	fLog;
	BView*		fChildOnAttach;
};
// clang-format on


class RefusingWindow : public BWindow {
public:
	RefusingWindow(HookLog& log) :
		BWindow(BRect(0, 0, 99, 99), "refusing", B_TITLED_WINDOW, 0),
		fLog(log)
	{
	}

	bool QuitRequested() override
	{
		fLog.Add(fAgree ? "asked, agreed" : "asked, refused");
		return fAgree;
	}

	void WindowActivated(bool active) override
	{
		fLog.Add(active ? "window active" : "window inactive");
	}

	// clang-format off
	bool		fAgree = false;

private:
	HookLog&	fLog;
};
// clang-format on

typedef std::vector<std::string> Entries;

} // namespace


TEST(WindowLifecycle, HooksComeParentFirstAndAllAttachedChildrenFirst)
{
	HookLog log;
	WindowDriver driver;
	HookView* parent = new HookView("parent", log, new HookView("late", log));
	parent->AddChild(new HookView("child", log));
	driver.Add(parent);

	// "late" is added from the parent's own hook and finishes both of its hooks there, ahead of
	// "child". When the walk over the children reaches it afterwards, it must not be attached a
	// second time.
	EXPECT_EQ(log.Take(),
		Entries({"attached parent", "attached late", "all late",
			"attached child", "all child", "all parent"}));

	driver.Window()->RemoveChild(parent);
	// "late" joined the tree after "child".
	EXPECT_EQ(log.Take(),
		Entries({"detached parent", "detached child", "detached late",
			"all detached child", "all detached late", "all detached parent"}));
	// RemoveChild() gives the tree back to the caller. The whole of it has lost its window, not
	// just the view that was removed.
	EXPECT_EQ(parent->Window(), nullptr);
	EXPECT_EQ(parent->ChildAt(0)->Window(), nullptr);
	// The children are still in the parent's tree and are deleted along with it.
	delete parent;
	log.Take();
}


TEST(WindowLifecycle, QuitDetachesAndDeletesTheViews)
{
	HookLog log;
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "w", B_TITLED_WINDOW, 0);
	HookView* parent = new HookView("parent", log);
	parent->AddChild(new HookView("child", log));
	window->AddChild(parent);
	window->Show();
	// Throws away the attach entries, so that the check below starts with the quit.
	log.Take();

	// Asked for before the message is posted, because the window deletes itself when it quits and
	// the pointer is then dead.
	thread_id thread = window->Thread();
	window->PostMessage(B_QUIT_REQUESTED);
	status_t result;
	// Once the thread has ended no hook can still be running, so the log is complete.
	wait_for_thread(thread, &result);

	// The whole tree is detached before the first view is deleted. The parent's entry precedes the
	// child's because its destructor body runs before BView's destructor deletes the children.
	EXPECT_EQ(log.Take(),
		Entries({"detached parent", "detached child", "all detached child",
			"all detached parent", "~parent", "~child"}));
}


TEST(WindowLifecycle, ARefusedQuitRequestKeepsTheWindow)
{
	HookLog log;
	RefusingWindow* window = new RefusingWindow(log);
	window->AddChild(new HookView("view", log));
	window->Show();
	log.Take();

	// The close box: the display sends B_QUIT_REQUESTED.
	BMessage reply;
	// The call waits for the window's answer, so QuitRequested() has run by the time the reply is
	// read.
	BMessenger(window).SendMessage(B_QUIT_REQUESTED, &reply);
	// Starts as true, so a false below can only have come from the reply.
	bool result = true;
	EXPECT_EQ(reply.FindBool("result", &result), B_OK);
	EXPECT_FALSE(result);
	EXPECT_EQ(log.Take(), Entries({"asked, refused"}));

	// Getting the lock shows that the window outlived the request; its state is then checked under
	// it.
	ASSERT_TRUE(window->Lock());
	EXPECT_FALSE(window->IsHidden());
	EXPECT_EQ(window->CountChildren(), 1);
	window->fAgree = true;
	thread_id thread = window->Thread();
	window->Unlock();

	window->PostMessage(B_QUIT_REQUESTED);
	wait_for_thread(thread, nullptr);
	// The window asks first and only takes its views apart after the yes.
	EXPECT_EQ(log.Take(),
		Entries(
			{"asked, agreed", "detached view", "all detached view", "~view"}));
}


TEST(WindowLifecycle, ActivationReachesTheWindowAndEveryView)
{
	HookLog log;
	RefusingWindow* window = new RefusingWindow(log);
	window->fAgree = true;
	HookView* parent = new HookView("parent", log);
	parent->AddChild(new HookView("child", log));
	window->AddChild(parent);
	window->Show();
	log.Take();

	BMessage activated(B_WINDOW_ACTIVATED);
	activated.AddBool("active", true);
	BMessage reply;
	BMessenger(window, window).SendMessage(&activated, &reply);
	// The window hears of it before its views, and a parent before its child.
	EXPECT_EQ(log.Take(),
		Entries({"window active", "active parent", "active child"}));
	ASSERT_TRUE(window->Lock());
	EXPECT_TRUE(window->IsActive());
	window->Quit();
}


TEST(WindowLifecycle, EnterPressesTheDefaultButtonWhenTheFocusPassesIt)
{
	class Receiver : public BView {
	public:
		Receiver() :
			BView(BRect(0, 0, 9, 9), "receiver", 0, B_NAVIGABLE)
		{
		}
		void MessageReceived(BMessage* message) override
		{
			if (message->what == 'dflt')
				fPressed++;
			else
				BView::MessageReceived(message);
		}
		int32 fPressed = 0;
	};

	WindowDriver driver;
	Receiver* receiver = new Receiver;
	BButton* button
		= new BButton(BRect(20, 20, 80, 40), "ok", "OK", new BMessage('dflt'));
	driver.Add(receiver);
	driver.Add(button);
	// The receiver has to be in the window by now, since a target is reached through its looper.
	button->SetTarget(receiver);
	driver.Window()->SetDefaultButton(button);
	// The receiver has no KeyDown() of its own, so BView passes Enter on and the window can give
	// it to the default button.
	receiver->MakeFocus(true);
	driver.Show();

	EXPECT_TRUE(button->IsDefault());
	driver.KeyDown("\n");
	driver.Sync();
	driver.Locked([&] { EXPECT_EQ(receiver->fPressed, 1); });

	driver.Locked([&] { button->SetEnabled(false); });
	driver.KeyDown("\n");
	driver.Sync();
	// The count is still 1 from the first press: a disabled default button must not send its
	// message.
	driver.Locked([&] { EXPECT_EQ(receiver->fPressed, 1); });
}


TEST(WindowLifecycle, PulsesReachTheViewsThatAskForThem)
{
	class PulseView : public BView {
	public:
		PulseView(uint32 flags) :
			BView(BRect(0, 0, 9, 9), "pulse", 0, flags)
		{
		}
		void Pulse() override
		{
			// The counter is shared by the window's thread, which runs this hook, and the test,
			// which waits on the condition.
			std::lock_guard<std::mutex> lock(fLock);
			fPulses++;
			fPulsed.notify_all();
		}
		std::mutex fLock;
		std::condition_variable fPulsed;
		int32 fPulses = 0;
	};

	WindowDriver driver;
	PulseView* wants = new PulseView(B_PULSE_NEEDED);
	// Differs from the other view only in its flags, so a pulse arriving here could not be put
	// down to anything else.
	PulseView* quiet = new PulseView(0);
	driver.Add(wants);
	driver.Add(quiet);
	// The rate is in microseconds: at 10 ms, two pulses take about 20 ms, far below the 5 seconds
	// allowed.
	driver.Window()->SetPulseRate(10000);
	driver.Show();

	{
		std::unique_lock<std::mutex> lock(wants->fLock);
		// Waiting gives up the lock so that Pulse() can take it, and the predicate also covers
		// pulses that came before the wait. Asking for two shows that the pulse repeats.
		EXPECT_TRUE(wants->fPulsed.wait_for(lock, std::chrono::seconds(5),
			[&] { return wants->fPulses >= 2; }));
	}
	// Only checked after the other view had its pulses, when a wrong one would have had time to
	// arrive.
	driver.Locked([&] { EXPECT_EQ(quiet->fPulses, 0); });
}
