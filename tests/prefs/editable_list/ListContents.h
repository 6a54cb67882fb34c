// SPDX-License-Identifier: MIT
#ifndef LIST_CONTENTS_H
#define LIST_CONTENTS_H

#include <Point.h>

#include <string>

class BColumnListView;
class BRow;

// Rows written as text, for building a list and comparing it: top-level
// rows separated by commas, each followed by its children in brackets,
// each row shown by its first cell ("*" for an empty one). "A[a,b],B" is
// A with children a and b, then B.
std::string Outline(BColumnListView* list);
// Adds the rows of an outline at the end, each with one cell per column:
// the name and then "<name>.1", "<name>.2" ...; every parent is expanded.
void AddOutline(BColumnListView* list, const char* outline);

// A row by its path: "B" is the top-level row B, "A/b" the child b of A.
BRow* RowByPath(BColumnListView* list, const std::string& path);
// The text of a cell.
std::string CellOf(BRow* row, int32 index);

// The middle of a shown row, in window coordinates.
BPoint RowPoint(BColumnListView* list, BRow* row);

#endif // LIST_CONTENTS_H
