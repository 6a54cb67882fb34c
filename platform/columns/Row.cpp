// SPDX-License-Identifier: MIT
#include <ColumnListView.h>

#include <algorithm>

#include "RowTree.h"
#include "SelectionLink.h"


BRow::BRow(float height) :
	fInlineFields{},
	fHeight(height)
{
}


// A row deleted while it is still in a list leaves it first, so the list
// keeps no pointer to it; its children are left without a parent.
BRow::~BRow()
{
	BColumnListView* list = _List();
	if (list != NULL)
		list->RemoveRow(this);
	else
		BPrivate::RowTree::Remove(this);
	BPrivate::RowTree::DropChildren(this);

	BField** fields = _Fields();
	for (int32 index = 0; index < fFieldCount; index++)
		delete fields[index];
	if (fFieldCount > kInlineFields)
		delete[] fFieldArray;
	delete fSelectionLink;
}


bool
BRow::HasLatch() const
{
	return fChildList != NULL;
}


int32
BRow::CountFields() const
{
	return fFieldCount;
}


BField*
BRow::GetField(int32 logicalFieldIndex)
{
	if (logicalFieldIndex < 0 || logicalFieldIndex >= CountFields())
		return NULL;
	return _Fields()[logicalFieldIndex];
}


const BField*
BRow::GetField(int32 logicalFieldIndex) const
{
	if (logicalFieldIndex < 0 || logicalFieldIndex >= CountFields())
		return NULL;
	return _Fields()[logicalFieldIndex];
}


void
BRow::SetField(BField* field, int32 logicalFieldIndex)
{
	if (logicalFieldIndex < 0) {
		// The row took the field; it has nowhere to keep it.
		delete field;
		return;
	}

	// Rows added before this one was changed are placed as it was.
	if (fOwnerList != NULL)
		fOwnerList->Settle();

	if (logicalFieldIndex >= CountFields()) {
		// No row has room for that many cells: the field goes as one
		// at a negative index does.
		if (logicalFieldIndex >= UINT16_MAX) {
			delete field;
			return;
		}
		_Grow(logicalFieldIndex + 1);
	}
	BField*& slot = _Fields()[logicalFieldIndex];
	if (slot != field)
		delete slot;
	slot = field;

	// A row in no list has nothing to redraw.
	if (fOwnerList != NULL)
		Invalidate();
}


float
BRow::Height() const
{
	return fHeight;
}


bool
BRow::IsExpanded() const
{
	return fIsExpanded;
}


bool
BRow::IsSelected() const
{
	return fIsSelected;
}


void
BRow::Invalidate()
{
	BColumnListView* list = _List();
	if (list != NULL)
		list->InvalidateRow(this);
}


bool
BRow::ValidateFields() const
{
	for (int32 index = 0; index < CountFields(); index++) {
		if (!ValidateField(_Fields()[index], index))
			return false;
	}
	return true;
}


bool
BRow::ValidateField(const BField* field, int32 logicalFieldIndex) const
{
	BColumnListView* list = _List();
	if (list == NULL || field == NULL)
		return true;
	for (int32 index = 0; index < list->CountColumns(); index++) {
		BColumn* column = list->ColumnAt(index);
		if (column->LogicalFieldNum() == logicalFieldIndex
			&& !column->AcceptsField(field)) {
			return false;
		}
	}
	return true;
}


BField**
BRow::_Fields()
{
	return fFieldCount > kInlineFields ? fFieldArray : fInlineFields;
}


BField* const*
BRow::_Fields() const
{
	return fFieldCount > kInlineFields ? fFieldArray : fInlineFields;
}


// Room for count cells, the new ones empty. Past the cells kept in the row
// the array doubles, so adding cells one after another copies few.
void
BRow::_Grow(int32 count)
{
	if (count <= kInlineFields) {
		fFieldCount = (uint16)count;
		return;
	}

	int32 capacity = _Capacity(fFieldCount);
	if (count > capacity) {
		int32 newCapacity = _Capacity(count);
		BField** grown = new BField*[newCapacity]();
		std::copy(_Fields(), _Fields() + fFieldCount, grown);
		if (fFieldCount > kInlineFields)
			delete[] fFieldArray;
		fFieldArray = grown;
	}
	fFieldCount = (uint16)count;
}


// The cells an array of count cells has room for.
int32
BRow::_Capacity(int32 count)
{
	if (count <= kInlineFields)
		return kInlineFields;
	int32 capacity = 4;
	while (capacity < count)
		capacity *= 2;
	return capacity;
}


BColumnListView*
BRow::_List() const
{
	return BPrivate::RowTree::ViewOf(this);
}
