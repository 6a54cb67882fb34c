// SPDX-License-Identifier: MIT
#include "RowTree.h"

#include <ColumnListView.h>

#include <algorithm>


namespace BPrivate {


// Keeps a tree of rows in which each row caches its extent, so that heights can be looked up
// through the lists' offsets. Structural changes alter a RowList first, and _Refresh() then
// carries the difference in extent up through the list owners. RowAtY() goes down from the top
// level by offset, while TopOf() climbs from a row by owner. Rows added by order may wait in one
// list until Settle() or a refresh places them.
RowTree::RowTree() :
	fTop(NULL)
{
}


RowTree::~RowTree()
{
}


RowList*
RowTree::ChildrenOf(const BRow* row)
{
	return row != NULL ? row->fChildList : NULL;
}


RowList*
RowTree::ListOf(const BRow* parent)
{
	// NULL for a parent without children, since Add() makes the child list only when the first
	// child comes.
	return parent == NULL ? &fTop : parent->fChildList;
}


int32
RowTree::CountRows(const BRow* parent) const
{
	if (parent == NULL)
		return fTop.Count();
	return parent->fChildList != NULL ? parent->fChildList->Count() : 0;
}


BRow*
RowTree::RowAt(int32 index, const BRow* parent) const
{
	const RowList* list = parent == NULL ? &fTop : parent->fChildList;
	return list != NULL ? list->At(index) : NULL;
}


void
RowTree::Add(BRow* row, int32 index, BRow* parent, const RowComparison* order)
{
	// Children the row still has are let go first, so its extent starts as its own line: 21 for a
	// height of 20.
	DropChildren(row);
	row->fParent = parent;
	row->fExtent = _OwnExtent(row);

	RowList* list = &fTop;
	if (parent != NULL) {
		if (parent->fChildList == NULL)
			parent->fChildList = new RowList(parent);
		list = parent->fChildList;
	}

	// With an order, index is ignored.
	if (order != NULL)
		list->AddSorted(row, *order, &fWaiting);
	else
		list->Insert(row, index);

	// While the parent is collapsed its extent does not depend on its children, so the climb ends
	// there.
	if (parent != NULL)
		_Refresh(parent);
}


void
RowTree::Remove(BRow* row)
{
	RowList* list = row->fOwnerList;
	if (list == NULL)
		return;

	// Read now, because the list may be deleted below.
	BRow* parent = list->Owner();
	list->Remove(row);
	row->fParent = NULL;
	if (parent == NULL)
		return;

	// A row without children has no child list, and so no latch.
	if (list->IsEmpty()) {
		delete list;
		parent->fChildList = NULL;
	}
	_Refresh(parent);
}


void
RowTree::Settle()
{
	if (fWaiting != NULL)
		fWaiting->Settle();
}


bool
RowTree::Resort(BRow* row, const RowComparison& order)
{
	RowList* list = row->fOwnerList;
	if (list == NULL || list->IsInOrder(row, order))
		return false;

	// The list's extent is the same before and after, so no ancestor
	// changes.
	list->Remove(row);
	list->InsertSorted(row, order);
	return true;
}


void
RowTree::SortAll(const RowComparison& order)
{
	_SortBranch(&fTop, order);
}


bool
RowTree::SetExpanded(BRow* row, bool expanded)
{
	if (row->fIsExpanded == expanded)
		return false;
	row->fIsExpanded = expanded;
	// Two children of height 20 under a row of height 20 take its extent from 21 to 63 on
	// expanding, and the 42 is passed up.
	_Refresh(row);
	return true;
}


void
RowTree::Swap(BRow* first, BRow* second)
{
	if (first == second || first->fOwnerList == NULL
		|| second->fOwnerList == NULL) {
		return;
	}
	// A row cannot take the place of a row under it.
	for (BRow* row = second; row != NULL;
		 row = row->fOwnerList != NULL ? row->fOwnerList->Owner() : NULL) {
		if (row == first)
			return;
	}
	for (BRow* row = first; row != NULL;
		 row = row->fOwnerList != NULL ? row->fOwnerList->Owner() : NULL) {
		if (row == second)
			return;
	}

	RowList* firstList = first->fOwnerList;
	RowList* secondList = second->fOwnerList;
	// Waiting rows are placed before fBlock is read, because the searches below must find each row
	// in its block.
	firstList->Settle();
	secondList->Settle();
	RowBlock* firstBlock = first->fBlock;
	RowBlock* secondBlock = second->fBlock;
	std::swap(*std::find(firstBlock->rows.begin(), firstBlock->rows.end(),
				  first),
		*std::find(secondBlock->rows.begin(), secondBlock->rows.end(), second));

	first->fBlock = secondBlock;
	first->fOwnerList = secondList;
	first->fParent = secondList->Owner();
	second->fBlock = firstBlock;
	second->fOwnerList = firstList;
	second->fParent = firstList->Owner();

	// Each list changes by the difference of the two rows: with extents 21 and 63, the first grows
	// by 42 and the second shrinks by 42. Within one list the two cancel out, so its owner needs
	// no refresh.
	double delta = second->fExtent - first->fExtent;
	firstList->ExtentChanged(second, delta);
	secondList->ExtentChanged(first, -delta);
	if (firstList != secondList) {
		if (firstList->Owner() != NULL)
			_Refresh(firstList->Owner());
		if (secondList->Owner() != NULL)
			_Refresh(secondList->Owner());
	}
}


BRow*
RowTree::RowAtY(double y, double* top) const
{
	if (y < 0)
		return NULL;

	const RowList* list = &fTop;
	double base = 0;
	for (;;) {
		double offset;
		BRow* row = list->RowAtOffset(y - base, &offset);
		if (row == NULL)
			return NULL;

		double rowTop = base + offset;
		if (y <= rowTop + row->fHeight) {
			if (top != NULL)
				*top = rowTop;
			return row;
		}
		// Between this line and the next one.
		if (y < rowTop + row->fHeight + 1 || !row->fIsExpanded
			|| row->fChildList == NULL) {
			// For a row of height 20 at top 0, y = 20.5 ends here.
			return NULL;
		}
		list = row->fChildList;
		// Children start right below their parent's line. With a parent of height 20 at 0, y = 30
		// makes base 21 and looks for offset 9 among the children.
		base = rowTop + row->fHeight + 1;
	}
}


bool
RowTree::TopOf(const BRow* row, double* top) const
{
	double offset = 0;
	for (const BRow* current = row;;) {
		const RowList* list = current->fOwnerList;
		if (list == NULL)
			return false;
		offset += list->OffsetOf(current);

		const BRow* owner = list->Owner();
		if (owner == NULL) {
			// A list with no owner that is not fTop belongs to some other tree.
			if (list != &fTop)
				return false;
			break;
		}
		if (!owner->fIsExpanded)
			return false;
		// The owner's own line lies above its children.
		offset += owner->fHeight + 1;
		current = owner;
	}
	if (top != NULL)
		*top = offset;
	return true;
}


int32
RowTree::LevelOf(const BRow* row)
{
	int32 level = 0;
	for (const BRow* parent = row->fParent; parent != NULL;
		 parent = parent->fParent) {
		level++;
	}
	return level;
}


bool
RowTree::IsShown(const BRow* row)
{
	// The row's own state does not count, and a row without a parent passes as shown.
	for (const BRow* parent = row->fParent; parent != NULL;
		 parent = parent->fParent) {
		if (!parent->fIsExpanded)
			return false;
	}
	return true;
}


void
RowTree::DropChildren(BRow* row)
{
	if (row->fChildList == NULL)
		return;
	for (BRow* child : row->fChildList->TakeAll())
		child->fParent = NULL;
	delete row->fChildList;
	row->fChildList = NULL;
	// Comes after the list is gone, so that the extent shrinks to the row's line.
	_Refresh(row);
}


std::vector<BRow*>
RowTree::Branch(BRow* row)
{
	std::vector<BRow*> rows;
	std::vector<BRow*> pending{row};
	while (!pending.empty()) {
		BRow* current = pending.back();
		pending.pop_back();
		rows.push_back(current);
		if (current->fChildList == NULL)
			continue;
		std::vector<BRow*> children = current->fChildList->Rows();
		// Pushed in reverse, so the first child is popped next: for children A and B, A and all
		// rows under it come before B.
		pending.insert(pending.end(), children.rbegin(), children.rend());
	}
	return rows;
}


void
RowTree::DeleteAll()
{
	for (BRow* row : fTop.TakeAll())
		_DeleteBranch(row);
}


double
RowTree::_OwnExtent(const BRow* row)
{
	double extent = row->fHeight + 1;
	if (row->fIsExpanded && row->fChildList != NULL)
		extent += row->fChildList->Extent();
	return extent;
}


// Takes a change of the row's children or state up to the top: each
// ancestor's extent changes by the same amount while it is expanded. A
// row waiting for its place is placed first, with the extent it came
// with.
void
RowTree::_Refresh(BRow* row)
{
	while (row != NULL) {
		if (row->fOwnerList != NULL)
			row->fOwnerList->Settle();
		double extent = _OwnExtent(row);
		double delta = extent - row->fExtent;
		// Ancestors depend on this row only through its extent, so nothing above can change
		// either.
		if (delta == 0)
			return;
		row->fExtent = extent;

		RowList* list = row->fOwnerList;
		// The top row of a branch taken out of the tree is in no list.
		if (list == NULL)
			return;
		list->ExtentChanged(row, delta);
		row = list->Owner();
	}
}


void
RowTree::_SortBranch(RowList* list, const RowComparison& order)
{
	// Sorting moves no extent between lists, so no refresh follows. Collapsed branches are sorted
	// too, and are in order once expanded.
	list->Sort(order);
	for (const RowBlock* block : list->Blocks()) {
		for (BRow* row : block->rows) {
			if (row->fChildList != NULL)
				_SortBranch(row->fChildList, order);
		}
	}
}


void
RowTree::_DeleteBranch(BRow* row)
{
	if (row->fChildList != NULL) {
		for (BRow* child : row->fChildList->TakeAll())
			_DeleteBranch(child);
		delete row->fChildList;
		row->fChildList = NULL;
	}
	row->fParent = NULL;
	row->fList = NULL;
	delete row;
}

} // namespace BPrivate
