// SPDX-License-Identifier: MIT
#ifndef MESSAGE_DATA_H
#define MESSAGE_DATA_H

#include "FieldIndex.h"
#include "MessageField.h"

#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BPrivate {

// The fields of a message in first-added order, with an index by name and,
// built when first asked for, one by type, so that stepping through the
// fields of one type costs O(1) a step. The fields themselves sit in a
// deque: adding one moves none of the others, and none costs an
// allocation of its own.
// clang-format off
struct MessageData {
public:
						MessageData() = default;
						MessageData(const MessageData& other);
			MessageData& operator=(const MessageData& other) = delete;

			int32		CountFields() const { return fFields.size(); }
			MessageField* FieldAt(int32 index) const
							{ return const_cast<MessageField*>(
								&fFields[index]); }
			MessageField* FindField(std::string_view name) const;

			// Fails with B_BAD_VALUE for a name longer than the form allows,
			// B_NAME_IN_USE when the message has a field of that name.
			status_t	AddField(std::string_view name, type_code type,
							bool fixedSize, MessageField** _field);
			void		RemoveField(MessageField* field);
			// Adds a field without looking for one of the same name, or
			// returns null for a name that is too long. IndexFields() then
			// checks them all at once, which is much faster for a large
			// message; nothing else is asked of the message in between.
			MessageField* AppendField(std::string_view name, type_code type,
							bool fixedSize);
			// B_NAME_IN_USE when two fields share a name.
			status_t	IndexFields();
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
			int32		_PositionOf(const MessageField* field) const;

			std::deque<MessageField> fFields;
			// The fields' types side by side, so that the lists by type are
			// built without visiting every field.
			std::vector<type_code> fTypes;
			FieldIndex	fByName;

	mutable	std::unordered_map<type_code, FieldList> fByType;
	mutable	bool		fByTypeValid = false;
	mutable	type_code	fLastType = 0;
	mutable	const FieldList* fLastList = NULL;
};
// clang-format on

} // namespace BPrivate

#endif // MESSAGE_DATA_H
