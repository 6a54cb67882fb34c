// SPDX-License-Identifier: MIT
#include "interface/ControlLook.h"

#include <Message.h>
#include <View.h>
#include <Window.h>

#include <math.h>


namespace BPrivate {
namespace ControlLook {


rgb_color
Background(const BView* view)
{
	rgb_color color = view->ViewColor();
	if (color == B_TRANSPARENT_COLOR)
		return ui_color(B_PANEL_BACKGROUND_COLOR);
	return color;
}


rgb_color
LabelColor(const BView* view, bool enabled)
{
	// This is the view's current high colour, so callers must ask before they start drawing with
	// others.
	if (enabled)
		return view->HighColor();
	return tint_color(Background(view), B_DISABLED_LABEL_TINT);
}


rgb_color
FocusColor()
{
	return ui_color(B_KEYBOARD_NAVIGATION_COLOR);
}


void
StrokeBevel(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight)
{
	view->SetHighColor(topLeft);
	view->StrokeLine(rect.LeftBottom(), rect.LeftTop());
	view->StrokeLine(rect.LeftTop(), rect.RightTop());
	view->SetHighColor(bottomRight);
	// Starts one pixel down, and the last line ends one pixel in, so the top right and bottom left
	// corners keep the topLeft colour.
	view->StrokeLine(BPoint(rect.right, rect.top + 1), rect.RightBottom());
	view->StrokeLine(rect.RightBottom(), BPoint(rect.left + 1, rect.bottom));
}


float
CenteredBaseline(const BView* view, BRect rect)
{
	font_height height;
	view->GetFontHeight(&height);
	// A rectangle includes its bottom edge, so it is one pixel taller than
	// its Height().
	float room = rect.Height() + 1 - (height.ascent + height.descent);
	// For a rectangle from 0 to 20 with ascent 12 and descent 3, room is 6 and the baseline
	// floor(15.5) = 15.
	return floorf(rect.top + room / 2 + height.ascent + 0.5f);
}


float
TextBaseline(const BView* view, BRect rect)
{
	const float kTextTop = 3;
	font_height height;
	view->GetFontHeight(&height);
	// Depends on the top edge only, so controls of different heights with the same top and font
	// share a baseline.
	return floorf(rect.top + kTextTop + height.ascent + 0.5f);
}


float
LineHeight(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return height.ascent + height.descent + height.leading;
}


uint32
InputModifiers(const BView* view)
{
	// The message being handled carries the keys held at the time of the event; modifiers() tells
	// the present state and is only the fallback.
	BWindow* window = view->Window();
	BMessage* message = window != NULL ? window->CurrentMessage() : NULL;
	int32 modifierKeys;
	if (message != NULL
		&& message->FindInt32("modifiers", &modifierKeys) == B_OK)
		return (uint32)modifierKeys;
	return modifiers();
}


} // namespace ControlLook
} // namespace BPrivate
