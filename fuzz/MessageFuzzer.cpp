// SPDX-License-Identifier: MIT
// Fuzzed bytes read as a flattened message of one form (the first four
// bytes are made its magic unless they are one of it), from a buffer and from a stream. Whatever is
// accepted must be the same message both ways, every value it lists must
// be found and read, and it must survive flattening: read back, it holds
// the same data.

#include <DataIO.h>
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

#include <stdint.h>
#include <string.h>

#include <string>

#include "FuzzSupport.h"


namespace {


// Makes the bytes one of the target's form, keeping an R5 message's byte
// order.
void
SetForm(std::string& bytes)
{
	if (bytes.size() < 4)
		return;
#if defined(TARNIX_FUZZ_FORM_NATIVE)
	// "HMF1" on a little-endian disk.
	memcpy(bytes.data(), "HMF1", 4);
#else
	if (bytes.compare(0, 4, "1BOF") != 0 && bytes.compare(0, 4, "FOB1") != 0)
		memcpy(bytes.data(), (bytes[0] & 1) != 0 ? "FOB1" : "1BOF", 4);
#endif
}


void
ReadValue(const BMessage& message, const char* name, type_code type,
	int32 index)
{
	switch (type) {
		case B_STRING_TYPE: {
			const char* string;
			if (message.FindString(name, index, &string) == B_OK)
				Require(strlen(string) < 0x40000000, "a string ends");
			break;
		}
		case B_BOOL_TYPE: {
			bool value;
			if (message.FindBool(name, index, &value) == B_OK)
				Require(value == true || value == false, "a bool is one");
			break;
		}
		case B_MESSENGER_TYPE: {
			BMessenger messenger;
			if (message.FindMessenger(name, index, &messenger) != B_OK)
				Require(messenger == BMessenger(),
					"a refused messenger is empty");
			break;
		}
		case B_MESSAGE_TYPE: {
			BMessage nested;
			message.FindMessage(name, index, &nested);
			break;
		}
		case B_REF_TYPE: {
			entry_ref ref;
			message.FindRef(name, index, &ref);
			break;
		}
		default:
			break;
	}
}


void
ReadValues(const BMessage& message)
{
	char* name;
	type_code type;
	int32 count;
	for (int32 i = 0;
		 message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		Require(count > 0, "a field has values");
		for (int32 j = 0; j < count; j++) {
			const void* data;
			ssize_t size;
			Require(message.FindData(name, type, j, &data, &size) == B_OK,
				"a listed value is found");
			ReadValue(message, name, type, j);
		}
	}
}


} // namespace


extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string bytes((const char*)data, size);
	SetForm(bytes);

	BMessage fromBuffer('keep');
	status_t status = fromBuffer.Unflatten(bytes.data(), bytes.size());
	BMemoryIO stream(bytes.data(), bytes.size());
	BMessage fromStream('keep');
	status_t streamStatus = fromStream.Unflatten(&stream);

	Require((status == B_OK) == (streamStatus == B_OK),
		"a buffer and a stream of the same bytes read alike");
	if (status != B_OK) {
		Require(fromBuffer.IsEmpty() && fromBuffer.what == 0
				&& fromStream.IsEmpty() && fromStream.what == 0,
			"a failed read leaves the message empty");
		return 0;
	}
	Require(fromStream.what == fromBuffer.what
			&& fromStream.HasSameData(fromBuffer, false, true),
		"a buffer and a stream of the same bytes give the same message");
	ReadValues(fromBuffer);

	BMallocIO flat;
	Require(fromBuffer.Flatten(&flat) == B_OK, "what was read flattens");
	BMessage again;
	Require(again.Unflatten((const char*)flat.Buffer(), flat.BufferLength())
			== B_OK,
		"what was flattened reads back");
	Require(again.what == fromBuffer.what
			&& again.HasSameData(fromBuffer, false, true),
		"what was flattened reads back the same");
	return 0;
}
