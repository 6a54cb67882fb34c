// SPDX-License-Identifier: MIT
#include <ListItem.h>

#include <Font.h>
#include <View.h>

#include <math.h>


// Keeps what a list needs to know about one row: its size, whether it is selected and enabled, and
// its place in an outline. The setters only store values and neither redraw nor notify, so the
// owning list does both.
BListItem::BListItem(uint32 outlineLevel, bool expanded) :
	fLevel(outlineLevel),
	fExpanded(expanded)
{
}


BListItem::~BListItem()
{
}


float
BListItem::Height() const
{
	return fHeight;
}


float
BListItem::Width() const
{
	return fWidth;
}


bool
BListItem::IsSelected() const
{
	return fSelected;
}


void
BListItem::Select()
{
	fSelected = true;
}


void
BListItem::Deselect()
{
	fSelected = false;
}


void
BListItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
}


bool
BListItem::IsEnabled() const
{
	return fEnabled;
}


void
BListItem::SetHeight(float height)
{
	fHeight = height;
}


void
BListItem::SetWidth(float width)
{
	fWidth = width;
}


void
BListItem::Update(BView* owner, const BFont* font)
{
	// Neither pointer may be null. Both sizes count pixels: owner bounds of 0 to 99 give a width
	// of 100, and font heights of 9.3 + 2.4 + 0.5 round up to 13.
	font_height height;
	font->GetHeight(&height);
	SetWidth(owner->Bounds().Width() + 1.0f);
	SetHeight(ceilf(height.ascent + height.descent + height.leading));
}


bool
BListItem::IsExpanded() const
{
	return fExpanded;
}


void
BListItem::SetExpanded(bool expanded)
{
	fExpanded = expanded;
}


uint32
BListItem::OutlineLevel() const
{
	return fLevel;
}


void
BListItem::SetOutlineLevel(uint32 level)
{
	fLevel = level;
}
