// SPDX-License-Identifier: MIT
#include "WindowPulse.h"

#include <AppDefs.h>
#include <Message.h>

#include <chrono>


namespace BPrivate {


WindowPulse::WindowPulse(BMessenger window, bigtime_t rate) :
	fWindow(window),
	fRate(rate)
{
	fThread = std::thread(&WindowPulse::_Run, this);
}


WindowPulse::~WindowPulse()
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fStopping = true;
	}
	fChanged.notify_all();
	fThread.join();
}


void
WindowPulse::SetRate(bigtime_t rate)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fRate = rate;
	}
	fChanged.notify_all();
}


void
WindowPulse::_Run()
{
	std::unique_lock<std::mutex> lock(fLock);
	while (!fStopping) {
		if (fRate <= 0) {
			fChanged.wait(lock);
			continue;
		}
		bigtime_t rate = fRate;
		if (fChanged.wait_for(lock, std::chrono::microseconds(rate))
			== std::cv_status::no_timeout) {
			// Stopped, or a new rate: start the period again.
			continue;
		}

		// Never waits for room: a busy window skips a pulse.
		lock.unlock();
		BMessage pulse(B_PULSE);
		fWindow.SendMessage(&pulse, (BHandler*)NULL, 0);
		lock.lock();
	}
}


} // namespace BPrivate
