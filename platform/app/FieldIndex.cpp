#include "FieldIndex.h"

#include "MessageField.h"

#include <algorithm>


namespace BPrivate {


static const size_t kMinimumCapacity = 16;


MessageField*
FieldIndex::Find(std::string_view name) const
{
	if (fSlots.empty())
		return nullptr;
	return fSlots[_SlotOf(name, _Hash(name))].field;
}


MessageField*
FieldIndex::Insert(MessageField* field)
{
	// At most three quarters full, so that probes stay short.
	if ((fCount + 1) * 4 > fSlots.size() * 3)
		_Resize(std::max(kMinimumCapacity, fSlots.size() * 2));

	uint32 hash = _Hash(field->Name());
	Slot& slot = fSlots[_SlotOf(field->Name(), hash)];
	if (slot.field != nullptr)
		return slot.field;

	slot.hash = hash;
	slot.field = field;
	fCount++;
	return field;
}


void
FieldIndex::Remove(MessageField* field)
{
	if (fSlots.empty())
		return;

	size_t mask = fSlots.size() - 1;
	size_t hole = _SlotOf(field->Name(), _Hash(field->Name()));
	if (fSlots[hole].field != field)
		return;

	// Move later entries of the same run back into the hole wherever that
	// keeps them reachable from their home slot, so no marker of removed
	// entries is needed.
	size_t next = hole;
	while (true) {
		next = (next + 1) & mask;
		if (fSlots[next].field == nullptr)
			break;
		size_t home = _Home(fSlots[next].hash);
		bool stays = hole <= next ? (hole < home && home <= next)
			: (hole < home || home <= next);
		if (stays)
			continue;
		fSlots[hole] = fSlots[next];
		hole = next;
	}
	fSlots[hole] = Slot{ 0, nullptr };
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


uint32
FieldIndex::_Hash(std::string_view name)
{
	// FNV-1a; _Home() spreads its bits over the table.
	uint32 hash = 2166136261u;
	for (char c : name)
		hash = (hash ^ (uint8)c) * 16777619u;
	return hash;
}


size_t
FieldIndex::_Home(uint32 hash) const
{
	return (uint32)(hash * 2654435769u) >> fShift;
}


size_t
FieldIndex::_SlotOf(std::string_view name, uint32 hash) const
{
	// The slot holding the name, or the empty slot where it would go.
	size_t mask = fSlots.size() - 1;
	size_t index = _Home(hash);
	while (fSlots[index].field != nullptr
		&& (fSlots[index].hash != hash || fSlots[index].field->Name() != name))
		index = (index + 1) & mask;
	return index;
}


void
FieldIndex::_Resize(size_t capacity)
{
	std::vector<Slot> old;
	old.swap(fSlots);
	fSlots.assign(capacity, Slot{ 0, nullptr });

	fShift = 32;
	for (size_t size = capacity; size > 1; size /= 2)
		fShift--;

	size_t mask = capacity - 1;
	for (const Slot& slot : old) {
		if (slot.field == nullptr)
			continue;
		size_t index = _Home(slot.hash);
		while (fSlots[index].field != nullptr)
			index = (index + 1) & mask;
		fSlots[index] = slot;
	}
}


}	// namespace BPrivate
