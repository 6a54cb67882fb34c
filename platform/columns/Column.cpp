// SPDX-License-Identifier: MIT
#include <ColumnListView.h>


// Base for the columns of a list: it stores width, limits, alignment and visibility, and its
// drawing and mouse hooks are empty for subclasses to override. The list sets fList when the
// column is added and clears it on removal. While fList is set, layout changes also make the list
// redraw and refit its scroll bars.
BColumn::BColumn(float width, float minWidth, float maxWidth, alignment align) :
	fWidth(width),
	fMinWidth(minWidth),
	fMaxWidth(maxWidth),
	fAlignment(align)
{
}


BColumn::~BColumn()
{
}


float
BColumn::Width() const
{
	return fWidth;
}


void
BColumn::SetWidth(float width)
{
	// The limits are not applied here; the list clamps when it adds the column, loads state or
	// fits the width.
	if (width == fWidth)
		return;
	fWidth = width;
	if (fList != NULL)
		fList->_ColumnsChanged();
}


float
BColumn::MinWidth() const
{
	return fMinWidth;
}


float
BColumn::MaxWidth() const
{
	return fMaxWidth;
}


void
BColumn::DrawTitle(BRect, BView*)
{
}


void
BColumn::DrawField(BField*, BRect, BView*)
{
}


int
BColumn::CompareFields(BField*, BField*)
{
	return 0;
}


void
BColumn::MouseMoved(BColumnListView*, BRow*, BField*, BRect, BPoint, uint32,
	int32)
{
}


void
BColumn::MouseDown(BColumnListView*, BRow*, BField*, BRect, BPoint, uint32)
{
}


void
BColumn::MouseUp(BColumnListView*, BRow*, BField*)
{
}


void
BColumn::GetColumnName(BString* into) const
{
	if (into != NULL)
		*into = "(Unnamed)";
}


float
BColumn::GetPreferredWidth(BField*, BView*) const
{
	return fWidth;
}


bool
BColumn::IsVisible() const
{
	return fVisible;
}


void
BColumn::SetVisible(bool visible)
{
	// The list has to write fVisible itself: it returns early when the value already matches, so
	// setting it here first would skip the redraw.
	if (fList != NULL)
		fList->SetColumnVisible(this, visible);
	else
		fVisible = visible;
}


bool
BColumn::WantsEvents() const
{
	return fWantsEvents;
}


void
BColumn::SetWantsEvents(bool wantsEvents)
{
	fWantsEvents = wantsEvents;
}


bool
BColumn::ShowHeading() const
{
	return fShowHeading;
}


void
BColumn::SetShowHeading(bool showHeading)
{
	fShowHeading = showHeading;
	if (fList != NULL)
		fList->_ColumnsChanged();
}


alignment
BColumn::Alignment() const
{
	return fAlignment;
}


void
BColumn::SetAlignment(alignment align)
{
	fAlignment = align;
	if (fList != NULL)
		fList->_ColumnsChanged();
}


int32
BColumn::LogicalFieldNum() const
{
	return fFieldID;
}


bool
BColumn::AcceptsField(const BField*) const
{
	return true;
}
