// SPDX-License-Identifier: MIT
#include "ListContents.h"

#include <ColumnListView.h>
#include <ColumnTypes.h>

#include <gtest/gtest.h>

#include "ListTestWindow.h"


namespace {

// Converts between a two-level row tree and its text outline, and finds rows, cells and window
// points in a column list. AddOutline parses the text and makes rows through NewRow, while Outline
// writes the tree back. None of these functions takes a lock, so the caller must hold the window's
// when the list is in one.
std::string
RowText(BRow* row)
{
	std::string text = CellOf(row, 0);
	return text.empty() ? "*" : text;
}


BRow*
NewRow(BColumnListView* list, const std::string& name)
{
	BRow* row = new BRow();
	row->SetField(new BStringField(name.c_str()), 0);
	for (int32 i = 1; i < list->CountColumns(); i++) {
		std::string cell = name + "." + std::to_string(i);
		row->SetField(new BStringField(cell.c_str()), i);
	}
	return row;
}


BRow*
ChildNamed(BColumnListView* list, BRow* parent, const std::string& name)
{
	// A null parent searches the top-level rows; of rows with equal names the first wins.
	for (int32 i = 0; i < list->CountRows(parent); i++) {
		BRow* row = list->RowAt(i, parent);
		if (CellOf(row, 0) == name)
			return row;
	}
	return nullptr;
}

} // namespace


std::string
Outline(BColumnListView* list)
{
	std::string text;
	for (int32 i = 0; i < list->CountRows(); i++) {
		BRow* row = list->RowAt(i);
		if (i > 0)
			text += ",";
		text += RowText(row);
		int32 children = list->CountRows(row);
		if (children == 0)
			continue;
		text += "[";
		for (int32 k = 0; k < children; k++) {
			if (k > 0)
				text += ",";
			text += RowText(list->RowAt(k, row));
		}
		text += "]";
	}
	return text;
}


void
AddOutline(BColumnListView* list, const char* outline)
{
	BRow* parent = nullptr;
	BRow* last = nullptr;
	std::string name;
	// Ends the name read so far. In "A[a,b],B" the comma after the bracket finds an empty name and
	// adds nothing.
	auto flush = [&]() {
		if (name.empty())
			return;
		last = NewRow(list, name);
		list->AddRow(last, parent);
		name.clear();
	};
	for (const char* c = outline; *c != '\0'; c++) {
		switch (*c) {
			case ',':
				flush();
				break;
			case '[':
				flush();
				parent = last;
				break;
			case ']':
				// The last child has to be added while parent is still set, or it would land at
				// the top level.
				flush();
				list->ExpandOrCollapse(parent, true);
				parent = nullptr;
				break;
			default:
				name += *c;
				break;
		}
	}
	// The last top-level name has no delimiter after it, so it is added here.
	flush();
}


BRow*
RowByPath(BColumnListView* list, const std::string& path)
{
	// For "A/b" slash is 1, giving "A" and "b"; without a slash, substr takes the whole path.
	size_t slash = path.find('/');
	BRow* top = ChildNamed(list, nullptr, path.substr(0, slash));
	if (slash == std::string::npos || top == nullptr)
		return top;
	return ChildNamed(list, top, path.substr(slash + 1));
}


std::string
CellOf(BRow* row, int32 index)
{
	// A missing field or one of another type fails the cast and reads as empty text.
	BStringField* field = dynamic_cast<BStringField*>(row->GetField(index));
	return field != nullptr ? field->String() : "";
}


BPoint
RowPoint(BColumnListView* list, BRow* row)
{
	BRect rect;
	EXPECT_TRUE(list->GetRowRect(row, &rect));
	BPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
	return ListTestWindow::WindowPoint(list->ScrollView(), middle);
}
