// SPDX-License-Identifier: MIT
#include <MenuItem.h>

#include <InterfaceDefs.h>
#include <Menu.h>

#include <math.h>


BSeparatorItem::BSeparatorItem() :
	BMenuItem("", NULL)
{
	BMenuItem::SetEnabled(false);
}


BSeparatorItem::~BSeparatorItem()
{
}


// A separator can never be chosen.
void
BSeparatorItem::SetEnabled(bool)
{
}


void
BSeparatorItem::GetContentSize(float* width, float* height)
{
	if (width != NULL)
		*width = 0;
	if (height != NULL)
		*height = 4;
}


// A groove across the item: a dark line over a light one.
void
BSeparatorItem::Draw()
{
	BMenu* menu = Menu();
	if (menu == NULL)
		return;

	BRect frame = Frame();
	rgb_color background = ui_color(B_MENU_BACKGROUND_COLOR);
	menu->SetLowColor(background);
	menu->FillRect(frame, B_SOLID_LOW);

	float y = floorf((frame.top + frame.bottom) / 2);
	menu->SetHighColor(tint_color(background, B_DARKEN_2_TINT));
	menu->StrokeLine(BPoint(frame.left + 1, y), BPoint(frame.right - 1, y));
	menu->SetHighColor(tint_color(background, B_LIGHTEN_MAX_TINT));
	menu->StrokeLine(BPoint(frame.left + 1, y + 1),
		BPoint(frame.right - 1, y + 1));
}
