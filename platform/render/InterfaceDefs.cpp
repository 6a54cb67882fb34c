// SPDX-License-Identifier: MIT
#include <InterfaceDefs.h>

#include <atomic>
#include <math.h>
#include <string.h>

#include "render/CurrentModifiers.h"


namespace {

// The modifier state of the whole process, written by SetCurrentModifiers and read by modifiers()
// and get_key_info(). It is atomic so that the threads doing so need no lock.
std::atomic<uint32> sModifiers = 0;

// clang-format off
struct UIColor {
	color_which	which;
	rgb_color	color;
};
// clang-format on

// The look of the classic desktop: a light grey panel, black text, white
// documents and lists.
// clang-format off
const UIColor kUIColors[] = {
	{B_PANEL_BACKGROUND_COLOR,			{216, 216, 216, 255}},
	{B_MENU_BACKGROUND_COLOR,			{216, 216, 216, 255}},
	{B_WINDOW_TAB_COLOR,				{255, 203, 0, 255}},
	{B_KEYBOARD_NAVIGATION_COLOR,		{0, 0, 229, 255}},
	{B_DESKTOP_COLOR,					{51, 102, 152, 255}},
	{B_MENU_SELECTION_BACKGROUND_COLOR,	{153, 153, 153, 255}},
	{B_MENU_ITEM_TEXT_COLOR,			{0, 0, 0, 255}},
	{B_MENU_SELECTED_ITEM_TEXT_COLOR,	{0, 0, 0, 255}},
	{B_MENU_SELECTED_BORDER_COLOR,		{0, 0, 0, 255}},
	{B_PANEL_TEXT_COLOR,				{0, 0, 0, 255}},
	{B_DOCUMENT_BACKGROUND_COLOR,		{255, 255, 255, 255}},
	{B_DOCUMENT_TEXT_COLOR,				{0, 0, 0, 255}},
	{B_CONTROL_BACKGROUND_COLOR,		{255, 255, 255, 255}},
	{B_CONTROL_TEXT_COLOR,				{0, 0, 0, 255}},
	{B_CONTROL_BORDER_COLOR,			{0, 0, 0, 255}},
	{B_CONTROL_HIGHLIGHT_COLOR,			{102, 152, 203, 255}},
	{B_NAVIGATION_PULSE_COLOR,			{0, 0, 0, 255}},
	{B_SHINE_COLOR,						{255, 255, 255, 255}},
	{B_SHADOW_COLOR,					{0, 0, 0, 255}},
	{B_TOOL_TIP_BACKGROUND_COLOR,		{255, 255, 203, 255}},
	{B_TOOL_TIP_TEXT_COLOR,				{0, 0, 0, 255}},
	{B_WINDOW_TEXT_COLOR,				{0, 0, 0, 255}},
	{B_WINDOW_INACTIVE_TAB_COLOR,		{232, 232, 232, 255}},
	{B_WINDOW_INACTIVE_TEXT_COLOR,		{80, 80, 80, 255}},
	{B_WINDOW_BORDER_COLOR,				{255, 203, 0, 255}},
	{B_WINDOW_INACTIVE_BORDER_COLOR,	{232, 232, 232, 255}},
	{B_CONTROL_MARK_COLOR,				{0, 0, 0, 255}},
	{B_LIST_BACKGROUND_COLOR,			{255, 255, 255, 255}},
	{B_LIST_SELECTED_BACKGROUND_COLOR,	{190, 190, 190, 255}},
	{B_LIST_ITEM_TEXT_COLOR,			{0, 0, 0, 255}},
	{B_LIST_SELECTED_ITEM_TEXT_COLOR,	{0, 0, 0, 255}},
};
// clang-format on


uint8
Lighten(uint8 component, float tint)
{
	// Moves the component toward 255 by the share 1 - tint, rounding to nearest. 216 at tint 0.5
	// is 216 + 39 * 0.5 = 235.5, which becomes 236; tint 0 gives 255.
	return (uint8)floorf(component + (255 - component) * (1.0f - tint) + 0.5f);
}


uint8
Darken(uint8 component, float tint)
{
	// Scales the component toward 0: 216 at tint 1.5 becomes 108, and tint 2 gives 0. The caller's
	// clamp to 2 keeps the factor from going negative.
	return (uint8)floorf(component * (2.0f - tint) + 0.5f);
}

} // namespace


rgb_color
ui_color(color_which which)
{
	// A linear search through the short table. A constant that is not listed falls through to
	// black.
	for (const UIColor& entry : kUIColors) {
		if (entry.which == which)
			return entry.color;
	}
	return make_color(0, 0, 0);
}


rgb_color
tint_color(rgb_color color, float tint)
{
	// Tints run from 0 (white) through 1 (unchanged) to 2 (black).
	if (tint < 0.0f)
		tint = 0.0f;
	if (tint > 2.0f)
		tint = 2.0f;

	// Starting from a copy keeps alpha, which is never tinted. It also makes a tint of exactly 1
	// return the colour unchanged, with no rounding involved.
	rgb_color result = color;
	if (tint < 1.0f) {
		result.red = Lighten(color.red, tint);
		result.green = Lighten(color.green, tint);
		result.blue = Lighten(color.blue, tint);
	} else if (tint > 1.0f) {
		result.red = Darken(color.red, tint);
		result.green = Darken(color.green, tint);
		result.blue = Darken(color.blue, tint);
	}
	return result;
}


uint32
modifiers()
{
	// Relaxed order is enough here and in the store: the value stands alone, and no other memory
	// is published along with it.
	return sModifiers.load(std::memory_order_relaxed);
}


status_t
get_key_info(key_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;

	// Only the modifier state is tracked; no key reports itself as held.
	info->modifiers = modifiers();
	// The caller's structure may hold anything, so the key bits are cleared explicitly. info is
	// written only after the null check.
	memset(info->key_states, 0, sizeof(info->key_states));
	return B_OK;
}


namespace BPrivate {

// The parameter hides the function modifiers() inside this body. The new value replaces the whole
// mask; it is not merged with the old bits.
void
SetCurrentModifiers(uint32 modifiers)
{
	sModifiers.store(modifiers, std::memory_order_relaxed);
}

} // namespace BPrivate
