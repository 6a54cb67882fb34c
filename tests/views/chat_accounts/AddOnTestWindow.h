#ifndef ADD_ON_TEST_WINDOW_H
#define ADD_ON_TEST_WINDOW_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <functional>
#include <ostream>
#include <vector>

class BView;
class BWindow;

// A shown window on the offscreen display whose panel-grey root view
// stands in for the viewer's row container: add-on views are added to it
// as the host adds them. Input goes in as the display's messages, in
// window coordinates; each call returns once the window has handled it.
// Touch the views only inside Locked().
class AddOnTestWindow {
public:
							AddOnTestWindow(
								BRect bounds = BRect(0, 0, 299, 199));
							~AddOnTestWindow();

			BWindow*		Window() const { return fWindow; }
			BView*			Root() const { return fRoot; }

			// Adds the view to the root view, so that it is attached at once.
			void			Add(BView* view);
			void			Locked(const std::function<void()>& function);

			void			Click(BPoint where);
			// Plain ASCII text, one key per character.
			void			Type(const char* text);

			// Waits until the window has handled everything sent so far.
			void			Settle();

			// The window's pixels after drawing what is due.
			void			Capture();
			rgb_color		CapturedPixel(int32 x, int32 y) const;
			rgb_color		PixelAt(int32 x, int32 y);

	// The point of a view, in window coordinates.
	static	BPoint			WindowPoint(const BView* view, BPoint where);

private:
			void			_SendMouse(int32 kind, BPoint where,
								uint32 buttons);

			BWindow*		fWindow = nullptr;
			BView*			fRoot = nullptr;
			std::vector<uint8> fPixels;
			int32			fWidth = 0;
			int32			fHeight = 0;
};

// Frames are opaque, so a colour of the frame compares with its alpha.
inline rgb_color
Opaque(uint8 red, uint8 green, uint8 blue)
{
	return rgb_color{red, green, blue, 255};
}

// How a failing comparison prints a colour.
void		PrintTo(const rgb_color& color, std::ostream* stream);

#endif	// ADD_ON_TEST_WINDOW_H
