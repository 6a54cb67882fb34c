// SPDX-License-Identifier: MIT
#ifndef MESSAGE_DATA_H
#define MESSAGE_DATA_H

#include "FieldArena.h"
#include "FieldIndex.h"
#include "FieldList.h"
#include "MessageField.h"

#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

// Inside the library only: calls between its parts go straight to them.
#pragma GCC visibility push(hidden)

namespace BPrivate {

// The fields of a message in first-added order, with an index by name and,
// built when first asked for, one by type, so that stepping through the
// fields of one type costs O(1) a step. The fields' names and items sit in
// the data's arena, the fields themselves in a list of large blocks.
//
// Copies of a message share their data until one of them changes it: a
// writer asks for Writable(), which gives it data of its own first when
// the data is shared. Shared data is only read, and may be read from
// several threads at once; the one part built on reading, the index by
// type, is built once under a lock.
//
// Pointers into the items stay good until the message changes: a change
// may move the bytes of the field it changes, and taking fields out may
// move all of them together.
struct __attribute__((visibility("hidden"))) MessageData {
public:
	MessageData() = default;
	~MessageData();
	MessageData(const MessageData&) = delete;
	MessageData& operator=(const MessageData&) = delete;

	// Another holder of the same data; Unshare() lets go of it.
	MessageData* Share();
	void Unshare();
	// Data this holder may change: the same when no one else holds
	// it, else a copy that it holds alone instead. Throws
	// std::bad_alloc when no memory is left for the copy.
	static MessageData* Writable(MessageData*& data);

	int32 CountFields() const { return fFields.size(); }
	MessageField* FieldAt(int32 index) const
	{
		return const_cast<MessageField*>(&fFields[index]);
	}
	MessageField* FindField(std::string_view name) const;

	// Fails with B_BAD_VALUE for a name longer than the form allows,
	// B_NAME_IN_USE when the message has a field of that name. The
	// field stays where it is until fields are taken out.
	status_t AddField(std::string_view name, type_code type, bool fixedSize,
		MessageField** _field);
	void RemoveField(MessageField* field);
	// Adds a field, with room for itemsSize bytes of items, without
	// looking for one of the same name, or returns null for a name
	// that is too long or when no memory is left. IndexFields()
	// then checks them all at once, which is much faster for a
	// large message; nothing else is asked of the message in
	// between.
	MessageField* AppendField(std::string_view name, type_code type,
		bool fixedSize, size_t itemsSize);
	// The same with its one item.
	MessageField* AppendField(std::string_view name, type_code type,
		bool fixedSize, const void* item, size_t itemSize);
	// B_NAME_IN_USE when two fields share a name.
	status_t IndexFields();
	status_t RenameField(MessageField* field, std::string_view newName);
	void MakeEmpty();
	// Room for the fields and their bytes in all.
	void Reserve(int32 fieldCount, size_t bytes);

	// Changes to the items of a field of this data.
	status_t AddItem(MessageField* field, const void* data, ssize_t size);
	status_t ReplaceItem(MessageField* field, int32 index, const void* data,
		ssize_t size);
	void RemoveItem(MessageField* field, int32 index);
	void ReserveItems(MessageField* field, int32 count, ssize_t itemsSize);

	// The index-th field of the type, or null past the end; its
	// place among all fields goes to *position when asked for.
	MessageField* FieldOfType(type_code type, int32 index,
		int32* position = NULL) const;
	int32 CountFieldsOfType(type_code type) const;

private:
	struct TypeList {
		type_code type;
		std::vector<int32> positions;
	};
	typedef std::vector<TypeList> TypeLists;

	MessageData* _Clone() const;
	MessageField* _Appended(MessageField* field, const uint32* hash);
	void _FreeFields();
	void _Compact();
	void _AddType(type_code type);
	void _ForgetTypes();
	const TypeList* _ListOf(type_code type) const;
	const TypeLists& _TypeLists() const;
	int32 _PositionOf(const MessageField* field) const;

	std::atomic<int32> fReferences{1};
	FieldArena fArena;
	FieldList fFields;
	FieldIndex fByName;
	// The hashes of the names of fields appended and not yet
	// indexed.
	std::vector<uint32> fPendingHashes;
	// Until fields of two types were added, the fields of a type
	// are all fields or none, and no index by type is needed.
	type_code fOnlyType = 0;
	bool fMixedTypes = false;
	// Whether any field keeps the ends of its items.
	bool fHasEnds = false;

	mutable std::mutex fByTypeLock;
	mutable std::atomic<TypeLists*> fByType{NULL};
};

} // namespace BPrivate

#pragma GCC visibility pop

#endif // MESSAGE_DATA_H
