// SPDX-License-Identifier: MIT
#ifndef LOOPER_TEST_SUPPORT_H
#define LOOPER_TEST_SUPPORT_H

#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <OS.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// What a handler saw, for the test thread to wait on. The wait's limit
// only keeps a broken build from hanging; passing tests never reach it.
class MessageLog {
public:
	void Add(uint32 what)
	{
		std::lock_guard<std::mutex> lock(fLock);
		fWhats.push_back(what);
		fChanged.notify_all();
	}

	bool WaitForCount(size_t count)
	{
		std::unique_lock<std::mutex> lock(fLock);
		return fChanged.wait_for(lock, std::chrono::seconds(20),
			[&] { return fWhats.size() >= count; });
	}

	std::vector<uint32> Whats()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fWhats;
	}

	// clang-format off
private:
	std::mutex				fLock;
	std::condition_variable	fChanged;
	std::vector<uint32>		fWhats;
};
// clang-format on


// A one-shot value handed from a looper's thread to the test thread.
template<typename T> class Handoff {
public:
	void Set(T value)
	{
		std::lock_guard<std::mutex> lock(fLock);
		fValue = value;
		fSet = true;
		fChanged.notify_all();
	}

	T Wait()
	{
		std::unique_lock<std::mutex> lock(fLock);
		fChanged.wait_for(lock, std::chrono::seconds(20), [&] { return fSet; });
		return fValue;
	}

	// clang-format off
private:
	std::mutex				fLock;
	std::condition_variable	fChanged;
	T						fValue{};
	bool					fSet = false;
};
// clang-format on


// Logs every message and runs an optional action on it; does not pass
// messages on, so nothing answers them unless the action does.
class RecordingHandler : public BHandler {
public:
	typedef std::function<void(BMessage*)> Action;

	RecordingHandler(MessageLog& log, Action action = nullptr) :
		BHandler("recorder"),
		fLog(log),
		fAction(action)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		// The action may hand the message to another thread (detach it),
		// so it is not touched after that.
		uint32 what = message->what;
		if (fAction)
			fAction(message);
		fLog.Add(what);
	}

	// clang-format off
private:
	MessageLog&	fLog;
	Action		fAction;
};
// clang-format on


class RecordingLooper : public BLooper {
public:
	typedef std::function<void(BMessage*)> Action;

	RecordingLooper(MessageLog& log, Action action = nullptr,
		bool* deleted = nullptr,
		int32 capacity = B_LOOPER_PORT_DEFAULT_CAPACITY) :
		BLooper("recording looper", B_NORMAL_PRIORITY, capacity),
		fLog(log),
		fAction(action),
		fDeleted(deleted)
	{
	}

	~RecordingLooper() override
	{
		if (fDeleted != nullptr)
			*fDeleted = true;
	}

	void MessageReceived(BMessage* message) override
	{
		// The action may hand the message to another thread (detach it),
		// so it is not touched after that.
		uint32 what = message->what;
		if (fAction)
			fAction(message);
		fLog.Add(what);
	}

	// clang-format off
private:
	MessageLog&	fLog;
	Action		fAction;
	bool*		fDeleted;
};
// clang-format on


// Quits a running looper from the test thread; it is deleted on return.
inline void
QuitLooper(BLooper* looper)
{
	if (looper->Lock())
		looper->Quit();
}

#endif // LOOPER_TEST_SUPPORT_H
