#ifndef MESSAGE_DATA_H
#define MESSAGE_DATA_H

#include "FieldIndex.h"
#include "MessageField.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BPrivate {

// The fields of a message in first-added order, with an index by name and,
// built when first asked for, one by type, so that stepping through the
// fields of one type costs O(1) a step.
struct MessageData {
public:
						MessageData() = default;
						MessageData(const MessageData& other);
			MessageData& operator=(const MessageData& other) = delete;

			int32		CountFields() const { return fFields.size(); }
			MessageField* FieldAt(int32 index) const
							{ return fFields[index].get(); }
			MessageField* FindField(std::string_view name) const;

			// Fails with B_BAD_VALUE for a name longer than the form allows,
			// B_NAME_IN_USE when the message has a field of that name.
			status_t	AddField(std::string_view name, type_code type,
							bool fixedSize, MessageField** _field);
			void		RemoveField(MessageField* field);
			status_t	RenameField(MessageField* field,
							std::string_view newName);
			void		MakeEmpty();
			void		Reserve(int32 fieldCount);

			// The index-th field of the type, or null past the end.
			MessageField* FieldOfType(type_code type, int32 index) const;
			int32		CountFieldsOfType(type_code type) const;

private:
	typedef std::vector<MessageField*> FieldList;

			const FieldList* _FieldsOfType(type_code type) const;

			std::vector<std::unique_ptr<MessageField>> fFields;
			// The fields' types side by side, so that the lists by type are
			// built without visiting every field.
			std::vector<type_code> fTypes;
			FieldIndex	fByName;

	mutable	std::unordered_map<type_code, FieldList> fByType;
	mutable	bool		fByTypeValid = false;
	mutable	type_code	fLastType = 0;
	mutable	const FieldList* fLastList = nullptr;
};

}	// namespace BPrivate

#endif	// MESSAGE_DATA_H
