// SPDX-License-Identifier: MIT
#ifndef FIELD_INDEX_H
#define FIELD_INDEX_H

#include <SupportDefs.h>

#include "LargeBlock.h"

#include <string_view>
#include <vector>

// Inside the library only: calls between its parts go straight to them.
#pragma GCC visibility push(hidden)

namespace BPrivate {

class FieldList;

// The fields of a message by name: an open-addressed table of the names'
// hashes and the fields' positions in the message, so that a look-up
// touches one array and then the one field it finds, and a field costs
// the table eight bytes.
// clang-format off
class FieldIndex {
public:
	typedef FieldList Fields;

	// The position of the field with that name, or -1.
			int32		Find(std::string_view name,
							const Fields& fields) const;
	// Adds the field at that position, unless one of the same name is
	// there already: then that one's position is returned and nothing
	// changes; -1 when the field was added.
			int32		Insert(int32 position, const Fields& fields);
	// Forgets the field at the position, and moves the fields after it
	// one place forward, as taking it out of the message does.
			void		Remove(int32 position, const Fields& fields);
	// Forgets the field at the position and nothing else, as before it
	// changes its name.
			void		Forget(int32 position, const Fields& fields);
			void		Clear();
			void		Reserve(size_t count);
	// Indexes all the fields at once, much faster than one by one for a
	// large message, from the hashes of their names (Hash()) taken as they
	// were added; false when two of them share a name.
			bool		Build(const Fields& fields,
							const std::vector<uint32>& hashes);

	static	uint32		Hash(std::string_view name);

private:
	struct Slot {
		uint32			hash;
		// -1 for an empty slot.
		int32			position;
	};

			size_t		_Home(uint32 hash) const;
			size_t		_SlotOf(std::string_view name, uint32 hash,
							const Fields& fields) const;
			void		_Resize(size_t capacity);

			std::vector<Slot, LargeBlockAllocator<Slot>> fSlots;
			size_t		fCount = 0;
			int32		fShift = 32;
};
// clang-format on

} // namespace BPrivate

#pragma GCC visibility pop

#endif // FIELD_INDEX_H
