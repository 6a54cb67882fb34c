// SPDX-License-Identifier: MIT
#ifndef MESSAGE_UNFLATTENER_H
#define MESSAGE_UNFLATTENER_H

#include <SupportDefs.h>

#include <string>
#include <string_view>

class BDataIO;

// Inside the library only: calls between its parts go straight to them.
#pragma GCC visibility push(hidden)

namespace BPrivate {

struct MessageData;
class MessageField;

// Reads a flattened message: the R5 form in either byte order and the
// native form in little-endian order. Every count and size is checked
// against the bytes at hand before it is used, nested messages are read
// to a bounded depth and kept in the R5 little-endian form.
//
// From a stream, the R5 form is read field by field through a window that
// holds the field at hand, so a huge document never sits in memory twice;
// the native form, whose table points anywhere into its data, is read
// whole first. Either way nothing past the message is read.
//
// Results: B_NOT_A_MESSAGE for an unknown magic, B_NOT_SUPPORTED for the
// big-endian native form, B_BAD_DATA for truncated or inconsistent bytes.
// clang-format off
class MessageUnflattener {
public:
	static const int32	kMaxNestingDepth = 64;
	// The largest message read from a stream, far beyond any settings file.
	static const size_t	kMaxStreamMessageSize = 256 * 1024 * 1024;
	// Enough bytes to learn a message's size, whatever its form.
	static const size_t	kMaxHeaderSize = 48;

						MessageUnflattener(const char* buffer, size_t size,
							int32 depth = 0);
	explicit			MessageUnflattener(BDataIO* stream);

			// Reads the message at the start of the buffer, which may hold
			// more bytes after it, or the next message of the stream.
			status_t	Unflatten(uint32* what, MessageData* data);

	// How many header bytes a message with these first four bytes needs to
	// tell its size, and the size they tell.
	static	status_t	HeaderSize(const char* magic, size_t* size);
	static	status_t	MessageSize(const char* header, size_t* size);

private:
			status_t	_UnflattenBuffer(uint32* what, MessageData* data);
			status_t	_UnflattenStream(uint32* what, MessageData* data);
			status_t	_UnflattenR5(uint32* what, MessageData* data);
			status_t	_ReadR5Field(uint8 flags, MessageData* data);
			status_t	_ReadR5Item(MessageData* data, std::string_view name,
							type_code type, bool fixedSize, const char* items,
							size_t dataSize);
			bool		_TakesItemAsItIs(type_code type,
							bool fixedSize) const;
			status_t	_ReadR5Items(MessageData* data, MessageField* field,
							const char* items, int32 count, size_t dataSize);
			status_t	_UnflattenNative(uint32* what, MessageData* data);
			status_t	_ReadNativeField(const char* entry, const char* area,
							size_t areaSize, MessageData* data);
			status_t	_ReadNativeItems(MessageData* data,
							MessageField* field, const char* items,
							int32 count, size_t dataSize);
			status_t	_AddFixedItems(MessageData* data,
							MessageField* field, const char* items,
							int32 count, size_t dataSize);
			status_t	_AddItem(MessageData* data, MessageField* field,
							const char* item, size_t size);
			status_t	_AddNestedMessage(MessageData* data,
							MessageField* field, const char* item,
							size_t size);

			// The next bytes of the message, or null when it has fewer.
			const char*	_Peek(size_t size);
			bool		_Fill(size_t size);
			bool		_Read8(uint8* value);
			bool		_Read32(uint32* value);
			bool		_ReadBytes(size_t size, const char** bytes);
			uint32		_Swap32(uint32 value) const;

			// The message's bytes when they are all at hand.
			const char*	fBuffer = NULL;
			size_t		fSize = 0;
			size_t		fPosition = 0;
			int32		fDepth = 0;
			bool		fSwap = false;
			std::string	fScratch;

			// Reading from a stream: the window holds the message's bytes
			// from fWindowStart on, fWindowLength of them.
			BDataIO*	fStream = NULL;
			std::string	fWindow;
			size_t		fWindowStart = 0;
			size_t		fWindowLength = 0;
			status_t	fStreamStatus = B_OK;
};
// clang-format on

} // namespace BPrivate

#pragma GCC visibility pop

#endif // MESSAGE_UNFLATTENER_H
