// SPDX-License-Identifier: MIT
#include <Invoker.h>
#include <Looper.h>
#include <Message.h>

#include <gtest/gtest.h>

#include "LooperTestSupport.h"


namespace {


class InvokerTest : public testing::Test {
protected:
	// A fresh looper and handler for each test, with the looper already running so that messages
	// are dispatched as they arrive.
	void SetUp() override
	{
		// The action runs on the looper's thread and the test reads fFieldCounts on its own, so
		// both take fLock. The looper logs a message only after the action returns; once
		// WaitForCount() succeeds, the counts are stored too.
		fLooper = new RecordingLooper(fLog, [this](BMessage* message) {
			std::lock_guard<std::mutex> lock(fLock);
			fFieldCounts.push_back(message->CountNames(B_ANY_TYPE));
		});
		fHandler = new RecordingHandler(fHandlerLog);
		fLooper->AddHandler(fHandler);
		fLooper->Run();
	}

	void TearDown() override
	{
		// The looper goes first, so its thread can no longer dispatch to the handler when that is
		// deleted.
		QuitLooper(fLooper);
		delete fHandler;
	}

	// clang-format off
	MessageLog			fLog;
	MessageLog			fHandlerLog;
	std::mutex			fLock;
	std::vector<int32>	fFieldCounts;
	BLooper*			fLooper;
	RecordingHandler*	fHandler;
};
// clang-format on


} // namespace


TEST_F(InvokerTest, SendsTheStoredOrTheGivenMessageAsItIs)
{
	BInvoker invoker(new BMessage('stor'), fLooper);
	EXPECT_EQ(invoker.Command(), (uint32)'stor');
	EXPECT_TRUE(invoker.IsTargetLocal());
	EXPECT_EQ(invoker.Target(), fLooper);

	EXPECT_EQ(invoker.Invoke(), B_OK);
	BMessage given('givn');
	EXPECT_EQ(invoker.Invoke(&given), B_OK);
	ASSERT_TRUE(fLog.WaitForCount(2));

	EXPECT_EQ(fLog.Whats(), std::vector<uint32>({'stor', 'givn'}));
	std::lock_guard<std::mutex> lock(fLock);
	// Zero fields each: Invoke() adds nothing of its own to the stored or the given message.
	EXPECT_EQ(fFieldCounts, std::vector<int32>({0, 0}));
}


TEST_F(InvokerTest, NeedsAMessage)
{
	BInvoker invoker;
	EXPECT_EQ(invoker.Message(), nullptr);
	EXPECT_EQ(invoker.Command(), (uint32)0);
	EXPECT_EQ(invoker.SetTarget(fLooper), B_OK);
	EXPECT_EQ(invoker.Invoke(), B_BAD_VALUE);

	// Replacing the message deletes the old one.
	invoker.SetMessage(new BMessage('frst'));
	invoker.SetMessage(new BMessage('scnd'));
	EXPECT_EQ(invoker.Command(), (uint32)'scnd');
	invoker.SetMessage(nullptr);
	EXPECT_EQ(invoker.Invoke(), B_BAD_VALUE);
}


TEST_F(InvokerTest, TargetsAndReplies)
{
	BInvoker invoker;
	invoker.SetMessage(new BMessage('ping'));

	BHandler loose;
	// A handler without a looper has no thread to receive anything, so it is refused and the
	// messenger stays invalid.
	EXPECT_EQ(invoker.SetTarget(&loose), B_BAD_HANDLER);
	EXPECT_FALSE(invoker.Messenger().IsValid());

	// A looper that answers: the replies go to the reply handler.
	BLooper* echo = nullptr;
	MessageLog echoLog;
	echo = new RecordingLooper(echoLog,
		[](BMessage* message) { message->SendReply('pong'); });
	echo->Run();
	EXPECT_EQ(invoker.SetTarget(BMessenger(echo)), B_OK);
	EXPECT_EQ(invoker.Messenger(), BMessenger(echo));
	invoker.SetHandlerForReply(fHandler);
	EXPECT_EQ(invoker.HandlerForReply(), fHandler);

	// 'ping' goes to echo, whose 'pong' comes back through fLooper to fHandler, hence the wait on
	// fHandlerLog.
	EXPECT_EQ(invoker.Invoke(), B_OK);
	ASSERT_TRUE(fHandlerLog.WaitForCount(1));
	EXPECT_EQ(fHandlerLog.Whats()[0], (uint32)'pong');

	QuitLooper(echo);
	// The invoker outlives its target, and the send reports the missing port.
	EXPECT_EQ(invoker.Invoke(), B_BAD_PORT_ID);
}
