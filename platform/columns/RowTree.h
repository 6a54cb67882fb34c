// SPDX-License-Identifier: MIT
#ifndef ROW_TREE_H
#define ROW_TREE_H

#include "RowList.h"

class BRow;

namespace BPrivate {

// The rows of a list as a tree: the top level and, under each row that has
// children, its child list. It keeps every row's extent (its own line and,
// while it is expanded, those of its shown descendants) so that the rows
// shown at a height, and the height of a row, are found without walking
// the rows above.
//
// Geometry: a row of height h takes h + 1 pixels, its line from its top to
// top + h followed by the next row at top + h + 1.
// clang-format off
class RowTree {
public:
							RowTree();
							~RowTree();

			RowList&		Top() { return fTop; }
			const RowList&	Top() const { return fTop; }

	// The list a row's children are in; NULL for a row without children.
	static	RowList*		ChildrenOf(const BRow* row);
			RowList*		ListOf(const BRow* parent);

			int32			CountRows(const BRow* parent) const;
			BRow*			RowAt(int32 index, const BRow* parent) const;

	// Adds the row under parent (the top level for NULL): at its sorted
	// place when an order is given, else at index. The row comes without
	// children. A row added by order may wait to be placed (see RowList):
	// the order must stay as it is until Settle().
			void			Add(BRow* row, int32 index, BRow* parent,
								const RowComparison* order);
	// Places the rows that wait, in whichever list of the tree they are.
			void			Settle();
	// Takes the row out of its sibling list, in this tree or in a branch
	// taken out of it; its children stay under it.
	static	void			Remove(BRow* row);
	// Puts the row where it sorts among its siblings, if it is not there.
			bool			Resort(BRow* row, const RowComparison& order);
			void			SortAll(const RowComparison& order);
	// True when the state changed.
			bool			SetExpanded(BRow* row, bool expanded);
	// Swaps two rows, each with its children, between their places.
			void			Swap(BRow* first, BRow* second);

	// The height of all shown rows.
			double			Height() const { return fTop.Extent(); }
	// The shown row whose line holds y, and its top; NULL above the first
	// row, between lines and below the last one.
			BRow*			RowAtY(double y, double* top) const;
	// The top of a shown row; false for a row in a collapsed branch.
			bool			TopOf(const BRow* row, double* top) const;
	// 0 for a top-level row.
	static	int32			LevelOf(const BRow* row);
	// Whether every ancestor of the row is expanded.
	static	bool			IsShown(const BRow* row);

	// Drops a row's children from it, neither deleting nor adding them.
	static	void			DropChildren(BRow* row);
	// The row and all rows under it, parents before their children.
	static	std::vector<BRow*> Branch(BRow* row);
	// Deletes every row of the tree, children first.
			void			DeleteAll();

private:
	static	double			_OwnExtent(const BRow* row);
	static	void			_Refresh(BRow* row);
	static	void			_SortBranch(RowList* list,
								const RowComparison& order);
	static	void			_DeleteBranch(BRow* row);

			// The one list whose rows wait to be placed, if any; declared
			// first, so that it outlives the top level's list.
			RowList*		fWaiting = NULL;
			RowList			fTop;
};
// clang-format on

} // namespace BPrivate

#endif // ROW_TREE_H
