// SPDX-License-Identifier: MIT
#ifndef CONTROL_LOOK_H
#define CONTROL_LOOK_H

#include <InterfaceDefs.h>
#include <Rect.h>

class BView;

namespace BPrivate {

// The classic look shared by the controls: grey panels, bevels made of a
// light top-left and a dark bottom-right edge, black labels that turn
// grey when disabled, and the blue mark of the keyboard focus.
namespace ControlLook {

// The colour a control paints its own background with: its view colour,
// or the panel grey when the view colour is transparent.
rgb_color Background(const BView* view);

rgb_color LabelColor(const BView* view, bool enabled);
rgb_color FocusColor();

// Strokes the one-pixel edge of rect: top and left in topLeft, bottom
// and right in bottomRight. The view's high colour is left changed.
void StrokeBevel(BView* view, BRect rect, rgb_color topLeft,
	rgb_color bottomRight);

// The y of a baseline that centres one line of the view's font in rect.
float CenteredBaseline(const BView* view, BRect rect);

// The y of the baseline of a control's line of text: the line hangs from
// the top of rect, below a two-pixel frame and a pixel of air, as in a
// text field, so that a label and a value side by side share it.
float TextBaseline(const BView* view, BRect rect);

// The line height of the view's font: ascent + descent + leading.
float LineHeight(const BView* view);

// The modifier keys of the input message the view's window is
// handling, or the keys held now when it handles none.
uint32 InputModifiers(const BView* view);

} // namespace ControlLook

} // namespace BPrivate

#endif // CONTROL_LOOK_H
