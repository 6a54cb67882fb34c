// SPDX-License-Identifier: MIT
#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <type_traits>

#include "LooperTestSupport.h"


// Checks how BMessenger resolves handlers and loopers to a target, how messengers compare, and
// which status a failed send or lock gives. The tests build recording loopers, point messengers at
// them and look at the returned status, the target or the log. Loopers that were never run are
// still locked from their construction and end with a plain Quit(), while running ones go through
// QuitLooper(), which locks first. Handlers stay with the test and are deleted after their looper
// has quit.
static_assert(std::is_trivially_copyable_v<BMessenger>,
	"messages carry messengers as raw bytes");


TEST(MessengerTest, TargetsAHandlerOrALoopersPreferredHandler)
{
	MessageLog log;
	BLooper* looper = new RecordingLooper(log);
	BLooper* otherLooper = new RecordingLooper(log);
	RecordingHandler* handler = new RecordingHandler(log);
	looper->AddHandler(handler);

	// The handler alone is enough; the messenger finds the looper through it.
	BMessenger toHandler(handler);
	EXPECT_TRUE(toHandler.IsValid());
	EXPECT_TRUE(toHandler.IsTargetLocal());
	EXPECT_EQ(toHandler.Team(), current_team());
	BLooper* targetLooper = nullptr;
	EXPECT_EQ(toHandler.Target(&targetLooper), handler);
	EXPECT_EQ(targetLooper, looper);

	BMessenger toPreferred(nullptr, looper);
	EXPECT_TRUE(toPreferred.IsValid());
	// Null for the handler is not a failure here: it stands for whichever handler the looper
	// prefers, and the looper is still reported.
	EXPECT_EQ(toPreferred.Target(&targetLooper), nullptr);
	EXPECT_EQ(targetLooper, looper);

	BHandler loose;
	struct {
		const char* name;
		const BHandler* handler;
		const BLooper* looper;
		status_t status;
	} const cases[] = {
		{"handler", handler, nullptr, B_OK},
		{"handler in its looper", handler, looper, B_OK},
		{"looper alone", nullptr, looper, B_OK},
		{"handler in another looper", handler, otherLooper,
			B_MISMATCHED_VALUES},
		{"handler without a looper", &loose, nullptr, B_BAD_HANDLER},
		{"nothing", nullptr, nullptr, B_BAD_VALUE},
	};
	for (const auto& test : cases) {
		// No case expects B_ERROR, so a constructor that leaves the status untouched fails the
		// check.
		status_t status = B_ERROR;
		BMessenger messenger(test.handler, test.looper, &status);
		EXPECT_EQ(status, test.status) << test.name;
		EXPECT_EQ(messenger.IsValid(), test.status == B_OK) << test.name;
	}

	BMessenger none;
	EXPECT_FALSE(none.IsValid());
	EXPECT_FALSE(none.IsTargetLocal());
	EXPECT_EQ(none.Target(nullptr), nullptr);

	looper->Quit();
	otherLooper->Quit();
	delete handler;
}


TEST(MessengerTest, ComparesByTarget)
{
	MessageLog log;
	BLooper* looper = new RecordingLooper(log);
	RecordingHandler* handler = new RecordingHandler(log);
	looper->AddHandler(handler);

	BMessenger a(handler), b(handler), toLooper(looper),
		preferred(nullptr, looper);
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a != b);
	// Equal messengers must not sort before one another, or sorted containers would treat them as
	// different.
	EXPECT_FALSE(a < b || b < a);

	// The first two share the looper with a and differ only in the handler part: the looper
	// itself, and the preferred handler. The last has no target at all.
	for (const BMessenger& other : {toLooper, preferred, BMessenger()}) {
		EXPECT_TRUE(a != other);
		// Exactly one of the two sorts first, whichever it is.
		EXPECT_TRUE((a < other) != (other < a));
	}

	looper->Quit();
	delete handler;
}


TEST(MessengerTest, MessengerToAQuitLooperFailsCleanly)
{
	MessageLog log;
	BLooper* looper = new RecordingLooper(log);
	RecordingHandler* handler = new RecordingHandler(log);
	looper->AddHandler(handler);
	looper->Run();

	BMessenger toLooper(looper);
	BMessenger toHandler(handler);
	// Messengers also travel inside messages as raw bytes.
	BMessage carrier;
	carrier.AddMessenger("target", toLooper);

	looper->RemoveHandler(handler);
	QuitLooper(looper);
	// The looper's memory is gone now; nothing below may touch it.

	BMessenger carried;
	// Reading the messenger back succeeds although its target is gone; only using it fails.
	ASSERT_EQ(carrier.FindMessenger("target", &carried), B_OK);
	for (const BMessenger& messenger : {toLooper, carried}) {
		EXPECT_FALSE(messenger.IsValid());
		EXPECT_EQ(messenger.SendMessage('dead'), B_BAD_PORT_ID);
		BMessage reply;
		EXPECT_EQ(messenger.SendMessage('dead', &reply), B_BAD_PORT_ID);
		EXPECT_FALSE(messenger.LockTarget());
		// Starts out non-null to show that Target() clears it.
		BLooper* targetLooper = looper;
		EXPECT_EQ(messenger.Target(&targetLooper), nullptr);
		EXPECT_EQ(targetLooper, nullptr);
	}
	EXPECT_FALSE(toHandler.IsValid());
	EXPECT_TRUE(log.Whats().empty());
	delete handler;
}


TEST(MessengerTest, MessengerToARemovedHandlerIsInvalid)
{
	MessageLog log;
	BLooper* looper = new RecordingLooper(log);
	RecordingHandler* handler = new RecordingHandler(log);
	looper->AddHandler(handler);
	BMessenger messenger(handler);
	looper->RemoveHandler(handler);

	EXPECT_FALSE(messenger.IsValid());
	// The looper still exists, so the error names the handler and not the port.
	EXPECT_EQ(messenger.SendMessage('gone'), B_BAD_HANDLER);

	looper->Quit();
	delete handler;
}


TEST(MessengerTest, SendingToItsOwnLooperSynchronouslyIsRefused)
{
	MessageLog log;
	Handoff<status_t> status;
	BLooper* looper = nullptr;
	looper = new RecordingLooper(log, [&](BMessage* message) {
		if (message->what == 'self') {
			BMessage reply;
			// The looper's thread would wait for an answer that only it could give. The send is
			// refused at once instead of hanging.
			status.Set(BMessenger(looper).SendMessage('loop', &reply));
		}
	});
	looper->Run();
	looper->PostMessage('self');
	EXPECT_EQ(status.Wait(), B_MESSAGE_TO_SELF);
	QuitLooper(looper);
}


TEST(MessengerTest, FullQueueBlocksOrTimesOut)
{
	MessageLog log;
	// Never run, so nothing drains the two places of its queue.
	BLooper* looper = new RecordingLooper(log, nullptr, nullptr, 2);
	BMessenger messenger(looper);
	BMessage message('fill');

	EXPECT_EQ(looper->PostMessage(&message), B_OK);
	// A timeout of 0 does not matter while there is room: this takes the second and last place.
	EXPECT_EQ(messenger.SendMessage(&message, (BHandler*)nullptr, 0), B_OK);
	// PostMessage() does not wait for room, whereas the send below tries for 2000 microseconds
	// before it gives up.
	EXPECT_EQ(looper->PostMessage(&message), B_WOULD_BLOCK);
	EXPECT_EQ(messenger.SendMessage(&message, (BHandler*)nullptr, 2000),
		B_TIMED_OUT);
	BMessage reply;
	// The limit here is for delivery. The message never gets into the queue, so the wait for a
	// reply does not begin.
	EXPECT_EQ(messenger.SendMessage(&message, &reply, 2000), B_TIMED_OUT);
	// The three failed attempts left nothing behind.
	EXPECT_EQ(looper->MessageQueue()->CountMessages(), 2);

	looper->Quit();
}


TEST(MessengerTest, LockTargetLocksTheLooper)
{
	MessageLog log;
	BLooper* looper = new RecordingLooper(log);
	looper->Run();
	BMessenger messenger(nullptr, looper);

	// The lock now belongs to the caller, who releases it through the looper, as a messenger is
	// only used to take it.
	ASSERT_TRUE(messenger.LockTarget());
	EXPECT_TRUE(looper->IsLocked());
	looper->Unlock();
	EXPECT_EQ(messenger.LockTargetWithTimeout(1000), B_OK);
	looper->Unlock();
	EXPECT_FALSE(looper->IsLocked());

	QuitLooper(looper);
}
