#ifndef FIELD_INDEX_H
#define FIELD_INDEX_H

#include <SupportDefs.h>

#include <string_view>
#include <vector>

namespace BPrivate {

class MessageField;

// The fields of a message by name: an open-addressed table of the names'
// hashes and the fields, so that a look-up touches one array and then the
// one field it finds, and adding a field allocates nothing of its own.
class FieldIndex {
public:
			MessageField* Find(std::string_view name) const;
			// Adds the field, unless one of the same name is there already:
			// then that one is returned and nothing changes.
			MessageField* Insert(MessageField* field);
			void		Remove(MessageField* field);
			void		Clear();
			void		Reserve(size_t count);

private:
	struct Slot {
		uint32			hash;
		MessageField*	field;
	};

	static	uint32		_Hash(std::string_view name);
			size_t		_Home(uint32 hash) const;
			size_t		_SlotOf(std::string_view name, uint32 hash) const;
			void		_Resize(size_t capacity);

			std::vector<Slot> fSlots;
			size_t		fCount = 0;
			int32		fShift = 32;
};

}	// namespace BPrivate

#endif	// FIELD_INDEX_H
