// SPDX-License-Identifier: MIT
#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <thread>

#include "LooperTestSupport.h"


namespace {


// Answers 'stop' with false until allowed, then agrees to quit.
class ReluctantLooper : public RecordingLooper {
public:
	ReluctantLooper(MessageLog& log, bool* deleted) :
		RecordingLooper(log, nullptr, deleted)
	{
	}

	// Called while the looper dispatches B_QUIT_REQUESTED. fMayQuit is set and read on the
	// looper's own thread, so it needs no lock.
	bool QuitRequested() override { return fMayQuit; }

	void MessageReceived(BMessage* message) override
	{
		// Messages are dispatched in order, so a quit request sent after 'allw' already finds the
		// flag set.
		if (message->what == 'allw')
			fMayQuit = true;
		RecordingLooper::MessageReceived(message);
	}

private:
	bool fMayQuit = false;
};


// A synchronous send returns once the message is gone, that is after the
// looper dispatched everything posted before it.
void
WaitUntilIdle(BLooper* looper)
{
	// RecordingLooper does not answer 'idle'; the send ends when the message is deleted after its
	// dispatch. 'idle' is logged like any other message, so tests that compare the whole log must
	// expect it.
	BMessage reply;
	BMessenger(looper).SendMessage('idle', &reply);
}


} // namespace


TEST(LooperTest, DispatchesInPostingOrderOnItsOwnLockedThread)
{
	MessageLog log;
	std::vector<thread_id> threads;
	std::vector<bool> locked;
	RecordingLooper* looper = nullptr;
	// looper is captured by reference because it is assigned only after the lambda exists. The
	// action cannot run before Run(), by which time the pointer is set.
	looper = new RecordingLooper(log, [&](BMessage*) {
		// No lock of their own for these vectors: the action fills them before the log entry is
		// added, and the test reads them only after WaitForCount() has seen all entries.
		threads.push_back(find_thread(nullptr));
		locked.push_back(looper->IsLocked()
			&& looper->LockingThread() == find_thread(nullptr));
	});

	thread_id thread = looper->Run();
	ASSERT_GT(thread, 0);
	EXPECT_EQ(looper->Thread(), thread);
	EXPECT_EQ(BLooper::LooperForThread(thread), looper);
	EXPECT_EQ(looper->Team(), current_team());

	// Keep this within the looper's capacity: PostMessage() does not wait for room, so a full
	// queue would fail the assertion below. Each what code equals its position, which makes the
	// order easy to check.
	const uint32 kCount = 100;
	for (uint32 i = 0; i < kCount; i++)
		ASSERT_EQ(looper->PostMessage(i), B_OK);
	ASSERT_TRUE(log.WaitForCount(kCount));

	std::vector<uint32> whats = log.Whats();
	for (uint32 i = 0; i < kCount; i++)
		EXPECT_EQ(whats[i], i);
	for (size_t i = 0; i < threads.size(); i++) {
		EXPECT_EQ(threads[i], thread);
		EXPECT_TRUE(locked[i]);
	}

	QuitLooper(looper);
	// The looper is deleted by now, so the check goes by the saved thread id.
	EXPECT_EQ(BLooper::LooperForThread(thread), nullptr);
}


TEST(LooperTest, PostMessageChoosesTheHandler)
{
	MessageLog looperLog, preferredLog, otherLog;
	RecordingLooper* looper = new RecordingLooper(looperLog);
	RecordingHandler* preferred = new RecordingHandler(preferredLog);
	RecordingHandler* other = new RecordingHandler(otherLog);
	looper->AddHandler(preferred);
	looper->AddHandler(other);
	looper->SetPreferredHandler(preferred);
	looper->Run();

	// No handler argument: the looper itself; nullptr: the preferred handler.
	EXPECT_EQ(looper->PostMessage('self'), B_OK);
	BMessage toSelf('slf2');
	EXPECT_EQ(looper->PostMessage(&toSelf), B_OK);
	BMessage toPreferred('pref');
	EXPECT_EQ(looper->PostMessage(&toPreferred, nullptr), B_OK);
	EXPECT_EQ(looper->PostMessage('prf2', nullptr), B_OK);
	EXPECT_EQ(looper->PostMessage('othr', other), B_OK);
	// One wait covers all three logs, since the looper's single thread serves its handlers too.
	// The messenger targets the looper itself, not the preferred handler, so 'idle' ends up in
	// looperLog.
	WaitUntilIdle(looper);

	EXPECT_EQ(looperLog.Whats(), std::vector<uint32>({'self', 'slf2', 'idle'}));
	EXPECT_EQ(preferredLog.Whats(), std::vector<uint32>({'pref', 'prf2'}));
	EXPECT_EQ(otherLog.Whats(), std::vector<uint32>({'othr'}));

	BHandler stranger;
	// A handler that does not belong to this looper is refused at posting time.
	EXPECT_EQ(looper->PostMessage('strn', &stranger), B_MISMATCHED_VALUES);
	EXPECT_EQ(looper->PostMessage((BMessage*)nullptr), B_BAD_VALUE);

	QuitLooper(looper);
	delete preferred;
	delete other;
}


TEST(LooperTest, CurrentMessageIsTheOneBeingDispatched)
{
	MessageLog log;
	RecordingLooper* looper = nullptr;
	bool current = false;
	Handoff<BMessage*> detached;
	looper = new RecordingLooper(log, [&](BMessage* message) {
		if (message->what == 'keep') {
			current = looper->CurrentMessage() == message;
			// Detaching passes ownership to the caller and leaves no current message.
			// MessageReceived() saved the what code beforehand, so it can still log it.
			detached.Set(looper->DetachCurrentMessage());
			EXPECT_EQ(looper->CurrentMessage(), nullptr);
		}
	});
	looper->Run();
	EXPECT_EQ(looper->CurrentMessage(), nullptr);

	BMessage message('keep');
	message.AddString("text", "still here");
	looper->PostMessage(&message);

	// The detached message outlives its dispatch; the test owns it now.
	BMessage* kept = detached.Wait();
	// The dispatch of 'keep' is over after this wait. If the looper still deleted a detached
	// message, kept would be gone by the checks below.
	WaitUntilIdle(looper);
	EXPECT_TRUE(current);
	ASSERT_NE(kept, nullptr);
	EXPECT_STREQ(kept->GetString("text"), "still here");
	delete kept;

	QuitLooper(looper);
}


TEST(LooperTest, KeepsItsHandlers)
{
	MessageLog log;
	BLooper* looper = new BLooper("handlers");
	// A new looper is locked by the thread that made it. This one is never run, so the test can
	// change its handlers without calling Lock().
	EXPECT_TRUE(looper->IsLocked());
	EXPECT_EQ(looper->CountHandlers(), 1);
	EXPECT_EQ(looper->HandlerAt(0), looper);
	EXPECT_EQ(looper->Looper(), looper);

	RecordingHandler* first = new RecordingHandler(log);
	RecordingHandler* second = new RecordingHandler(log);
	looper->AddHandler(first);
	looper->AddHandler(second);
	// Adding a handler twice has no effect: the count stays 3, with the looper at index 0, first
	// at 1 and second at 2.
	looper->AddHandler(first);
	EXPECT_EQ(looper->CountHandlers(), 3);
	EXPECT_EQ(looper->IndexOf(second), 2);
	EXPECT_EQ(first->Looper(), looper);
	EXPECT_EQ(first->NextHandler(), looper);
	EXPECT_EQ(looper->HandlerAt(3), nullptr);

	looper->SetPreferredHandler(first);
	EXPECT_EQ(looper->PreferredHandler(), first);
	BHandler outsider;
	// A handler from outside is not accepted, and the earlier choice is not kept either: the
	// preferred handler becomes null.
	looper->SetPreferredHandler(&outsider);
	EXPECT_EQ(looper->PreferredHandler(), nullptr);

	looper->SetPreferredHandler(first);
	EXPECT_FALSE(looper->RemoveHandler(looper));
	EXPECT_FALSE(looper->RemoveHandler(&outsider));
	// Removing the preferred handler also clears that role, so no stale pointer is left to post
	// to.
	EXPECT_TRUE(looper->RemoveHandler(first));
	EXPECT_EQ(first->Looper(), nullptr);
	EXPECT_EQ(looper->PreferredHandler(), nullptr);
	EXPECT_EQ(looper->CountHandlers(), 2);

	// A handler deleted while attached leaves its looper.
	delete second;
	EXPECT_EQ(looper->CountHandlers(), 1);

	// Still locked since construction, so Quit() needs no Lock() here. first was removed before
	// and is deleted separately.
	looper->Quit();
	delete first;
}


TEST(LooperTest, QuitRequestedFalseKeepsTheLooperRunning)
{
	MessageLog log;
	bool deleted = false;
	BLooper* looper = new ReluctantLooper(log, &deleted);
	thread_id thread = looper->Run();
	BMessenger messenger(looper);

	BMessage reply;
	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED, &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)B_REPLY);
	// The default is the opposite of the expected value, here and below, so a reply without
	// "result" fails the test.
	EXPECT_FALSE(reply.GetBool("result", true));
	EXPECT_TRUE(messenger.IsValid());
	EXPECT_FALSE(deleted);

	// No need to wait for this one; the next request is queued behind it.
	messenger.SendMessage('allw');
	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED, &reply), B_OK);
	EXPECT_TRUE(reply.GetBool("result", false));
	// The reply alone does not show that the looper is gone. The end of its thread does, and makes
	// it fine to read deleted.
	EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
	EXPECT_TRUE(deleted);
	EXPECT_FALSE(messenger.IsValid());
}


TEST(LooperTest, QuitDeletesTheLooperFromAnyThread)
{
	MessageLog log;

	// From another thread: Quit() returns once the looper is gone.
	bool deleted = false;
	BLooper* looper = new RecordingLooper(log, nullptr, &deleted);
	looper->Run();
	looper->PostMessage('last');
	// Quit() must be called with the looper locked. 'last' was posted before and is still
	// dispatched, as the log shows.
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
	EXPECT_TRUE(deleted);
	EXPECT_EQ(log.Whats(), std::vector<uint32>({'last'}));

	// From its own thread: the looper ends after the current message.
	bool selfDeleted = false;
	BLooper* self = nullptr;
	self = new RecordingLooper(
		log,
		[&](BMessage* message) {
			if (message->what == 'quit')
				self->Quit();
		},
		&selfDeleted);
	// Keep the thread id: the looper deletes itself, so it cannot be asked for it later.
	thread_id thread = self->Run();
	self->PostMessage('quit');
	EXPECT_EQ(wait_for_thread(thread, nullptr), B_OK);
	EXPECT_TRUE(selfDeleted);

	// Never run: Quit() deletes it at once.
	bool idleDeleted = false;
	BLooper* idle = new RecordingLooper(log, nullptr, &idleDeleted);
	idle->Quit();
	EXPECT_TRUE(idleDeleted);
}


TEST(LooperTest, LockingAcrossThreads)
{
	MessageLog log;
	BLooper* looper = new RecordingLooper(log);
	looper->Run();

	ASSERT_TRUE(looper->Lock());
	// Locks nest for the thread that holds them, and each needs its own Unlock().
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->CountLocks(), 2);
	std::thread([&] {
		// The timeout is in microseconds, so this gives up after 2 ms. IsLocked() asks about the
		// calling thread, which is why it is false here while the test thread holds the lock.
		EXPECT_EQ(looper->LockWithTimeout(2000), B_TIMED_OUT);
		EXPECT_FALSE(looper->IsLocked());
	}).join();
	looper->Unlock();
	looper->Unlock();
	EXPECT_FALSE(looper->IsLocked());

	std::thread([&] {
		// Succeeds only if both locks above were released; one left over would block this thread
		// for good.
		EXPECT_EQ(looper->LockWithTimeout(B_INFINITE_TIMEOUT), B_OK);
		looper->Unlock();
	}).join();

	QuitLooper(looper);
}


TEST(LooperTest, MessageQueueKeepsMessagesInOrder)
{
	BMessageQueue queue;
	EXPECT_TRUE(queue.IsEmpty());
	BMessage* first = new BMessage('frst');
	BMessage* second = new BMessage('scnd');
	BMessage* third = new BMessage('frst');
	queue.AddMessage(first);
	queue.AddMessage(second);
	queue.AddMessage(third);

	EXPECT_EQ(queue.CountMessages(), 3);
	// The cast selects the overload that takes a position rather than a what code.
	EXPECT_EQ(queue.FindMessage((int32)1), second);
	// The index counts matches only: 'frst' is at positions 0 and 2, so match 1 is third.
	EXPECT_EQ(queue.FindMessage('frst', 1), third);
	EXPECT_EQ(queue.FindMessage('none'), nullptr);
	EXPECT_TRUE(queue.IsNextMessage(first));

	// RemoveMessage() and NextMessage() take a message out without deleting it; the caller owns it
	// from then on.
	queue.RemoveMessage(second);
	delete second;
	EXPECT_EQ(queue.NextMessage(), first);
	delete first;
	EXPECT_EQ(queue.CountMessages(), 1);

	// Held by one thread, the queue keeps others out until released.
	ASSERT_TRUE(queue.Lock());
	EXPECT_TRUE(queue.IsLocked());
	// Whether the thread has not started yet or is already blocked in AddMessage(), the count
	// stays 1 while the lock is held. Unlock() has to come before join(), or the two would wait
	// for each other.
	std::thread other([&] { queue.AddMessage(new BMessage('late')); });
	EXPECT_EQ(queue.CountMessages(), 1);
	queue.Unlock();
	other.join();
	EXPECT_EQ(queue.CountMessages(), 2);
	// The destructor deletes what is left.
}
