// SPDX-License-Identifier: MIT
#ifndef OFFSCREEN_WINDOW_H
#define OFFSCREEN_WINDOW_H

#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Rect.h>
#include <Window.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class BView;


// Points the platform at the offscreen display, once per program.
void UseOffscreenDisplay();


// Keeps a copy of every message it is handed, for checking what views
// sent to their target.
// clang-format off
class MessageRecorder : public BHandler {
public:
							MessageRecorder();

	virtual	void			MessageReceived(BMessage* message) override;

			int32			Count() const { return (int32)fMessages.size(); }
			const BMessage&	At(int32 index) const { return fMessages[index]; }
			const std::vector<BMessage>& Messages() const
								{ return fMessages; }
			int32			CountOf(uint32 what) const;
			// The last message of that kind, nullptr if none came.
			const BMessage*	Last(uint32 what) const;
			void			Clear() { fMessages.clear(); }

private:
			std::vector<BMessage> fMessages;
};
// clang-format on


// One key as the display reports it: the bytes it typed, the modifier
// keys held, the character it gives without modifiers and its key code.
// clang-format off
struct TestKey {
	std::string				bytes;
	uint32					modifiers = 0;
	int32					rawChar = 0;
	int32					key = 0;
};
// clang-format on

TestKey Typed(const char* bytes);
// One key for each character of plain ASCII text.
std::vector<TestKey> TypedText(const char* text);
TestKey Shifted(const TestKey& key);
// A letter with Control, which types a control character, or with
// Command, which types the letter.
TestKey WithControl(char letter);
TestKey WithCommand(char letter);

extern const TestKey kBackspaceKey;
extern const TestKey kDeleteKey;
extern const TestKey kEnterKey;
extern const TestKey kSpaceKey;
extern const TestKey kTabKey;
extern const TestKey kHomeKey;
extern const TestKey kEndKey;
extern const TestKey kLeftKey;
extern const TestKey kRightKey;

// Posts a press and a release of the key to the window, as the display
// posts them, without waiting for the window to handle them.
void PostKey(BWindow* window, const TestKey& key);


// A shown window on the offscreen display with a panel-grey root view.
// Input goes in as the display's messages, in window coordinates; each
// call returns once the window has handled it and what that posted in
// turn, so tests never sleep. Touch the views only between calls, with
// the window locked.
// clang-format off
class OffscreenWindow {
public:
	explicit				OffscreenWindow(
								BRect bounds = BRect(0, 0, 299, 199),
								uint32 flags = B_NOT_RESIZABLE
									| B_ASYNCHRONOUS_CONTROLS);
	// Shows a window made elsewhere (before, call UseOffscreenDisplay())
	// and quits it in the end; it has no root view of ours.
	explicit				OffscreenWindow(BWindow* window);
	virtual					~OffscreenWindow();

							OffscreenWindow(const OffscreenWindow&) = delete;
			OffscreenWindow& operator=(const OffscreenWindow&) = delete;

			BWindow*		Window() const { return fWindow; }
			BView*			Root() const { return fRoot; }
			// Messages sent to Recorder() arrive on the window's thread.
			MessageRecorder* Recorder() const { return fRecorder; }

			bool			Lock();
			void			Unlock();
			void			Locked(const std::function<void()>& function);

			// Adds the view to the root view, so that it is attached at
			// once, as a host adds the views it shows.
			void			Add(BView* view);
			// Takes the view out of its parent and deletes it.
			void			Remove(BView* view);

			void			MouseDown(BPoint where, int32 clicks = 1,
								uint32 modifiers = 0);
			void			MouseMoved(BPoint where);
			void			MouseUp(BPoint where, uint32 modifiers = 0);
			void			Click(BPoint where, int32 clicks = 1,
								uint32 modifiers = 0);
			void			DoubleClick(BPoint where);
			// Clicks the middle of a view.
			void			ClickView(BView* view, int32 clicks = 1);
			void			Drag(BPoint from, BPoint to);
			void			Wheel(float deltaY);

			void			Press(const TestKey& key);
			void			Press(const char* bytes, uint32 modifiers = 0,
								int32 key = 0);
			void			Type(const std::vector<TestKey>& keys);
			// Plain ASCII text, one key per character.
			void			Type(const char* text);
			void			PressBackspace(int32 count = 1);
			// Selects all of a text field with a triple click and types
			// the text over it (an empty text clears the field).
			void			ReplaceText(BView* field, const char* text);

			// Waits until the window has handled everything sent so far,
			// what that posted in turn, and has drawn what is due.
			void			Settle();

			// Draws what is due and keeps a copy of the window's pixels.
			void			Capture();
			rgb_color		CapturedPixel(int32 x, int32 y) const;
			rgb_color		PixelAt(int32 x, int32 y);

	// A point of a view, in window coordinates.
	static	BPoint			WindowPoint(const BView* view, BPoint where);

private:
			void			_Post(BMessage* message);
			void			_SendMouse(int32 kind, BPoint where,
								uint32 buttons, int32 clicks,
								uint32 modifiers);
			void			_AddRecorder();

			BWindow*		fWindow = nullptr;
			BView*			fRoot = nullptr;
			MessageRecorder* fRecorder = nullptr;
			uint32			fButtons = 0;
			std::vector<uint8> fPixels;
			int32			fWidth = 0;
			int32			fHeight = 0;
};
// clang-format on


// Frames are opaque, so a colour of the frame compares with its alpha.
inline rgb_color
Opaque(uint8 red, uint8 green, uint8 blue)
{
	return rgb_color{red, green, blue, 255};
}

// How a failing comparison prints a colour.
void PrintTo(const rgb_color& color, std::ostream* stream);

// Random bytes of the given length, the same for the same seed.
std::vector<char> RandomBytes(size_t length, unsigned seed);

#endif // OFFSCREEN_WINDOW_H
