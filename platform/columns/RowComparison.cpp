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
			|| known.ascending != column->fSortAscending
			|| known.kind != _KindOf(column)) {
			return false;
		}
	}
	return true;
}


int
RowComparison::Compare(BRow* a, BRow* b) const
{
	for (const Column& column : fColumns) {
		int result = _CompareKeys(column, _KeyOf(column, a),
			_KeyOf(column, b));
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

	std::vector<Entry> entries;
	std::vector<Key> others;
	_ReadKeys(rows, entries, others);
	_SortEntries(entries.begin(), entries.end(), others);

	std::vector<BRow*> sorted;
	sorted.reserve(rows.size());
	for (const Entry& entry : entries)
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

	std::vector<Entry> entries;
	std::vector<Key> others;
	_ReadKeys(all, entries, others);
	auto middle = entries.begin() + rows.size();
	for (auto entry = entries.begin(); entry + 1 < middle; entry++) {
		if (_CompareEntries(entry[0], entry[1], others) > 0)
			return false;
	}

	_SortEntries(middle, entries.end(), others);
	std::inplace_merge(entries.begin(), middle, entries.end(),
		[this, &others](const Entry& a, const Entry& b) {
			return _CompareEntries(a, b, others) < 0;
		});

	rows.clear();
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


RowComparison::Key
RowComparison::_KeyOf(const Column& column, BRow* row) const
{
	BField* field = row->GetField(column.field);
	Key key = {};
	switch (column.kind) {
		case kText:
		{
			BStringField* text = FieldAs<BStringField>(field);
			key.text = text != NULL ? text->String() : NULL;
			break;
		}
		case kInteger:
		{
			BIntegerField* number = FieldAs<BIntegerField>(field);
			key.number = number != NULL ? number->Value() : kMissing;
			break;
		}
		case kOther:
			key.field = field != NULL && column.column->AcceptsField(field)
				? field : NULL;
			break;
	}
	return key;
}


int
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
// heads tie are read past them only when neither ended within.
int
RowComparison::_CompareFirst(const Entry& a, const Entry& b) const
{
	const Column& column = fColumns[0];
	if (column.kind != kText || a.first.text == NULL || b.first.text == NULL)
		return _CompareKeys(column, a.first, b.first);

	int result;
	if (a.head[0] != b.head[0])
		result = a.head[0] < b.head[0] ? -1 : 1;
	else if (a.head[1] != b.head[1])
		result = a.head[1] < b.head[1] ? -1 : 1;
	else if ((a.head[1] & 0xff) == 0)
		return 0;
	else {
		result = strcasecmp(a.first.text + kHeadBytes,
			b.first.text + kHeadBytes);
		if (result == 0)
			return 0;
	}
	return (result < 0) == column.ascending ? -1 : 1;
}


int
RowComparison::_CompareEntries(const Entry& a, const Entry& b,
	const std::vector<Key>& others) const
{
	int result = _CompareFirst(a, b);
	if (result != 0)
		return result;

	size_t stride = fColumns.size() - 1;
	for (size_t i = 1; i < fColumns.size(); i++) {
		result = _CompareKeys(fColumns[i], others[a.index * stride + i - 1],
			others[b.index * stride + i - 1]);
		if (result != 0)
			return result;
	}
	return 0;
}


void
RowComparison::_ReadKeys(const std::vector<BRow*>& rows,
	std::vector<Entry>& entries, std::vector<Key>& others) const
{
	// Bytes are lowered as the locale lowers them, as strcasecmp() does.
	bool text = fColumns[0].kind == kText;
	uint8 lower[256];
	for (int c = 0; c < 256; c++)
		lower[c] = (uint8)tolower(c);

	entries.resize(rows.size());
	others.resize(rows.size() * (fColumns.size() - 1));
	size_t stride = fColumns.size() - 1;
	for (size_t i = 0; i < rows.size(); i++) {
		Entry& entry = entries[i];
		entry.first = _KeyOf(fColumns[0], rows[i]);
		entry.index = (uint32)i;
		entry.head[0] = 0;
		entry.head[1] = 0;
		if (text && entry.first.text != NULL) {
			const uint8* bytes = (const uint8*)entry.first.text;
			for (size_t at = 0; at < kHeadBytes && bytes[at] != 0; at++) {
				entry.head[at / 8] |= (uint64)lower[bytes[at]]
					<< (56 - 8 * (at % 8));
			}
		}
		for (size_t column = 1; column < fColumns.size(); column++) {
			others[i * stride + column - 1] = _KeyOf(fColumns[column],
				rows[i]);
		}
	}
}


void
RowComparison::_SortEntries(std::vector<Entry>::iterator begin,
	std::vector<Entry>::iterator end, const std::vector<Key>& others) const
{
	std::stable_sort(begin, end,
		[this, &others](const Entry& a, const Entry& b) {
			return _CompareEntries(a, b, others) < 0;
		});
}

}	// namespace BPrivate
