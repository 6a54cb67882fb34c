// SPDX-License-Identifier: MIT
// Message passing between loopers against the bare cost of handing work to
// another thread with a mutex and a condition variable: a synchronous
// round trip, and a burst of posted messages. The ratios are printed at
// the end of the run.
//
// The two sides of a ratio must meet the same machine: by default every
// benchmark is repeated, the repetitions of all of them run in a shuffled
// order, interleaved, and the ratios are taken between medians. Loopers
// and the bare queue alike start their threads after the process was
// pinned to one core (TARNIX_BENCH_CPU, default the first the process may
// use), so that neither side gains from a second core the other did not
// get.

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <errno.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>


namespace {


const int kBurst = 1000;
const uint32 kPing = 'ping';
const uint32 kFlush = 'flsh';


// Answers every 'ping'; 'flsh' is answered by the B_NO_REPLY of its drop.
class EchoLooper : public BLooper {
public:
	void MessageReceived(BMessage* message) override
	{
		if (message->what == kPing)
			message->SendReply(kPing);
	}
};


// The baseline: a queue of integers served by one thread.
class BareQueue {
public:
	BareQueue() :
		fThread([this] { _Serve(); })
	{
	}

	~BareQueue()
	{
		Push(-1);
		fThread.join();
	}

	void Push(int value)
	{
		std::lock_guard<std::mutex> lock(fLock);
		fItems.push_back(value);
		fChanged.notify_all();
	}

	// Waits until the server has taken everything up to now.
	void Drain()
	{
		std::unique_lock<std::mutex> lock(fLock);
		long target = _Pushed();
		fChanged.wait(lock, [&] { return fServed >= target; });
	}

private:
	long _Pushed() const { return fServed + (long)fItems.size(); }

	void _Serve()
	{
		std::unique_lock<std::mutex> lock(fLock);
		for (;;) {
			fChanged.wait(lock, [&] { return !fItems.empty(); });
			int value = fItems.front();
			fItems.pop_front();
			fServed++;
			fChanged.notify_all();
			if (value < 0)
				return;
		}
	}

	// clang-format off
	std::mutex				fLock;
	std::condition_variable	fChanged;
	std::deque<int>			fItems;
	long					fServed = 0;
	std::thread				fThread;
};
// clang-format on


void
BM_BareRoundTrip(benchmark::State& state)
{
	BareQueue queue;
	for (auto _ : state) {
		queue.Push(1);
		queue.Drain();
	}
}
BENCHMARK(BM_BareRoundTrip)->UseRealTime();


void
BM_SyncSendReply(benchmark::State& state)
{
	BLooper* looper = new EchoLooper;
	looper->Run();
	BMessenger messenger(looper);
	BMessage ping(kPing);
	BMessage reply;
	for (auto _ : state)
		messenger.SendMessage(&ping, &reply);
	if (looper->Lock())
		looper->Quit();
}
BENCHMARK(BM_SyncSendReply)->UseRealTime();


void
BM_BareBurst(benchmark::State& state)
{
	BareQueue queue;
	for (auto _ : state) {
		for (int i = 0; i < kBurst; i++)
			queue.Push(i);
		queue.Drain();
	}
}
BENCHMARK(BM_BareBurst)->UseRealTime();


void
BM_PostBurst(benchmark::State& state)
{
	// Room for the whole burst, so posting never has to wait.
	BLooper* looper = new BLooper("burst", B_NORMAL_PRIORITY, kBurst + 1);
	looper->Run();
	BMessenger messenger(looper);
	BMessage message('post');
	message.AddInt32("index", 0);
	BMessage flush(kFlush);
	BMessage reply;
	for (auto _ : state) {
		for (int i = 0; i < kBurst; i++)
			looper->PostMessage(&message);
		messenger.SendMessage(&flush, &reply);
	}
	if (looper->Lock())
		looper->Quit();
}
BENCHMARK(BM_PostBurst)->UseRealTime();


void
PrintSummary(const MedianReporter& reporter)
{
	double bareTrip = reporter.Nanoseconds("BM_BareRoundTrip/real_time");
	double trip = reporter.Nanoseconds("BM_SyncSendReply/real_time");
	double bareBurst = reporter.Nanoseconds("BM_BareBurst/real_time");
	double burst = reporter.Nanoseconds("BM_PostBurst/real_time");

	if (bareTrip > 0 && trip > 0) {
		printf("\nSynchronous send and reply: %.1f us = %.2f x a bare "
			   "round trip\n",
			trip / 1e3, trip / bareTrip);
	}
	if (bareBurst > 0 && burst > 0) {
		printf("Posting %d messages: %.0f ns each = %.2f x a bare queue\n",
			kBurst, burst / kBurst, burst / bareBurst);
	}
	printf("(%s of %d interleaved repetitions)\n", reporter.Figure(),
		reporter.Repetitions());
}


// Every thread the process starts from now on runs on that core.
int
PinToOneCore()
{
	cpu_set_t allowed;
	CPU_ZERO(&allowed);
	if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
		return -1;

	int cpu = -1;
	const char* asked = getenv("TARNIX_BENCH_CPU");
	if (asked != NULL && asked[0] != '\0')
		cpu = atoi(asked);
	for (int i = 0; cpu < 0 && i < CPU_SETSIZE; i++) {
		if (CPU_ISSET(i, &allowed))
			cpu = i;
	}

	cpu_set_t one;
	CPU_ZERO(&one);
	CPU_SET(cpu, &one);
	return sched_setaffinity(0, sizeof(one), &one) == 0 ? cpu : -1;
}


} // namespace


int
main(int argc, char** argv)
{
	if (!InitializeInterleaved(argc, argv, 15))
		return 1;

	int cpu = PinToOneCore();
	if (cpu >= 0)
		printf("All threads on core %d\n", cpu);
	else
		printf("Not pinned: %s\n", strerror(errno));

	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter);
	benchmark::Shutdown();
	return 0;
}
