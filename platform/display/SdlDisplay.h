// SPDX-License-Identifier: MIT
#ifndef SDL_DISPLAY_H
#define SDL_DISPLAY_H

#include <SDL2/SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "DisplayBackend.h"
#include "FrameBuffer.h"
#include "MouseTracker.h"
#include "SdlKeyboard.h"

namespace BPrivate {

// The screen display: one SDL window per platform window, frames shown
// through a streaming texture, SDL's events turned into the platform's.
// SDL is only ever called from the thread that opened the display, but
// for Prepare(), which comes before Open() and may come from another
// thread; see DisplayBackend for the calls that other threads may make.
//
// What belongs to the opening thread alone, without a lock: every SDL
// object, the windows' main-thread side, the queued events and the
// keyboard and mouse translation. One lock, the frame lock, guards the
// copies of the last frames and which of them wait to be shown: a window
// thread takes it in PresentFrame() and WriteFramePNG(), the main thread
// while it uploads and renders the waiting frames (so a window handing
// over a frame may wait for one render) and while windows come and go.
// Other threads wake the main thread with SDL_PushEvent(), the one SDL
// call that may come from anywhere; atomic flags keep at most one such
// event of each kind (wake, frame) in SDL's queue. The modifiers are
// atomic, for Modifiers().
// clang-format off
class SdlDisplay : public DisplayBackend {
public:
								SdlDisplay();
	virtual						~SdlDisplay();

	virtual	const char*			Name() const override;

	// Sets up SDL's video, the slow part of opening: the connection to
	// the window system, its keyboard and input method. Any thread may
	// call it, once, before Open(), which then only finishes on its own
	// thread; a process so sets the screen up while its first window is
	// being built. Without it Open() does it all. What SDL keeps for the
	// calling thread is let go at the end, as that thread may end; why
	// it failed stays readable in SetUpError().
			status_t			Prepare();
			const char*			SetUpError() const
									{ return fSetUpError.c_str(); }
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

	// Whether a screen can be reached at all (a display server named in
	// the environment), before trying to open one.
	static	bool				ScreenAvailable();

private:
			// Main-thread side of a window.
			struct Window {
				int32			id = -1;
				SDL_Window*		window = NULL;
				SDL_Renderer*	renderer = NULL;
				SDL_Texture*	texture = NULL;
				int32			textureWidth = 0;
				int32			textureHeight = 0;
				uint32			flags = 0;
				BRect			frame;
			};

			// Shared side: the last frame, written by any thread.
			struct Frame {
				FrameBuffer		buffer;
				bool			pending = false;
			};

			enum {
				kWakeCode = 1,
				kFrameCode = 2
			};

			bool				_OnOwnerThread() const;
			Window*				_Find(int32 id);
			Window*				_FindSdl(uint32 sdlWindowID);
			int32				_IdOf(uint32 sdlWindowID);
			void				_Release();
			void				_DestroyNative(Window& window);

			void				_PostUserEvent(int32 code,
									std::atomic<bool>& posted);
			void				_PresentPending();
			void				_Upload(Window& window, FrameBuffer& buffer,
									bool whole);
			void				_Render(Window& window);

			void				_Drain(const SDL_Event* first);
			void				_Dispatch(const SDL_Event& event);
			void				_DispatchWindowEvent(
									const SDL_WindowEvent& event);
			void				_DispatchMouse(const SDL_Event& event);
			void				_DispatchDrop(const SDL_DropEvent& event);
			void				_ReportFrame(Window& window);
			void				_Queue(const DisplayEvent& event);
			void				_QueueWindowEvent(display_event_kind kind,
									const Window& window);

			// SDL's video was set up by Prepare() (and is released once by
			// Close()).
			bool				fPrepared = false;
			std::string			fSetUpError;
			bool				fOpen = false;
			std::thread::id		fOwner;
			uint32				fUserEventType = 0;
			std::map<int32, std::unique_ptr<Window>> fWindows;
			DisplayEventList	fEvents;
			SdlKeyboard			fKeyboard;
			MouseTracker		fMouse;
			// The files of a drop that SDL is still reporting.
			DisplayEvent		fDrop;

			std::mutex			fFrameLock;
			std::map<int32, Frame> fFrames;

			// Held while another thread posts to SDL's queue and while the
			// main thread destroys a window: SDL wakes its wait by sending
			// to one of its windows, and must not be sending to one that
			// is being freed.
			std::mutex			fPostLock;

			std::atomic<bool>	fWoken{false};
			std::atomic<bool>	fWakePosted{false};
			std::atomic<bool>	fFramePosted{false};
			std::atomic<uint32>	fModifiers{0};
};
// clang-format on

} // namespace BPrivate

#endif // SDL_DISPLAY_H
