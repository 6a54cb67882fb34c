// SPDX-License-Identifier: MIT
#ifndef LISTS_TEST_SUPPORT_H
#define LISTS_TEST_SUPPORT_H

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string.h>
#include <vector>

#include "display/DisplayEvent.h"
#include "interface/DisplayEventSource.h"


// A looper that keeps a copy of every message it gets, as the target of
// lists, menu items and menu fields.
class Recorder : public BLooper {
public:
	Recorder() :
		BLooper("recorder")
	{
		Run();
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'sync') {
			BLooper::MessageReceived(message);
			return;
		}
		std::lock_guard<std::mutex> lock(fLock);
		fMessages.push_back(*message);
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fMessages;
	}

	void Clear()
	{
		std::lock_guard<std::mutex> lock(fLock);
		fMessages.clear();
	}

	// clang-format off
private:
	std::mutex				fLock;
	std::vector<BMessage>	fMessages;
};
// clang-format on


// Returns once the looper has handled everything queued before.
inline void
Sync(BLooper* looper)
{
	BMessage ping('sync');
	BMessage reply;
	ASSERT_EQ(BMessenger(looper).SendMessage(&ping, &reply), B_OK);
}


// Sync() for a looper that may quit meanwhile: once gone, it has
// handled everything it was sent.
inline void
SyncIfRunning(const BMessenger& messenger)
{
	BMessage ping('sync');
	BMessage reply;
	messenger.SendMessage(&ping, &reply);
}


// The "index" values of the messages, in order.
inline std::vector<int32>
Indices(const std::vector<BMessage>& messages)
{
	std::vector<int32> indices;
	for (const BMessage& message : messages) {
		int32 index;
		for (int32 i = 0; message.FindInt32("index", i, &index) == B_OK; i++)
			indices.push_back(index);
	}
	return indices;
}


// Input made into messages exactly as the display makes them and sent
// to the window, which dispatches it to its views. A window that closed
// meanwhile (an open menu does when it is done) loses it, as it would on
// the screen.
inline void
Inject(const BMessenger& window, const BPrivate::DisplayEvent& event)
{
	BMessage* message = BPrivate::DisplayEventSource::MessageFor(event);
	ASSERT_NE(message, nullptr);
	window.SendMessage(message);
	delete message;
}


inline void
InjectMouse(const BMessenger& window, BPrivate::display_event_kind kind,
	BPoint where, uint32 buttons, int32 clicks = 1, uint32 modifiers = 0)
{
	BPrivate::DisplayEvent event;
	event.kind = kind;
	event.when = system_time();
	event.where = where;
	event.buttons = buttons;
	event.clicks = clicks;
	event.modifiers = modifiers;
	Inject(window, event);
}


// A press and release at one place; where is in window coordinates.
inline void
Click(const BMessenger& window, BPoint where, int32 clicks = 1,
	uint32 modifiers = 0)
{
	InjectMouse(window, BPrivate::kDisplayMouseDown, where,
		B_PRIMARY_MOUSE_BUTTON, clicks, modifiers);
	InjectMouse(window, BPrivate::kDisplayMouseUp, where, 0, 1, modifiers);
}


// A key that gives the one byte (or UTF-8 character) bytes.
inline void
PressKey(const BMessenger& window, const char* bytes, uint32 modifiers = 0)
{
	BPrivate::DisplayEvent event;
	event.kind = BPrivate::kDisplayKeyDown;
	event.when = system_time();
	event.modifiers = modifiers;
	strncpy(event.bytes, bytes, sizeof(event.bytes) - 1);
	event.rawChar = (uint8)bytes[0];
	Inject(window, event);
	event.kind = BPrivate::kDisplayKeyUp;
	Inject(window, event);
}


inline const char*
Key(char byte)
{
	static thread_local char text[2];
	text[0] = byte;
	text[1] = '\0';
	return text;
}


// A shown window whose views the tests build; deleted with Quit().
class TestWindow : public BWindow {
public:
	TestWindow(BRect frame = BRect(100, 100, 499, 399)) :
		BWindow(frame, "lists test", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
	}
};


// Locks a window for the scope, for calls into its views.
class WindowLocker {
public:
	explicit WindowLocker(BWindow* window) :
		fWindow(window)
	{
		fLocked = window->Lock();
	}
	~WindowLocker()
	{
		if (fLocked)
			fWindow->Unlock();
	}
	bool IsLocked() const { return fLocked; }

	// clang-format off
private:
	BWindow*	fWindow;
	bool		fLocked;
};
// clang-format on

#endif // LISTS_TEST_SUPPORT_H
