#include "AddOnTesting.h"

#include <Messenger.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include "display/DisplayChooser.h"
#include "display/DisplayEvent.h"
#include "interface/DisplayEventSource.h"
#include "interface/WindowDrawing.h"

using namespace BPrivate;


const char* const kAddOnNames[5] = {
	"ChatAccountsView", "Int32View", "FallbackView", "FlagView", "ImageView"
};


namespace {

const uint32 kMsgSettle = 'stle';

}	// namespace


void
UseOffscreenDisplay()
{
	static bool opened = false;
	if (opened)
		return;
	opened = true;
	setenv(kDisplayVariable, "offscreen", 1);
	OpenDisplay(kDisplayOffscreen);
}


std::string
AddOnFolder()
{
	return TARNIX_ADDON_DIR;
}


std::string
AddOnPath(const char* name)
{
	return AddOnFolder() + "/" + name;
}


bool
AddOnBuilt(const char* name)
{
	struct stat info;
	return stat(AddOnPath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}


// #pragma mark - LoadedAddOn


LoadedAddOn::LoadedAddOn(const char* name)
	:
	fName(name)
{
	fImage = load_add_on(AddOnPath(name).c_str());
	if (fImage < 0) {
		fStatus = fImage;
		return;
	}

	void* instantiate = NULL;
	void* supports = NULL;
	fStatus = get_image_symbol(fImage, "instantiate_view", B_SYMBOL_TYPE_TEXT,
		&instantiate);
	if (fStatus == B_OK) {
		fStatus = get_image_symbol(fImage, "supports", B_SYMBOL_TYPE_TEXT,
			&supports);
	}
	fInstantiate = reinterpret_cast<instantiate_view_func>(instantiate);
	fSupports = reinterpret_cast<supports_func>(supports);
}


LoadedAddOn::~LoadedAddOn()
{
	if (fImage >= 0)
		unload_add_on(fImage);
}


bool
LoadedAddOn::Supports(uint32 type, const char* name) const
{
	return fSupports != nullptr && fSupports(type, name);
}


AttributeView*
LoadedAddOn::Instantiate(const char* name, const char* label, uint32 type,
	const char* value, uint32 length) const
{
	if (fInstantiate == nullptr)
		return NULL;
	return fInstantiate(name, label, type, value, length);
}


// #pragma mark - OffscreenTestWindow


OffscreenTestWindow::OffscreenTestWindow(BRect bounds)
{
	UseOffscreenDisplay();

	fWindow = new BWindow(bounds.OffsetToCopy(40, 40), "add-ons",
		B_TITLED_WINDOW, B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS);
	fParent = new BView(fWindow->Bounds(), "parent", B_FOLLOW_ALL,
		B_WILL_DRAW);
	fParent->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fParent->SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fParent->SetHighColor(0, 0, 0);
	fWindow->AddChild(fParent);
	fWindow->Show();
	Settle();
}


OffscreenTestWindow::OffscreenTestWindow(BWindow* window)
	:
	fWindow(window)
{
	fWindow->Show();
	Settle();
}


OffscreenTestWindow::~OffscreenTestWindow()
{
	if (fWindow->Lock())
		fWindow->Quit();
}


bool
OffscreenTestWindow::Lock()
{
	return fWindow->Lock();
}


void
OffscreenTestWindow::Unlock()
{
	fWindow->Unlock();
}


void
OffscreenTestWindow::Attach(BView* view)
{
	ASSERT_TRUE(fWindow->Lock());
	fParent->AddChild(view);
	fWindow->Unlock();
	Settle();
}


void
OffscreenTestWindow::Remove(BView* view)
{
	ASSERT_TRUE(fWindow->Lock());
	view->RemoveSelf();
	delete view;
	fWindow->Unlock();
	Settle();
}


void
OffscreenTestWindow::Click(BPoint where)
{
	DisplayEvent event;
	event.when = system_time();
	event.where = where;
	event.kind = kDisplayMouseDown;
	event.buttons = B_PRIMARY_MOUSE_BUTTON;
	event.clicks = 1;
	_Post(DisplayEventSource::MessageFor(event));
	event.kind = kDisplayMouseUp;
	event.buttons = 0;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
OffscreenTestWindow::Type(const char* text)
{
	for (const char* c = text; *c != '\0'; c++) {
		char bytes[2] = { *c, '\0' };
		_Key(bytes, (uint8)*c);
	}
}


void
OffscreenTestWindow::PressBackspace(int32 count)
{
	for (int32 i = 0; i < count; i++)
		_Key("\x08", B_BACKSPACE);
}


void
OffscreenTestWindow::Settle()
{
	// The first round trip returns once the window handled all that came
	// before; the second once it handled what those posted to it.
	BMessenger messenger(fWindow);
	for (int32 i = 0; i < 2; i++) {
		BMessage reply;
		BMessage settle(kMsgSettle);
		ASSERT_EQ(messenger.SendMessage(&settle, &reply), B_OK);
	}
}


void
OffscreenTestWindow::Draw()
{
	Settle();
	ASSERT_TRUE(fWindow->Lock());
	fWindow->UpdateIfNeeded();
	status_t status = WindowDrawing::GetFrame(fWindow, fPixels, fWidth,
		fHeight);
	fWindow->Unlock();
	ASSERT_EQ(status, B_OK);
}


rgb_color
OffscreenTestWindow::Pixel(int32 x, int32 y) const
{
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return rgb_color{0, 0, 0, 0};
	const uint8* pixel = fPixels.data() + ((size_t)y * fWidth + x) * 4;
	return rgb_color{pixel[2], pixel[1], pixel[0], pixel[3]};
}


BPoint
OffscreenTestWindow::WindowPoint(const BView* view, BPoint where)
{
	BPoint point = view->ConvertToScreen(where);
	return view->Window()->ConvertFromScreen(point);
}


void
OffscreenTestWindow::_Key(const char* bytes, int32 rawChar)
{
	DisplayEvent event;
	event.when = system_time();
	snprintf(event.bytes, sizeof(event.bytes), "%s", bytes);
	event.rawChar = rawChar;
	event.kind = kDisplayKeyDown;
	_Post(DisplayEventSource::MessageFor(event));
	event.kind = kDisplayKeyUp;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
OffscreenTestWindow::_Post(BMessage* message)
{
	ASSERT_NE(message, nullptr);
	fWindow->PostMessage(message);
	delete message;
}
