// SPDX-License-Identifier: MIT
#include "RowList.h"

#include <ColumnListView.h>

#include <algorithm>


namespace BPrivate {

// A block is split in two when it grows past this many rows. Small enough
// that moving a block's pointers is cheap, large enough that a list of a
// hundred thousand rows has only a few hundred blocks.
static const size_t kMaxBlockRows = 512;
// Rows that wait are put in one by one while they are fewer than the
// placed rows divided by this, as a search per row then costs less than
// reading every row's keys for a merge.
static const int32 kFewWaiting = 8;


void
RowBlock::UpdateTops()
{
	if (topsValid)
		return;
	tops.resize(extents.size());
	double top = 0;
	for (size_t i = 0; i < extents.size(); i++) {
		tops[i] = top;
		top += extents[i];
	}
	topsValid = true;
}


RowList::RowList(BRow* owner) :
	fOwner(owner)
{
}


RowList::~RowList()
{
	if (fWaitingName != NULL && *fWaitingName == this)
		*fWaitingName = NULL;
	for (RowBlock* block : fBlocks)
		delete block;
}


BRow*
RowList::At(int32 index) const
{
	Settle();
	if (index < 0 || index >= fCount)
		return NULL;

	if (index < fCursorStart) {
		fCursorBlock = 0;
		fCursorStart = 0;
	}
	int32 block = fCursorBlock;
	int32 start = fCursorStart;
	while (index - start >= (int32)fBlocks[block]->rows.size()) {
		start += (int32)fBlocks[block]->rows.size();
		block++;
	}
	fCursorBlock = block;
	fCursorStart = start;
	return fBlocks[block]->rows[index - start];
}


BRow*
RowList::First() const
{
	Settle();
	return fCount > 0 ? fBlocks.front()->rows.front() : NULL;
}


BRow*
RowList::Last() const
{
	Settle();
	return fCount > 0 ? fBlocks.back()->rows.back() : NULL;
}


int32
RowList::IndexOf(const BRow* row) const
{
	if (row == NULL || row->fOwnerList != this)
		return -1;
	Settle();
	_UpdateIndex();
	return fBlockStarts[row->fBlock->index] + _Position(row);
}


double
RowList::OffsetOf(const BRow* row) const
{
	if (row == NULL || row->fOwnerList != this)
		return 0;
	Settle();
	_UpdateIndex();
	RowBlock* block = row->fBlock;
	block->UpdateTops();
	return fBlockTops[block->index] + block->tops[_Position(row)];
}


BRow*
RowList::RowAtOffset(double offset, double* rowOffset) const
{
	int32 block;
	int32 position;
	if (!Locate(offset, &block, &position, rowOffset))
		return NULL;
	return fBlocks[block]->rows[position];
}


bool
RowList::Locate(double offset, int32* block, int32* position,
	double* rowOffset) const
{
	Settle();
	if (offset < 0 || offset >= fExtent || fCount == 0)
		return false;

	_UpdateIndex();
	auto after = std::upper_bound(fBlockTops.begin(), fBlockTops.end(), offset);
	int32 index = std::max((int32)(after - fBlockTops.begin()) - 1, (int32)0);
	RowBlock* found = fBlocks[index];
	found->UpdateTops();
	double inBlock = offset - fBlockTops[index];
	int32 at = (int32)(std::upper_bound(found->tops.begin(), found->tops.end(),
						   inBlock)
				   - found->tops.begin())
		- 1;
	at = std::clamp(at, (int32)0, (int32)found->rows.size() - 1);

	*block = index;
	*position = at;
	if (rowOffset != NULL)
		*rowOffset = fBlockTops[index] + found->tops[at];
	return true;
}


void
RowList::Insert(BRow* row, int32 index)
{
	Settle();
	if (index < 0 || index >= fCount) {
		int32 last = (int32)fBlocks.size() - 1;
		if (last < 0 || fBlocks[last]->rows.size() >= kMaxBlockRows) {
			fBlocks.push_back(new RowBlock);
			last++;
		}
		_InsertInBlock(last, (int32)fBlocks[last]->rows.size(), row);
		return;
	}

	int32 start = 0;
	for (int32 block = 0; block < (int32)fBlocks.size(); block++) {
		int32 size = (int32)fBlocks[block]->rows.size();
		if (index <= start + size) {
			_InsertInBlock(block, index - start, row);
			return;
		}
		start += size;
	}
}


// The first block whose last row sorts after the new one takes it, right
// after the last row there that does not. Rows that come in order, as
// from a document saved sorted, go straight to the end.
void
RowList::InsertSorted(BRow* row, const RowComparison& order)
{
	Settle();
	if (fCount == 0 || order.Compare(row, Last()) >= 0) {
		Insert(row, -1);
		return;
	}

	int32 low = 0;
	int32 high = (int32)fBlocks.size() - 1;
	while (low < high) {
		int32 middle = (low + high) / 2;
		if (order.Compare(row, fBlocks[middle]->rows.back()) < 0)
			high = middle;
		else
			low = middle + 1;
	}

	std::vector<BRow*>& rows = fBlocks[low]->rows;
	auto place = std::upper_bound(rows.begin(), rows.end(), row,
		[&order](BRow* a, BRow* b) { return order.Compare(a, b) < 0; });
	_InsertInBlock(low, (int32)(place - rows.begin()), row);
}


// A row that comes in order while none waits is appended at once, so a
// list filled from sorted rows never sorts.
void
RowList::AddSorted(BRow* row, const RowComparison& order, RowList** waiting)
{
	if (fWaiting.empty() && (fCount == 0 || order.Compare(row, Last()) >= 0)) {
		Insert(row, -1);
		return;
	}

	if (*waiting != NULL && *waiting != this)
		(*waiting)->Settle();
	*waiting = this;
	fWaitingName = waiting;
	fWaitingOrder = &order;
	fWaiting.push_back(row);
	fWaitingExtent += row->fExtent;
	row->fOwnerList = this;
	row->fBlock = NULL;
}


// Looking at the list places the rows that wait; that changes only where
// they are kept, not what the list holds.
void
RowList::Settle() const
{
	if (!fWaiting.empty())
		const_cast<RowList*>(this)->_PlaceWaiting();
}


void
RowList::Remove(BRow* row)
{
	if (row == NULL || row->fOwnerList != this)
		return;
	Settle();

	int32 blockIndex = _BlockIndex(row->fBlock);
	RowBlock* block = fBlocks[blockIndex];
	int32 position = _Position(row);
	block->rows.erase(block->rows.begin() + position);
	block->extents.erase(block->extents.begin() + position);
	block->topsValid = false;
	block->extent -= row->fExtent;
	fExtent -= row->fExtent;
	fCount--;
	if (block->rows.empty()) {
		delete block;
		fBlocks.erase(fBlocks.begin() + blockIndex);
	}
	if (fCount == 0)
		fExtent = 0;

	row->fOwnerList = NULL;
	row->fBlock = NULL;
	_Changed();
}


void
RowList::Replace(BRow* row, BRow* with)
{
	if (row == NULL || with == NULL || row->fOwnerList != this)
		return;
	Settle();

	RowBlock* block = row->fBlock;
	int32 position = _Position(row);
	block->rows[position] = with;
	block->extents[position] = with->fExtent;
	block->topsValid = false;
	double delta = with->fExtent - row->fExtent;
	block->extent += delta;
	fExtent += delta;

	with->fOwnerList = this;
	with->fBlock = block;
	row->fOwnerList = NULL;
	row->fBlock = NULL;
	_Changed();
}


void
RowList::Sort(const RowComparison& order)
{
	Settle();
	if (fCount < 2)
		return;
	std::vector<BRow*> rows = Rows();
	order.Sort(rows);
	_Rebuild(rows);
}


bool
RowList::IsInOrder(const BRow* row, const RowComparison& order) const
{
	if (row == NULL || row->fOwnerList != this)
		return true;

	int32 index = IndexOf(row);
	BRow* self = const_cast<BRow*>(row);
	BRow* previous = At(index - 1);
	BRow* next = At(index + 1);
	return (previous == NULL || order.Compare(previous, self) <= 0)
		&& (next == NULL || order.Compare(self, next) <= 0);
}


// Also brings the row's slot up to date when the row itself took another
// row's place.
void
RowList::ExtentChanged(BRow* row, double delta)
{
	if (row == NULL || row->fOwnerList != this)
		return;
	Settle();
	RowBlock* block = row->fBlock;
	block->extents[_Position(row)] = row->fExtent;
	block->topsValid = false;
	block->extent += delta;
	fExtent += delta;
	_Changed();
}


std::vector<BRow*>
RowList::TakeAll()
{
	Settle();
	std::vector<BRow*> rows = Rows();
	for (BRow* row : rows) {
		row->fOwnerList = NULL;
		row->fBlock = NULL;
	}
	for (RowBlock* block : fBlocks)
		delete block;
	fBlocks.clear();
	fCount = 0;
	fExtent = 0;
	_Changed();
	return rows;
}


std::vector<BRow*>
RowList::Rows() const
{
	Settle();
	std::vector<BRow*> rows;
	rows.reserve(fCount);
	for (const RowBlock* block : fBlocks)
		rows.insert(rows.end(), block->rows.begin(), block->rows.end());
	return rows;
}


// Into an empty list the waiting rows go by one sort. Into a list in
// order they are merged after the rows they tie with; a few of them, or
// rows whose keys changed in place since they were placed, go in one by
// one, each after the last row that does not sort after it, exactly as
// when they were added.
void
RowList::_PlaceWaiting()
{
	std::vector<BRow*> waiting;
	waiting.swap(fWaiting);
	double extent = fWaitingExtent;
	fWaitingExtent = 0;
	const RowComparison& order = *fWaitingOrder;
	fWaitingOrder = NULL;
	if (fWaitingName != NULL && *fWaitingName == this)
		*fWaitingName = NULL;
	fWaitingName = NULL;

	if (fCount == 0 || (int32)waiting.size() * kFewWaiting >= fCount) {
		std::vector<BRow*> rows = Rows();
		bool merged = true;
		if (rows.empty()) {
			rows.swap(waiting);
			order.Sort(rows);
		} else
			merged = order.Merge(rows, waiting);
		if (merged) {
			fCount = (int32)rows.size();
			fExtent += extent;
			_Rebuild(rows);
			return;
		}
	}

	for (BRow* row : waiting)
		InsertSorted(row, order);
}


const std::vector<RowBlock*>&
RowList::Blocks() const
{
	Settle();
	return fBlocks;
}


int32
RowList::_BlockIndex(const RowBlock* block) const
{
	if (fIndexValid)
		return block->index;
	auto found = std::find(fBlocks.begin(), fBlocks.end(), block);
	return found != fBlocks.end() ? (int32)(found - fBlocks.begin()) : -1;
}


int32
RowList::_Position(const BRow* row) const
{
	const std::vector<BRow*>& rows = row->fBlock->rows;
	return (int32)(std::find(rows.begin(), rows.end(), row) - rows.begin());
}


void
RowList::_InsertInBlock(int32 blockIndex, int32 offset, BRow* row)
{
	RowBlock* block = fBlocks[blockIndex];
	block->rows.insert(block->rows.begin() + offset, row);
	block->extents.insert(block->extents.begin() + offset, row->fExtent);
	block->topsValid = false;
	block->extent += row->fExtent;
	fExtent += row->fExtent;
	fCount++;
	row->fOwnerList = this;
	row->fBlock = block;
	_SplitIfFull(blockIndex);
	_Changed();
}


void
RowList::_SplitIfFull(int32 blockIndex)
{
	RowBlock* block = fBlocks[blockIndex];
	if (block->rows.size() <= kMaxBlockRows)
		return;

	RowBlock* second = new RowBlock;
	size_t half = block->rows.size() / 2;
	second->rows.assign(block->rows.begin() + half, block->rows.end());
	second->extents.assign(block->extents.begin() + half, block->extents.end());
	block->rows.resize(half);
	block->extents.resize(half);
	block->topsValid = false;
	for (BRow* row : second->rows)
		row->fBlock = second;
	for (double extent : second->extents)
		second->extent += extent;
	block->extent -= second->extent;
	fBlocks.insert(fBlocks.begin() + blockIndex + 1, second);
}


void
RowList::_Rebuild(const std::vector<BRow*>& rows)
{
	for (RowBlock* block : fBlocks)
		delete block;
	fBlocks.clear();

	// Every row is written to; the rows some places on are asked for
	// ahead, as they lie all over memory.
	const size_t kAhead = 8;
	const size_t fill = kMaxBlockRows / 2;
	fBlocks.reserve((rows.size() + fill - 1) / fill);
	for (size_t start = 0; start < rows.size(); start += fill) {
		RowBlock* block = new RowBlock;
		size_t end = std::min(rows.size(), start + fill);
		block->rows.assign(rows.begin() + start, rows.begin() + end);
		block->extents.resize(end - start);
		for (size_t i = start; i < end; i++) {
			if (i + kAhead < rows.size())
				__builtin_prefetch(rows[i + kAhead], 1);
			BRow* row = rows[i];
			row->fBlock = block;
			block->extents[i - start] = row->fExtent;
			block->extent += row->fExtent;
		}
		fBlocks.push_back(block);
	}
	_Changed();
}


void
RowList::_Changed() const
{
	fCursorBlock = 0;
	fCursorStart = 0;
	fIndexValid = false;
}


void
RowList::_UpdateIndex() const
{
	if (fIndexValid)
		return;

	fBlockTops.resize(fBlocks.size());
	fBlockStarts.resize(fBlocks.size());
	double top = 0;
	int32 start = 0;
	for (size_t i = 0; i < fBlocks.size(); i++) {
		fBlocks[i]->index = (int32)i;
		fBlockTops[i] = top;
		fBlockStarts[i] = start;
		top += fBlocks[i]->extent;
		start += (int32)fBlocks[i]->rows.size();
	}
	fIndexValid = true;
}

} // namespace BPrivate
