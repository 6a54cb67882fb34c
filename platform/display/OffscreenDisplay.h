// SPDX-License-Identifier: MIT
#ifndef OFFSCREEN_DISPLAY_H
#define OFFSCREEN_DISPLAY_H

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include <InterfaceDefs.h>
#include <OS.h>
#include <String.h>

#include "DisplayBackend.h"
#include "FrameBuffer.h"
#include "MouseTracker.h"
#include "SdlKeyboard.h"

namespace BPrivate {

// A display without a server: windows exist in memory, each keeps its
// last frame, and input is injected. The injection helpers make their
// events the way the screen display does, from the same keyboard and
// mouse translation, so what a test types and clicks arrives exactly as
// typed on a US keyboard and clicked with a real mouse.
//
// Unlike the screen display every call here may be made from any
// thread, so a test can inject while the main thread waits. One lock
// guards all of it: the windows with their states and last frames, the
// queued events, the keyboard and mouse translation, the active window
// and the screen frame. Every call but Name() and Modifiers() takes it
// for its whole length, and only WaitEvents() and WaitForFrame() let go
// of it while they wait: the display signals them when an event is
// queued, a frame is presented or Wake() is called. The modifiers are
// kept atomically as well, for Modifiers() to read without the lock. No
// other lock of the process is taken while it is held, so it nests
// inside any of them.
// clang-format off
class OffscreenDisplay : public DisplayBackend {
public:
			struct WindowState {
				BString			title;
				BRect			frame;
				uint32			look = 0;
				uint32			feel = 0;
				uint32			flags = 0;
				bool			visible = false;
				bool			active = false;
				int32			frameCount = 0;
			};

								OffscreenDisplay();
	virtual						~OffscreenDisplay();

	virtual	const char*			Name() const override;
	virtual	status_t			Open() override;
	virtual	void				Close() override;
	virtual	BRect				ScreenFrame() const override;

	virtual	status_t			CreateWindow(int32 id,
									const DisplayWindowOptions& options) override;
	virtual	status_t			DestroyWindow(int32 id) override;
	virtual	status_t			SetWindowTitle(int32 id,
									const char* title) override;
	virtual	status_t			MoveWindow(int32 id, BPoint leftTop) override;
	virtual	status_t			ResizeWindow(int32 id, int32 width,
									int32 height) override;
	virtual	status_t			ShowWindow(int32 id) override;
	virtual	status_t			HideWindow(int32 id) override;
	virtual	status_t			ActivateWindow(int32 id) override;

	virtual	status_t			PresentFrame(int32 id,
									const DisplayFrame& frame) override;
	virtual	status_t			WriteFramePNG(int32 id,
									const char* path) override;

	virtual	status_t			WaitEvents(bigtime_t timeout) override;
	virtual	bool				NextEvent(DisplayEvent& event) override;
	virtual	void				Wake() override;
	virtual	uint32				Modifiers() const override;

	// What the windows are and show.
			bool				GetWindowState(int32 id,
									WindowState& state) const;
			int32				CountWindows() const;
			int32				ActiveWindow() const;
			// B_NO_INIT when the window has shown no frame yet.
			status_t			CopyFrame(int32 id, FrameBuffer& frame) const;
			// Waits until the window has shown more than `count` frames.
			status_t			WaitForFrame(int32 id, int32 count,
									bigtime_t timeout) const;

			void				SetScreenFrame(BRect frame);
			void				SetClickTime(bigtime_t time);

	// Input. Inject() queues the event as it is; the helpers make the
	// whole sequence a user's action gives, time-stamped now.
			void				Inject(const DisplayEvent& event);
			status_t			TypeText(int32 window, const char* text);
			// A key by its xdotool name ("Insert", "F2", "Return", "a"),
			// with modifier keys held around it.
			status_t			PressKey(int32 window, const char* name,
									uint32 modifiers = 0);
			status_t			MoveMouse(int32 window, BPoint where,
									uint32 modifiers = 0);
			status_t			Click(int32 window, BPoint where,
									uint32 buttons = B_PRIMARY_MOUSE_BUTTON,
									uint32 modifiers = 0);
			status_t			DoubleClick(int32 window, BPoint where,
									uint32 modifiers = 0);
			// Press at `from`, move in `steps` steps, release at `to`.
			status_t			Drag(int32 window, BPoint from, BPoint to,
									uint32 modifiers = 0, int32 steps = 4);
			status_t			ScrollWheel(int32 window, float deltaX,
									float deltaY);
			// The close box of the window.
			status_t			RequestClose(int32 window);

private:
			struct Window {
				WindowState		state;
				FrameBuffer		frame;
			};

			typedef std::unique_lock<std::mutex> Locker;

			Window*				_Find(int32 id);
			const Window*		_Find(int32 id) const;
			void				_Queue(const DisplayEvent& event);
			void				_QueueWindowEvent(display_event_kind kind,
									int32 id);
			void				_Activate(int32 id);
			void				_Deactivate();
			void				_FrameChanged(Window& window,
									display_event_kind kind);
			void				_TrackState(const DisplayEvent& event);
			void				_FeedKey(int32 window, const SDL_Keysym& keysym,
									bool down);
			void				_FeedText(int32 window, const char* text);
			void				_TypeCharacter(int32 window,
									const char* character, size_t length);
			void				_Click(int32 window, BPoint where,
									uint32 buttons);
			void				_MoveMouse(int32 window, BPoint where);
			void				_HoldModifiers(int32 window,
									uint32 modifiers, bool down);
			uint16				_SdlModifiers() const;

	mutable	std::mutex			fLock;
	mutable	std::condition_variable fChanged;
			bool				fOpen = false;
			bool				fWoken = false;
			std::map<int32, Window> fWindows;
			int32				fActive = -1;
			BRect				fScreen;
			DisplayEventList	fEvents;
			SdlKeyboard			fKeyboard;
			MouseTracker		fMouse;
			int32				fMouseWindow = -1;
			std::atomic<uint32>	fModifiers{0};
};
// clang-format on

} // namespace BPrivate

#endif // OFFSCREEN_DISPLAY_H
