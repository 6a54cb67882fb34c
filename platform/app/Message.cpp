// SPDX-License-Identifier: MIT
#include <Message.h>

#include <DataIO.h>
#include <Entry.h>
#include <Messenger.h>

#include "MessageData.h"
#include "MessageDelivery.h"
#include "MessageFlattener.h"
#include "MessageUnflattener.h"
#include "MessengerAccess.h"

#include <ctype.h>
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include <string>

using BPrivate::MessageData;
using BPrivate::MessageField;
using BPrivate::MessageFlattener;
using BPrivate::MessageUnflattener;


// A messenger is stored as its looper token, its handler token, one byte
// that is 1 when it targets the looper's preferred handler (else 0), three
// zero bytes and its team, each in host order: 16 bytes, all of them
// defined. Messages from files and other processes carry whatever bytes
// they carry, so reading one checks them.
static const size_t kMessengerSize = 16;

// clang-format off
struct MessengerBytes {
	// Zeroed here because FlattenedMessenger() writes offsets 0 to 8 and 12 to 15 only; messengers
	// with equal tokens, flag and team thus give equal bytes.
	uint8	bytes[kMessengerSize] = {};
};
// clang-format on

// A reference is kept as int32 device, int64 directory and the name with
// its zero, the layout it has in the flattened form.
static const size_t kRefHeaderSize = 12;


//	#pragma mark - field access


// The field GetInfo() last returned on this thread. Callers walk a
// message with GetInfo() and then ask for each field by the name it
// returned: that name, the very pointer, finds its field without a look-up
// by hash, which in a large message misses the cache every time. Each
// thread keeps its own, so readers of one shared message on several
// threads do not meet here.
namespace {

// clang-format off
struct RecentField {
	// Compared as an address and not followed, so it does no harm when the data it named has since
	// been deleted.
	const MessageData*	data;
	// Also compared by address alone; the characters it points to may be gone by the time of the
	// next look-up.
	const char*			name;
	// The field's place among all fields of the message, as FieldAt() takes it, not its index
	// among the fields of one type.
	int32				position;
};
// clang-format on

thread_local RecentField sRecentField = {NULL, NULL, 0};

} // namespace


// There is one slot for each thread, so the next call overwrites it. A thread that walks two
// messages in turn merely loses the shortcut and falls back to the look-up by hash.
static void
RememberField(const MessageData& data, const MessageField* field,
	int32 position)
{
	sRecentField = RecentField{&data, field->NameString(), position};
}


// The remembered field when the name is that field's own name, where the
// message keeps it. Whatever changed since, a field at the remembered
// place whose name lies at that pointer is the one field of that name.
static MessageField*
RecentFieldNamed(const MessageData& data, const char* name)
{
	const RecentField& recent = sRecentField;
	// The position must be checked against the present count before FieldAt() uses it: with
	// position 3 remembered and fields removed since, a message of three fields has nothing there.
	if (recent.data != &data || recent.name != name
		|| recent.position >= data.CountFields()) {
		return NULL;
	}
	MessageField* field = data.FieldAt(recent.position);
	return field->NameString() == name ? field : NULL;
}


// Sets _field on B_OK only, so a caller that reads it after a failure must start it at NULL. The
// field found belongs to data that other messages may share: it is for reading, and methods that
// change something look it up again after Writable().
static status_t
FindField(const MessageData& data, const char* name, type_code type,
	MessageField** _field)
{
	if (name == NULL)
		return B_BAD_VALUE;

	// The shortcut hits only for the very pointer that GetInfo() returned; an equal name held
	// elsewhere, such as a literal, takes the look-up by hash.
	MessageField* field = RecentFieldNamed(data, name);
	if (field == NULL)
		field = data.FindField(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	// B_ANY_TYPE accepts whatever type the field has; otherwise a field of the right name but
	// another type is told apart from a missing one.
	if (type != B_ANY_TYPE && field->Type() != type)
		return B_BAD_TYPE;

	*_field = field;
	return B_OK;
}


// A message field holds flattened messages. Bytes that are not one would
// flatten with the rest and make the whole message unreadable, so they are
// refused; a message is kept in the form Flatten writes, as a nested
// message that is read is.
static status_t
NestedMessageBytes(const void* data, ssize_t size, std::string* bytes)
{
	BMessage nested;
	if (data == NULL || size < 0
		|| nested.Unflatten((const char*)data, size) != B_OK)
		return B_BAD_VALUE;
	ssize_t flattenedSize = nested.FlattenedSize();
	if (flattenedSize <= 0)
		return B_NO_MEMORY;
	bytes->resize(flattenedSize);
	return nested.Flatten(bytes->data(), flattenedSize);
}


// Appends one item to the field of that name, creating the field when there is none. The data
// pointer comes by reference so that Writable() works on the message's own member, not on a copy
// of the pointer.
static status_t
AddItem(MessageData*& shared, const char* name, type_code type,
	const void* bytes, ssize_t size, bool fixedSize)
{
	// An item of no bytes is allowed, and then bytes may be NULL.
	if (name == NULL || size < 0 || (bytes == NULL && size > 0))
		return B_BAD_VALUE;
	// B_ANY_TYPE is the wildcard of the look-ups, so no field may have it as its own type.
	if (type == B_ANY_TYPE)
		return B_BAD_TYPE;

	// Comes after the argument checks, so a call refused above leaves the shared fields shared.
	MessageData& data = *MessageData::Writable(shared);
	MessageField* field = data.FindField(name);
	if (field != NULL) {
		// All items of a field have one type, the one the field was created with.
		if (field->Type() != type)
			return B_BAD_TYPE;
		// The fixedSize argument has no effect here; it counts only for the item that creates the
		// field.
		return data.AddItem(field, bytes, size);
	}

	status_t status = data.AddField(name, type, fixedSize, &field);
	if (status != B_OK)
		return status;
	status = data.AddItem(field, bytes, size);
	// The field was created just above for this item. Without the removal a failed add would leave
	// a name with no items in the message.
	if (status != B_OK)
		data.RemoveField(field);
	return status;
}


// Copies out an item whose size must be exactly that of Value. On a failure the target is set to
// Value(), which is 0 for numbers and NULL for pointers, so callers never keep an old value by
// mistake; only a NULL target is left alone.
template<typename Value>
static status_t
FindValue(const BMessage& message, const char* name, type_code type,
	int32 index, Value* value)
{
	if (value == NULL)
		return B_BAD_VALUE;

	const void* data;
	ssize_t size;
	status_t status = message.FindData(name, type, index, &data, &size);
	// The type code does not prove the size: a B_INT32_TYPE item of two bytes is possible in a
	// message that was read or filled through AddData(), and copying four bytes from it would run
	// past its end.
	if (status == B_OK && size != sizeof(Value))
		status = B_BAD_DATA;
	if (status != B_OK) {
		*value = Value();
		return status;
	}

	// Copied bytewise because the item may lie at an address not aligned for Value.
	memcpy((void*)value, data, sizeof(Value));
	return B_OK;
}


// On a little-endian machine looper token 5, handler token 7, not preferred and team 300 give 05
// 00 00 00, 07 00 00 00, 00 00 00 00, 2c 01 00 00. UnflattenMessenger() reads the same offsets, so
// the two must change together.
static MessengerBytes
FlattenedMessenger(const BMessenger& messenger)
{
	using BPrivate::MessengerAccess;
	int32 looper = MessengerAccess::LooperToken(messenger);
	int32 handler = MessengerAccess::HandlerToken(messenger);
	int32 team = messenger.Team();

	MessengerBytes flat;
	memcpy(flat.bytes, &looper, 4);
	memcpy(flat.bytes + 4, &handler, 4);
	flat.bytes[8] = MessengerAccess::IsPreferred(messenger) ? 1 : 0;
	memcpy(flat.bytes + 12, &team, 4);
	return flat;
}


// B_BAD_DATA for an item of another size or a preferred-handler byte that
// is neither 0 nor 1; the three bytes after it are not looked at.
static status_t
UnflattenMessenger(const void* data, ssize_t size, BMessenger* messenger)
{
	const uint8* bytes = (const uint8*)data;
	// The size is tested first, so the byte at offset 8 is read only when sixteen bytes are there.
	if (size != (ssize_t)kMessengerSize || bytes[8] > 1)
		return B_BAD_DATA;

	int32 looper;
	int32 handler;
	int32 team;
	memcpy(&looper, bytes, 4);
	memcpy(&handler, bytes + 4, 4);
	memcpy(&team, bytes + 12, 4);
	*messenger = BPrivate::MessengerAccess::FromTokens(looper, handler,
		bytes[8] == 1, team);
	return B_OK;
}


// A name "file" gives 4 + 8 + 5 = 17 bytes, an empty name 13 and no name at all 12. FindRef()
// tells a missing name from an empty one by that difference.
static std::string
FlattenedRef(const entry_ref& ref)
{
	// Copies of fixed width, so that the stored layout does not depend on the types the reference
	// uses for its own members.
	int32 device = ref.device;
	int64 directory = ref.directory;
	std::string bytes((const char*)&device, 4);
	bytes.append((const char*)&directory, 8);
	if (ref.name != NULL)
		bytes.append(ref.name, strlen(ref.name) + 1);
	return bytes;
}


// An empty string means that flattening failed. AddMessage() and ReplaceMessage() test for it and
// return B_NO_MEMORY, whatever the flattener's own status was.
static std::string
FlattenedMessage(uint32 what, const MessageData& data)
{
	std::string bytes;
	// Clearing drops what may have been written before the failure, which callers would otherwise
	// take for a whole message.
	if (MessageFlattener(what, data).Flatten(&bytes) != B_OK)
		bytes.clear();
	return bytes;
}


//	#pragma mark - printing


static void
PrintWhat(uint32 what)
{
	// The highest byte comes first, the order in which such codes are written: 0x41424344 prints
	// as 'ABCD', while 1 has three zero bytes and prints as 0x1.
	char code[4] = {(char)(what >> 24), (char)(what >> 16), (char)(what >> 8),
		(char)what};
	bool printable = true;
	// The cast matters where char is signed: isprint() is undefined for negative values other than
	// EOF.
	for (char c : code)
		printable = printable && isprint((unsigned char)c);

	// The array has no terminating zero, so the precision of 4 is what stops the output at its
	// end.
	if (printable)
		printf("'%.4s'", code);
	else
		printf("0x%" PRIx32, what);
}


// The full size is printed even when the bytes are cut short: an item of 40 bytes shows "40
// bytes:", its first 32 bytes and then " ...".
static void
PrintBytes(const uint8* bytes, ssize_t size)
{
	static const ssize_t kShown = 32;
	printf("%zd bytes:", size);
	for (ssize_t i = 0; i < size && i < kShown; i++)
		printf(" %02x", bytes[i]);
	if (size > kShown)
		printf(" ...");
}


// Declared ahead because PrintValue() and PrintMessage() call each other for nested messages.
static void PrintMessage(const BMessage& message, int indent);


// Prints one value in the notation of its type, or its bytes when the type
// is unknown or the size does not match it.
static void
PrintValue(type_code type, const void* data, ssize_t size, int indent)
{
	const uint8* bytes = (const uint8*)data;
	auto is = [size](size_t expected) { return (size_t)size == expected; };
	// Copies into a local variable, since the data may not be aligned for the type it holds.
	auto get = [data](auto* value) { memcpy(value, data, sizeof(*value)); };

	int8 i8;
	uint8 u8;
	int16 i16;
	uint16 u16;
	int32 i32;
	uint32 u32;
	int64 i64;
	uint64 u64;
	float f;
	double d;
	void* pointer;
	float floats[4];

	// The zero at the end is required before "%s" may be used, which would otherwise read past the
	// item. A string without it ends up in the last branch and is shown as bytes.
	if (type == B_STRING_TYPE && size > 0 && bytes[size - 1] == '\0')
		printf("string(\"%s\")", (const char*)data);
	else if (type == B_BOOL_TYPE && is(1))
		printf("bool(%s)", bytes[0] != 0 ? "true" : "false");
	else if (type == B_INT8_TYPE && is(1))
		get(&i8), printf("int8(%d)", i8);
	else if (type == B_UINT8_TYPE && is(1))
		get(&u8), printf("uint8(%u)", u8);
	else if (type == B_INT16_TYPE && is(2))
		get(&i16), printf("int16(%d)", i16);
	else if (type == B_UINT16_TYPE && is(2))
		get(&u16), printf("uint16(%u)", u16);
	else if (type == B_INT32_TYPE && is(4))
		get(&i32), printf("int32(%" PRId32 ")", i32);
	else if (type == B_UINT32_TYPE && is(4))
		get(&u32), printf("uint32(%" PRIu32 ")", u32);
	else if (type == B_INT64_TYPE && is(8))
		get(&i64), printf("int64(%" PRId64 ")", i64);
	else if (type == B_UINT64_TYPE && is(8))
		get(&u64), printf("uint64(%" PRIu64 ")", u64);
	else if (type == B_FLOAT_TYPE && is(4))
		get(&f), printf("float(%g)", f);
	else if (type == B_DOUBLE_TYPE && is(8))
		get(&d), printf("double(%g)", d);
	else if (type == B_POINTER_TYPE && is(sizeof(void*)))
		get(&pointer), printf("pointer(%p)", pointer);
	else if (type == B_POINT_TYPE && is(8)) {
		// A point is stored as two floats, x before y.
		memcpy(floats, data, 8);
		printf("BPoint(x:%g, y:%g)", floats[0], floats[1]);
	} else if (type == B_RECT_TYPE && is(16)) {
		// A rectangle is stored as four floats in the order left, top, right, bottom.
		memcpy(floats, data, 16);
		printf("BRect(l:%g, t:%g, r:%g, b:%g)", floats[0], floats[1], floats[2],
			floats[3]);
	} else if (type == B_MESSAGE_TYPE) {
		// The item holds a flattened message, which is read into a temporary one and printed by
		// recursion. The indent received here is already one level deeper than that of the
		// enclosing message.
		BMessage nested;
		if (nested.Unflatten((const char*)data, size) == B_OK)
			PrintMessage(nested, indent);
		else
			printf("damaged message, "), PrintBytes(bytes, size);
	} else {
		// References and messengers have no notation of their own above, so they too come out as
		// type code and bytes.
		PrintWhat(type);
		printf(" ");
		PrintBytes(bytes, size);
	}
}


// Ends without a line break, so that a nested message closes its brace on a line the caller
// finishes. Walks the fields by index until GetInfo() fails.
static void
PrintMessage(const BMessage& message, int indent)
{
	printf("BMessage(");
	PrintWhat(message.what);
	printf(") {\n");

	const char* name;
	type_code type;
	int32 count;
	for (int32 i = 0;
		 message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		for (int32 j = 0; j < count; j++) {
			const void* data;
			ssize_t size;
			// Passes on the very name GetInfo() returned, so RecentFieldNamed() finds the field
			// directly. Printing a nested message walks that one with GetInfo() too and overwrites
			// the remembered field; the next item is then found by hash, with the same result.
			message.FindData(name, type, j, &data, &size);

			// The width pads an empty string to four spaces a level: 4 for the fields of the
			// outermost message, 8 for those of a message inside it.
			printf("%*s%s", (indent + 1) * 4, "", name);
			// A field with a single item is shown without an index.
			if (count > 1)
				printf("[%" PRId32 "]", j);
			printf(" = ");
			PrintValue(type, data, size, indent + 1);
			printf("\n");
		}
	}
	printf("%*s}", indent * 4, "");
}


//	#pragma mark - BMessage


BMessage::BMessage() :
	what(0),
	fData(new MessageData),
	fDelivery(NULL)
{
}


// The other methods use fData without testing it for NULL, so a constructor must set it even for a
// message without fields.
BMessage::BMessage(uint32 command) :
	what(command),
	fData(new MessageData),
	fDelivery(NULL)
{
}


// Takes a share of the fields but a copy of the delivery, since each message deletes its own
// delivery in the destructor.
BMessage::BMessage(const BMessage& other) :
	what(other.what),
	fData(other.fData->Share()),
	fDelivery(BPrivate::CopyMessageDelivery(other.fDelivery))
{
}


// Gives up this message's share only; copies that still hold the fields keep them.
BMessage::~BMessage()
{
	fData->Unshare();
	BPrivate::DeleteMessageDelivery(fDelivery);
}


BMessage&
BMessage::operator=(const BMessage& other)
{
	if (this == &other)
		return *this;

	// Both share the fields until one of them changes them.
	MessageData* data = other.fData->Share();
	fData->Unshare();
	fData = data;

	// Unlike the fields, the delivery is not shared: this message gets its own copy, and its
	// former one is deleted.
	BPrivate::MessageDelivery* delivery
		= BPrivate::CopyMessageDelivery(other.fDelivery);
	BPrivate::DeleteMessageDelivery(fDelivery);
	fDelivery = delivery;

	what = other.what;
	return *this;
}


//	#pragma mark - fields


status_t
BMessage::GetInfo(type_code typeRequested, int32 index, char** nameFound,
	type_code* typeFound, int32* countFound) const
{
	// The name handed out lies in the message's own storage in this form as well, so the caller
	// may read it but must not write to it or free it.
	return GetInfo(typeRequested, index, (const char**)nameFound, typeFound,
		countFound);
}


// The index counts only fields of the requested type. With an int32 "a", a string "b" and an int32
// "c", B_INT32_TYPE at index 1 is "c". Each output may be NULL; on a failure those given are set
// to NULL, 0 and 0.
status_t
BMessage::GetInfo(type_code typeRequested, int32 index, const char** nameFound,
	type_code* typeFound, int32* countFound) const
{
	int32 position;
	MessageField* field = fData->FieldOfType(typeRequested, index, &position);
	// Remembers the field so that a Find call with the returned name can skip the hash; position
	// is used only when a field was found.
	if (field != NULL)
		RememberField(*fData, field, position);
	if (nameFound != NULL)
		*nameFound = field != NULL ? field->NameString() : NULL;
	if (typeFound != NULL)
		*typeFound = field != NULL ? field->Type() : 0;
	if (countFound != NULL)
		*countFound = field != NULL ? field->CountItems() : 0;

	if (field != NULL)
		return B_OK;
	// Tells the two failures apart. With two int32 fields, index 2 of B_INT32_TYPE is B_BAD_INDEX,
	// while index 0 of B_STRING_TYPE is B_BAD_TYPE. A negative index is B_BAD_INDEX in either
	// case.
	if (index >= 0 && fData->CountFieldsOfType(typeRequested) == 0)
		return B_BAD_TYPE;
	return B_BAD_INDEX;
}


status_t
BMessage::GetInfo(const char* name, type_code* typeFound,
	int32* countFound) const
{
	// Must start as NULL: FindField() does not set it on a failure, and the outputs below are
	// derived from it.
	MessageField* field = NULL;
	status_t status = FindField(*fData, name, B_ANY_TYPE, &field);
	if (typeFound != NULL)
		*typeFound = field != NULL ? field->Type() : 0;
	if (countFound != NULL)
		*countFound = field != NULL ? field->CountItems() : 0;
	return status;
}


status_t
BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	MessageField* field = NULL;
	status_t status = FindField(*fData, name, B_ANY_TYPE, &field);
	if (typeFound != NULL)
		*typeFound = field != NULL ? field->Type() : 0;
	// False for a missing field as well, so the status has to be checked to tell the two apart.
	if (fixedSize != NULL)
		*fixedSize = field != NULL && field->IsFixedSize();
	return status;
}


int32
BMessage::CountNames(type_code type) const
{
	return fData->CountFieldsOfType(type);
}


bool
BMessage::IsEmpty() const
{
	return fData->CountFields() == 0;
}


bool
BMessage::HasSameData(const BMessage& other, bool ignoreFieldOrder,
	bool deep) const
{
	// Copies that still share their fields hold the same data.
	if (this == &other || (fData == other.fData && what == other.what))
		return true;
	// With equal counts and one field to a name, finding each field of this message in the other
	// is enough; nothing in the other can remain unmatched.
	if (what != other.what
		|| fData->CountFields() != other.fData->CountFields()) {
		return false;
	}

	for (int32 i = 0; i < fData->CountFields(); i++) {
		const MessageField* field = fData->FieldAt(i);
		// By name when the order may differ, else by position, in which case the comparison of
		// names below makes sure that the order agrees.
		const MessageField* otherField = ignoreFieldOrder
			? other.fData->FindField(field->Name())
			: other.fData->FieldAt(i);
		if (otherField == NULL || otherField->Name() != field->Name()
			|| otherField->Type() != field->Type()
			|| otherField->CountItems() != field->CountItems()) {
			return false;
		}

		if (field->HasSameItems(*otherField))
			continue;
		// Without deep, nested messages are compared by their flattened bytes alone, like any
		// other item.
		if (!deep || field->Type() != B_MESSAGE_TYPE)
			return false;

		// Nested messages with other bytes may still hold the same fields.
		for (int32 j = 0; j < field->CountItems(); j++) {
			// One nested message may hold "a" then "b" and the other "b" then "a": their bytes
			// differ, yet with ignoreFieldOrder they are the same. The items of a field are still
			// compared pairwise by index; that flag does not let them change places.
			BMessage message;
			BMessage otherMessage;
			// A nested message that cannot be read counts as a difference, even if both sides are
			// damaged, once their bytes are not equal.
			if (FindMessage(field->NameString(), j, &message) != B_OK
				|| other.FindMessage(field->NameString(), j, &otherMessage)
					!= B_OK
				|| !message.HasSameData(otherMessage, ignoreFieldOrder, true)) {
				return false;
			}
		}
	}
	return true;
}


void
BMessage::PrintToStream() const
{
	PrintMessage(*this, 0);
	printf("\n");
	// Pushes the text out at once, which otherwise could stay in the buffer when stdout is not a
	// terminal.
	fflush(stdout);
}


status_t
BMessage::Rename(const char* oldEntry, const char* newEntry)
{
	// The new name is checked first; a NULL old name is caught by FindField() below.
	if (newEntry == NULL || strlen(newEntry) > MessageField::kMaxNameLength)
		return B_BAD_VALUE;

	MessageField* field;
	status_t status = FindField(*fData, oldEntry, B_ANY_TYPE, &field);
	if (status != B_OK)
		return status;
	// Success without touching the data, so a rename to the same name does not end the sharing
	// with a copy.
	if (field->Name() == newEntry)
		return B_OK;
	// Writable() may put a private copy in place of shared fields. The field found above would
	// then belong to the other messages, so it is looked up again in the writable data.
	MessageData& data = *MessageData::Writable(fData);
	return data.RenameField(data.FindField(oldEntry), newEntry);
}


//	#pragma mark - flattening


ssize_t
BMessage::FlattenedSize() const
{
	return MessageFlattener(what, *fData).FlattenedSize();
}


status_t
BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == NULL || size < 0)
		return B_BAD_VALUE;
	return MessageFlattener(what, *fData).Flatten(buffer, size);
}


status_t
BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	// Set before the checks, so the caller gets 0 when the stream is NULL.
	if (size != NULL)
		*size = 0;
	if (stream == NULL)
		return B_BAD_VALUE;

	size_t written = 0;
	status_t status = MessageFlattener(what, *fData).Flatten(stream, &written);
	// Reported on a failure as well, since part of the message may have reached the stream by
	// then.
	if (size != NULL)
		*size = written;
	return status;
}


status_t
BMessage::Unflatten(const char* flatBuffer)
{
	// The caller vouches that the buffer holds the whole message; its
	// header says how long that is.
	size_t headerSize = 0;
	// The two calls build on each other: the message's size is asked for only when the header's
	// size could be had. The size of the header itself is not needed further.
	size_t size = 0;
	status_t status = flatBuffer == NULL
		? (status_t)B_BAD_VALUE
		: MessageUnflattener::HeaderSize(flatBuffer, &headerSize);
	if (status == B_OK)
		status = MessageUnflattener::MessageSize(flatBuffer, &size);
	// The size is passed on as a signed number; a larger one would arrive there negative.
	if (status == B_OK && size > (size_t)SSIZE_MAX)
		status = B_BAD_DATA;
	// Leaves the message as a failed read in the other two forms does: empty and with what set to
	// 0. MakeEmpty() alone does not reset what.
	if (status != B_OK) {
		MakeEmpty();
		what = 0;
		return status;
	}
	return Unflatten(flatBuffer, size);
}


// Reads into fresh storage first: the bytes may belong to this message
// (a nested message found in it), and a failure leaves it empty.
static MessageData*
ReadData(MessageUnflattener* reader, uint32* what, status_t* status)
{
	// The caller gets a valid object in either case, empty after a failure, and owns it. A NULL
	// reader stands for bad arguments and gives B_BAD_VALUE.
	MessageData* data = new MessageData;
	*what = 0;
	*status = reader != NULL ? reader->Unflatten(what, data)
							 : (status_t)B_BAD_VALUE;
	// The reader may have added fields before it met the damage; a half-read message is not handed
	// out.
	if (*status != B_OK) {
		data->MakeEmpty();
		*what = 0;
	}
	return data;
}


status_t
BMessage::Unflatten(const char* flatBuffer, ssize_t size)
{
	bool valid = flatBuffer != NULL && size >= 0;
	// With bad arguments the reader is still constructed, over zero bytes, but ReadData() gets
	// NULL in its place and does not use it.
	MessageUnflattener reader(flatBuffer, valid ? size : 0);
	status_t status;
	uint32 newWhat;
	MessageData* data = ReadData(valid ? &reader : NULL, &newWhat, &status);

	// Replaces the fields and what, on a failure as well; the delivery stays as it was.
	fData->Unshare();
	fData = data;
	what = newWhat;
	return status;
}


status_t
BMessage::Unflatten(BDataIO* stream)
{
	// Built even for a NULL stream, but then not passed on, so nothing is read through it.
	MessageUnflattener reader(stream);
	status_t status;
	uint32 newWhat;
	MessageData* data
		= ReadData(stream != NULL ? &reader : NULL, &newWhat, &status);

	fData->Unshare();
	fData = data;
	what = newWhat;
	return status;
}


//	#pragma mark - adding


status_t
BMessage::AddRect(const char* name, BRect rect)
{
	return AddData(name, B_RECT_TYPE, &rect, sizeof(rect));
}


status_t
BMessage::AddPoint(const char* name, BPoint point)
{
	return AddData(name, B_POINT_TYPE, &point, sizeof(point));
}


status_t
BMessage::AddString(const char* name, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	// The terminating zero is stored with the text, as FindString() demands: "abc" takes four
	// bytes. Strings differ in length, so the field is not of fixed size.
	return AddData(name, B_STRING_TYPE, string, strlen(string) + 1, false);
}


status_t
BMessage::AddString(const char* name, const BString& string)
{
	// One byte more than the length, to take in the terminating zero.
	return AddData(name, B_STRING_TYPE, string.String(), string.Length() + 1,
		false);
}


status_t
BMessage::AddInt8(const char* name, int8 value)
{
	return AddData(name, B_INT8_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddUInt8(const char* name, uint8 value)
{
	return AddData(name, B_UINT8_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddInt16(const char* name, int16 value)
{
	return AddData(name, B_INT16_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddUInt16(const char* name, uint16 value)
{
	return AddData(name, B_UINT16_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddInt32(const char* name, int32 value)
{
	return AddData(name, B_INT32_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddUInt32(const char* name, uint32 value)
{
	return AddData(name, B_UINT32_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddInt64(const char* name, int64 value)
{
	return AddData(name, B_INT64_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddUInt64(const char* name, uint64 value)
{
	return AddData(name, B_UINT64_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddBool(const char* name, bool value)
{
	// Stored as one byte, 0 or 1, whatever the size of bool is; FindBool() reads a uint8
	// accordingly.
	uint8 byte = value ? 1 : 0;
	return AddData(name, B_BOOL_TYPE, &byte, 1);
}


status_t
BMessage::AddFloat(const char* name, float value)
{
	return AddData(name, B_FLOAT_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddDouble(const char* name, double value)
{
	return AddData(name, B_DOUBLE_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddPointer(const char* name, const void* pointer)
{
	// Stores the address itself, not what it points to. The receiver can use it only in the same
	// address space and while the object lives; the message does not own it.
	return AddData(name, B_POINTER_TYPE, &pointer, sizeof(pointer));
}


status_t
BMessage::AddMessenger(const char* name, BMessenger messenger)
{
	MessengerBytes flat = FlattenedMessenger(messenger);
	return AddData(name, B_MESSENGER_TYPE, flat.bytes, kMessengerSize);
}


status_t
BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	// The size varies with the name, hence the field is not of fixed size.
	std::string bytes = FlattenedRef(*ref);
	return AddData(name, B_REF_TYPE, bytes.data(), bytes.size(), false);
}


status_t
BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	std::string bytes = FlattenedMessage(message->what, *message->fData);
	if (bytes.empty())
		return B_NO_MEMORY;
	return AddItem(fData, name, B_MESSAGE_TYPE, bytes.data(), bytes.size(),
		false);
}


status_t
BMessage::AddData(const char* name, type_code type, const void* data,
	ssize_t numBytes, bool isFixedSize, int32 /*count*/)
{
	if (type != B_MESSAGE_TYPE)
		return AddItem(fData, name, type, data, numBytes, isFixedSize);

	std::string bytes;
	status_t status = NestedMessageBytes(data, numBytes, &bytes);
	if (status != B_OK)
		return status;
	return AddItem(fData, name, type, bytes.data(), bytes.size(), false);
}


//	#pragma mark - removing


status_t
BMessage::RemoveData(const char* name, int32 index)
{
	// The checks up to Writable() read the shared fields, so a call that fails leaves them shared
	// with any copies.
	if (index < 0)
		return B_BAD_VALUE;

	MessageField* field;
	status_t status = FindField(*fData, name, B_ANY_TYPE, &field);
	if (status != B_OK)
		return status;
	if (index >= field->CountItems())
		return B_BAD_INDEX;

	MessageData& data = *MessageData::Writable(fData);
	// Looked up anew, since the earlier pointer may belong to fields that a copy of this message
	// still holds.
	field = data.FindField(name);
	data.RemoveItem(field, index);
	// Removing the last item removes the name as well, so CountNames() and IsEmpty() do not count
	// a field emptied this way.
	if (field->CountItems() == 0)
		data.RemoveField(field);
	return B_OK;
}


status_t
BMessage::RemoveName(const char* name)
{
	MessageField* field;
	status_t status = FindField(*fData, name, B_ANY_TYPE, &field);
	if (status != B_OK)
		return status;

	// A missing name has been reported by now, so the fields are made private only when there is
	// something to remove.
	MessageData& data = *MessageData::Writable(fData);
	data.RemoveField(data.FindField(name));
	return B_OK;
}


status_t
BMessage::MakeEmpty()
{
	// Fields shared with a copy stay with the copy.
	MessageData* empty = new MessageData;
	// Given up only after the new storage exists: if allocating it throws, the message is
	// unchanged. Neither what nor the delivery is reset here.
	fData->Unshare();
	fData = empty;
	return B_OK;
}


//	#pragma mark - finding


status_t
BMessage::FindRect(const char* name, BRect* rect) const
{
	// The forms without an index read the first item, here as in the other Find methods.
	return FindRect(name, 0, rect);
}


status_t
BMessage::FindRect(const char* name, int32 index, BRect* rect) const
{
	return FindValue(*this, name, B_RECT_TYPE, index, rect);
}


status_t
BMessage::FindPoint(const char* name, BPoint* point) const
{
	return FindPoint(name, 0, point);
}


status_t
BMessage::FindPoint(const char* name, int32 index, BPoint* point) const
{
	return FindValue(*this, name, B_POINT_TYPE, index, point);
}


status_t
BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}


// The string returned lies in the message's storage and is not a copy, so use or copy it before
// the message is changed or deleted. It is NULL after a failure.
status_t
BMessage::FindString(const char* name, int32 index, const char** string) const
{
	if (string == NULL)
		return B_BAD_VALUE;

	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_STRING_TYPE, index, &data, &size);
	// Read data may lack the terminating zero that makes it a string.
	if (status == B_OK && (size == 0 || ((const char*)data)[size - 1] != '\0'))
		status = B_BAD_DATA;

	*string = status == B_OK ? (const char*)data : NULL;
	return status;
}


status_t
BMessage::FindString(const char* name, BString* string) const
{
	return FindString(name, 0, string);
}


status_t
BMessage::FindString(const char* name, int32 index, BString* string) const
{
	if (string == NULL)
		return B_BAD_VALUE;

	const char* value;
	status_t status = FindString(name, index, &value);
	// Copied, so the BString stays valid on its own; a failure leaves it empty, not with its
	// former text.
	string->SetTo(status == B_OK ? value : "");
	return status;
}


status_t
BMessage::FindInt8(const char* name, int8* value) const
{
	return FindInt8(name, 0, value);
}


status_t
BMessage::FindInt8(const char* name, int32 index, int8* value) const
{
	return FindValue(*this, name, B_INT8_TYPE, index, value);
}


status_t
BMessage::FindUInt8(const char* name, uint8* value) const
{
	return FindUInt8(name, 0, value);
}


status_t
BMessage::FindUInt8(const char* name, int32 index, uint8* value) const
{
	return FindValue(*this, name, B_UINT8_TYPE, index, value);
}


status_t
BMessage::FindInt16(const char* name, int16* value) const
{
	return FindInt16(name, 0, value);
}


status_t
BMessage::FindInt16(const char* name, int32 index, int16* value) const
{
	return FindValue(*this, name, B_INT16_TYPE, index, value);
}


status_t
BMessage::FindUInt16(const char* name, uint16* value) const
{
	return FindUInt16(name, 0, value);
}


status_t
BMessage::FindUInt16(const char* name, int32 index, uint16* value) const
{
	return FindValue(*this, name, B_UINT16_TYPE, index, value);
}


status_t
BMessage::FindInt32(const char* name, int32* value) const
{
	return FindInt32(name, 0, value);
}


status_t
BMessage::FindInt32(const char* name, int32 index, int32* value) const
{
	return FindValue(*this, name, B_INT32_TYPE, index, value);
}


status_t
BMessage::FindUInt32(const char* name, uint32* value) const
{
	return FindUInt32(name, 0, value);
}


status_t
BMessage::FindUInt32(const char* name, int32 index, uint32* value) const
{
	return FindValue(*this, name, B_UINT32_TYPE, index, value);
}


status_t
BMessage::FindInt64(const char* name, int64* value) const
{
	return FindInt64(name, 0, value);
}


status_t
BMessage::FindInt64(const char* name, int32 index, int64* value) const
{
	return FindValue(*this, name, B_INT64_TYPE, index, value);
}


status_t
BMessage::FindUInt64(const char* name, uint64* value) const
{
	return FindUInt64(name, 0, value);
}


status_t
BMessage::FindUInt64(const char* name, int32 index, uint64* value) const
{
	return FindValue(*this, name, B_UINT64_TYPE, index, value);
}


status_t
BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}


status_t
BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	if (value == NULL)
		return B_BAD_VALUE;

	// Any non-zero byte is true, as written by any writer.
	uint8 byte;
	// Read as a uint8 because a bool may hold only 0 or 1, while the stored byte can be anything.
	// On a failure FindValue() sets the byte to 0, so the result is false.
	status_t status = FindValue(*this, name, B_BOOL_TYPE, index, &byte);
	*value = byte != 0;
	return status;
}


status_t
BMessage::FindFloat(const char* name, float* value) const
{
	return FindFloat(name, 0, value);
}


status_t
BMessage::FindFloat(const char* name, int32 index, float* value) const
{
	return FindValue(*this, name, B_FLOAT_TYPE, index, value);
}


status_t
BMessage::FindDouble(const char* name, double* value) const
{
	return FindDouble(name, 0, value);
}


status_t
BMessage::FindDouble(const char* name, int32 index, double* value) const
{
	return FindValue(*this, name, B_DOUBLE_TYPE, index, value);
}


status_t
BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindPointer(name, 0, pointer);
}


status_t
BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	// The item must have this process's pointer size: a four-byte pointer found in a message gives
	// B_BAD_DATA where pointers take eight.
	return FindValue(*this, name, B_POINTER_TYPE, index, pointer);
}


status_t
BMessage::FindMessenger(const char* name, BMessenger* messenger) const
{
	return FindMessenger(name, 0, messenger);
}


status_t
BMessage::FindMessenger(const char* name, int32 index,
	BMessenger* messenger) const
{
	if (messenger == NULL)
		return B_BAD_VALUE;

	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_MESSENGER_TYPE, index, &data, &size);
	if (status == B_OK)
		status = UnflattenMessenger(data, size, messenger);
	// A failure of either kind, not found or damaged, yields a default messenger, so no former
	// target is left in place.
	if (status != B_OK)
		*messenger = BMessenger();
	return status;
}


status_t
BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}


status_t
BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;

	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_REF_TYPE, index, &data, &size);
	const char* bytes = (const char*)data;
	// Twelve bytes are a reference without a name; with more, the last must be zero so that the
	// name ends inside the item. For 17 bytes that is the one at offset 16. The pointer is NULL
	// after a failed look-up, which the test of the status keeps from being read.
	if (status == B_OK
		&& ((size_t)size < kRefHeaderSize
			|| ((size_t)size > kRefHeaderSize && bytes[size - 1] != '\0'))) {
		status = B_BAD_DATA;
	}
	if (status != B_OK) {
		*ref = entry_ref();
		return status;
	}

	int32 device;
	int64 directory;
	// The directory starts at offset 4, where an int64 need not be aligned, so it is copied rather
	// than read in place.
	memcpy(&device, bytes, 4);
	memcpy(&directory, bytes + 4, 8);
	ref->device = device;
	ref->directory = directory;
	// Setting the name can fail too. Its status is the result, with device and directory already
	// filled in.
	return ref->set_name(
		(size_t)size > kRefHeaderSize ? bytes + kRefHeaderSize : NULL);
}


status_t
BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}


status_t
BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	if (message == NULL)
		return B_BAD_VALUE;

	// A message that is not found leaves the target as it was.
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_MESSAGE_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// Unlike a missing item, a damaged one empties the target and sets its what to 0. The target
	// may be this very message: Unflatten() lets go of the old fields, in which these bytes lie,
	// only after reading them.
	return message->Unflatten((const char*)data, size);
}


status_t
BMessage::FindData(const char* name, type_code type, const void** data,
	ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}


// The typed Find and Has methods all come through here. It hands out a pointer into the message's
// storage, valid only while these fields exist unchanged. The outputs are cleared first, so they
// are NULL and 0 after a failed look-up; numBytes may be NULL.
status_t
BMessage::FindData(const char* name, type_code type, int32 index,
	const void** data, ssize_t* numBytes) const
{
	if (data == NULL)
		return B_BAD_VALUE;
	*data = NULL;
	if (numBytes != NULL)
		*numBytes = 0;

	MessageField* field;
	status_t status = FindField(*fData, name, type, &field);
	if (status != B_OK)
		return status;
	if (index < 0 || index >= field->CountItems())
		return B_BAD_INDEX;

	ssize_t size;
	field->ItemAt(index, data, &size);
	if (numBytes != NULL)
		*numBytes = size;
	return B_OK;
}


//	#pragma mark - replacing


status_t
BMessage::ReplaceRect(const char* name, BRect rect)
{
	// The forms without an index replace the first item, here as in the other Replace methods.
	return ReplaceRect(name, 0, rect);
}


status_t
BMessage::ReplaceRect(const char* name, int32 index, BRect rect)
{
	// Replacing never creates anything: the name must exist with this type and the index must be
	// in range, or the call fails and the message stays as it was.
	return ReplaceData(name, B_RECT_TYPE, index, &rect, sizeof(rect));
}


status_t
BMessage::ReplacePoint(const char* name, BPoint point)
{
	return ReplacePoint(name, 0, point);
}


status_t
BMessage::ReplacePoint(const char* name, int32 index, BPoint point)
{
	return ReplaceData(name, B_POINT_TYPE, index, &point, sizeof(point));
}


status_t
BMessage::ReplaceString(const char* name, const char* string)
{
	return ReplaceString(name, 0, string);
}


status_t
BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	// The new string may be longer or shorter than the one it replaces, so the size goes along,
	// with its terminating zero.
	return ReplaceData(name, B_STRING_TYPE, index, string, strlen(string) + 1);
}


status_t
BMessage::ReplaceString(const char* name, const BString& string)
{
	return ReplaceString(name, 0, string);
}


status_t
BMessage::ReplaceString(const char* name, int32 index, const BString& string)
{
	return ReplaceData(name, B_STRING_TYPE, index, string.String(),
		string.Length() + 1);
}


status_t
BMessage::ReplaceInt8(const char* name, int8 value)
{
	return ReplaceInt8(name, 0, value);
}


status_t
BMessage::ReplaceInt8(const char* name, int32 index, int8 value)
{
	return ReplaceData(name, B_INT8_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceUInt8(const char* name, uint8 value)
{
	return ReplaceUInt8(name, 0, value);
}


status_t
BMessage::ReplaceUInt8(const char* name, int32 index, uint8 value)
{
	return ReplaceData(name, B_UINT8_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceInt16(const char* name, int16 value)
{
	return ReplaceInt16(name, 0, value);
}


status_t
BMessage::ReplaceInt16(const char* name, int32 index, int16 value)
{
	return ReplaceData(name, B_INT16_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceUInt16(const char* name, uint16 value)
{
	return ReplaceUInt16(name, 0, value);
}


status_t
BMessage::ReplaceUInt16(const char* name, int32 index, uint16 value)
{
	return ReplaceData(name, B_UINT16_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceInt32(const char* name, int32 value)
{
	return ReplaceInt32(name, 0, value);
}


status_t
BMessage::ReplaceInt32(const char* name, int32 index, int32 value)
{
	return ReplaceData(name, B_INT32_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceUInt32(const char* name, uint32 value)
{
	return ReplaceUInt32(name, 0, value);
}


status_t
BMessage::ReplaceUInt32(const char* name, int32 index, uint32 value)
{
	return ReplaceData(name, B_UINT32_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceInt64(const char* name, int64 value)
{
	return ReplaceInt64(name, 0, value);
}


status_t
BMessage::ReplaceInt64(const char* name, int32 index, int64 value)
{
	return ReplaceData(name, B_INT64_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceUInt64(const char* name, uint64 value)
{
	return ReplaceUInt64(name, 0, value);
}


status_t
BMessage::ReplaceUInt64(const char* name, int32 index, uint64 value)
{
	return ReplaceData(name, B_UINT64_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceBool(name, 0, value);
}


status_t
BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
	uint8 byte = value ? 1 : 0;
	return ReplaceData(name, B_BOOL_TYPE, index, &byte, 1);
}


status_t
BMessage::ReplaceFloat(const char* name, float value)
{
	return ReplaceFloat(name, 0, value);
}


status_t
BMessage::ReplaceFloat(const char* name, int32 index, float value)
{
	return ReplaceData(name, B_FLOAT_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplaceDouble(const char* name, double value)
{
	return ReplaceDouble(name, 0, value);
}


status_t
BMessage::ReplaceDouble(const char* name, int32 index, double value)
{
	return ReplaceData(name, B_DOUBLE_TYPE, index, &value, sizeof(value));
}


status_t
BMessage::ReplacePointer(const char* name, const void* pointer)
{
	return ReplacePointer(name, 0, pointer);
}


status_t
BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
	return ReplaceData(name, B_POINTER_TYPE, index, &pointer, sizeof(pointer));
}


status_t
BMessage::ReplaceMessenger(const char* name, BMessenger messenger)
{
	return ReplaceMessenger(name, 0, messenger);
}


status_t
BMessage::ReplaceMessenger(const char* name, int32 index, BMessenger messenger)
{
	MessengerBytes flat = FlattenedMessenger(messenger);
	return ReplaceData(name, B_MESSENGER_TYPE, index, flat.bytes,
		kMessengerSize);
}


status_t
BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}


status_t
BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::string bytes = FlattenedRef(*ref);
	return ReplaceData(name, B_REF_TYPE, index, bytes.data(), bytes.size());
}


status_t
BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}


status_t
BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	// Flattened before this message is touched, so the source may be this message itself.
	std::string bytes = FlattenedMessage(message->what, *message->fData);
	if (bytes.empty())
		return B_NO_MEMORY;
	return ReplaceData(name, B_MESSAGE_TYPE, index, bytes.data(), bytes.size());
}


status_t
BMessage::ReplaceData(const char* name, type_code type, const void* data,
	ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}


status_t
BMessage::ReplaceData(const char* name, type_code type, int32 index,
	const void* data, ssize_t numBytes)
{
	if (numBytes < 0 || (data == NULL && numBytes > 0))
		return B_BAD_VALUE;
	std::string nested;
	if (type == B_MESSAGE_TYPE) {
		status_t status = NestedMessageBytes(data, numBytes, &nested);
		if (status != B_OK)
			return status;
		data = nested.data();
		numBytes = nested.size();
	}

	MessageField* field;
	status_t status = FindField(*fData, name, type, &field);
	if (status != B_OK)
		return status;
	if (index < 0 || index >= field->CountItems())
		return B_BAD_INDEX;

	MessageData& writable = *MessageData::Writable(fData);
	return writable.ReplaceItem(writable.FindField(name), index, data,
		numBytes);
}


//	#pragma mark - presence


bool
BMessage::HasRect(const char* name, int32 index) const
{
	// Answers for name, type and index but not for the size: FindRect() can still fail with
	// B_BAD_DATA on an item that is not the size of a BRect. The same holds for the other types of
	// fixed size.
	return HasData(name, B_RECT_TYPE, index);
}


bool
BMessage::HasPoint(const char* name, int32 index) const
{
	return HasData(name, B_POINT_TYPE, index);
}


bool
BMessage::HasString(const char* name, int32 index) const
{
	// True also for an item without a terminating zero, which FindString() refuses.
	return HasData(name, B_STRING_TYPE, index);
}


bool
BMessage::HasInt8(const char* name, int32 index) const
{
	return HasData(name, B_INT8_TYPE, index);
}


bool
BMessage::HasUInt8(const char* name, int32 index) const
{
	return HasData(name, B_UINT8_TYPE, index);
}


bool
BMessage::HasInt16(const char* name, int32 index) const
{
	return HasData(name, B_INT16_TYPE, index);
}


bool
BMessage::HasUInt16(const char* name, int32 index) const
{
	return HasData(name, B_UINT16_TYPE, index);
}


bool
BMessage::HasInt32(const char* name, int32 index) const
{
	return HasData(name, B_INT32_TYPE, index);
}


bool
BMessage::HasUInt32(const char* name, int32 index) const
{
	return HasData(name, B_UINT32_TYPE, index);
}


bool
BMessage::HasInt64(const char* name, int32 index) const
{
	return HasData(name, B_INT64_TYPE, index);
}


bool
BMessage::HasUInt64(const char* name, int32 index) const
{
	return HasData(name, B_UINT64_TYPE, index);
}


bool
BMessage::HasBool(const char* name, int32 index) const
{
	return HasData(name, B_BOOL_TYPE, index);
}


bool
BMessage::HasFloat(const char* name, int32 index) const
{
	return HasData(name, B_FLOAT_TYPE, index);
}


bool
BMessage::HasDouble(const char* name, int32 index) const
{
	return HasData(name, B_DOUBLE_TYPE, index);
}


bool
BMessage::HasPointer(const char* name, int32 index) const
{
	return HasData(name, B_POINTER_TYPE, index);
}


bool
BMessage::HasMessenger(const char* name, int32 index) const
{
	return HasData(name, B_MESSENGER_TYPE, index);
}


bool
BMessage::HasRef(const char* name, int32 index) const
{
	return HasData(name, B_REF_TYPE, index);
}


bool
BMessage::HasMessage(const char* name, int32 index) const
{
	// The nested message is not read here, so a damaged one counts as present while FindMessage()
	// fails on it.
	return HasData(name, B_MESSAGE_TYPE, index);
}


bool
BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const void* data;
	// FindData() insists on a place for the pointer, though it is not used here; the size can be
	// left out.
	return FindData(name, type, index, &data, NULL) == B_OK;
}


//	#pragma mark - getters with a default


const char*
BMessage::GetString(const char* name, const char* defaultValue) const
{
	const char* value;
	// Returns either a pointer into the message's storage or the default pointer just as it was
	// passed, which may be NULL; neither is a copy.
	return FindString(name, &value) == B_OK ? value : defaultValue;
}


int32
BMessage::GetInt32(const char* name, int32 defaultValue) const
{
	int32 value;
	// The status decides, not the value: FindInt32() sets 0 on a failure, and a stored 0 must not
	// turn into the default. A number stored under another type, such as int64, is not converted
	// and yields the default.
	return FindInt32(name, &value) == B_OK ? value : defaultValue;
}


bool
BMessage::GetBool(const char* name, bool defaultValue) const
{
	bool value;
	// A stored false is returned as such; the default stands in only when no readable bool of that
	// name exists.
	return FindBool(name, &value) == B_OK ? value : defaultValue;
}


float
BMessage::GetFloat(const char* name, float defaultValue) const
{
	float value;
	return FindFloat(name, &value) == B_OK ? value : defaultValue;
}


BPoint
BMessage::GetPoint(const char* name, const BPoint& defaultValue) const
{
	BPoint value;
	// The default is also used when the item exists but has the wrong size, as for the other
	// getters of fixed-size values.
	return FindPoint(name, &value) == B_OK ? value : defaultValue;
}
