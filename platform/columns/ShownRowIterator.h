// SPDX-License-Identifier: MIT
#ifndef SHOWN_ROW_ITERATOR_H
#define SHOWN_ROW_ITERATOR_H

#include <SupportDefs.h>

#include <vector>

class BRow;

namespace BPrivate {

class RowTree;
class RowList;

// Steps through the shown rows in the order they are drawn, from the first
// one whose line ends at or below a height, skipping collapsed branches.
// Each step costs constant time, so drawing a screenful of rows costs the
// same however many rows the list holds. The tree must not change while
// an iterator walks it.
// clang-format off
class ShownRowIterator {
public:
							ShownRowIterator(const RowTree& tree, double y);

			BRow*			Row() const { return fRow; }
			double			Top() const { return fTop; }
	// 0 for a top-level row.
			int32			Level() const
								{ return (int32)fStack.size() - 1; }
			void			Next();

private:
			struct Place {
				const RowList*	list;
				int32			block;
				int32			offset;
			};

			void			_Load();

			std::vector<Place> fStack;
			BRow*			fRow = NULL;
			double			fTop = 0;
};
// clang-format on

} // namespace BPrivate

#endif // SHOWN_ROW_ITERATOR_H
