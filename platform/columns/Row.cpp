// SPDX-License-Identifier: MIT
#include <ColumnListView.h>

#include <algorithm>

#include "RowTree.h"


BRow::BRow(float height) :
	fHeight(height)
{
}


// A row deleted while it is still in a list leaves it first, so the list
// keeps no pointer to it; its children are left without a parent.
BRow::~BRow()
{
	if (fList != NULL)
		fList->RemoveRow(this);
	else
		BPrivate::RowTree::Remove(this);
	BPrivate::RowTree::DropChildren(this);

	for (BField* field : fFields)
		delete field;
}


bool
BRow::HasLatch() const
{
	return fChildList != NULL;
}


int32
BRow::CountFields() const
{
	return (int32)fFields.size();
}


BField*
BRow::GetField(int32 logicalFieldIndex)
{
	if (logicalFieldIndex < 0 || logicalFieldIndex >= CountFields())
		return NULL;
	return fFields[logicalFieldIndex];
}


const BField*
BRow::GetField(int32 logicalFieldIndex) const
{
	if (logicalFieldIndex < 0 || logicalFieldIndex >= CountFields())
		return NULL;
	return fFields[logicalFieldIndex];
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

	// Rows mostly get a few fields, one after another: room for them comes
	// at once.
	if (logicalFieldIndex >= CountFields()) {
		if (fFields.capacity() <= (size_t)logicalFieldIndex)
			fFields.reserve(std::max(logicalFieldIndex + 1, (int32)3));
		fFields.resize(logicalFieldIndex + 1, NULL);
	}
	if (fFields[logicalFieldIndex] != field)
		delete fFields[logicalFieldIndex];
	fFields[logicalFieldIndex] = field;

	if (fList != NULL)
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
	if (fList != NULL)
		fList->InvalidateRow(this);
}


bool
BRow::ValidateFields() const
{
	for (int32 index = 0; index < CountFields(); index++) {
		if (!ValidateField(fFields[index], index))
			return false;
	}
	return true;
}


bool
BRow::ValidateField(const BField* field, int32 logicalFieldIndex) const
{
	if (fList == NULL || field == NULL)
		return true;
	for (int32 index = 0; index < fList->CountColumns(); index++) {
		BColumn* column = fList->ColumnAt(index);
		if (column->LogicalFieldNum() == logicalFieldIndex
			&& !column->AcceptsField(field)) {
			return false;
		}
	}
	return true;
}
