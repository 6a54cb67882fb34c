// SPDX-License-Identifier: MIT
#ifndef _WINDOW_H
#define _WINDOW_H

#include <InterfaceDefs.h>
#include <Looper.h>
#include <Rect.h>

class BBitmap;
class BButton;
class BView;

namespace BPrivate {
class WindowDrawing;
class WindowInput;
class ViewTree;
}

// clang-format off
enum window_type {
	B_UNTYPED_WINDOW	= 0,
	B_TITLED_WINDOW		= 1,
	B_MODAL_WINDOW		= 3,
	B_DOCUMENT_WINDOW	= 11,
	B_BORDERED_WINDOW	= 20,
	B_FLOATING_WINDOW	= 21
};
// clang-format on

// clang-format off
enum window_look {
	B_BORDERED_WINDOW_LOOK	= 20,
	B_NO_BORDER_WINDOW_LOOK	= 19,
	B_TITLED_WINDOW_LOOK	= 1,
	B_DOCUMENT_WINDOW_LOOK	= 11,
	B_MODAL_WINDOW_LOOK		= 3,
	B_FLOATING_WINDOW_LOOK	= 7
};
// clang-format on

// clang-format off
enum window_feel {
	B_NORMAL_WINDOW_FEEL			= 0,
	B_MODAL_SUBSET_WINDOW_FEEL		= 2,
	B_MODAL_APP_WINDOW_FEEL			= 1,
	B_MODAL_ALL_WINDOW_FEEL			= 3,
	B_FLOATING_SUBSET_WINDOW_FEEL	= 5,
	B_FLOATING_APP_WINDOW_FEEL		= 4,
	B_FLOATING_ALL_WINDOW_FEEL		= 6
};
// clang-format on

// clang-format off
enum window_alignment {
	B_BYTE_ALIGNMENT	= 0,
	B_PIXEL_ALIGNMENT	= 1
};
// clang-format on

// clang-format off
enum {
	B_NOT_MOVABLE				= 0x00000001,
	B_NOT_CLOSABLE				= 0x00000020,
	B_NOT_ZOOMABLE				= 0x00000040,
	B_NOT_MINIMIZABLE			= 0x00004000,
	B_NOT_RESIZABLE				= 0x00000002,
	B_NOT_H_RESIZABLE			= 0x00000004,
	B_NOT_V_RESIZABLE			= 0x00000008,
	B_AVOID_FRONT				= 0x00000080,
	B_AVOID_FOCUS				= 0x00002000,
	B_WILL_ACCEPT_FIRST_CLICK	= 0x00000010,
	B_OUTLINE_RESIZE			= 0x00001000,
	B_NO_WORKSPACE_ACTIVATION	= 0x00000100,
	B_NOT_ANCHORED_ON_ACTIVATE	= 0x00020000,
	B_ASYNCHRONOUS_CONTROLS		= 0x00080000,
	B_QUIT_ON_WINDOW_CLOSE		= 0x00100000
};
// clang-format on

#define B_CURRENT_WORKSPACE 0
#define B_ALL_WORKSPACES 0xffffffff


// A window on the screen: a looper with its own thread that owns a tree of
// views, dispatches input to them and draws them. It is created hidden;
// Show() shows it and starts its thread the first time.
// clang-format off
class BWindow : public BLooper {
public:
							BWindow(BRect frame, const char* title,
								window_type type, uint32 flags,
								uint32 workspace = B_CURRENT_WORKSPACE);
							BWindow(BRect frame, const char* title,
								window_look look, window_feel feel,
								uint32 flags,
								uint32 workspace = B_CURRENT_WORKSPACE);
	virtual					~BWindow();

	// Hooks
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			DispatchMessage(BMessage* message,
								BHandler* target) override;
	virtual	bool			QuitRequested() override;
	virtual	void			Quit() override;
	virtual	void			FrameMoved(BPoint newPosition);
	virtual	void			FrameResized(float newWidth, float newHeight);
	virtual	void			WindowActivated(bool active);
	virtual	void			Zoom();
	virtual	void			Minimize(bool minimize);
	virtual	void			Show();
	virtual	void			Hide();

	// Views
			void			AddChild(BView* child, BView* before = NULL);
			bool			RemoveChild(BView* child);
			int32			CountChildren() const;
			BView*			ChildAt(int32 index) const;
			BView*			FindView(const char* viewName) const;
			BView*			FindView(BPoint point) const;
			BView*			CurrentFocus() const;
			BView*			LastMouseMovedView() const;
			void			SetDefaultButton(BButton* button);
			BButton*		DefaultButton() const;

	// Geometry and state
			BRect			Frame() const;
			BRect			Bounds() const;
			void			MoveBy(float dx, float dy);
			void			MoveTo(BPoint point);
			void			MoveTo(float x, float y);
			void			ResizeBy(float dx, float dy);
			void			ResizeTo(float width, float height);
			void			ConvertToScreen(BPoint* point) const;
			BPoint			ConvertToScreen(BPoint point) const;
			void			ConvertFromScreen(BPoint* point) const;
			BPoint			ConvertFromScreen(BPoint point) const;
			void			ConvertToScreen(BRect* rect) const;
			BRect			ConvertToScreen(BRect rect) const;
			void			ConvertFromScreen(BRect* rect) const;
			BRect			ConvertFromScreen(BRect rect) const;
			bool			IsHidden() const;
			bool			IsMinimized() const;
			bool			IsActive() const;
			void			Activate(bool active = true);
			void			SetTitle(const char* title);
			const char*		Title() const;
			window_type		Type() const;
			window_look		Look() const;
			window_feel		Feel() const;
			uint32			Flags() const;
			status_t		SetFlags(uint32 flags);
			uint32			Workspaces() const;
			void			SetPulseRate(bigtime_t rate);
			bigtime_t		PulseRate() const;

	// Drawing
			void			UpdateIfNeeded();
			void			Flush() const;
			void			Sync() const;
			bool			NeedsUpdate() const;

private:
	friend class BBitmap;
	friend class BView;
	friend class BPrivate::WindowDrawing;
	friend class BPrivate::WindowInput;
	friend class BPrivate::ViewTree;

	// The window of a bitmap that accepts views: never shown, it draws
	// into the bitmap.
							BWindow(BBitmap* bitmap);

							BWindow(const BWindow&) = delete;
			BWindow&		operator=(const BWindow&) = delete;

			void			_Init(BRect frame, const char* title,
								uint32 flags, uint32 workspace);
			void			_SetSize(float width, float height);
			void			_Resized(BMessage* message);
			void			_Moved(BMessage* message);
			void			_Activated(bool active);
			void			_TellActivated(BView* view, bool active);
			void			_Pulse(BView* view);
			void			_StartPulse();
			void			_ReportFrame();

	// The window's own state: views, focus, drawing surface, display
	// window; laid out by the window code.
			struct Data;
			Data*			fData;
};
// clang-format on

#endif // _WINDOW_H
