// SPDX-License-Identifier: MIT
#include <Application.h>
#include <Message.h>
#include <Messenger.h>
#include <Roster.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "LooperTestSupport.h"
#include "app/AppEventSource.h"


namespace {


// Runs application objects on the test's own thread and checks their message loop, their signature
// and how an event source is served between messages. Run() blocks until the application quits, so
// whatever has to happen meanwhile is put into the ready step, another thread or a message queued
// beforehand. TestApplication logs what reaches it, and the tests compare that log after Run() has
// returned. There is one be_app at a time, so an application has to be gone before the next is
// made.
const char* kSignature = "application/x-vnd.tarnix-test";


// Logs its messages and runs a step when ready; quits on 'done'.
class TestApplication : public BApplication {
public:
	typedef std::function<void()> Step;

	TestApplication(Step ready = nullptr) :
		BApplication(kSignature),
		fReady(ready)
	{
	}

	void ReadyToRun() override
	{
		// Logged before the step runs, so whatever the step posts comes later in the log.
		log.Add(B_READY_TO_RUN);
		if (fReady)
			fReady();
	}

	void MessageReceived(BMessage* message) override
	{
		log.Add(message->what);
		if (message->what == 'done')
			Quit();
		else
			BApplication::MessageReceived(message);
	}

	// clang-format off
	MessageLog	log;

private:
	Step		fReady;
};
// clang-format on


} // namespace


TEST(ApplicationTest, ReadyToRunComesFirstAndRunReturnsOnQuit)
{
	TestApplication app([] { be_app->PostMessage('done'); });
	EXPECT_EQ(app.InitCheck(), B_OK);
	EXPECT_EQ(be_app, &app);
	EXPECT_TRUE(be_app_messenger.IsValid());

	// Posted before the loop runs, it waits in the queue. The ready step then posts 'done' behind
	// it, which gives the order ready, 'erly', 'done'.
	app.PostMessage('erly');
	EXPECT_EQ(app.Run(), find_thread(nullptr));
	EXPECT_EQ(app.log.Whats(),
		std::vector<uint32>({B_READY_TO_RUN, 'erly', 'done'}));
}


TEST(ApplicationTest, SeveralApplicationsOneAfterAnother)
{
	for (int round = 0; round < 3; round++) {
		SCOPED_TRACE(round);
		TestApplication* app = new TestApplication(
			[] { be_app_messenger.SendMessage(B_QUIT_REQUESTED); });
		// A copy, to show that messengers made earlier turn invalid with the application, not just
		// the global one.
		BMessenger messenger = be_app_messenger;
		EXPECT_EQ(app->Run(), find_thread(nullptr));
		// The quit request is handled before it would reach MessageReceived(), so it is not in the
		// log.
		EXPECT_EQ(app->log.Whats(), std::vector<uint32>({B_READY_TO_RUN}));

		delete app;
		EXPECT_EQ(be_app, nullptr);
		EXPECT_FALSE(be_app_messenger.IsValid());
		EXPECT_FALSE(messenger.IsValid());
	}
}


TEST(ApplicationTest, QuitFromAnotherThreadEndsRun)
{
	std::thread quitter;
	TestApplication app([&] {
		quitter = std::thread([] {
			if (be_app->Lock()) {
				// Quit() needs the lock. It ends the loop but does not delete an application, so
				// the Unlock() after it still has an object to work on.
				be_app->Quit();
				be_app->Unlock();
			}
		});
	});
	app.Run();
	// Joined before app goes out of scope, as the thread may still be in Unlock() when Run()
	// returns.
	quitter.join();
	EXPECT_EQ(app.log.Whats(), std::vector<uint32>({B_READY_TO_RUN}));
}


TEST(ApplicationTest, RepliesWithoutATargetGoToTheApplication)
{
	MessageLog echoLog;
	BLooper* echo = new RecordingLooper(echoLog,
		[](BMessage* message) { message->SendReply('done'); });
	echo->Run();

	// No reply target is given, so the echo's 'done' goes to the application and ends Run().
	TestApplication app([&] { BMessenger(echo).SendMessage('ping'); });
	app.Run();
	EXPECT_EQ(app.log.Whats(), std::vector<uint32>({B_READY_TO_RUN, 'done'}));
	QuitLooper(echo);
}


TEST(ApplicationTest, GetAppInfoReportsTheSignature)
{
	TestApplication app;
	app_info info;
	ASSERT_EQ(app.GetAppInfo(&info), B_OK);
	EXPECT_STREQ(info.signature, kSignature);
	EXPECT_EQ(info.team, current_team());
	// The application is never run here; its thread is the one that constructed it.
	EXPECT_EQ(info.thread, find_thread(nullptr));
	EXPECT_EQ(app.GetAppInfo(nullptr), B_BAD_VALUE);
	EXPECT_EQ(app.CountWindows(), 0);
	EXPECT_EQ(app.WindowAt(0), nullptr);
}


TEST(ApplicationTest, RefusesBadSignatures)
{
	// The last four have a wrong supertype, no subtype, a space and a second slash.
	const char* const signatures[] = {
		nullptr,
		"",
		"text/plain",
		"application/",
		"application/with space",
		"application/a/b",
	};
	for (const char* signature : signatures) {
		// Starts as B_OK so that a constructor that never sets it is noticed.
		status_t status = B_OK;
		BApplication* app = new BApplication(signature, &status);
		EXPECT_EQ(status, B_BAD_VALUE) << (signature ? signature : "nullptr");
		EXPECT_EQ(app->InitCheck(), B_BAD_VALUE);
		app_info info;
		EXPECT_EQ(app->GetAppInfo(&info), B_BAD_VALUE);
		delete app;
	}
	BApplication app("Application/X-Mixed-Case");
	EXPECT_EQ(app.InitCheck(), B_OK);
}


namespace {


// Stands in for the display: counts its rounds and wakes like one.
class FakeEventSource : public BPrivate::AppEventSource {
public:
	bigtime_t PumpEvents(bigtime_t maxWait) override
	{
		std::unique_lock<std::mutex> lock(fLock);
		pumps++;
		// Bounded, so a missing Wake() fails the test instead of hanging.
		auto limit
			= std::chrono::microseconds(std::min<bigtime_t>(maxWait, 5000000));
		// A zero wait is a look at the events, not a wait that can run out.
		if (!fWoken.wait_for(lock, limit, [&] { return fWake; }) && maxWait > 0)
			timeouts++;
		fWake = false;
		return B_INFINITE_TIMEOUT;
	}

	void Wake() override
	{
		// The lock keeps the flag from changing between the waiter's check and its sleep, where
		// the notification would be missed.
		std::lock_guard<std::mutex> lock(fLock);
		wakes++;
		fWake = true;
		fWoken.notify_all();
	}

	// clang-format off
	int		pumps = 0;
	int		wakes = 0;
	int		timeouts = 0;

private:
	std::mutex				fLock;
	std::condition_variable	fWoken;
	bool					fWake = false;
};
// clang-format on


} // namespace


TEST(ApplicationTest, EventSourceServesTheLoopAndIsWokenByMessages)
{
	FakeEventSource source;
	BPrivate::SetAppEventSource(&source);

	std::thread poster;
	TestApplication app([&] {
		// Sent from another thread so that it can arrive while the loop sleeps in PumpEvents(),
		// where a wake has to end the wait.
		poster = std::thread([] { be_app_messenger.SendMessage('done'); });
	});
	app.Run();
	poster.join();
	// The source is on the stack, so it is taken out before it goes.
	BPrivate::SetAppEventSource(nullptr);

	EXPECT_EQ(app.log.Whats(), std::vector<uint32>({B_READY_TO_RUN, 'done'}));
	EXPECT_GE(source.wakes, 1);
	EXPECT_GE(source.pumps, 1);
	// Every wait ended by a wake, none by running out.
	EXPECT_EQ(source.timeouts, 0);
}


namespace {


// A display that gets a request and then a message for the application
// just after its last look at its requests.
class LateRequestSource : public BPrivate::AppEventSource {
public:
	// In the first armed round done stays 0, pending becomes 1 and the message is sent. The next
	// round moves the request over, so done is 1. A loop that handled the message without another
	// round would still see 0.
	bigtime_t PumpEvents(bigtime_t) override
	{
		done += pending;
		pending = 0;
		if (armed && !posted) {
			posted = true;
			pending = 1;
			be_app_messenger.SendMessage('done');
		}
		return B_INFINITE_TIMEOUT;
	}

	// Nothing to do, since PumpEvents() here never blocks.
	void Wake() override {}

	// clang-format off
	// Touched only on the application's thread.
	bool	armed = false;
	bool	posted = false;
	int		pending = 0;
	int		done = 0;
};
// clang-format on


} // namespace


TEST(ApplicationTest, WhatTheSourceHadBeforeAMessageIsServedBeforeItsHandler)
{
	LateRequestSource source;
	BPrivate::SetAppEventSource(&source);

	// -1 tells a handler that never ran from one that ran too early and saw 0.
	int doneWhenHandled = -1;
	class CheckingApplication : public TestApplication {
	public:
		CheckingApplication(LateRequestSource& source, int& seen) :
			TestApplication([&source] { source.armed = true; }),
			fSource(source),
			fSeen(seen)
		{
		}

		void MessageReceived(BMessage* message) override
		{
			// Read before the message is passed on, because the base class quits on it.
			if (message->what == 'done')
				fSeen = fSource.done;
			TestApplication::MessageReceived(message);
		}

	private:
		LateRequestSource& fSource;
		int& fSeen;
	} app(source, doneWhenHandled);
	app.Run();
	BPrivate::SetAppEventSource(nullptr);

	EXPECT_EQ(doneWhenHandled, 1);
}
