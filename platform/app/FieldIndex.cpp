// SPDX-License-Identifier: MIT
#include "FieldIndex.h"

#include "FieldList.h"

#include <string.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>


namespace BPrivate {


static const size_t kMinimumCapacity = 16;


int32
FieldIndex::Find(std::string_view name, const Fields& fields) const
{
	if (fSlots.empty())
		return -1;
	return fSlots[_SlotOf(name, Hash(name), fields)].position;
}


int32
FieldIndex::Insert(int32 position, const Fields& fields)
{
	// At most three quarters full, so that probes stay short.
	if ((fCount + 1) * 4 > fSlots.size() * 3)
		_Resize(std::max(kMinimumCapacity, fSlots.size() * 2));

	std::string_view name = fields[position].Name();
	uint32 hash = Hash(name);
	Slot& slot = fSlots[_SlotOf(name, hash, fields)];
	if (slot.position >= 0)
		return slot.position;

	slot.hash = hash;
	slot.position = position;
	fCount++;
	return -1;
}


void
FieldIndex::Remove(int32 position, const Fields& fields)
{
	Forget(position, fields);
	for (Slot& slot : fSlots) {
		if (slot.position > position)
			slot.position--;
	}
}


void
FieldIndex::Forget(int32 position, const Fields& fields)
{
	if (fSlots.empty())
		return;

	size_t mask = fSlots.size() - 1;
	std::string_view name = fields[position].Name();
	size_t hole = _SlotOf(name, Hash(name), fields);
	if (fSlots[hole].position != position)
		return;

	// Move later entries of the same run back into the hole wherever that
	// keeps them reachable from their home slot, so no marker of removed
	// entries is needed.
	size_t next = hole;
	while (true) {
		next = (next + 1) & mask;
		if (fSlots[next].position < 0)
			break;
		size_t home = _Home(fSlots[next].hash);
		bool stays = hole <= next ? (hole < home && home <= next)
								  : (hole < home || home <= next);
		if (stays)
			continue;
		fSlots[hole] = fSlots[next];
		hole = next;
	}
	fSlots[hole] = Slot{0, -1};
	fCount--;
}


void
FieldIndex::Clear()
{
	fSlots.clear();
	fCount = 0;
	fShift = 32;
}


void
FieldIndex::Reserve(size_t count)
{
	size_t capacity = kMinimumCapacity;
	while (capacity * 3 < count * 4)
		capacity *= 2;
	if (capacity > fSlots.size())
		_Resize(capacity);
}


bool
FieldIndex::Build(const Fields& fields, const std::vector<uint32>& hashes)
{
	Clear();
	size_t count = fields.size();
	Reserve(count);

	// In a large table the slots of consecutive fields lie far apart: each
	// one is fetched a few fields before it is needed, so that the fetches
	// overlap instead of waiting for memory one after another. The names
	// themselves are only read when two hashes are alike.
	const size_t kAhead = 8;
	for (size_t i = 0; i < std::min(count, kAhead); i++)
		__builtin_prefetch(&fSlots[_Home(hashes[i])]);

	for (size_t i = 0; i < count; i++) {
		if (i + kAhead < count)
			__builtin_prefetch(&fSlots[_Home(hashes[i + kAhead])]);

		uint32 hash = hashes[i];
		size_t mask = fSlots.size() - 1;
		size_t index = _Home(hash);
		while (fSlots[index].position >= 0) {
			if (fSlots[index].hash == hash
				&& fields[fSlots[index].position].Name() == fields[i].Name())
				return false;
			index = (index + 1) & mask;
		}
		fSlots[index].hash = hash;
		fSlots[index].position = i;
		fCount++;
	}
	return true;
}


uint32
FieldIndex::Hash(std::string_view name)
{
	// XXH3 is at its fastest on short inputs such as field names; _Home()
	// spreads the bits over the table.
	uint64 hash = XXH3_64bits(name.data(), name.size());
	return (uint32)(hash ^ (hash >> 32));
}


size_t
FieldIndex::_Home(uint32 hash) const
{
	return (uint32)(hash * 2654435769u) >> fShift;
}


size_t
FieldIndex::_SlotOf(std::string_view name, uint32 hash,
	const Fields& fields) const
{
	// The slot holding the name, or the empty slot where it would go.
	size_t mask = fSlots.size() - 1;
	size_t index = _Home(hash);
	while (fSlots[index].position >= 0
		&& (fSlots[index].hash != hash
			|| fields[fSlots[index].position].Name() != name))
		index = (index + 1) & mask;
	return index;
}


void
FieldIndex::_Resize(size_t capacity)
{
	std::vector<Slot, LargeBlockAllocator<Slot>> old;
	old.swap(fSlots);
	fSlots.assign(capacity, Slot{0, -1});

	fShift = 32;
	for (size_t size = capacity; size > 1; size /= 2)
		fShift--;

	size_t mask = capacity - 1;
	for (const Slot& slot : old) {
		if (slot.position < 0)
			continue;
		size_t index = _Home(slot.hash);
		while (fSlots[index].position >= 0)
			index = (index + 1) & mask;
		fSlots[index] = slot;
	}
}


} // namespace BPrivate
