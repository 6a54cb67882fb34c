// SPDX-License-Identifier: MIT
#include <MenuField.h>

#include <Font.h>
#include <MenuItem.h>
#include <Message.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/MenuWindow.h"

#include <algorithm>
#include <ctype.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>


// The label ends a little before the divider; the field's text starts a
// little inside its frame and leaves room for the pop-up marker.
static const float kLabelGap = 5.0f;
static const float kTextInset = 6.0f;
static const float kMarkerWidth = 12.0f;


BMenuField::BMenuField(BRect frame, const char* name, const char* label,
	BMenu* menu, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fMenu(menu)
{
	_Init(label, true);
}


BMenuField::BMenuField(BRect frame, const char* name, const char* label,
	BMenu* menu, bool fixedSize, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fMenu(menu)
{
	_Init(label, fixedSize);
}


void
BMenuField::_Init(const char* label, bool fixedSize)
{
	fFixedSize = fixedSize;
	fLabel = strdup(label != NULL ? label : "");
	if (fLabel[0] != '\0')
		fDivider = ceilf(be_plain_font->StringWidth(fLabel) + kLabelGap);

	if (fMenu == NULL)
		fMenu = new BMenu("");
	fMenuItem = new BMenuItem(fMenu);
	fMenuItem->fOwnerField = this;
}


// The item owns the menu: deleting it deletes both. An open menu is taken
// back from its window first.
BMenuField::~BMenuField()
{
	_FinishMenu();
	delete fMenuItem;
	free(fLabel);
}


// #pragma mark - Hooks


void
BMenuField::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (Parent() != NULL) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(ViewColor());
	}
	fMenu->_SetDefaultTarget(BMessenger(Window()));
}


void
BMenuField::DetachedFromWindow()
{
	_FinishMenu();
	fMenuWindow = NULL;
	fMenuMessenger = BMessenger();
	fTrackingPointer = false;
	BView::DetachedFromWindow();
}


void
BMenuField::Draw(BRect)
{
	BRect bounds = Bounds();
	SetLowColor(ViewColor());
	FillRect(bounds, B_SOLID_LOW);

	if (fDivider > 0 && fLabel[0] != '\0')
		_DrawLabel(bounds);
	_DrawField(_FieldFrame());
}


void
BMenuField::KeyDown(const char* bytes, int32 numBytes)
{
	if (fMenuWindow != NULL) {
		BMessage key(BPrivate::kMsgMenuTrackKey);
		key.AddString("bytes", BString(bytes, numBytes));
		fMenuMessenger.SendMessage(&key);
		return;
	}

	switch (numBytes == 1 ? bytes[0] : 0) {
		case B_SPACE:
		case B_RETURN:
		case B_DOWN_ARROW:
			if (IsEnabled()) {
				_OpenMenu(NULL);
				return;
			}
			break;
		default:
			break;
	}
	BView::KeyDown(bytes, numBytes);
}


void
BMenuField::MakeFocus(bool focus)
{
	bool changed = focus != IsFocus();
	BView::MakeFocus(focus);
	if (!focus)
		_CloseMenu();
	if (changed && Window() != NULL)
		Invalidate();
}


void
BMenuField::MessageReceived(BMessage* message)
{
	if (message->what == BPrivate::kMsgMenuClosed) {
		_MenuClosed(message);
		return;
	}
	BView::MessageReceived(message);
}


void
BMenuField::MouseDown(BPoint where)
{
	if (fMenuWindow != NULL) {
		_CloseMenu();
		return;
	}
	if (!IsEnabled() || !_FieldFrame().Contains(where))
		return;
	_OpenMenu(&where);
}


void
BMenuField::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fTrackingPointer || fMenuWindow == NULL)
		return;
	BMessage track(BPrivate::kMsgMenuTrackPointer);
	track.AddPoint("screen_where", ConvertToScreen(where));
	track.AddBool("released", false);
	fMenuMessenger.SendMessage(&track);
}


void
BMenuField::MouseUp(BPoint where)
{
	if (!fTrackingPointer)
		return;
	fTrackingPointer = false;
	if (fMenuWindow == NULL)
		return;
	BMessage track(BPrivate::kMsgMenuTrackPointer);
	track.AddPoint("screen_where", ConvertToScreen(where));
	track.AddBool("released", true);
	fMenuMessenger.SendMessage(&track);
}


void
BMenuField::GetPreferredSize(float* width, float* height)
{
	BFont font;
	GetFont(&font);
	font_height fontHeight;
	font.GetHeight(&fontHeight);

	float widest = font.StringWidth(fMenuItem->Label());
	for (int32 i = 0; i < fMenu->CountItems(); i++)
		widest = std::max(widest, font.StringWidth(fMenu->ItemAt(i)->Label()));

	if (width != NULL)
		*width = ceilf(fDivider + 2 * kTextInset + widest + kMarkerWidth);
	if (height != NULL) {
		*height
			= ceilf(fontHeight.ascent + fontHeight.descent + fontHeight.leading)
			+ 6;
	}
}


// #pragma mark - Properties


BMenu*
BMenuField::Menu() const
{
	return fMenu;
}


BMenuItem*
BMenuField::MenuItem() const
{
	return fMenuItem;
}


void
BMenuField::SetLabel(const char* label)
{
	free(fLabel);
	fLabel = strdup(label != NULL ? label : "");
	if (Window() != NULL)
		Invalidate();
}


const char*
BMenuField::Label() const
{
	return fLabel;
}


void
BMenuField::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (!enabled)
		_CloseMenu();
	if (Window() != NULL)
		Invalidate();
}


bool
BMenuField::IsEnabled() const
{
	return fEnabled;
}


void
BMenuField::SetAlignment(alignment label)
{
	fAlignment = label;
	if (Window() != NULL)
		Invalidate();
}


alignment
BMenuField::Alignment() const
{
	return fAlignment;
}


void
BMenuField::SetDivider(float divider)
{
	fDivider = std::max(0.0f, floorf(divider + 0.5f));
	if (Window() != NULL)
		Invalidate();
}


float
BMenuField::Divider() const
{
	return fDivider;
}


void
BMenuField::ShowPopUpMarker()
{
	fShowMarker = true;
	if (Window() != NULL)
		Invalidate();
}


void
BMenuField::HidePopUpMarker()
{
	fShowMarker = false;
	if (Window() != NULL)
		Invalidate();
}


BWindow*
BMenuField::MenuWindow() const
{
	return fMenuWindow;
}


// #pragma mark - Private


// Right of the divider up to the right edge; a field that is not of fixed
// size is only as wide as the label it shows.
BRect
BMenuField::_FieldFrame() const
{
	BRect bounds = Bounds();
	BRect frame(bounds.left + fDivider, bounds.top, bounds.right,
		bounds.bottom);
	if (!fFixedSize) {
		BFont font;
		GetFont(&font);
		float width = ceilf(font.StringWidth(fMenuItem->Label()))
			+ 2 * kTextInset + (fShowMarker ? kMarkerWidth : 0);
		frame.right = std::min(frame.right, frame.left + width - 1);
	}
	return frame;
}


// Opens the menu over the field, at least as wide as the field. From the
// pointer, the press that opened it goes on in the menu: the field keeps
// receiving the pointer while the button is held and hands it on.
void
BMenuField::_OpenMenu(const BPoint* pressPoint)
{
	if (fMenuWindow != NULL || Window() == NULL || !fMenu->IsEnabled())
		return;

	BRect field = _FieldFrame();
	fMenu->fMinWidth = field.Width() + 1;
	fMenu->fLayoutValid = false;

	BMessenger fieldMessenger(this);
	BPrivate::MenuWindow* window
		= new BPrivate::MenuWindow(fMenu, ConvertToScreen(field.LeftTop()),
			[fieldMessenger](BMenuItem* chosen, bool focusLost) {
				BMessage closed(BPrivate::kMsgMenuClosed);
				if (chosen != NULL)
					closed.AddPointer("item", chosen);
				closed.AddBool("focus_lost", focusLost);
				fieldMessenger.SendMessage(&closed);
			});

	if (pressPoint != NULL) {
		window->StartFromPointer(ConvertToScreen(*pressPoint));
		fTrackingPointer = true;
		SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
	} else
		window->StartFromKeyboard();

	fMenuWindow = window;
	fMenuMessenger = BMessenger(window);
	Invalidate();
	window->Show();
}


// Takes the menu back from its window at once. The window may be closing
// on its own meanwhile (a click elsewhere, Escape) and delete itself, so
// it is reached through its messenger, never through the pointer.
void
BMenuField::_FinishMenu()
{
	if (fMenuWindow == NULL || !fMenuMessenger.LockTarget())
		return;
	fMenuWindow->Finish(NULL);
	fMenuWindow->Unlock();
}


void
BMenuField::_CloseMenu()
{
	if (fMenuWindow != NULL)
		fMenuMessenger.SendMessage(BPrivate::kMsgMenuClose);
}


// The menu is back; the chosen item is invoked here, on the field's
// thread, so that marking it and relabelling the field happen where the
// field lives.
void
BMenuField::_MenuClosed(BMessage* message)
{
	fMenuWindow = NULL;
	fMenuMessenger = BMessenger();
	fTrackingPointer = false;
	if (Window() == NULL)
		return;
	Invalidate();

	// The menu's window may have had the keyboard; unless another window
	// took it, it comes back here.
	bool focusLost = false;
	message->FindBool("focus_lost", &focusLost);
	if (!focusLost && !Window()->IsActive())
		Window()->Activate(true);

	void* pointer;
	if (message->FindPointer("item", &pointer) != B_OK)
		return;
	BMenuItem* item = static_cast<BMenuItem*>(pointer);
	if (fMenu->IndexOf(item) >= 0)
		item->Invoke();
}


void
BMenuField::_DrawLabel(BRect bounds)
{
	BFont font;
	GetFont(&font);

	float room = fDivider - kLabelGap;
	BString label(fLabel);
	font.TruncateString(&label, B_TRUNCATE_END, std::max(0.0f, room));
	float width = font.StringWidth(label.String());

	float x = bounds.left;
	if (fAlignment == B_ALIGN_RIGHT)
		x = bounds.left + room - width;
	else if (fAlignment == B_ALIGN_CENTER)
		x = bounds.left + floorf((room - width) / 2);
	float baseline = BPrivate::ControlLook::CenteredBaseline(this, bounds);

	SetHighColor(IsEnabled()
			? ui_color(B_PANEL_TEXT_COLOR)
			: tint_color(BPrivate::ControlLook::Background(this),
				B_DISABLED_LABEL_TINT));
	DrawString(label.String(), BPoint(x, baseline));
}


// "No templates" for a menu named "Templates": a capitalised word is
// lowered, a name in capitals (an acronym) kept.
static BString
NothingChosen(const char* menuName)
{
	std::string name(menuName);
	if (name.size() > 1 && isupper((unsigned char)name[0])
		&& islower((unsigned char)name[1]))
		name[0] = (char)tolower((unsigned char)name[0]);
	return BString(("No " + name).c_str());
}


// A raised panel with the menu's label and a downward marker; the label
// is underlined in the keyboard navigation colour while the field has
// the focus.
void
BMenuField::_DrawField(BRect frame)
{
	if (!frame.IsValid())
		return;

	rgb_color background = ui_color(B_MENU_BACKGROUND_COLOR);
	bool enabled = IsEnabled() && fMenu->IsEnabled();
	bool open = fMenuWindow != NULL;

	SetHighColor(open ? tint_color(background, B_DARKEN_1_TINT) : background);
	FillRect(frame);

	SetHighColor(tint_color(background, B_DARKEN_4_TINT));
	StrokeRect(frame);
	BPrivate::ControlLook::StrokeBevel(this, frame.InsetByCopy(1, 1),
		tint_color(background, B_LIGHTEN_MAX_TINT),
		tint_color(background, B_DARKEN_2_TINT));

	BFont font;
	GetFont(&font);

	float room
		= frame.Width() - 2 * kTextInset - (fShowMarker ? kMarkerWidth : 0);
	// A label too long for the field loses its middle: items often differ
	// only in their ends ("... for labels", "... for plugins"), and the
	// open menu shows every label whole.
	BString label(fMenuItem->Label());
	// A marked item without a label (a separator) leaves the field with
	// nothing chosen; it says so with the menu's name, greyed: "No
	// templates" for a menu of templates, as before any can be chosen.
	bool hint
		= label.IsEmpty() && fMenu->Name() != NULL && fMenu->Name()[0] != '\0';
	if (hint)
		label = NothingChosen(fMenu->Name());
	font.TruncateString(&label, B_TRUNCATE_MIDDLE, std::max(0.0f, room));
	float x = frame.left + kTextInset;
	float baseline = BPrivate::ControlLook::CenteredBaseline(this, frame);

	rgb_color text = enabled && !hint
		? ui_color(B_MENU_ITEM_TEXT_COLOR)
		: tint_color(background, B_DISABLED_LABEL_TINT);
	SetHighColor(text);
	DrawString(label.String(), BPoint(x, baseline));

	if (fShowMarker) {
		float cx = frame.right - kTextInset - 3;
		float cy = floorf((frame.top + frame.bottom) / 2);
		FillTriangle(BPoint(cx - 3, cy - 1), BPoint(cx + 3, cy - 1),
			BPoint(cx, cy + 2));
	}

	if (IsFocus()) {
		SetHighColor(BPrivate::ControlLook::FocusColor());
		float width = font.StringWidth(label.String());
		StrokeLine(BPoint(x, baseline + 2), BPoint(x + width, baseline + 2));
	}
}
