// SPDX-License-Identifier: MIT
#ifndef WINDOW_PULSE_H
#define WINDOW_PULSE_H

#include <Messenger.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace BPrivate {

// Posts B_PULSE to a window at its pulse rate, from a thread of its own,
// for as long as the window runs; the window hands it to the views that
// asked for pulses.
// clang-format off
class WindowPulse {
public:
								WindowPulse(BMessenger window,
									bigtime_t rate);
								~WindowPulse();

			void				SetRate(bigtime_t rate);

private:
			void				_Run();

			BMessenger			fWindow;
			std::mutex			fLock;
			std::condition_variable fChanged;
			bigtime_t			fRate;
			bool				fStopping = false;
			std::thread			fThread;
};
// clang-format on

} // namespace BPrivate

#endif // WINDOW_PULSE_H
