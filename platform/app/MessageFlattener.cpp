// SPDX-License-Identifier: MIT
#include "MessageFlattener.h"

#include "MessageData.h"

#include <DataIO.h>

#include <string.h>

#include <memory>


namespace BPrivate {


// Field contents are written as they are kept, in host order.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
	"the flattened form is written little-endian from host-order values");

static const uint8 kMessageValid = 0x01;

static const uint8 kFieldValid = 0x01;
static const uint8 kFieldMini = 0x02;
static const uint8 kFieldFixedSize = 0x04;
static const uint8 kFieldSingleItem = 0x08;

// The largest data size that one byte holds: a field with 255 bytes of data keeps the short form,
// one with 256 takes four bytes each for size and count.
static const size_t kMaxMiniDataSize = 255;


static inline char*
Write8(char* to, uint8 value)
{
	*to = (char)value;
	return to + 1;
}


static inline char*
Write32(char* to, uint32 value)
{
	// The place need not be aligned to four, as single bytes and names lie between the numbers, so
	// the value is copied and not stored through a uint32 pointer.
	memcpy(to, &value, 4);
	return to + 4;
}


static inline char*
WriteBytes(char* to, const void* bytes, size_t size)
{
	if (size > 0)
		memcpy(to, bytes, size);
	return to + size;
}


// Names and most items are short.
static inline char*
WriteShortBytes(char* to, const void* bytes, size_t size)
{
	if (size > 64)
		return WriteBytes(to, bytes, size);
	CopyShortBytes(to, (const char*)bytes, size);
	return to + size;
}


MessageFlattener::MessageFlattener(uint32 what, const MessageData& data) :
	fWhat(what),
	fData(data)
{
}


size_t
MessageFlattener::FlattenedSize() const
{
	// An empty message takes 18 bytes: the header's 17 and the end marker.
	size_t size = kHeaderSize + 1;
	for (int32 i = 0; i < fData.CountFields(); i++)
		size += _EntrySize(*fData.FieldAt(i));
	return size;
}


status_t
MessageFlattener::Flatten(char* buffer, size_t bufferSize) const
{
	size_t size = FlattenedSize();
	if (size > kMaxFlattenedSize || size > bufferSize || buffer == NULL)
		return B_BAD_VALUE;

	char* to = _WriteHeader(buffer, size);
	for (int32 i = 0; i < fData.CountFields(); i++)
		to = _WriteField(to, *fData.FieldAt(i));
	// A flags byte without kFieldValid tells a reader that no field follows.
	Write8(to, 0);
	return B_OK;
}


status_t
MessageFlattener::Flatten(std::string* bytes) const
{
	size_t size = FlattenedSize();
	if (size > kMaxFlattenedSize)
		return B_BAD_VALUE;

	bytes->resize(size);
	return Flatten(bytes->data(), size);
}


status_t
MessageFlattener::Flatten(BDataIO* stream, size_t* written) const
{
	*written = 0;
	size_t size = FlattenedSize();
	if (size > kMaxFlattenedSize || stream == NULL)
		return B_BAD_VALUE;

	std::unique_ptr<char[]> window(new char[kStreamWindow]);
	char* to = _WriteHeader(window.get(), size);
	status_t status = B_OK;
	// After a failed write this writes nothing more, so status keeps the first error; what the
	// failing write reports in done is still counted.
	auto flush = [&](const char* from, size_t length) {
		size_t done = 0;
		if (status == B_OK)
			status = stream->WriteExactly(from, length, &done);
		*written += done;
	};

	for (int32 i = 0; i < fData.CountFields() && status == B_OK; i++) {
		const MessageField& field = *fData.FieldAt(i);
		size_t entrySize = _EntrySize(field);
		// An entry that does not fit behind the bytes already waiting sends those out first. With
		// 60000 bytes in use 5536 are free, so an entry of 6000 goes to the start of the emptied
		// window.
		if (entrySize > kStreamWindow - (to - window.get())) {
			flush(window.get(), to - window.get());
			to = window.get();
		}
		if (entrySize <= kStreamWindow) {
			to = _WriteField(to, field);
			continue;
		}

		// An entry of this size also failed the test above, so the window has been flushed and the
		// bytes reach the stream in order.
		std::unique_ptr<char[]> large(new char[entrySize]);
		_WriteField(large.get(), field);
		flush(large.get(), entrySize);
	}
	to = Write8(to, 0);
	flush(window.get(), to - window.get());
	return status;
}


// The checksum covers the size, so the size must be known first.
char*
MessageFlattener::_WriteHeader(char* to, size_t size) const
{
	char* header = to;
	to = Write32(to, kMagic);
	to = Write32(to, 0);
	to = Write32(to, size);
	to = Write32(to, fWhat);
	to = Write8(to, kMessageValid);
	// The sum starts behind its own slot and takes nine bytes: the size, fWhat and the flags byte.
	// All three must be in place before this line.
	Write32(header + 4, Checksum(header + 8, kHeaderSize - 8));
	return to;
}


uint32
MessageFlattener::Checksum(const char* bytes, size_t length)
{
	// Whole groups of four count as big-endian numbers whatever the byte
	// order of the message; the bytes left over are folded in the same way.
	const uint8* data = (const uint8*)bytes;
	uint32 sum = 0;
	size_t i = 0;
	for (; i + 4 <= length; i += 4) {
		sum += ((uint32)data[i] << 24) | ((uint32)data[i + 1] << 16)
			| ((uint32)data[i + 2] << 8) | data[i + 3];
	}

	// Of the header's nine bytes one is left over, the flags byte, which adds 1 to the sum.
	uint32 tail = 0;
	for (; i < length; i++)
		tail = (tail << 8) | data[i];
	return sum + tail;
}


// Has to count exactly what _WriteField() writes, since buffers and the size in the header rely on
// it. A single fixed-size item of four bytes named "id" takes 1 + 4 + 0 + 1 + 1 + 2 + 4 = 13
// bytes.
size_t
MessageFlattener::_EntrySize(const MessageField& field)
{
	size_t dataSize = field.FlattenedDataSize();
	bool mini = dataSize <= kMaxMiniDataSize;
	size_t countSize = field.CountItems() == 1 ? 0 : mini ? 1 : 4;
	size_t sizeSize = mini ? 1 : 4;
	return 1 + 4 + countSize + sizeSize + 1 + field.Name().size() + dataSize;
}


char*
MessageFlattener::_WriteField(char* to, const MessageField& field)
{
	size_t dataSize = field.FlattenedDataSize();
	int32 count = field.CountItems();
	bool mini = dataSize <= kMaxMiniDataSize;

	uint8 flags = kFieldValid;
	if (mini)
		flags |= kFieldMini;
	if (field.IsFixedSize())
		flags |= kFieldFixedSize;
	if (count == 1)
		flags |= kFieldSingleItem;

	to = Write8(to, flags);
	to = Write32(to, field.Type());
	if (count != 1)
		to = mini ? Write8(to, count) : Write32(to, count);
	to = mini ? Write8(to, dataSize) : Write32(to, dataSize);
	to = Write8(to, field.Name().size());
	to = WriteShortBytes(to, field.Name().data(), field.Name().size());

	for (int32 i = 0; i < count; i++) {
		const void* item;
		ssize_t size;
		field.ItemAt(i, &item, &size);
		if (field.IsFixedSize()) {
			to = WriteBytes(to, item, size);
			continue;
		}

		// The padding lies in the item's last eight bytes, which are
		// cleared first.
		size_t padded = MessageField::PaddedItemSize(size);
		// An item of 5 bytes is padded to 16: bytes 8 to 15 are cleared, the size goes to 0 to 3
		// and the item to 4 to 8, which leaves 9 to 15 zero. Clearing later would wipe the item's
		// end.
		memset(to + padded - 8, 0, 8);
		Write32(to, size);
		WriteShortBytes(to + 4, item, size);
		to += padded;
	}
	return to;
}


} // namespace BPrivate
