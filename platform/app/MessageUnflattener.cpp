// SPDX-License-Identifier: MIT
#include "MessageUnflattener.h"

#include "MessageData.h"
#include "MessageFlattener.h"

#include <DataIO.h>
#include <TypeConstants.h>

#include <string.h>

#include <algorithm>


namespace BPrivate {


static const uint32 kR5Magic = 'FOB1';
static const uint32 kR5SwappedMagic = 0x31424f46;
// On a little-endian disk the bytes read "HMF1".
static const uint32 kNativeMagic = 0x31464d48;
static const uint32 kNativeSwappedMagic = 0x484d4631;

static const size_t kR5HeaderSize = 17;
static const size_t kR5MinimumSize = kR5HeaderSize + 1;
static const uint8 kR5HasTarget = 0x02;
static const uint8 kR5HasReply = 0x04;
static const size_t kR5TargetSize = 4;
static const size_t kR5ReplySize = 16;

static const uint8 kR5FieldValid = 0x01;
static const uint8 kR5FieldMini = 0x02;
static const uint8 kR5FieldFixedSize = 0x04;
static const uint8 kR5FieldSingleItem = 0x08;

static const size_t kNativeHeaderSize = 48;
static const size_t kNativeFieldSize = 24;
static const uint32 kNativeMessageValid = 0x01;
static const uint16 kNativeFieldValid = 0x01;
static const uint16 kNativeFieldFixedSize = 0x02;

// Streams are read ahead in steps of this size, within the message; a
// field larger than that is read in steps no larger than what already
// arrived, so a size field that lies costs at most twice the bytes the
// stream holds.
static const size_t kMinimumReadStep = 64 * 1024;
// Storage for a streamed message is reserved up to this size at once.
static const size_t kLargestReserve = 32 * 1024 * 1024;


static inline uint32
ReadHost32(const char* from)
{
	uint32 value;
	memcpy(&value, from, 4);
	return value;
}


static inline uint16
ReadHost16(const char* from)
{
	uint16 value;
	memcpy(&value, from, 2);
	return value;
}


// Whether a name holds a zero byte, which no name may; eight bytes a step,
// as names are short and the library's search costs more to start.
static inline bool
HasZeroByte(const char* bytes, size_t size)
{
	const uint64 kLow = 0x0101010101010101ull;
	const uint64 kHigh = 0x8080808080808080ull;
	size_t i = 0;
	for (; i + 8 <= size; i += 8) {
		uint64 word;
		memcpy(&word, bytes + i, 8);
		if (((word - kLow) & ~word & kHigh) != 0)
			return true;
	}
	for (; i < size; i++) {
		if (bytes[i] == '\0')
			return true;
	}
	return false;
}


// The unit in which the contents of a fixed-size item of a type written by
// a host of the other byte order are swapped; 0 for contents that have no
// byte order.
static size_t
SwapUnit(type_code type, size_t itemSize)
{
	switch (type) {
		case B_POINT_TYPE:
		case B_RECT_TYPE:
			return 4;

		case B_INT16_TYPE:
		case B_UINT16_TYPE:
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_FLOAT_TYPE:
		case B_DOUBLE_TYPE:
		case B_OFF_T_TYPE:
		case B_SIZE_T_TYPE:
		case B_SSIZE_T_TYPE:
		case B_TIME_TYPE:
		case B_POINTER_TYPE:
			return itemSize == 2 || itemSize == 4 || itemSize == 8 ? itemSize
																   : 0;

		default:
			return 0;
	}
}


static void
SwapUnits(char* data, size_t size, size_t unit)
{
	for (size_t offset = 0; offset + unit <= size; offset += unit) {
		for (size_t i = 0; i < unit / 2; i++) {
			char byte = data[offset + i];
			data[offset + i] = data[offset + unit - 1 - i];
			data[offset + unit - 1 - i] = byte;
		}
	}
}


MessageUnflattener::MessageUnflattener(const char* buffer, size_t size,
	int32 depth) :
	fBuffer(buffer),
	fSize(size),
	fDepth(depth)
{
}


MessageUnflattener::MessageUnflattener(BDataIO* stream) :
	fStream(stream)
{
}


status_t
MessageUnflattener::Unflatten(uint32* what, MessageData* data)
{
	if (fStream != NULL)
		return _UnflattenStream(what, data);
	return _UnflattenBuffer(what, data);
}


status_t
MessageUnflattener::_UnflattenBuffer(uint32* what, MessageData* data)
{
	if (fDepth > kMaxNestingDepth)
		return B_BAD_DATA;
	if (fBuffer == NULL)
		return B_BAD_VALUE;
	if (fSize < 4)
		return B_BAD_DATA;

	size_t headerSize;
	status_t status = HeaderSize(fBuffer, &headerSize);
	if (status != B_OK)
		return status;
	if (fSize < headerSize)
		return B_BAD_DATA;

	size_t size;
	status = MessageSize(fBuffer, &size);
	if (status != B_OK)
		return status;
	if (size > fSize)
		return B_BAD_DATA;

	// From here on only the message's own bytes count; its fields take
	// about as many bytes as it has.
	fSize = size;
	data->Reserve(0, size);
	if (ReadHost32(fBuffer) == kNativeMagic)
		return _UnflattenNative(what, data);
	return _UnflattenR5(what, data);
}


status_t
MessageUnflattener::HeaderSize(const char* magic, size_t* size)
{
	switch (ReadHost32(magic)) {
		case kR5Magic:
		case kR5SwappedMagic:
			*size = kR5HeaderSize;
			return B_OK;

		case kNativeMagic:
			*size = kNativeHeaderSize;
			return B_OK;

		case kNativeSwappedMagic:
			return B_NOT_SUPPORTED;

		default:
			return B_NOT_A_MESSAGE;
	}
}


status_t
MessageUnflattener::MessageSize(const char* header, size_t* size)
{
	uint32 magic = ReadHost32(header);
	if (magic == kR5Magic || magic == kR5SwappedMagic) {
		uint32 value = ReadHost32(header + 8);
		if (magic == kR5SwappedMagic)
			value = __builtin_bswap32(value);
		if ((int32)value < (int32)kR5MinimumSize)
			return B_BAD_DATA;
		*size = value;
		return B_OK;
	}

	if (magic != kNativeMagic)
		return HeaderSize(header, size);

	int32 dataSize = ReadHost32(header + 36);
	int32 fieldCount = ReadHost32(header + 40);
	int32 tableSize = ReadHost32(header + 44);
	if (dataSize < 0 || fieldCount < 0 || tableSize < 0)
		return B_BAD_DATA;
	*size = kNativeHeaderSize + 4 * (size_t)tableSize
		+ kNativeFieldSize * (size_t)fieldCount + (size_t)dataSize;
	return B_OK;
}


status_t
MessageUnflattener::_UnflattenStream(uint32* what, MessageData* data)
{
	// Nothing past the header is read before the header tells the size.
	fSize = 4;
	const char* header = _Peek(4);
	size_t headerSize = 0;
	status_t status = header != NULL ? HeaderSize(header, &headerSize)
									 : (status_t)B_BAD_DATA;

	size_t size = 0;
	if (status == B_OK) {
		fSize = headerSize;
		header = _Peek(headerSize);
		status = header != NULL ? MessageSize(header, &size)
								: (status_t)B_BAD_DATA;
	}
	if (status == B_OK && (size < headerSize || size > kMaxStreamMessageSize))
		status = B_BAD_DATA;

	if (status == B_OK) {
		fSize = size;
		// Its fields take about as many bytes as the message has; a size
		// that lies reserves address space and no more, within a bound.
		data->Reserve(0, std::min(size, kLargestReserve));
		if (ReadHost32(header) != kNativeMagic)
			status = _UnflattenR5(what, data);
		else if ((fBuffer = _Peek(size)) == NULL)
			status = B_BAD_DATA;
		else {
			// All of it is in the window now, which stays as it is.
			fStream = NULL;
			status = _UnflattenNative(what, data);
		}
	}

	// A stream that fails says why.
	if (status != B_OK && fStreamStatus != B_OK)
		return fStreamStatus;
	return status;
}


status_t
MessageUnflattener::_UnflattenR5(uint32* what, MessageData* data)
{
	fPosition = 0;
	const char* magic = _Peek(4);
	if (magic == NULL)
		return B_BAD_DATA;
	fSwap = ReadHost32(magic) == kR5SwappedMagic;
	fPosition = 4;

	// The checksum is not relied on: readers of the form never have.
	uint32 checksum;
	uint32 size;
	uint8 flags;
	if (!_Read32(&checksum) || !_Read32(&size) || !_Read32(what)
		|| !_Read8(&flags)) {
		return B_BAD_DATA;
	}

	// Delivery details travel in these sections; a message read back has
	// no delivery, so they are skipped.
	const char* skipped;
	if ((flags & kR5HasTarget) != 0 && !_ReadBytes(kR5TargetSize, &skipped))
		return B_BAD_DATA;
	if ((flags & kR5HasReply) != 0 && !_ReadBytes(kR5ReplySize, &skipped))
		return B_BAD_DATA;

	while (true) {
		uint8 fieldFlags;
		if (!_Read8(&fieldFlags))
			return B_BAD_DATA;
		if ((fieldFlags & kR5FieldValid) == 0)
			break;

		status_t status = _ReadR5Field(fieldFlags, data);
		if (status != B_OK)
			return status;
	}

	// The end marker is the message's last byte.
	if (fPosition != fSize || data->IndexFields() != B_OK)
		return B_BAD_DATA;
	return B_OK;
}


status_t
MessageUnflattener::_ReadR5Field(uint8 flags, MessageData* data)
{
	bool mini = (flags & kR5FieldMini) != 0;
	bool fixedSize = (flags & kR5FieldFixedSize) != 0;

	// The type, the count unless there is one item, the data size and the
	// name's length, read in one go.
	bool single = (flags & kR5FieldSingleItem) != 0;
	size_t sizeBytes = mini ? 1 : 4;
	const char* header;
	if (!_ReadBytes(4 + (single ? 0 : sizeBytes) + sizeBytes + 1, &header))
		return B_BAD_DATA;

	uint32 type = _Swap32(ReadHost32(header));
	header += 4;
	uint32 count = 1;
	if (!single) {
		count = mini ? (uint8)*header : _Swap32(ReadHost32(header));
		header += sizeBytes;
	}
	uint32 dataSize = mini ? (uint8)*header : _Swap32(ReadHost32(header));
	uint8 nameLength = header[sizeBytes];

	// Every item takes at least one byte, a variable one at least four.
	size_t minimumItemSize = fixedSize ? 1 : 4;
	if (count == 0 || dataSize == 0 || dataSize > fSize - fPosition
		|| (uint64)count * minimumItemSize > dataSize) {
		return B_BAD_DATA;
	}

	// The name and the items are at hand together.
	const char* name;
	if (!_ReadBytes(nameLength + (size_t)dataSize, &name)
		|| HasZeroByte(name, nameLength)) {
		return B_BAD_DATA;
	}
	const char* items = name + nameLength;

	// A name twice is refused once all fields are read.
	std::string_view fieldName(name, nameLength);
	if (count == 1 && _TakesItemAsItIs(type, fixedSize))
		return _ReadR5Item(data, fieldName, type, fixedSize, items, dataSize);

	// Only once the bytes are there: a size that lies costs nothing.
	MessageField* field = data->AppendField(fieldName, type, fixedSize,
		fixedSize ? dataSize : dataSize - 4 * (size_t)count);
	if (field == NULL)
		return B_NO_MEMORY;
	return _ReadR5Items(data, field, items, count, dataSize);
}


// Most fields hold one item, which is taken straight into a new field.
status_t
MessageUnflattener::_ReadR5Item(MessageData* data, std::string_view name,
	type_code type, bool fixedSize, const char* items, size_t dataSize)
{
	const char* item = items;
	size_t size = dataSize;
	if (!fixedSize) {
		// The item behind its size, padded or, last in the message, not.
		size = _Swap32(ReadHost32(items));
		if (size > dataSize - 4
			|| MessageField::PaddedItemSize(size) < dataSize) {
			return B_BAD_DATA;
		}
		item = items + 4;
	}

	if (data->AppendField(name, type, fixedSize, item, size) == NULL)
		return B_NO_MEMORY;
	return B_OK;
}


// Whether an item of the type is kept byte for byte as it was read.
bool
MessageUnflattener::_TakesItemAsItIs(type_code type, bool fixedSize) const
{
	// A message field's items are read as messages, also in a field
	// flagged fixed-size (AddData's default), so that none that is not a
	// message gets in.
	if (type == B_MESSAGE_TYPE)
		return false;
	if (!fSwap)
		return true;
	return fixedSize ? SwapUnit(type, 8) == 0 : type != B_REF_TYPE;
}


status_t
MessageUnflattener::_ReadR5Items(MessageData* data, MessageField* field,
	const char* items, int32 count, size_t dataSize)
{
	if (count > 1) {
		data->ReserveItems(field, count,
			field->IsFixedSize() ? dataSize : dataSize - 4 * (size_t)count);
	}
	if (field->IsFixedSize())
		return _AddFixedItems(data, field, items, count, dataSize);

	size_t offset = 0;
	for (int32 i = 0; i < count; i++) {
		if (dataSize - offset < 4)
			return B_BAD_DATA;
		uint32 itemSize = _Swap32(ReadHost32(items + offset));
		if (itemSize > dataSize - offset - 4)
			return B_BAD_DATA;

		status_t status = _AddItem(data, field, items + offset + 4, itemSize);
		if (status != B_OK)
			return status;

		// Writers pad every item; a last item without its padding is
		// still whole, so it is accepted.
		offset += std::min(MessageField::PaddedItemSize(itemSize),
			dataSize - offset);
	}
	return offset == dataSize ? B_OK : B_BAD_DATA;
}


status_t
MessageUnflattener::_UnflattenNative(uint32* what, MessageData* data)
{
	*what = ReadHost32(fBuffer + 4);
	if ((ReadHost32(fBuffer + 8) & kNativeMessageValid) == 0)
		return B_BAD_DATA;

	// MessageSize() checked that the table and data area fit.
	size_t areaSize = ReadHost32(fBuffer + 36);
	int32 fieldCount = ReadHost32(fBuffer + 40);
	size_t tableSize = ReadHost32(fBuffer + 44);
	const char* table = fBuffer + kNativeHeaderSize + 4 * tableSize;
	const char* area = table + kNativeFieldSize * fieldCount;

	data->Reserve(fieldCount, areaSize);
	for (int32 i = 0; i < fieldCount; i++) {
		status_t status = _ReadNativeField(table + kNativeFieldSize * i, area,
			areaSize, data);
		if (status != B_OK)
			return status;
	}

	fPosition = fSize;
	return data->IndexFields() == B_OK ? B_OK : B_BAD_DATA;
}


status_t
MessageUnflattener::_ReadNativeField(const char* entry, const char* area,
	size_t areaSize, MessageData* data)
{
	uint16 flags = ReadHost16(entry);
	size_t nameLength = ReadHost16(entry + 2);
	type_code type = ReadHost32(entry + 4);
	int32 count = ReadHost32(entry + 8);
	int32 dataSize = ReadHost32(entry + 12);
	int32 offset = ReadHost32(entry + 16);

	// The name length counts the name's terminating zero.
	if ((flags & kNativeFieldValid) == 0 || nameLength == 0
		|| nameLength > MessageField::kMaxNameLength + 1 || count <= 0
		|| dataSize <= 0 || offset < 0
		|| (size_t)offset + nameLength + dataSize > areaSize) {
		return B_BAD_DATA;
	}

	const char* name = area + offset;
	if (name[nameLength - 1] != '\0'
		|| memchr(name, '\0', nameLength - 1) != NULL) {
		return B_BAD_DATA;
	}

	// A name that is too long is refused here, a name twice once all
	// fields are read.
	bool fixedSize = (flags & kNativeFieldFixedSize) != 0;
	size_t minimumItemSize = fixedSize ? 1 : 4;
	if ((size_t)count > dataSize / minimumItemSize)
		return B_BAD_DATA;

	MessageField* field
		= data->AppendField(std::string_view(name, nameLength - 1), type,
			fixedSize, fixedSize ? dataSize : dataSize - 4 * (size_t)count);
	if (field == NULL)
		return B_NO_MEMORY;
	return _ReadNativeItems(data, field, name + nameLength, count, dataSize);
}


status_t
MessageUnflattener::_ReadNativeItems(MessageData* data, MessageField* field,
	const char* items, int32 count, size_t dataSize)
{
	if (count > 1) {
		data->ReserveItems(field, count,
			field->IsFixedSize() ? dataSize : dataSize - 4 * (size_t)count);
	}
	if (field->IsFixedSize())
		return _AddFixedItems(data, field, items, count, dataSize);

	// Variable items follow their sizes without padding.
	size_t offset = 0;
	for (int32 i = 0; i < count; i++) {
		if (dataSize - offset < 4)
			return B_BAD_DATA;
		uint32 itemSize = ReadHost32(items + offset);
		if (itemSize > dataSize - offset - 4)
			return B_BAD_DATA;

		status_t status = _AddItem(data, field, items + offset + 4, itemSize);
		if (status != B_OK)
			return status;
		offset += 4 + itemSize;
	}
	return offset == dataSize ? B_OK : B_BAD_DATA;
}


// Both forms store fixed-size items back to back; their size is the data
// size shared out over the count.
status_t
MessageUnflattener::_AddFixedItems(MessageData* data, MessageField* field,
	const char* items, int32 count, size_t dataSize)
{
	if (dataSize % count != 0)
		return B_BAD_DATA;
	size_t itemSize = dataSize / count;
	for (int32 i = 0; i < count; i++) {
		status_t status = _AddItem(data, field, items + i * itemSize, itemSize);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}


status_t
MessageUnflattener::_AddItem(MessageData* data, MessageField* field,
	const char* item, size_t size)
{
	if (field->Type() == B_MESSAGE_TYPE)
		return _AddNestedMessage(data, field, item, size);

	if (fSwap) {
		size_t unit = field->IsFixedSize() ? SwapUnit(field->Type(), size) : 0;
		bool isRef = field->Type() == B_REF_TYPE && !field->IsFixedSize();
		if (unit != 0 || (isRef && size >= 12)) {
			fScratch.assign(item, size);
			if (isRef) {
				// Device and directory; the name has no byte order.
				SwapUnits(fScratch.data(), 4, 4);
				SwapUnits(fScratch.data() + 4, 8, 8);
			} else
				SwapUnits(fScratch.data(), size, unit);
			item = fScratch.data();
		}
	}

	status_t status = data->AddItem(field, item, size);
	return status == B_NO_MEMORY ? status : status == B_OK ? B_OK : B_BAD_DATA;
}


status_t
MessageUnflattener::_AddNestedMessage(MessageData* data, MessageField* field,
	const char* item, size_t size)
{
	// A nested message is decoded whatever its form and kept in the form
	// this side writes, so that it flattens again like any other.
	MessageData nested;
	uint32 what = 0;
	MessageUnflattener reader(item, size, fDepth + 1);
	status_t status = reader.Unflatten(&what, &nested);
	if (status == B_NO_MEMORY)
		return status;
	if (status != B_OK || reader.fSize != size)
		return B_BAD_DATA;

	std::string bytes;
	status = MessageFlattener(what, nested).Flatten(&bytes);
	if (status != B_OK)
		return B_BAD_DATA;
	status = data->AddItem(field, bytes.data(), bytes.size());
	return status == B_NO_MEMORY ? status : status == B_OK ? B_OK : B_BAD_DATA;
}


inline const char*
MessageUnflattener::_Peek(size_t size)
{
	if (fSize - fPosition < size)
		return NULL;
	if (fStream == NULL)
		return fBuffer + fPosition;
	if (fWindowStart + fWindowLength - fPosition < size && !_Fill(size))
		return NULL;
	return fWindow.data() + (fPosition - fWindowStart);
}


// Makes the window hold the next size bytes. _Peek() made sure that the
// message has them.
bool
MessageUnflattener::_Fill(size_t size)
{
	if (fStreamStatus != B_OK)
		return false;

	// Bytes that were read already are kept only while still ahead.
	size_t kept = fWindowStart + fWindowLength - fPosition;
	memmove(fWindow.data(), fWindow.data() + (fPosition - fWindowStart), kept);
	fWindowStart = fPosition;
	fWindowLength = kept;

	while (fWindowLength < size) {
		size_t left = fSize - (fWindowStart + fWindowLength);
		size_t step = std::min(std::max(fWindowLength, kMinimumReadStep), left);
		if (fWindow.size() < fWindowLength + step)
			fWindow.resize(fWindowLength + step);
		status_t status
			= fStream->ReadExactly(fWindow.data() + fWindowLength, step);
		if (status != B_OK) {
			fStreamStatus = status == B_PARTITION_TOO_SMALL
				? (status_t)B_BAD_DATA
				: status;
			return false;
		}
		fWindowLength += step;
	}
	return true;
}


inline bool
MessageUnflattener::_Read8(uint8* value)
{
	const char* bytes = _Peek(1);
	if (bytes == NULL)
		return false;
	*value = (uint8)bytes[0];
	fPosition++;
	return true;
}


inline bool
MessageUnflattener::_Read32(uint32* value)
{
	const char* bytes = _Peek(4);
	if (bytes == NULL)
		return false;
	*value = _Swap32(ReadHost32(bytes));
	fPosition += 4;
	return true;
}


inline bool
MessageUnflattener::_ReadBytes(size_t size, const char** bytes)
{
	*bytes = _Peek(size);
	if (*bytes == NULL)
		return false;
	fPosition += size;
	return true;
}


inline uint32
MessageUnflattener::_Swap32(uint32 value) const
{
	return fSwap ? __builtin_bswap32(value) : value;
}


} // namespace BPrivate
