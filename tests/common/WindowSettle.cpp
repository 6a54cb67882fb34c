// SPDX-License-Identifier: MIT
#include "WindowSettle.h"

#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include <gtest/gtest.h>


// A command no window knows: it comes back as B_NO_REPLY once handled.
static const uint32 kMsgSettle = 'stle';


bool
SettleWindow(BWindow* window, bool draw)
{
	return SettleWindow(BMessenger(window), draw);
}


bool
SettleWindow(const BMessenger& messenger, bool draw)
{
	int32 idleLooks = 0;
	for (int32 round = 0; round < 200; round++) {
		BMessage reply;
		if (messenger.SendMessage(kMsgSettle, &reply) != B_OK
			|| !messenger.LockTarget())
			return false;
		// LockTarget() holds the looper's lock, so the pointer stays good until the Unlock() on
		// either path below.
		BLooper* looper = nullptr;
		messenger.Target(&looper);
		BWindow* window = dynamic_cast<BWindow*>(looper);
		if (window == nullptr) {
			looper->Unlock();
			return false;
		}
		if (draw)
			window->UpdateIfNeeded();
		bool idle = !window->IsMessageWaiting() && !window->NeedsUpdate();
		window->Unlock();

		// A busy look starts the count again: idle, busy, idle, idle settles on the fourth round,
		// and two rounds are the least it takes.
		idleLooks = idle ? idleLooks + 1 : 0;
		if (idleLooks == 2)
			return true;
	}
	ADD_FAILURE() << "the window never came to rest";
	return false;
}
