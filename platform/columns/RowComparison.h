// SPDX-License-Identifier: MIT
#ifndef ROW_COMPARISON_H
#define ROW_COMPARISON_H

#include <SupportDefs.h>

#include <vector>

class BColumn;
class BField;
class BRow;

namespace BPrivate {

// The order of a sorted list: rows compare by the sort columns in turn,
// each one's result turned round for a descending column. A missing
// field, or one the column does not take, sorts first.
//
// Taken apart once per sort rather than once per pair: what each column
// is, where its field sits and which way it sorts is read when the order
// is made, and a sort reads every row's keys once, so comparing two rows
// of text or integer columns calls no virtual function. Other columns
// compare through their CompareFields().
// clang-format off
class RowComparison {
public:
							RowComparison() = default;
	explicit				RowComparison(
								const std::vector<BColumn*>& columns);

	// Whether the order is still that of these sort columns, in their
	// directions. A column is known by its address: an order made with a
	// column that is deleted must be dropped first.
			bool			Matches(const std::vector<BColumn*>& columns)
								const;

	// Negative, zero or positive as a sorts before, with or after b.
			int				Compare(BRow* a, BRow* b) const;

	// Stable: rows that compare equal keep their order.
			void			Sort(std::vector<BRow*>& rows) const;
	// Puts added, which came in that order, among rows as adding them
	// one by one at their sorted places would: each after every row that
	// does not sort after it. False, with rows left as they are, when
	// rows are not in order.
			bool			Merge(std::vector<BRow*>& rows,
								const std::vector<BRow*>& added) const;

private:
			enum Kind {
				kText,
				kInteger,
				kOther
			};

			struct Column {
				BColumn*	column;
				int32		field;
				Kind		kind;
				bool		ascending;
			};

			// One row's key in one column. A text is null and a number
			// kMissing when the field is missing or refused.
			union Key {
				const char*	text;
				int64		number;
				BField*		field;
			};

			// One row in a sort: its place in the rows, which finds the
			// row and its keys, and its first key as a number that sorts
			// as the key does, so that most pairs are told apart without
			// reading anything else. For a text that is its first bytes,
			// lowered; for an integer its value; for other columns
			// nothing.
			struct Entry {
				uint64		head[2];
				uint32		index;
				uint32		present;
			};

			// The keys of the rows of one sort, a row after another. Those
			// of the columns after the first are read for a row when its
			// first key ties.
			struct Keys {
				const std::vector<BRow*>* rows;
				std::vector<Entry> entries;
				std::vector<Key> firsts;
				std::vector<Key> others;
				std::vector<bool> othersRead;
			};

	static	const int64		kMissing;

	static	Kind			_KindOf(const BColumn* column);
			Key				_KeyOf(const Column& column, BRow* row) const;
			int				_CompareKeys(const Column& column, Key a,
								Key b) const;
			int				_CompareFirst(const Entry& a, const Entry& b,
								const Keys& keys) const;
			int				_CompareEntries(const Entry& a, const Entry& b,
								Keys& keys) const;
	static	void			_FetchAhead(const std::vector<BRow*>& rows,
								size_t index, const Column& column);
			void			_ReadKeys(const std::vector<BRow*>& rows,
								Keys& keys) const;
			void			_MakeHead(Key key, const uint8* lower,
								Entry& entry) const;
			void			_ReadOthers(uint32 index, Keys& keys) const;
			void			_SortHeads(Entry* entries, size_t count) const;
			void			_SortEntries(std::vector<Entry>::iterator begin,
								std::vector<Entry>::iterator end,
								Keys& keys) const;

			std::vector<Column> fColumns;
};
// clang-format on

} // namespace BPrivate

#endif // ROW_COMPARISON_H
