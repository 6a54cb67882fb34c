// SPDX-License-Identifier: MIT
#ifndef MESSAGE_FLATTENER_H
#define MESSAGE_FLATTENER_H

#include <SupportDefs.h>

#include <string>

class BDataIO;

// Inside the library only: calls between its parts go straight to them.
#pragma GCC visibility push(hidden)

namespace BPrivate {

struct MessageData;
class MessageField;

// Writes a message in the R5 little-endian form, as the platform itself
// does on x86: a field's count and size take one byte each when its data
// fits in 255 bytes, every variable item is padded with zeros to a multiple
// of eight, and the header carries the platform's checksum.
// clang-format off
class MessageFlattener {
public:
	static const uint32	kMagic = 'FOB1';
	static const size_t	kHeaderSize = 17;
	static const size_t	kMaxFlattenedSize = 0x7fffffff;

						MessageFlattener(uint32 what, const MessageData& data);

			// The size of the whole flattened message, end marker included.
			size_t		FlattenedSize() const;

			// Fails with B_BAD_VALUE when the message is larger than the
			// form's 32-bit size, or when the buffer is too small. The
			// fields are written straight into the buffer, in one pass
			// after the size.
			status_t	Flatten(char* buffer, size_t bufferSize) const;
			status_t	Flatten(std::string* bytes) const;
			// Writes the message to the stream a window of
			// kStreamWindow bytes at a time (a field larger than that in
			// one write of its own), so that a large message never sits in
			// memory a second time. *written counts the bytes written.
			status_t	Flatten(BDataIO* stream, size_t* written) const;

	static const size_t	kStreamWindow = 64 * 1024;

	static	uint32		Checksum(const char* bytes, size_t length);

private:
			char*		_WriteHeader(char* to, size_t size) const;
	static	size_t		_EntrySize(const MessageField& field);
	static	char*		_WriteField(char* to, const MessageField& field);

			uint32		fWhat;
	const	MessageData& fData;
};
// clang-format on

} // namespace BPrivate

#pragma GCC visibility pop

#endif // MESSAGE_FLATTENER_H
