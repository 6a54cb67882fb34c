#include "MessageData.h"

#include <TypeConstants.h>

#include <algorithm>


namespace BPrivate {


MessageData::MessageData(const MessageData& other)
{
	Reserve(other.CountFields());
	for (const std::unique_ptr<MessageField>& field : other.fFields) {
		fFields.push_back(std::make_unique<MessageField>(*field));
		fByName.Insert(fFields.back().get());
	}
	fTypes = other.fTypes;
}


MessageField*
MessageData::FindField(std::string_view name) const
{
	return fByName.Find(name);
}


status_t
MessageData::AddField(std::string_view name, type_code type, bool fixedSize,
	MessageField** _field)
{
	if (name.size() > MessageField::kMaxNameLength)
		return B_BAD_VALUE;

	fFields.push_back(std::make_unique<MessageField>(name, type, fixedSize));
	MessageField* field = fFields.back().get();
	if (fByName.Insert(field) != field) {
		fFields.pop_back();
		return B_NAME_IN_USE;
	}
	fTypes.push_back(type);
	fByTypeValid = false;

	*_field = field;
	return B_OK;
}


void
MessageData::RemoveField(MessageField* field)
{
	fByName.Remove(field);
	auto found = std::find_if(fFields.begin(), fFields.end(),
		[field](const std::unique_ptr<MessageField>& candidate) {
			return candidate.get() == field;
		});
	if (found != fFields.end()) {
		fTypes.erase(fTypes.begin() + (found - fFields.begin()));
		fFields.erase(found);
	}
	fByTypeValid = false;
}


status_t
MessageData::RenameField(MessageField* field, std::string_view newName)
{
	if (newName.size() > MessageField::kMaxNameLength)
		return B_BAD_VALUE;

	if (fByName.Find(newName) != nullptr)
		return B_NAME_IN_USE;

	fByName.Remove(field);
	field->SetName(newName);
	fByName.Insert(field);
	return B_OK;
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
	fFields.reserve(fieldCount);
	fTypes.reserve(fieldCount);
	fByName.Reserve(fieldCount);
}


MessageField*
MessageData::FieldOfType(type_code type, int32 index) const
{
	if (index < 0)
		return nullptr;
	if (type == B_ANY_TYPE)
		return index < CountFields() ? FieldAt(index) : nullptr;

	const FieldList* fields = _FieldsOfType(type);
	if (fields == nullptr || (size_t)index >= fields->size())
		return nullptr;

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
	return fields == nullptr ? 0 : fields->size();
}


const MessageData::FieldList*
MessageData::_FieldsOfType(type_code type) const
{
	// One pass builds the lists of every type; any change to the set of
	// fields drops them, adding values to a field does not.
	if (!fByTypeValid) {
		fByType.clear();
		FieldList* list = nullptr;
		for (size_t i = 0; i < fFields.size(); i++) {
			if (list == nullptr || fTypes[i] != fTypes[i - 1])
				list = &fByType[fTypes[i]];
			list->push_back(fFields[i].get());
		}
		fByTypeValid = true;
		fLastList = nullptr;
	}

	if (fLastList == nullptr || fLastType != type) {
		auto found = fByType.find(type);
		if (found == fByType.end())
			return nullptr;
		fLastType = type;
		fLastList = &found->second;
	}
	return fLastList;
}


}	// namespace BPrivate
