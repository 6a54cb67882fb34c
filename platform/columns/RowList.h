// SPDX-License-Identifier: MIT
#ifndef ROW_LIST_H
#define ROW_LIST_H

#include <SupportDefs.h>

#include <vector>

#include "RowComparison.h"

class BRow;

namespace BPrivate {

// A run of consecutive siblings, with the extent of each (kept beside the
// pointers, so that walking a block reads no row) and of all of them.
// clang-format off
struct RowBlock {
	std::vector<BRow*>	rows;
	std::vector<double>	extents;
	double				extent = 0;
	// The block's place in its list, valid while the list's index is.
	int32				index = 0;
	// Each row's offset from the block's top, rebuilt after a change.
	std::vector<double>	tops;
	bool				topsValid = false;

	void				UpdateTops();
};
// clang-format on


// The children of one row (or the top level), in order. Rows are kept in
// blocks of a few hundred so that an insertion moves only a block's worth
// of pointers. Each block knows the height its rows take; an index of the
// blocks' first offsets and first indices, rebuilt when it is needed after
// a change, finds the block holding an offset or an index by binary
// search. Every row knows its block, which finds its index and offset.
//
// Rows added at their sorted places one after another wait, in the order
// they came, and are placed together the next time anything looks at the
// list or changes it: sorted among themselves and merged in, each where
// inserting it on its own would have put it. So filling a sorted list row
// by row costs one sort, not a search in the list per row. Only one list
// of a tree has rows waiting; it is named where the tree keeps it, and
// settled before rows are added to another list.
//
// The list holds the rows, it does not own them.
// clang-format off
class RowList {
public:
							RowList(BRow* owner);

			BRow*			Owner() const { return fOwner; }
	// Rows waiting for their places count, and their extents.
			int32			Count() const
								{ return fCount + (int32)fWaiting.size(); }
			bool			IsEmpty() const { return Count() == 0; }
	// The height of all rows and their shown descendants.
			double			Extent() const
								{ return fExtent + fWaitingExtent; }

	// Sequential indices are found in constant time.
			BRow*			At(int32 index) const;
			BRow*			First() const;
			BRow*			Last() const;
			int32			IndexOf(const BRow* row) const;
	// The distance from the list's top to the row's top.
			double			OffsetOf(const BRow* row) const;
	// The row whose extent holds offset, and its offset; NULL past the
	// end.
			BRow*			RowAtOffset(double offset,
								double* rowOffset) const;
	// The same as a place: the block, the position in it and the row's
	// offset. False past the end.
			bool			Locate(double offset, int32* block,
								int32* position, double* rowOffset) const;

	// A negative index, or one at or past the end, appends.
			void			Insert(BRow* row, int32 index);
	// After the last row that does not sort after it.
			void			InsertSorted(BRow* row,
								const RowComparison& order);
	// The same, but the row may wait to be placed with the rows added
	// after it. *waiting is where the tree names its one list with rows
	// waiting: another list named there is settled first. The order must
	// stay as it is until the list is settled.
			void			AddSorted(BRow* row, const RowComparison& order,
								RowList** waiting);
	// Places the rows that wait.
			void			Settle() const;
			void			Remove(BRow* row);
	// Puts `with` at the place of `row`, which leaves the list.
			void			Replace(BRow* row, BRow* with);
	// Stable, so rows that compare equal keep their order.
			void			Sort(const RowComparison& order);
	// Whether the row sorts between its neighbours.
			bool			IsInOrder(const BRow* row,
								const RowComparison& order) const;

	// The row's extent changed by delta.
			void			ExtentChanged(BRow* row, double delta);

	// All rows in order; the list is left empty.
			std::vector<BRow*> TakeAll();
			std::vector<BRow*> Rows() const;

			const std::vector<RowBlock*>& Blocks() const;

							~RowList();

private:
							RowList(const RowList&) = delete;
			RowList&		operator=(const RowList&) = delete;

			void			_PlaceWaiting();
			int32			_BlockIndex(const RowBlock* block) const;
			int32			_Position(const BRow* row) const;
			void			_InsertInBlock(int32 blockIndex, int32 offset,
								BRow* row);
			void			_SplitIfFull(int32 blockIndex);
			void			_Rebuild(const std::vector<BRow*>& rows);
			void			_Changed() const;
			void			_UpdateIndex() const;

			BRow*			fOwner;
			std::vector<RowBlock*> fBlocks;
			// The rows in the blocks, and the height they take.
			int32			fCount = 0;
			double			fExtent = 0;

			// Rows added in sorted order that wait for their places, in
			// the order they came: they are in the list but in no block.
			std::vector<BRow*> fWaiting;
			double			fWaitingExtent = 0;
			const RowComparison* fWaitingOrder = NULL;
			RowList**		fWaitingName = NULL;

			// Where the last lookup by index ended: its block and the
			// index of the block's first row.
	mutable	int32			fCursorBlock = 0;
	mutable	int32			fCursorStart = 0;

			// Each block's first offset and first index.
	mutable	std::vector<double> fBlockTops;
	mutable	std::vector<int32> fBlockStarts;
	mutable	bool			fIndexValid = false;
};
// clang-format on

} // namespace BPrivate

#endif // ROW_LIST_H
