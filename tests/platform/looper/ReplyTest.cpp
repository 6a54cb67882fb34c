// SPDX-License-Identifier: MIT
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <thread>

#include "LooperTestSupport.h"
#include "app/MessageDelivery.h"


namespace {


// Follows replies back to the sender: synchronous sends that block for an answer, answers routed
// to a handler, and the errors when nobody waits or a message was never delivered. The fixture
// runs an EchoLooper that picks its answer by what code and passes its observations to the test
// through Handoff members. Other tests use a RecordingLooper whose action inspects, answers or
// detaches the message. Values written on a looper's thread are read only after waiting on a
// Handoff or a log.
const uint32 kEcho = 'echo';
const uint32 kEchoed = 'ecod';
const uint32 kTwice = 'twce';
const uint32 kDrop = 'drop';


// Answers 'echo' with 'ecod' carrying the same "text", 'twce' twice, and
// drops 'drop'; reports what it saw of each message.
class EchoLooper : public BLooper {
public:
	EchoLooper() :
		BLooper("echo")
	{
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case kEcho: {
				sawWaiting.Set(message->IsSourceWaiting());
				BMessage reply(kEchoed);
				reply.AddString("text", message->GetString("text", ""));
				message->SendReply(&reply);
				break;
			}
			case kTwice:
				message->SendReply('one');
				secondReply.Set(message->SendReply('two'));
				break;
			case kDrop:
				break;
			default:
				BLooper::MessageReceived(message);
				break;
		}
	}

	// clang-format off
	Handoff<bool>		sawWaiting;
	Handoff<status_t>	secondReply;
};
// clang-format on


class ReplyTest : public testing::Test {
protected:
	void SetUp() override
	{
		fEcho = new EchoLooper;
		fEcho->Run();
		fMessenger = BMessenger(fEcho);
	}

	void TearDown() override { QuitLooper(fEcho); }

	// clang-format off
	EchoLooper*	fEcho;
	BMessenger	fMessenger;
};
// clang-format on


} // namespace


TEST_F(ReplyTest, SynchronousSendWaitsForTheReply)
{
	BMessage message(kEcho);
	message.AddString("text", "hello");
	BMessage reply;
	ASSERT_EQ(fMessenger.SendMessage(&message, &reply), B_OK);

	EXPECT_TRUE(fEcho->sawWaiting.Wait());
	EXPECT_EQ(reply.what, kEchoed);
	EXPECT_STREQ(reply.GetString("text"), "hello");
	// The reply was delivered like any message, but its sender does not wait for an answer to it.
	EXPECT_TRUE(reply.WasDelivered());
	EXPECT_FALSE(reply.IsSourceWaiting());
	ASSERT_NE(reply.Previous(), nullptr);
	EXPECT_EQ(reply.Previous()->what, kEcho);
	EXPECT_STREQ(reply.Previous()->GetString("text"), "hello");

	// The message the caller sent stays as it was.
	EXPECT_FALSE(message.WasDelivered());
	EXPECT_EQ(message.Previous(), nullptr);
}


TEST_F(ReplyTest, AsynchronousReplyGoesToTheReplyHandler)
{
	MessageLog log;
	uint32 answered = 0;
	BLooper* replies = new RecordingLooper(log);
	RecordingHandler* handler = new RecordingHandler(log, [&](BMessage* m) {
		// Runs before the log entry is added, so answered is set once WaitForCount() returns. 0
		// means the reply came without its original.
		answered = m->Previous() != nullptr ? m->Previous()->what : 0;
	});
	replies->AddHandler(handler);
	replies->Run();

	BMessage message(kEcho);
	// Passing a handler instead of a reply message makes the send return at once, which is why the
	// echo looper sees no waiting source.
	ASSERT_EQ(fMessenger.SendMessage(&message, handler), B_OK);
	ASSERT_TRUE(log.WaitForCount(1));
	EXPECT_EQ(log.Whats()[0], kEchoed);
	EXPECT_EQ(answered, kEcho);
	EXPECT_FALSE(fEcho->sawWaiting.Wait());

	QuitLooper(replies);
	delete handler;
}


TEST_F(ReplyTest, DroppedMessageAnswersNoReply)
{
	// Bounded, so that a lost B_NO_REPLY fails instead of hanging.
	BMessage drop(kDrop);
	BMessage reply;
	// Delivery may take as long as it needs; the wait for the reply ends after 20000000
	// microseconds, or 20 seconds.
	ASSERT_EQ(fMessenger.SendMessage(&drop, &reply, B_INFINITE_TIMEOUT,
				  20000000),
		B_OK);
	EXPECT_EQ(reply.what, (uint32)B_NO_REPLY);

	// A message nobody understands is answered as such by the base class.
	ASSERT_EQ(fMessenger.SendMessage('huh?', &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)B_MESSAGE_NOT_UNDERSTOOD);
}


TEST_F(ReplyTest, SecondReplyIsADuplicate)
{
	BMessage reply;
	ASSERT_EQ(fMessenger.SendMessage(kTwice, &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)'one');
	EXPECT_EQ(fEcho->secondReply.Wait(), B_DUPLICATE_REPLY);
}


TEST_F(ReplyTest, ReplyTimesOutWhileTheLooperIsHeld)
{
	// While the test holds the lock, the looper cannot dispatch. The message is delivered, but the
	// 5000 microseconds for the reply run out.
	ASSERT_TRUE(fEcho->Lock());
	BMessage message(kTwice);
	BMessage reply;
	EXPECT_EQ(fMessenger.SendMessage(&message, &reply, B_INFINITE_TIMEOUT,
				  5000),
		B_TIMED_OUT);
	fEcho->Unlock();

	// Once it runs, the looper's answers find nobody waiting: they fail,
	// and nothing breaks.
	EXPECT_EQ(fEcho->secondReply.Wait(), B_BAD_PORT_ID);
}


TEST_F(ReplyTest, DetachedMessageCanBeAnsweredLater)
{
	MessageLog log;
	Handoff<BMessage*> detached;
	BLooper* keeper = nullptr;
	keeper = new RecordingLooper(log,
		[&](BMessage*) { detached.Set(keeper->DetachCurrentMessage()); });
	keeper->Run();

	BMessage reply;
	status_t status = B_ERROR;
	// The send blocks until the reply, so it needs a thread of its own while the test plays the
	// answering side. status and reply may be read only after join().
	std::thread sender(
		[&] { status = BMessenger(keeper).SendMessage('wait', &reply); });

	BMessage* message = detached.Wait();
	ASSERT_NE(message, nullptr);
	EXPECT_TRUE(message->IsSourceWaiting());
	EXPECT_TRUE(message->ReturnAddress().IsValid());
	EXPECT_EQ(message->SendReply('late'), B_OK);
	sender.join();
	EXPECT_EQ(status, B_OK);
	EXPECT_EQ(reply.what, (uint32)'late');
	// One answer settles it: the same message stops reporting a waiting source.
	EXPECT_FALSE(message->IsSourceWaiting());
	delete message;

	QuitLooper(keeper);
}


TEST_F(ReplyTest, ReplyCanWaitForItsOwnAnswer)
{
	MessageLog log;
	Handoff<uint32> answer;
	BLooper* asker = new RecordingLooper(log, [&](BMessage* message) {
		BMessage replyToReply;
		// Blocks the asker's thread until the test answers 'qstn'. Meanwhile the test's own send
		// has returned with that question, so both sides wait in turn and not on each other.
		message->SendReply('qstn', &replyToReply);
		answer.Set(replyToReply.what);
	});
	asker->Run();

	BMessage reply;
	ASSERT_EQ(BMessenger(asker).SendMessage('ask?', &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)'qstn');
	EXPECT_TRUE(reply.IsSourceWaiting());
	EXPECT_EQ(reply.SendReply('answ'), B_OK);
	EXPECT_EQ(answer.Wait(), (uint32)'answ');

	QuitLooper(asker);
}


TEST(MessageDeliveryTest, UndeliveredMessageHasNobodyToAnswer)
{
	BMessage message('none');
	EXPECT_FALSE(message.WasDelivered());
	EXPECT_FALSE(message.IsSourceWaiting());
	EXPECT_FALSE(message.IsSourceRemote());
	EXPECT_FALSE(message.WasDropped());
	EXPECT_FALSE(message.ReturnAddress().IsValid());
	// Without a delivery there is no return address. Both forms fail right away, and the one below
	// does not wait for an answer.
	EXPECT_EQ(message.SendReply(B_REPLY), B_BAD_REPLY);
	BMessage reply;
	EXPECT_EQ(message.SendReply(B_REPLY, &reply), B_BAD_REPLY);
}


TEST(MessageDeliveryTest, DroppedMarkAndDropPointTravelWithTheMessage)
{
	MessageLog log;
	Handoff<bool> dropped;
	BPoint point, offset;
	BLooper* looper = new RecordingLooper(log, [&](BMessage* message) {
		// Both points are written before Set(), so the test can read them after Wait().
		point = message->DropPoint(&offset);
		dropped.Set(message->WasDropped());
	});
	looper->Run();

	BMessage message(B_SIMPLE_DATA);
	message.AddPoint("_drop_point_", BPoint(30, 40));
	message.AddPoint("_drop_offset_", BPoint(3, 4));
	// The mark is set on the test's own message; the looper must still find it on the one it
	// receives.
	BPrivate::MarkMessageDropped(&message);
	EXPECT_TRUE(message.WasDropped());
	looper->PostMessage(&message);

	EXPECT_TRUE(dropped.Wait());
	EXPECT_EQ(point, BPoint(30, 40));
	EXPECT_EQ(offset, BPoint(3, 4));

	QuitLooper(looper);
}
