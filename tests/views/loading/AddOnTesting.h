#ifndef ADD_ON_TESTING_H
#define ADD_ON_TESTING_H

#include <GraphicsDefs.h>
#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>
#include <image.h>

#include <string>
#include <vector>

#include "AttributeView.h"

class BView;
class BWindow;

// The five view add-ons as the build puts them into its add-on folder.
extern const char* const kAddOnNames[5];

std::string	AddOnFolder();
std::string	AddOnPath(const char* name);
bool		AddOnBuilt(const char* name);

// Skips the current test, saying which add-on file is missing.
#define SKIP_UNLESS_BUILT(name) \
	if (!AddOnBuilt(name)) \
		GTEST_SKIP() << "add-on " << (name) << " is not built yet (" \
			<< AddOnPath(name) << ")"


// One add-on loaded through load_add_on() from the build's add-on folder,
// with its two exports found by name; unloaded when it goes.
class LoadedAddOn {
public:
	explicit				LoadedAddOn(const char* name);
							~LoadedAddOn();

							LoadedAddOn(const LoadedAddOn&) = delete;
			LoadedAddOn&	operator=(const LoadedAddOn&) = delete;

	// B_OK once loaded with both exports.
			status_t		InitCheck() const { return fStatus; }
			const char*		Name() const { return fName.String(); }

			bool			Supports(uint32 type, const char* name) const;
			AttributeView*	Instantiate(const char* name, const char* label,
								uint32 type, const char* value,
								uint32 length) const;

private:
			BString			fName;
			status_t		fStatus = B_NO_INIT;
			image_id		fImage = -1;
			instantiate_view_func fInstantiate = nullptr;
			supports_func	fSupports = nullptr;
};


// Points the platform at the offscreen display, once per program.
void		UseOffscreenDisplay();


// A shown window on the offscreen display with one parent view, grey like
// a panel, to which the tests attach add-on views as the host does. Input
// goes in as the display's messages; each call returns once the window
// has handled it. Touch the views only between calls, within Lock().
class OffscreenTestWindow {
public:
	explicit				OffscreenTestWindow(BRect bounds
								= BRect(0, 0, 399, 299));
	// Shows a window made elsewhere (before, call UseOffscreenDisplay())
	// and quits it in the end; it has no parent view of ours.
	explicit				OffscreenTestWindow(BWindow* window);
							~OffscreenTestWindow();

			BWindow*		Window() const { return fWindow; }
			BView*			Parent() const { return fParent; }

			bool			Lock();
			void			Unlock();

	// Attaches the view to the parent view with the window locked.
			void			Attach(BView* view);
	// Takes the view out of its parent and deletes it.
			void			Remove(BView* view);

			void			Click(BPoint where);
	// Types plain ASCII text, one key per character.
			void			Type(const char* text);
			void			PressBackspace(int32 count = 1);

	// Waits until the window has handled all that was sent, and what that
	// posted in turn, and has drawn what is due.
			void			Settle();
	// Draws what is due and keeps a copy of the window's pixels.
			void			Draw();
			rgb_color		Pixel(int32 x, int32 y) const;

	// A point of a view in window coordinates.
	static	BPoint			WindowPoint(const BView* view, BPoint where);

private:
			void			_Key(const char* bytes, int32 rawChar);
			void			_Post(BMessage* message);

			BWindow*		fWindow = nullptr;
			BView*			fParent = nullptr;
			std::vector<uint8> fPixels;
			int32			fWidth = 0;
			int32			fHeight = 0;
};

#endif	// ADD_ON_TESTING_H
