// SPDX-License-Identifier: MIT
#include "MessageData.h"

#include <TypeConstants.h>

#include <algorithm>


namespace BPrivate {


MessageData::MessageData(const MessageData& other)
{
	Reserve(other.CountFields());
	for (const MessageField& field : other.fFields) {
		fFields.push_back(field);
		fByName.Insert(fFields.size() - 1, fFields);
	}
	fTypes = other.fTypes;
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

	fFields.emplace_back(name, type, fixedSize);
	if (fByName.Insert(fFields.size() - 1, fFields) >= 0) {
		fFields.pop_back();
		return B_NAME_IN_USE;
	}
	MessageField* field = &fFields.back();
	fTypes.push_back(type);
	fByTypeValid = false;

	*_field = field;
	return B_OK;
}


MessageField*
MessageData::AppendField(std::string_view name, type_code type, bool fixedSize)
{
	if (name.size() > MessageField::kMaxNameLength)
		return NULL;

	fFields.emplace_back(name, type, fixedSize);
	fTypes.push_back(type);
	fByTypeValid = false;
	return &fFields.back();
}


status_t
MessageData::IndexFields()
{
	return fByName.Build(fFields) ? B_OK : B_NAME_IN_USE;
}


void
MessageData::RemoveField(MessageField* field)
{
	int32 position = _PositionOf(field);
	if (position < 0)
		return;

	// The fields after it move up one place.
	fByName.Remove(position, fFields);
	fTypes.erase(fTypes.begin() + position);
	fFields.erase(fFields.begin() + position);
	fByTypeValid = false;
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
	status_t status = field->SetName(newName);
	fByName.Insert(position, fFields);
	return status;
}


void
MessageData::MakeEmpty()
{
	fByName.Clear();
	fFields.clear();
	fTypes.clear();
	fByType.clear();
	fByTypeValid = false;
}


void
MessageData::Reserve(int32 fieldCount)
{
	fTypes.reserve(fieldCount);
	fByName.Reserve(fieldCount);
}


int32
MessageData::_PositionOf(const MessageField* field) const
{
	int32 position = fByName.Find(field->Name(), fFields);
	return position >= 0 && &fFields[position] == field ? position : -1;
}


MessageField*
MessageData::FieldOfType(type_code type, int32 index) const
{
	if (index < 0)
		return NULL;
	if (type == B_ANY_TYPE)
		return index < CountFields() ? FieldAt(index) : NULL;

	const FieldList* fields = _FieldsOfType(type);
	if (fields == NULL || (size_t)index >= fields->size())
		return NULL;

	// Callers step through the list; the next field is likely wanted next.
	if ((size_t)index + 1 < fields->size())
		__builtin_prefetch((*fields)[index + 1]);
	return (*fields)[index];
}


int32
MessageData::CountFieldsOfType(type_code type) const
{
	if (type == B_ANY_TYPE)
		return CountFields();

	const FieldList* fields = _FieldsOfType(type);
	return fields == NULL ? 0 : fields->size();
}


const MessageData::FieldList*
MessageData::_FieldsOfType(type_code type) const
{
	// One pass builds the lists of every type; any change to the set of
	// fields drops them, adding values to a field does not.
	if (!fByTypeValid) {
		fByType.clear();
		FieldList* list = NULL;
		for (size_t i = 0; i < fFields.size(); i++) {
			if (list == NULL || fTypes[i] != fTypes[i - 1])
				list = &fByType[fTypes[i]];
			list->push_back(FieldAt(i));
		}
		fByTypeValid = true;
		fLastList = NULL;
	}

	if (fLastList == NULL || fLastType != type) {
		auto found = fByType.find(type);
		if (found == fByType.end())
			return NULL;
		fLastType = type;
		fLastList = &found->second;
	}
	return fLastList;
}


} // namespace BPrivate
