#ifndef LIST_TEST_WINDOW_H
#define LIST_TEST_WINDOW_H

#include <Handler.h>
#include <Message.h>
#include <Rect.h>

#include <memory>
#include <vector>

class BView;
class BWindow;

namespace BPrivate {
	class OffscreenDisplay;
}

// Keeps a copy of every message it is handed.
class ListRecorder : public BHandler {
public:
							ListRecorder();

	virtual	void			MessageReceived(BMessage* message) override;

			int32			CountOf(uint32 what) const;
			const BMessage*	Last(uint32 what) const;
			void			Clear() { fMessages.clear(); }

private:
			std::vector<BMessage> fMessages;
};


// A shown window on the offscreen display. Input is made by an offscreen
// display of the test's own, so keys and mouse gestures arrive exactly as
// a keyboard and mouse give them (key codes, modifier keys pressed and
// released around them, drags in steps); each event is delivered as the
// application's thread delivers it and handled before the next, the pace
// of a user. Points are in window coordinates. Touch the views only with
// the window locked.
class ListTestWindow {
public:
							ListTestWindow(
								BRect bounds = BRect(0, 0, 399, 299));
							~ListTestWindow();

			BWindow*		Window() const { return fWindow; }
			BView*			Root() const { return fRoot; }
			ListRecorder* Recorder() const { return fRecorder; }

			bool			Lock();
			void			Unlock();
			void			Add(BView* view);

			// A key by its name ("Insert", "F2", "Delete", "Return", "a"),
			// with modifier keys held around it.
			void			PressKey(const char* name, uint32 modifiers = 0);
			void			TypeText(const char* text);
			void			Click(BPoint where, uint32 modifiers = 0);
			void			Drag(BPoint from, BPoint to,
								uint32 modifiers = 0);

			// Returns once the window has handled everything sent so far.
			void			Settle();

	// The point of a view, in window coordinates.
	static	BPoint			WindowPoint(const BView* view, BPoint where);

private:
			void			_DeliverInput();

			BWindow*		fWindow = nullptr;
			BView*			fRoot = nullptr;
			ListRecorder* fRecorder = nullptr;
			std::unique_ptr<BPrivate::OffscreenDisplay> fInput;
			int32			fId = -1;
};

#endif	// LIST_TEST_WINDOW_H
