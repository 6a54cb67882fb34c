// SPDX-License-Identifier: MIT
#include "ColumnsTestSupport.h"

// #pragma mark - ProbeList


ProbeList::ProbeList(BRect frame, border_style border, bool horizontalBar) :
	BColumnListView(frame, "list", B_FOLLOW_ALL_SIDES, B_WILL_DRAW, border,
		horizontalBar)
{
}


bool
ProbeList::InitiateDrag(BPoint where, bool wasSelected)
{
	// The offer is noted before the flag is looked at, so fDrags also counts offers that start no
	// drag.
	fDrags.push_back(Drag{where, wasSelected});
	if (!fStartsDrag)
		return false;
	BMessage message('drag');
	DragMessage(&message, BRect(0, 0, 9, 9));
	return true;
}


void
ProbeList::MessageDropped(BMessage* message, BPoint point)
{
	fDrops.push_back(Drop{message->what, point});
}


void
ProbeList::SelectionChanged()
{
	fSelectionChanges++;
	BColumnListView::SelectionChanged();
}


void
ProbeList::ItemInvoked()
{
	fInvocations++;
	BColumnListView::ItemInvoked();
}


void
ProbeList::KeyDown(const char* bytes, int32 numBytes)
{
	// Only the first byte is noted, and before the check below, so fKeys also shows the keys that
	// never reach the base class.
	fKeys.push_back(bytes[0]);
	if (fSwallowed.find(bytes[0]) != std::string::npos)
		return;
	BColumnListView::KeyDown(bytes, numBytes);
}


// #pragma mark - Helpers


BRow*
MakeRow(const std::vector<const char*>& texts, float height)
{
	BRow* row = new BRow(height);
	// The position of a text is its field index, which AddColumns matches by giving column i field
	// i.
	for (size_t i = 0; i < texts.size(); i++)
		row->SetField(new BStringField(texts[i]), (int32)i);
	return row;
}


std::string
NameOf(const BRow* row)
{
	if (row == nullptr)
		return "(none)";
	// The cast yields null both for a row without field 0 and for a field of another kind, so
	// either reads "(no field)".
	const BStringField* field
		= dynamic_cast<const BStringField*>(row->GetField(0));
	return field != nullptr ? field->String() : "(no field)";
}


std::vector<std::string>
Names(BColumnListView* list, BRow* parent)
{
	std::vector<std::string> names;
	for (int32 i = 0; i < list->CountRows(parent); i++)
		names.push_back(NameOf(list->RowAt(i, parent)));
	return names;
}


std::vector<std::string>
SelectionNames(BColumnListView* list)
{
	std::vector<std::string> names;
	// Passing the last row back in asks for the one after it; null both starts the walk and ends
	// it.
	for (BRow* row = list->CurrentSelection(); row != nullptr;
		 row = list->CurrentSelection(row)) {
		names.push_back(NameOf(row));
	}
	return names;
}


void
AddColumns(BColumnListView* list, const std::vector<float>& widths)
{
	for (size_t i = 0; i < widths.size(); i++) {
		BString title;
		title << "Column " << (int32)i;
		// 10 and 1000 are the least and greatest widths, so dragging a title edge far left stops
		// at 10.
		list->AddColumn(new BStringColumn(title.String(), widths[i], 10, 1000,
							B_TRUNCATE_END),
			(int32)i);
	}
}


int32
DarkPixels(const OffscreenWindow* window, BRect rect)
{
	int32 count = 0;
	// Both edges count, as in a BRect: top 1 to bottom 15 reads 15 lines.
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			rgb_color color = window->CapturedPixel(x, y);
			// All three channels must be below 110, so a strong blue such as (0, 0, 200) is not
			// dark.
			if (color.red < 110 && color.green < 110 && color.blue < 110)
				count++;
		}
	}
	return count;
}
