// SPDX-License-Identifier: MIT
#ifndef _MESSAGE_H
#define _MESSAGE_H

#include <SupportDefs.h>
#include <TypeConstants.h>
#include <AppDefs.h>
#include <OS.h>
#include <Point.h>
#include <Rect.h>
#include <String.h>

class BDataIO;
class BHandler;
class BMessenger;
struct entry_ref;

namespace BPrivate {
struct MessageData;
struct MessageDelivery;
}

// A command code and named fields, each field one type and an ordered
// array of values; fields keep the order in which they were first added.
// clang-format off
class BMessage {
public:
			uint32		what;

						BMessage();
						BMessage(uint32 what);
						BMessage(const BMessage& other);
	virtual				~BMessage();

			BMessage&	operator=(const BMessage& other);

	// Fields
			status_t	GetInfo(type_code typeRequested, int32 index,
							char** nameFound, type_code* typeFound,
							int32* countFound = NULL) const;
			status_t	GetInfo(type_code typeRequested, int32 index,
							const char** nameFound, type_code* typeFound,
							int32* countFound = NULL) const;
			status_t	GetInfo(const char* name, type_code* typeFound,
							int32* countFound = NULL) const;
			status_t	GetInfo(const char* name, type_code* typeFound,
							bool* fixedSize) const;
			int32		CountNames(type_code type) const;
			bool		IsEmpty() const;
			bool		HasSameData(const BMessage& other,
							bool ignoreFieldOrder = true,
							bool deep = false) const;
			void		PrintToStream() const;

			status_t	Rename(const char* oldEntry, const char* newEntry);

	// Delivery
			bool		WasDelivered() const;
			bool		IsSourceWaiting() const;
			bool		IsSourceRemote() const;
			BMessenger	ReturnAddress() const;
			const BMessage* Previous() const;
			bool		WasDropped() const;
			BPoint		DropPoint(BPoint* offset = NULL) const;

	// Replies (answer the sender of a delivered message)
			status_t	SendReply(uint32 command, BHandler* replyTo = NULL);
			status_t	SendReply(BMessage* reply, BHandler* replyTo = NULL,
							bigtime_t timeout = B_INFINITE_TIMEOUT);
			status_t	SendReply(BMessage* reply, BMessenger replyTo,
							bigtime_t timeout = B_INFINITE_TIMEOUT);
			status_t	SendReply(uint32 command, BMessage* replyToReply);
			status_t	SendReply(BMessage* reply, BMessage* replyToReply,
							bigtime_t sendTimeout = B_INFINITE_TIMEOUT,
							bigtime_t replyTimeout = B_INFINITE_TIMEOUT);

	// Flattening: the R5 little-endian form is written; Unflatten also
	// reads the byte-swapped R5 form and the native form. A failed
	// Unflatten leaves the message without fields and with what 0, and
	// returns B_NOT_A_MESSAGE for an unknown magic, B_NOT_SUPPORTED for the
	// big-endian native form, B_BAD_DATA for truncated or inconsistent
	// bytes. Nested messages are kept in the R5 form whatever they were
	// read in. From a stream exactly the message's bytes are read.
			ssize_t		FlattenedSize() const;
			status_t	Flatten(char* buffer, ssize_t size) const;
			status_t	Flatten(BDataIO* stream, ssize_t* size = NULL) const;
			status_t	Unflatten(const char* flatBuffer);
			status_t	Unflatten(const char* flatBuffer, ssize_t size);
			status_t	Unflatten(BDataIO* stream);

	// Adding. AddData of B_MESSAGE_TYPE takes only a flattened message
	// (else B_BAD_VALUE), so that whatever a message holds can be read back.
			status_t	AddRect(const char* name, BRect rect);
			status_t	AddPoint(const char* name, BPoint point);
			status_t	AddString(const char* name, const char* string);
			status_t	AddString(const char* name, const BString& string);
			status_t	AddInt8(const char* name, int8 value);
			status_t	AddUInt8(const char* name, uint8 value);
			status_t	AddInt16(const char* name, int16 value);
			status_t	AddUInt16(const char* name, uint16 value);
			status_t	AddInt32(const char* name, int32 value);
			status_t	AddUInt32(const char* name, uint32 value);
			status_t	AddInt64(const char* name, int64 value);
			status_t	AddUInt64(const char* name, uint64 value);
			status_t	AddBool(const char* name, bool value);
			status_t	AddFloat(const char* name, float value);
			status_t	AddDouble(const char* name, double value);
			status_t	AddPointer(const char* name, const void* pointer);
			status_t	AddMessenger(const char* name, BMessenger messenger);
			status_t	AddRef(const char* name, const entry_ref* ref);
			status_t	AddMessage(const char* name, const BMessage* message);
			status_t	AddData(const char* name, type_code type,
							const void* data, ssize_t numBytes,
							bool isFixedSize = true, int32 count = 1);

	// Removing
			status_t	RemoveData(const char* name, int32 index = 0);
			status_t	RemoveName(const char* name);
			status_t	MakeEmpty();

	// Finding
			status_t	FindRect(const char* name, BRect* rect) const;
			status_t	FindRect(const char* name, int32 index,
							BRect* rect) const;
			status_t	FindPoint(const char* name, BPoint* point) const;
			status_t	FindPoint(const char* name, int32 index,
							BPoint* point) const;
			status_t	FindString(const char* name,
							const char** string) const;
			status_t	FindString(const char* name, int32 index,
							const char** string) const;
			status_t	FindString(const char* name, BString* string) const;
			status_t	FindString(const char* name, int32 index,
							BString* string) const;
			status_t	FindInt8(const char* name, int8* value) const;
			status_t	FindInt8(const char* name, int32 index,
							int8* value) const;
			status_t	FindUInt8(const char* name, uint8* value) const;
			status_t	FindUInt8(const char* name, int32 index,
							uint8* value) const;
			status_t	FindInt16(const char* name, int16* value) const;
			status_t	FindInt16(const char* name, int32 index,
							int16* value) const;
			status_t	FindUInt16(const char* name, uint16* value) const;
			status_t	FindUInt16(const char* name, int32 index,
							uint16* value) const;
			status_t	FindInt32(const char* name, int32* value) const;
			status_t	FindInt32(const char* name, int32 index,
							int32* value) const;
			status_t	FindUInt32(const char* name, uint32* value) const;
			status_t	FindUInt32(const char* name, int32 index,
							uint32* value) const;
			status_t	FindInt64(const char* name, int64* value) const;
			status_t	FindInt64(const char* name, int32 index,
							int64* value) const;
			status_t	FindUInt64(const char* name, uint64* value) const;
			status_t	FindUInt64(const char* name, int32 index,
							uint64* value) const;
			status_t	FindBool(const char* name, bool* value) const;
			status_t	FindBool(const char* name, int32 index,
							bool* value) const;
			status_t	FindFloat(const char* name, float* value) const;
			status_t	FindFloat(const char* name, int32 index,
							float* value) const;
			status_t	FindDouble(const char* name, double* value) const;
			status_t	FindDouble(const char* name, int32 index,
							double* value) const;
			status_t	FindPointer(const char* name, void** pointer) const;
			status_t	FindPointer(const char* name, int32 index,
							void** pointer) const;
			status_t	FindMessenger(const char* name,
							BMessenger* messenger) const;
			status_t	FindMessenger(const char* name, int32 index,
							BMessenger* messenger) const;
			status_t	FindRef(const char* name, entry_ref* ref) const;
			status_t	FindRef(const char* name, int32 index,
							entry_ref* ref) const;
			status_t	FindMessage(const char* name,
							BMessage* message) const;
			status_t	FindMessage(const char* name, int32 index,
							BMessage* message) const;
			status_t	FindData(const char* name, type_code type,
							const void** data, ssize_t* numBytes) const;
			status_t	FindData(const char* name, type_code type,
							int32 index, const void** data,
							ssize_t* numBytes) const;

	// Replacing
			status_t	ReplaceRect(const char* name, BRect rect);
			status_t	ReplaceRect(const char* name, int32 index, BRect rect);
			status_t	ReplacePoint(const char* name, BPoint point);
			status_t	ReplacePoint(const char* name, int32 index,
							BPoint point);
			status_t	ReplaceString(const char* name, const char* string);
			status_t	ReplaceString(const char* name, int32 index,
							const char* string);
			status_t	ReplaceString(const char* name, const BString& string);
			status_t	ReplaceString(const char* name, int32 index,
							const BString& string);
			status_t	ReplaceInt8(const char* name, int8 value);
			status_t	ReplaceInt8(const char* name, int32 index, int8 value);
			status_t	ReplaceUInt8(const char* name, uint8 value);
			status_t	ReplaceUInt8(const char* name, int32 index,
							uint8 value);
			status_t	ReplaceInt16(const char* name, int16 value);
			status_t	ReplaceInt16(const char* name, int32 index,
							int16 value);
			status_t	ReplaceUInt16(const char* name, uint16 value);
			status_t	ReplaceUInt16(const char* name, int32 index,
							uint16 value);
			status_t	ReplaceInt32(const char* name, int32 value);
			status_t	ReplaceInt32(const char* name, int32 index,
							int32 value);
			status_t	ReplaceUInt32(const char* name, uint32 value);
			status_t	ReplaceUInt32(const char* name, int32 index,
							uint32 value);
			status_t	ReplaceInt64(const char* name, int64 value);
			status_t	ReplaceInt64(const char* name, int32 index,
							int64 value);
			status_t	ReplaceUInt64(const char* name, uint64 value);
			status_t	ReplaceUInt64(const char* name, int32 index,
							uint64 value);
			status_t	ReplaceBool(const char* name, bool value);
			status_t	ReplaceBool(const char* name, int32 index, bool value);
			status_t	ReplaceFloat(const char* name, float value);
			status_t	ReplaceFloat(const char* name, int32 index,
							float value);
			status_t	ReplaceDouble(const char* name, double value);
			status_t	ReplaceDouble(const char* name, int32 index,
							double value);
			status_t	ReplacePointer(const char* name, const void* pointer);
			status_t	ReplacePointer(const char* name, int32 index,
							const void* pointer);
			status_t	ReplaceMessenger(const char* name,
							BMessenger messenger);
			status_t	ReplaceMessenger(const char* name, int32 index,
							BMessenger messenger);
			status_t	ReplaceRef(const char* name, const entry_ref* ref);
			status_t	ReplaceRef(const char* name, int32 index,
							const entry_ref* ref);
			status_t	ReplaceMessage(const char* name,
							const BMessage* message);
			status_t	ReplaceMessage(const char* name, int32 index,
							const BMessage* message);
			status_t	ReplaceData(const char* name, type_code type,
							const void* data, ssize_t numBytes);
			status_t	ReplaceData(const char* name, type_code type,
							int32 index, const void* data, ssize_t numBytes);

	// Presence
			bool		HasRect(const char* name, int32 index = 0) const;
			bool		HasPoint(const char* name, int32 index = 0) const;
			bool		HasString(const char* name, int32 index = 0) const;
			bool		HasInt8(const char* name, int32 index = 0) const;
			bool		HasUInt8(const char* name, int32 index = 0) const;
			bool		HasInt16(const char* name, int32 index = 0) const;
			bool		HasUInt16(const char* name, int32 index = 0) const;
			bool		HasInt32(const char* name, int32 index = 0) const;
			bool		HasUInt32(const char* name, int32 index = 0) const;
			bool		HasInt64(const char* name, int32 index = 0) const;
			bool		HasUInt64(const char* name, int32 index = 0) const;
			bool		HasBool(const char* name, int32 index = 0) const;
			bool		HasFloat(const char* name, int32 index = 0) const;
			bool		HasDouble(const char* name, int32 index = 0) const;
			bool		HasPointer(const char* name, int32 index = 0) const;
			bool		HasMessenger(const char* name, int32 index = 0) const;
			bool		HasRef(const char* name, int32 index = 0) const;
			bool		HasMessage(const char* name, int32 index = 0) const;
			bool		HasData(const char* name, type_code type,
							int32 index = 0) const;

	// Convenience getters with a default
			const char*	GetString(const char* name,
							const char* defaultValue = NULL) const;
			int32		GetInt32(const char* name, int32 defaultValue) const;
			bool		GetBool(const char* name, bool defaultValue) const;
			float		GetFloat(const char* name, float defaultValue) const;
			BPoint		GetPoint(const char* name,
							const BPoint& defaultValue) const;

private:
	friend class BLooper;
	friend class BMessenger;
	friend struct BPrivate::MessageDelivery;

			BPrivate::MessageData*		fData;
			// How the message travelled: sender, reply port, drop state.
			// Owned by the message; null for a message never sent.
			BPrivate::MessageDelivery*	fDelivery;
};
// clang-format on

#endif // _MESSAGE_H
