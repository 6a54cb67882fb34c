// SPDX-License-Identifier: MIT
#include "MessageData.h"

#include <TypeConstants.h>

#include <algorithm>
#include <memory>
#include <new>


namespace BPrivate {


// Bytes given back by fields that were taken out are reclaimed once they
// outgrow the bytes in use, and this much.
static const size_t kMinimumGarbage = 4096;
// The bytes of a flattened field, a short name and a short item, from
// which the fields of a message are guessed before they are read.
static const size_t kGuessedFieldBytes = 32;


MessageData::~MessageData()
{
	_FreeFields();
	delete fByType.load(std::memory_order_relaxed);
}


MessageData*
MessageData::Share()
{
	fReferences.fetch_add(1, std::memory_order_relaxed);
	return this;
}


void
MessageData::Unshare()
{
	// The last holder's reads of the data happen before it goes.
	if (fReferences.fetch_sub(1, std::memory_order_acq_rel) == 1)
		delete this;
}


MessageData*
MessageData::Writable(MessageData*& data)
{
	if (data->fReferences.load(std::memory_order_acquire) > 1) {
		MessageData* copy = data->_Clone();
		data->Unshare();
		data = copy;
	}
	return data;
}


// A copy in one block of exactly the bytes in use, the index by name
// taken over as it is.
MessageData*
MessageData::_Clone() const
{
	std::unique_ptr<MessageData> copy(new MessageData);
	copy->fArena.Reserve(fArena.Live());
	copy->fFields.Reserve(fFields.size());
	copy->fHasEnds = fHasEnds;
	for (size_t i = 0; i < fFields.size(); i++) {
		MessageField fieldCopy;
		status_t status = fFields[i].CopyTo(copy->fArena, &fieldCopy);
		if (status != B_OK || !copy->fFields.Append(fieldCopy)) {
			fieldCopy.Free(copy->fArena);
			throw std::bad_alloc();
		}
	}
	copy->fByName = fByName;
	copy->fOnlyType = fOnlyType;
	copy->fMixedTypes = fMixedTypes;
	return copy.release();
}


MessageField*
MessageData::FindField(std::string_view name) const
{
	int32 position = fByName.Find(name, fFields);
	return position >= 0 ? FieldAt(position) : NULL;
}


status_t
MessageData::AddField(std::string_view name, type_code type, bool fixedSize,
	MessageField** _field)
{
	if (name.size() > MessageField::kMaxNameLength)
		return B_BAD_VALUE;
	if (fByName.Find(name, fFields) >= 0)
		return B_NAME_IN_USE;

	MessageField* added = fFields.AppendSlot();
	if (added == NULL)
		return B_NO_MEMORY;
	if (added->Init(fArena, name, type, fixedSize) != B_OK) {
		fFields.RemoveLast();
		return B_NO_MEMORY;
	}
	_Appended(added, NULL);
	fByName.Insert(fFields.size() - 1, fFields);
	*_field = added;
	return B_OK;
}


MessageField*
MessageData::AppendField(std::string_view name, type_code type, bool fixedSize,
	size_t itemsSize)
{
	if (name.size() > MessageField::kMaxNameLength)
		return NULL;

	uint32 hash = FieldIndex::Hash(name);
	MessageField* field = fFields.AppendSlot();
	if (field == NULL)
		return NULL;
	if (field->Init(fArena, name, type, fixedSize, itemsSize) != B_OK) {
		fFields.RemoveLast();
		return NULL;
	}
	return _Appended(field, &hash);
}


MessageField*
MessageData::AppendField(std::string_view name, type_code type, bool fixedSize,
	const void* item, size_t itemSize)
{
	if (name.size() > MessageField::kMaxNameLength)
		return NULL;

	uint32 hash = FieldIndex::Hash(name);
	MessageField* field = fFields.AppendSlot();
	if (field == NULL)
		return NULL;
	if (field->InitWithItem(fArena, name, type, fixedSize, item, itemSize)
		!= B_OK) {
		fFields.RemoveLast();
		return NULL;
	}
	return _Appended(field, &hash);
}


// A field to be indexed later comes with its name's hash, taken while
// the name was at hand, for IndexFields().
MessageField*
MessageData::_Appended(MessageField* field, const uint32* hash)
{
	try {
		if (hash != NULL)
			fPendingHashes.push_back(*hash);
	} catch (const std::bad_alloc&) {
		field->Free(fArena);
		fFields.RemoveLast();
		return NULL;
	}
	_AddType(field->Type());
	return field;
}


status_t
MessageData::IndexFields()
{
	// Fields added one by one were indexed as they came.
	if (fPendingHashes.size() != fFields.size()) {
		fPendingHashes.clear();
		for (size_t i = 0; i < fFields.size(); i++)
			fPendingHashes.push_back(FieldIndex::Hash(fFields[i].Name()));
	}
	bool unique = fByName.Build(fFields, fPendingHashes);
	std::vector<uint32>().swap(fPendingHashes);
	// The arena was reserved for the message as flattened, which its
	// fields hold in fewer bytes.
	fArena.Trim();
	fFields.Trim();
	return unique ? B_OK : B_NAME_IN_USE;
}


void
MessageData::RemoveField(MessageField* field)
{
	int32 position = _PositionOf(field);
	if (position < 0)
		return;

	// The fields after it move up one place.
	fByName.Remove(position, fFields);
	field->Free(fArena);
	fFields.Erase(position);
	_ForgetTypes();
	if (fArena.Garbage() > fArena.Live() + kMinimumGarbage)
		_Compact();
}


status_t
MessageData::RenameField(MessageField* field, std::string_view newName)
{
	if (newName.size() > MessageField::kMaxNameLength)
		return B_BAD_VALUE;

	if (fByName.Find(newName, fFields) >= 0)
		return B_NAME_IN_USE;

	int32 position = _PositionOf(field);
	if (position < 0)
		return B_BAD_VALUE;

	fByName.Forget(position, fFields);
	status_t status = field->SetName(fArena, newName);
	fByName.Insert(position, fFields);
	return status;
}


void
MessageData::MakeEmpty()
{
	_FreeFields();
	fFields.Clear();
	fArena.Clear();
	fByName.Clear();
	std::vector<uint32>().swap(fPendingHashes);
	fOnlyType = 0;
	fMixedTypes = false;
	fHasEnds = false;
	_ForgetTypes();
}


void
MessageData::Reserve(int32 fieldCount, size_t bytes)
{
	if (fieldCount > 0)
		fByName.Reserve(fieldCount);
	// Without a count, one is guessed from the bytes; what the guess
	// reserves beyond the fields is given back at IndexFields().
	fFields.Reserve(fieldCount > 0 ? fieldCount : bytes / kGuessedFieldBytes);
	fArena.Reserve(bytes);
}


status_t
MessageData::AddItem(MessageField* field, const void* data, ssize_t size)
{
	status_t status = field->AddItem(fArena, data, size);
	fHasEnds = fHasEnds || field->HasEnds();
	return status;
}


status_t
MessageData::ReplaceItem(MessageField* field, int32 index, const void* data,
	ssize_t size)
{
	return field->ReplaceItem(fArena, index, data, size);
}


void
MessageData::RemoveItem(MessageField* field, int32 index)
{
	field->RemoveItem(index);
}


void
MessageData::ReserveItems(MessageField* field, int32 count, ssize_t itemsSize)
{
	field->Reserve(fArena, count, itemsSize);
	fHasEnds = fHasEnds || field->HasEnds();
}


void
MessageData::_FreeFields()
{
	// The arena goes as a whole; only the ends of items have blocks of
	// their own.
	if (!fHasEnds)
		return;
	for (size_t i = 0; i < fFields.size(); i++)
		fFields[i].Free(fArena);
}


// The fields move together into a fresh arena that holds just them.
void
MessageData::_Compact()
{
	FieldArena fresh;
	fresh.Reserve(fArena.Live());
	for (size_t i = 0; i < fFields.size(); i++) {
		MessageField& field = fFields[i];
		// Without memory for the move the fields stay where they are, and
		// those moved so far keep their bytes in blocks of the fresh
		// arena, which join the old one.
		if (field.MoveTo(fresh) != B_OK) {
			fArena.Adopt(fresh);
			return;
		}
	}
	fArena.Swap(fresh);
}


int32
MessageData::_PositionOf(const MessageField* field) const
{
	int32 position = fByName.Find(field->Name(), fFields);
	return position >= 0 && &fFields[position] == field ? position : -1;
}


void
MessageData::_AddType(type_code type)
{
	if (fFields.size() == 1 && !fMixedTypes)
		fOnlyType = type;
	else if (type != fOnlyType)
		fMixedTypes = true;
	_ForgetTypes();
}


// Only a holder that has the data alone changes it, so no reader is
// looking at the index by type meanwhile.
void
MessageData::_ForgetTypes()
{
	TypeLists* lists = fByType.load(std::memory_order_relaxed);
	if (lists != NULL) {
		fByType.store(NULL, std::memory_order_relaxed);
		delete lists;
	}
}


MessageField*
MessageData::FieldOfType(type_code type, int32 index, int32* position) const
{
	if (index < 0)
		return NULL;
	if (type == B_ANY_TYPE || (!fMixedTypes && type == fOnlyType)) {
		if (index >= CountFields())
			return NULL;
		if (position != NULL)
			*position = index;
		return FieldAt(index);
	}
	if (!fMixedTypes)
		return NULL;

	const TypeList* list = _ListOf(type);
	if (list == NULL || (size_t)index >= list->positions.size())
		return NULL;

	// Callers step through the list; the next field is likely wanted next.
	if ((size_t)index + 1 < list->positions.size())
		__builtin_prefetch(&fFields[list->positions[index + 1]]);
	if (position != NULL)
		*position = list->positions[index];
	return FieldAt(list->positions[index]);
}


int32
MessageData::CountFieldsOfType(type_code type) const
{
	if (type == B_ANY_TYPE || (!fMixedTypes && type == fOnlyType))
		return CountFields();
	if (!fMixedTypes)
		return 0;

	const TypeList* list = _ListOf(type);
	return list == NULL ? 0 : list->positions.size();
}


const MessageData::TypeList*
MessageData::_ListOf(type_code type) const
{
	for (const TypeList& list : _TypeLists()) {
		if (list.type == type)
			return &list;
	}
	return NULL;
}


// Built by the first reader that asks, under the lock, and published
// whole, so that readers on other threads see all of it or none.
const MessageData::TypeLists&
MessageData::_TypeLists() const
{
	TypeLists* lists = fByType.load(std::memory_order_acquire);
	if (lists != NULL)
		return *lists;

	std::lock_guard<std::mutex> lock(fByTypeLock);
	lists = fByType.load(std::memory_order_relaxed);
	if (lists == NULL) {
		lists = new TypeLists;
		TypeList* list = NULL;
		for (size_t i = 0; i < fFields.size(); i++) {
			type_code type = fFields[i].Type();
			if (list == NULL || list->type != type) {
				list = NULL;
				for (TypeList& known : *lists) {
					if (known.type == type)
						list = &known;
				}
				if (list == NULL) {
					lists->push_back(TypeList{type, {}});
					list = &lists->back();
				}
			}
			list->positions.push_back(i);
		}
		fByType.store(lists, std::memory_order_release);
	}
	return *lists;
}


} // namespace BPrivate
