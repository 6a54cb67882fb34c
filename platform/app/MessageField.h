#ifndef MESSAGE_FIELD_H
#define MESSAGE_FIELD_H

#include <SupportDefs.h>

#include <string>
#include <string_view>
#include <vector>

namespace BPrivate {

// One named field of a message: a type, a fixed-size flag and an ordered
// array of items. The items are kept back to back in one buffer; for
// variable-size items the end of every item but the last is remembered,
// so a field with a single item needs no second allocation.
class MessageField {
public:
	static const size_t	kMaxNameLength = 255;

						MessageField(std::string_view name, type_code type,
							bool fixedSize);

	const std::string&	Name() const { return fName; }
			void		SetName(std::string_view name) { fName = name; }
			type_code	Type() const { return fType; }
			bool		IsFixedSize() const { return fFixedSize; }
			int32		CountItems() const { return fCount; }

			// The caller checks the index.
			void		ItemAt(int32 index, const void** data,
							ssize_t* size) const;

			// A fixed-size field takes only items of the size of its first.
			status_t	AddItem(const void* data, ssize_t size);
			status_t	ReplaceItem(int32 index, const void* data,
							ssize_t size);
			void		RemoveItem(int32 index);
			void		Reserve(int32 count, ssize_t itemSize);

			// The bytes of the field's data in the flattened R5 form: the
			// items back to back, or each variable item behind its size and
			// padded to a multiple of eight.
			size_t		FlattenedDataSize() const;

			bool		HasSameItems(const MessageField& other) const;

	static	size_t		PaddedItemSize(size_t size)
							{ return (4 + size + 7) & ~size_t(7); }

private:
			size_t		_ItemStart(int32 index) const;
			size_t		_ItemEnd(int32 index) const;

			std::string	fName;
			type_code	fType;
			bool		fFixedSize;
			int32		fCount = 0;
			// Fixed fields: the size of every item.
			size_t		fItemSize = 0;
			// Variable fields: the sum of the padded item sizes.
			size_t		fPaddedSize = 0;
			// std::string for its small-buffer storage: most items are a few
			// bytes and then need no allocation of their own.
			std::string	fBytes;
			std::vector<uint32> fEnds;
};

}	// namespace BPrivate

#endif	// MESSAGE_FIELD_H
