#ifndef CONTROL_TEST_WINDOW_H
#define CONTROL_TEST_WINDOW_H

#include <Handler.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Rect.h>

#include <string>
#include <vector>

class BView;
class BWindow;

// Keeps a copy of every message it is handed, for checking what controls
// sent to their target.
class MessageRecorder : public BHandler {
public:
							MessageRecorder();

	virtual	void			MessageReceived(BMessage* message) override;

			int32			Count() const { return (int32)fMessages.size(); }
			const BMessage&	At(int32 index) const { return fMessages[index]; }
			int32			CountOf(uint32 what) const;

private:
			std::vector<BMessage> fMessages;
};


// One key as the display reports it: the bytes it typed, the modifier
// keys held and the character it gives without modifiers.
struct TestKey {
	std::string				bytes;
	uint32					modifiers = 0;
	int32					rawChar = 0;
};

TestKey		Typed(const char* bytes);
// One key for each character of plain ASCII text.
std::vector<TestKey> TypedText(const char* text);
TestKey		Shifted(const TestKey& key);
// A letter with Control, which types a control character, or with
// Command, which types the letter.
TestKey		WithControl(char letter);
TestKey		WithCommand(char letter);

extern const TestKey kBackspaceKey;
extern const TestKey kDeleteKey;
extern const TestKey kEnterKey;
extern const TestKey kSpaceKey;
extern const TestKey kTabKey;
extern const TestKey kHomeKey;
extern const TestKey kEndKey;
extern const TestKey kLeftKey;
extern const TestKey kRightKey;


// A shown window on the offscreen display with a panel-grey root view.
// Input goes in as the display's messages, in window coordinates; each
// call returns once the window has handled it and what it posted to
// itself meanwhile. Touch the views only between calls, with Lock().
class ControlTestWindow {
public:
							ControlTestWindow(
								BRect bounds = BRect(0, 0, 299, 199));
							~ControlTestWindow();

			BWindow*		Window() const { return fWindow; }
			BView*			Root() const { return fRoot; }
			// Messages sent to Recorder() arrive on the window's thread.
			MessageRecorder* Recorder() const { return fRecorder; }

			bool			Lock();
			void			Unlock();

			// Adds the view to the root view, with the window locked.
			void			Add(BView* view);

			void			MouseDown(BPoint where, int32 clicks = 1,
								uint32 modifierKeys = 0);
			void			MouseMoved(BPoint where);
			void			MouseUp(BPoint where);
			void			Click(BPoint where, int32 clicks = 1);
			void			Press(const TestKey& key);
			void			Type(const std::vector<TestKey>& keys);

			// Waits until the window has handled everything sent so far,
			// including messages those posted in turn.
			void			Settle();

			// The window's pixels after drawing what is due.
			rgb_color		PixelAt(int32 x, int32 y);
			void			Capture();
			rgb_color		CapturedPixel(int32 x, int32 y) const;

	// The point of a view, in window coordinates.
	static	BPoint			WindowPoint(const BView* view, BPoint where);

private:
			void			_Post(BMessage* message);
			void			_SendMouse(int32 kind, BPoint where,
								uint32 buttons, int32 clicks,
								uint32 modifierKeys);

			BWindow*		fWindow = nullptr;
			BView*			fRoot = nullptr;
			MessageRecorder* fRecorder = nullptr;
			uint32			fButtons = 0;
			std::vector<uint8> fPixels;
			int32			fWidth = 0;
			int32			fHeight = 0;
};

#endif	// CONTROL_TEST_WINDOW_H
