// SPDX-License-Identifier: MIT
#include "RowComparison.h"

#include <ColumnListView.h>
#include <ColumnTypes.h>

#include <ctype.h>
#include <strings.h>

#include <algorithm>
#include <limits>
#include <typeinfo>


namespace BPrivate {

// No integer field holds it: their values are 32 bits wide.
const int64 RowComparison::kMissing = std::numeric_limits<int64>::min();

// The bytes of a text an entry keeps, in its two head numbers.
static const size_t kHeadBytes = 16;


// The field as the given class, the exact class found without a cast
// through the hierarchy.
template<class Field>
static Field*
FieldAs(BField* field)
{
	if (field == NULL)
		return NULL;
	if (typeid(*field) == typeid(Field))
		return static_cast<Field*>(field);
	return dynamic_cast<Field*>(field);
}


RowComparison::RowComparison(const std::vector<BColumn*>& columns)
{
	for (BColumn* column : columns) {
		fColumns.push_back(Column{column, column->fFieldID, _KindOf(column),
			column->fSortAscending});
	}
}


bool
RowComparison::Matches(const std::vector<BColumn*>& columns) const
{
	if (columns.size() != fColumns.size())
		return false;
	for (size_t i = 0; i < columns.size(); i++) {
		const Column& known = fColumns[i];
		BColumn* column = columns[i];
		if (known.column != column || known.field != column->fFieldID
			|| known.ascending != column->fSortAscending) {
			return false;
		}
	}
	return true;
}


int
RowComparison::Compare(BRow* a, BRow* b) const
{
	for (const Column& column : fColumns) {
		int result = _CompareKeys(column, _KeyOf(column, a), _KeyOf(column, b));
		if (result != 0)
			return result;
	}
	return 0;
}


void
RowComparison::Sort(std::vector<BRow*>& rows) const
{
	if (rows.size() < 2 || fColumns.empty())
		return;

	Keys keys;
	_ReadKeys(rows, keys);
	_SortEntries(keys.entries.begin(), keys.entries.end(), keys);

	std::vector<BRow*> sorted;
	sorted.reserve(rows.size());
	for (const Entry& entry : keys.entries)
		sorted.push_back(rows[entry.index]);
	rows.swap(sorted);
}


// The added rows are sorted among themselves, stably, and merged in after
// the rows they tie with: where one insertion after another, each after
// the last row that does not sort after it, puts them.
bool
RowComparison::Merge(std::vector<BRow*>& rows,
	const std::vector<BRow*>& added) const
{
	if (fColumns.empty()) {
		rows.insert(rows.end(), added.begin(), added.end());
		return true;
	}

	std::vector<BRow*> all;
	all.reserve(rows.size() + added.size());
	all.insert(all.end(), rows.begin(), rows.end());
	all.insert(all.end(), added.begin(), added.end());

	Keys keys;
	_ReadKeys(all, keys);
	std::vector<Entry>& entries = keys.entries;
	auto middle = entries.begin() + rows.size();
	for (auto entry = entries.begin(); entry + 1 < middle; entry++) {
		if (_CompareEntries(entry[0], entry[1], keys) > 0)
			return false;
	}

	_SortEntries(middle, entries.end(), keys);
	std::inplace_merge(entries.begin(), middle, entries.end(),
		[this, &keys](const Entry& a, const Entry& b) {
			return _CompareEntries(a, b, keys) < 0;
		});

	rows.clear();
	rows.reserve(entries.size());
	for (const Entry& entry : entries)
		rows.push_back(all[entry.index]);
	return true;
}


// The column's own CompareFields() is known for the kit's text and
// integer columns only; a subclass may compare otherwise.
RowComparison::Kind
RowComparison::_KindOf(const BColumn* column)
{
	if (typeid(*column) == typeid(BStringColumn))
		return kText;
	if (typeid(*column) == typeid(BIntegerColumn))
		return kInteger;
	return kOther;
}


// The functions a sort calls for every pair are inline: only this file
// uses them, and so they are neither called through the library's symbol
// table nor kept out of line.
inline RowComparison::Key
RowComparison::_KeyOf(const Column& column, BRow* row) const
{
	BField* field = row->GetField(column.field);
	Key key = {};
	switch (column.kind) {
		case kText: {
			BStringField* text = FieldAs<BStringField>(field);
			key.text = text != NULL ? text->String() : NULL;
			break;
		}
		case kInteger: {
			BIntegerField* number = FieldAs<BIntegerField>(field);
			key.number = number != NULL ? number->Value() : kMissing;
			break;
		}
		case kOther:
			key.field = field != NULL && column.column->AcceptsField(field)
				? field
				: NULL;
			break;
	}
	return key;
}


inline int
RowComparison::_CompareKeys(const Column& column, Key a, Key b) const
{
	int result;
	switch (column.kind) {
		case kText:
			if (a.text == NULL || b.text == NULL)
				result = (a.text != NULL) - (b.text != NULL);
			else
				result = strcasecmp(a.text, b.text);
			break;
		case kInteger:
			if (a.number == kMissing || b.number == kMissing)
				result = (a.number != kMissing) - (b.number != kMissing);
			else
				result = (a.number > b.number) - (a.number < b.number);
			break;
		default:
			if (a.field == NULL || b.field == NULL)
				result = (a.field != NULL) - (b.field != NULL);
			else
				result = column.column->CompareFields(a.field, b.field);
			break;
	}
	// Only the sign counts, which turns round safely for any result.
	if (result == 0)
		return 0;
	return (result < 0) == column.ascending ? -1 : 1;
}


// Texts compare as strcasecmp() compares them, byte by byte lowered and
// unsigned: the heads are those bytes, most significant first and zero
// past the end, so they order as the texts' beginnings do. Texts whose
// heads tie are read past them only when neither ended within. Integers
// are wholly in their heads.
inline int
RowComparison::_CompareFirst(const Entry& a, const Entry& b,
	const Keys& keys) const
{
	const Column& column = fColumns[0];
	int result;
	if (a.present != b.present)
		result = a.present ? 1 : -1;
	else if (!a.present)
		return 0;
	else if (a.head[0] != b.head[0])
		result = a.head[0] < b.head[0] ? -1 : 1;
	else if (a.head[1] != b.head[1])
		result = a.head[1] < b.head[1] ? -1 : 1;
	else if (column.kind == kText) {
		if ((a.head[1] & 0xff) == 0)
			return 0;
		result = strcasecmp(keys.firsts[a.index].text + kHeadBytes,
			keys.firsts[b.index].text + kHeadBytes);
	} else if (column.kind == kInteger)
		return 0;
	else {
		result = column.column->CompareFields(keys.firsts[a.index].field,
			keys.firsts[b.index].field);
	}

	if (result == 0)
		return 0;
	return (result < 0) == column.ascending ? -1 : 1;
}


inline int
RowComparison::_CompareEntries(const Entry& a, const Entry& b, Keys& keys) const
{
	int result = _CompareFirst(a, b, keys);
	if (result != 0 || fColumns.size() == 1)
		return result;

	_ReadOthers(a.index, keys);
	_ReadOthers(b.index, keys);
	size_t stride = fColumns.size() - 1;
	const Key* first = &keys.others[a.index * stride];
	const Key* second = &keys.others[b.index * stride];
	for (size_t i = 1; i < fColumns.size(); i++) {
		result = _CompareKeys(fColumns[i], first[i - 1], second[i - 1]);
		if (result != 0)
			return result;
	}
	return 0;
}


// The rows of a list lie all over memory, and reaching a row's first key
// waits for memory four times: for the row, its cells, the cell and the
// cell's text. Each is asked for some rows ahead, the later steps for
// rows whose earlier steps were asked for before, so the waits overlap.
void
RowComparison::_FetchAhead(const std::vector<BRow*>& rows, size_t index,
	const Column& column)
{
	const size_t kStep = 4;
	size_t count = rows.size();
	if (index + 4 * kStep < count)
		__builtin_prefetch(rows[index + 4 * kStep]);
	if (index + 3 * kStep < count) {
		const BRow* row = rows[index + 3 * kStep];
		if (column.field < row->fFieldCount)
			__builtin_prefetch(&row->_Fields()[column.field]);
	}
	if (index + 2 * kStep < count) {
		BField* cell = rows[index + 2 * kStep]->GetField(column.field);
		if (cell != NULL)
			__builtin_prefetch(cell);
	}
	if (column.kind == kText && index + kStep < count) {
		BStringField* text = FieldAs<BStringField>(
			rows[index + kStep]->GetField(column.field));
		if (text != NULL)
			__builtin_prefetch(text->String());
	}
}


void
RowComparison::_ReadKeys(const std::vector<BRow*>& rows, Keys& keys) const
{
	// Bytes are lowered as the locale lowers them, as strcasecmp() does.
	uint8 lower[256];
	for (int c = 0; c < 256; c++)
		lower[c] = (uint8)tolower(c);

	const Column& first = fColumns[0];
	keys.rows = &rows;
	keys.entries.resize(rows.size());
	keys.firsts.resize(rows.size());
	for (size_t i = 0; i < rows.size(); i++) {
		_FetchAhead(rows, i, first);
		Key key = _KeyOf(first, rows[i]);
		keys.firsts[i] = key;
		Entry& entry = keys.entries[i];
		entry.index = (uint32)i;
		_MakeHead(key, lower, entry);
	}

	if (fColumns.size() > 1) {
		keys.others.resize(rows.size() * (fColumns.size() - 1));
		keys.othersRead.assign(rows.size(), false);
	}
}


// The first bytes of a text, lowered, most significant first: each half
// is gathered in a register and moved to the top once, where the text
// ends.
static inline void
MakeTextHead(const uint8* bytes, const uint8* lower, uint64* head)
{
	uint64 half = 0;
	size_t at = 0;
	for (; at < 8 && bytes[at] != 0; at++)
		half = half << 8 | lower[bytes[at]];
	if (at < 8) {
		head[0] = at == 0 ? 0 : half << (8 * (8 - at));
		return;
	}
	head[0] = half;
	half = 0;
	for (; at < kHeadBytes && bytes[at] != 0; at++)
		half = half << 8 | lower[bytes[at]];
	head[1] = at == 8 ? 0 : half << (8 * (kHeadBytes - at));
}


// An integer's head is its value with the sign bit flipped, which orders
// as unsigned numbers as the values do as signed ones.
void
RowComparison::_MakeHead(Key key, const uint8* lower, Entry& entry) const
{
	entry.head[0] = 0;
	entry.head[1] = 0;
	switch (fColumns[0].kind) {
		case kText:
			entry.present = key.text != NULL;
			if (key.text != NULL)
				MakeTextHead((const uint8*)key.text, lower, entry.head);
			break;
		case kInteger:
			entry.present = key.number != kMissing;
			entry.head[0] = (uint64)key.number ^ ((uint64)1 << 63);
			break;
		case kOther:
			entry.present = key.field != NULL;
			break;
	}
}


void
RowComparison::_ReadOthers(uint32 index, Keys& keys) const
{
	if (keys.othersRead[index])
		return;
	keys.othersRead[index] = true;
	BRow* row = (*keys.rows)[index];
	size_t stride = fColumns.size() - 1;
	for (size_t column = 1; column < fColumns.size(); column++) {
		keys.others[index * stride + column - 1]
			= _KeyOf(fColumns[column], row);
	}
}


// Fewer entries than this are sorted by comparisons alone.
static const size_t kRadixMinimum = 256;
// The digits of an entry's first key, from the least significant: the
// sixteen bytes of its head, then whether it is present.
static const int kDigits = 17;


static inline uint32
DigitOf(const uint64* head, uint32 present, int digit)
{
	if (digit < 8)
		return (head[1] >> (8 * digit)) & 0xff;
	if (digit < 16)
		return (head[0] >> (8 * (digit - 8))) & 0xff;
	return present != 0;
}


// Sorts the entries by their first keys' heads alone, stably, a byte at a
// time from the least significant, leaving out the bytes in which all
// entries agree. Comparing heads by comparisons mispredicts about every
// other branch on rows that come in random order; counting does not
// branch on the keys at all. A descending column sorts by the heads'
// complements.
void
RowComparison::_SortHeads(Entry* entries, size_t count) const
{
	const uint32 flip = fColumns[0].ascending ? 0 : 0xff;
	std::vector<uint32> counts(kDigits * 256, 0);
	for (size_t i = 0; i < count; i++) {
		const Entry& entry = entries[i];
		for (int digit = 0; digit < kDigits; digit++) {
			uint32 value = DigitOf(entry.head, entry.present, digit) ^ flip;
			counts[digit * 256 + (digit < 16 ? value : value & 1)]++;
		}
	}

	std::vector<Entry> spare(count);
	Entry* from = entries;
	Entry* to = spare.data();
	for (int digit = 0; digit < kDigits; digit++) {
		uint32* digitCounts = &counts[digit * 256];
		uint32 first = DigitOf(from[0].head, from[0].present, digit) ^ flip;
		if (digit == 16)
			first &= 1;
		if (digitCounts[first] == count)
			continue;

		size_t offsets[256];
		size_t offset = 0;
		for (int value = 0; value < 256; value++) {
			offsets[value] = offset;
			offset += digitCounts[value];
		}
		for (size_t i = 0; i < count; i++) {
			uint32 value = DigitOf(from[i].head, from[i].present, digit) ^ flip;
			if (digit == 16)
				value &= 1;
			to[offsets[value]++] = from[i];
		}
		std::swap(from, to);
	}
	if (from != entries)
		std::copy(from, from + count, entries);
}


// Large sorts of text or integer columns place the entries by their heads
// first, and then compare only within each run of equal heads, where the
// rest of the texts and the other columns decide as they always do: the
// order is the one that comparing throughout gives.
void
RowComparison::_SortEntries(std::vector<Entry>::iterator begin,
	std::vector<Entry>::iterator end, Keys& keys) const
{
	auto less = [this, &keys](const Entry& a, const Entry& b) {
		return _CompareEntries(a, b, keys) < 0;
	};
	size_t count = end - begin;
	if (count < kRadixMinimum || fColumns[0].kind == kOther) {
		std::stable_sort(begin, end, less);
		return;
	}

	_SortHeads(&*begin, count);
	for (auto run = begin; run != end;) {
		auto runEnd = run + 1;
		while (runEnd != end && runEnd->present == run->present
			&& runEnd->head[0] == run->head[0]
			&& runEnd->head[1] == run->head[1]) {
			runEnd++;
		}
		if (runEnd - run > 1)
			std::stable_sort(run, runEnd, less);
		run = runEnd;
	}
}

} // namespace BPrivate
