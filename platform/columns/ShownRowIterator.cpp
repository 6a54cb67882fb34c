// SPDX-License-Identifier: MIT
#include "ShownRowIterator.h"

#include <ColumnListView.h>

#include "RowTree.h"


namespace BPrivate {


// Goes down from the top level to the row whose extent holds y, through
// the expanded rows whose children hold it.
ShownRowIterator::ShownRowIterator(const RowTree& tree, double y)
{
	if (y < 0)
		y = 0;

	const RowList* list = &tree.Top();
	double base = 0;
	for (;;) {
		int32 block;
		int32 offset;
		double top;
		if (!list->Locate(y - base, &block, &offset, &top))
			return;
		top += base;

		fStack.push_back(Place{list, block, offset});
		_Load();
		fTop = top;

		BRow* row = fRow;
		if (y <= top + row->fHeight)
			return;
		if (row->fIsExpanded && row->fChildList != NULL
			&& y >= top + row->fHeight + 1) {
			list = row->fChildList;
			base = top + row->fHeight + 1;
			continue;
		}
		// y lies between this line and the next: start at the next row.
		Next();
		return;
	}
}


void
ShownRowIterator::Next()
{
	if (fRow == NULL)
		return;

	BRow* row = fRow;
	if (row->fIsExpanded && row->fChildList != NULL
		&& !row->fChildList->IsEmpty()) {
		fTop += row->fHeight + 1;
		fStack.push_back(Place{row->fChildList, 0, 0});
		_Load();
		return;
	}

	// The rows of a finished child list end where their parent's extent
	// ends, so the top is right for the parent's next sibling.
	fTop += row->fExtent;
	while (!fStack.empty()) {
		Place& place = fStack.back();
		const std::vector<RowBlock*>& blocks = place.list->Blocks();
		place.offset++;
		if (place.offset >= (int32)blocks[place.block]->rows.size()) {
			place.block++;
			place.offset = 0;
		}
		if (place.block < (int32)blocks.size()) {
			_Load();
			return;
		}
		fStack.pop_back();
	}
	fRow = NULL;
}


void
ShownRowIterator::_Load()
{
	const Place& place = fStack.back();
	fRow = place.list->Blocks()[place.block]->rows[place.offset];
}

} // namespace BPrivate
