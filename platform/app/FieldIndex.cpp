// SPDX-License-Identifier: MIT
#include "FieldIndex.h"

#include "FieldList.h"

#include <string.h>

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


static inline uint64
Load64(const char* from)
{
	uint64 value;
	memcpy(&value, from, 8);
	return value;
}


static inline uint64
Load32(const char* from)
{
	uint32 value;
	memcpy(&value, from, 4);
	return value;
}


// Multiplies to 128 bits and folds the halves: every bit of either input
// reaches every bit of the result.
static inline uint64
Mix(uint64 a, uint64 b)
{
	unsigned __int128 product = (unsigned __int128)a * b;
	return (uint64)product ^ (uint64)(product >> 64);
}


uint32
FieldIndex::Hash(std::string_view name)
{
	// Field names are short: up to sixteen bytes take two reads that may
	// overlap, longer ones sixteen bytes a step. _Home() spreads the bits
	// over the table.
	const uint64 kFirst = 0xa0761d6478bd642full;
	const uint64 kSecond = 0xe7037ed1a0b428dbull;
	const char* bytes = name.data();
	size_t size = name.size();
	uint64 seed = kFirst ^ size;
	uint64 a = 0;
	uint64 b = 0;
	if (size >= 16) {
		size_t i = 0;
		for (; size - i > 16; i += 16) {
			seed = Mix(Load64(bytes + i) ^ kSecond,
				Load64(bytes + i + 8) ^ seed);
		}
		a = Load64(bytes + size - 16);
		b = Load64(bytes + size - 8);
	} else if (size >= 8) {
		a = Load64(bytes);
		b = Load64(bytes + size - 8);
	} else if (size >= 4) {
		a = Load32(bytes);
		b = Load32(bytes + size - 4);
	} else if (size > 0) {
		a = ((uint64)(uint8)bytes[0] << 16)
			| ((uint64)(uint8)bytes[size / 2] << 8) | (uint8)bytes[size - 1];
	}
	uint64 hash = Mix(Mix(a ^ kSecond, b ^ seed) ^ kFirst, size ^ kSecond);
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
	std::vector<Slot> old;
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
