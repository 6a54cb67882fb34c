#ifndef ADD_ON_TEST_WINDOW_H
#define ADD_ON_TEST_WINDOW_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <string>
#include <vector>

class BView;
class BWindow;

// A shown window on the offscreen display whose root view stands in for
// the viewer's row container: a view is added to it the way the viewer
// adds an attribute's view, so AttachedToWindow runs at once. Input goes
// in as the display's messages, in window coordinates; each call returns
// once the window has handled it. Touch the views only between calls,
// with Lock().
class AddOnTestWindow {
public:
							AddOnTestWindow(
								BRect bounds = BRect(0, 0, 299, 99));
							~AddOnTestWindow();

			BWindow*		Window() const { return fWindow; }
			BView*			Root() const { return fRoot; }

			bool			Lock();
			void			Unlock();

			// Adds the view to the root view, with the window locked.
			void			Add(BView* view);

			void			Click(BPoint where, int32 clicks = 1);
			// Clicks the middle of a view (in window coordinates).
			void			ClickView(BView* view, int32 clicks = 1);
			void			TypeText(const char* text);
			void			PressBackspace();

			// Selects all of a text field with a triple click and types
			// the text over it (an empty text clears the field).
			void			ReplaceText(BView* field, const char* text);

			// Waits until the window has handled everything sent so far,
			// including messages those posted in turn.
			void			Settle();

			// The window's pixels, drawn up to date.
			void			Capture();
			rgb_color		CapturedPixel(int32 x, int32 y) const;

	// The point of a view, in window coordinates.
	static	BPoint			WindowPoint(const BView* view, BPoint where);

private:
			void			_Key(const std::string& bytes, int32 rawChar);
			void			_Mouse(int32 kind, BPoint where, uint32 buttons,
								int32 clicks);
			void			_Post(class BMessage* message);

			BWindow*		fWindow = nullptr;
			BView*			fRoot = nullptr;
			std::vector<uint8> fPixels;
			int32			fWidth = 0;
			int32			fHeight = 0;
};

// Random bytes of the given length, the same for the same seed.
std::vector<char>	RandomBytes(size_t length, unsigned seed);

#endif	// ADD_ON_TEST_WINDOW_H
