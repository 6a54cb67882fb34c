// SPDX-License-Identifier: MIT
// Every kind of value survives flattening, in memory and through streams.

#include "FlatLayout.h"

#include <DataIO.h>
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <limits>
#include <string>

using FlatLayout::Flattened;


namespace {


// Makes two levels for Everything() to put a third around. The two "inner" items differ only in
// depth, 2 and then 3, because the edit comes between the two adds; a reader that mixes up the
// items is caught by that.
BMessage
Nested()
{
	BMessage inner('INNR');
	inner.AddInt32("depth", 2);
	inner.AddString("label", "innermost");

	BMessage middle('MIDL');
	middle.AddMessage("inner", &inner);
	inner.ReplaceInt32("depth", 3);
	middle.AddMessage("inner", &inner);
	middle.AddBool("flag", true);
	return middle;
}


// Adds 20 names; a name added again gets a further item, not a further field. ExpectEverything()
// has that count and many of the values written out, so the two must change together.
BMessage
Everything()
{
	BMessage message('EVRY');
	message.AddBool("bool", true);
	message.AddBool("bool", false);
	message.AddInt8("int8", -5);
	message.AddInt8("int8", 127);
	message.AddUInt8("uint8", 200);
	message.AddInt16("int16", -300);
	message.AddUInt16("uint16", 65535);
	message.AddInt32("int32", std::numeric_limits<int32>::min());
	message.AddInt32("int32", 7);
	message.AddUInt32("uint32", 0xdeadbeef);
	message.AddInt64("int64", std::numeric_limits<int64>::min());
	// Bit 40 alone is set, so a value cut to 32 bits would come back as 0.
	message.AddInt64("int64", 1LL << 40);
	message.AddUInt64("uint64", std::numeric_limits<uint64>::max());
	message.AddFloat("float", 1.5f);
	message.AddFloat("float", -0.25f);
	// Far beyond the range of a float, so a detour through one could not give it back.
	message.AddDouble("double", -1e300);
	message.AddString("string", "");
	message.AddString("string", "hello");
	message.AddString("string", std::string(300, 's').c_str());
	message.AddPoint("point", BPoint(1, 2));
	message.AddPoint("point", BPoint(3.5, -4));
	message.AddRect("rect", BRect(0, 0, 9, 9));
	message.AddRect("rect", BRect(1, 2, 3, 4));
	// Only the address is carried, and no check here follows it. It may differ from call to call,
	// so the tests compare a decoded message with the very message that was flattened.
	message.AddPointer("pointer", &message);
	message.AddMessenger("messenger", BMessenger());
	entry_ref ref(3, 42, "file.txt");
	message.AddRef("ref", &ref);
	entry_ref other(7, 1LL << 40, "other name");
	message.AddRef("ref", &other);
	BMessage nested = Nested();
	message.AddMessage("message", &nested);
	// Changed after the first add, so that the items can be told apart: item 0 is 'MIDL', item 1
	// is 'MID2'.
	nested.what = 'MID2';
	message.AddMessage("message", &nested);
	// Without a last argument the field counts as fixed-size, so its items must be equally long,
	// here 3 bytes. The variable field below takes 1 byte and then 10.
	message.AddData("fixed", 'CUST', "abc", 3);
	message.AddData("fixed", 'CUST', "def", 3);
	message.AddData("variable", B_RAW_TYPE, "x", 1, false);
	message.AddData("variable", B_RAW_TYPE, "0123456789", 10, false);
	return message;
}


// Uses EXPECT throughout, so one wrong value does not hide the rest. Where a field has several
// items it often reads a later one, which is found only if the items before it are stepped over
// rightly. The uint8, int16, pointer and messenger fields are not read here; the comparisons of
// whole messages in the tests cover them.
void
ExpectEverything(const BMessage& message)
{
	EXPECT_EQ(message.what, (uint32)'EVRY');
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 20);

	// Starts as the opposite of the expected false, so a look-up that writes nothing fails too.
	bool flag = true;
	EXPECT_EQ(message.FindBool("bool", 1, &flag), B_OK);
	EXPECT_FALSE(flag);
	int8 int8Value = 0;
	EXPECT_EQ(message.FindInt8("int8", 1, &int8Value), B_OK);
	EXPECT_EQ(int8Value, 127);
	uint16 uint16Value = 0;
	EXPECT_EQ(message.FindUInt16("uint16", &uint16Value), B_OK);
	EXPECT_EQ(uint16Value, 65535);
	int32 int32Value = 0;
	EXPECT_EQ(message.FindInt32("int32", &int32Value), B_OK);
	EXPECT_EQ(int32Value, std::numeric_limits<int32>::min());
	uint32 uint32Value = 0;
	EXPECT_EQ(message.FindUInt32("uint32", &uint32Value), B_OK);
	EXPECT_EQ(uint32Value, 0xdeadbeefu);
	int64 int64Value = 0;
	EXPECT_EQ(message.FindInt64("int64", 1, &int64Value), B_OK);
	EXPECT_EQ(int64Value, 1LL << 40);
	uint64 uint64Value = 0;
	EXPECT_EQ(message.FindUInt64("uint64", &uint64Value), B_OK);
	EXPECT_EQ(uint64Value, std::numeric_limits<uint64>::max());
	float floatValue = 0;
	EXPECT_EQ(message.FindFloat("float", 1, &floatValue), B_OK);
	EXPECT_EQ(floatValue, -0.25f);
	double doubleValue = 0;
	EXPECT_EQ(message.FindDouble("double", &doubleValue), B_OK);
	EXPECT_EQ(doubleValue, -1e300);

	const char* string = nullptr;
	EXPECT_EQ(message.FindString("string", 0, &string), B_OK);
	EXPECT_STREQ(string, "");
	BString longString;
	EXPECT_EQ(message.FindString("string", 2, &longString), B_OK);
	EXPECT_EQ(longString.Length(), 300);

	BPoint point;
	EXPECT_EQ(message.FindPoint("point", 1, &point), B_OK);
	EXPECT_EQ(point, BPoint(3.5, -4));
	BRect rect;
	EXPECT_EQ(message.FindRect("rect", 1, &rect), B_OK);
	EXPECT_EQ(rect, BRect(1, 2, 3, 4));

	entry_ref ref;
	EXPECT_EQ(message.FindRef("ref", 1, &ref), B_OK);
	EXPECT_EQ(ref, entry_ref(7, 1LL << 40, "other name"));

	BMessage middle;
	EXPECT_EQ(message.FindMessage("message", 1, &middle), B_OK);
	EXPECT_EQ(middle.what, (uint32)'MID2');
	BMessage inner;
	EXPECT_EQ(middle.FindMessage("inner", 1, &inner), B_OK);
	EXPECT_EQ(inner.what, (uint32)'INNR');
	// The default 0 is neither of the two depths, so a missing field cannot pass for the second
	// item.
	EXPECT_EQ(inner.GetInt32("depth", 0), 3);
	EXPECT_STREQ(inner.GetString("label"), "innermost");

	const void* data;
	ssize_t size;
	EXPECT_EQ(message.FindData("fixed", 'CUST', 1, &data, &size), B_OK);
	EXPECT_EQ(std::string((const char*)data, size), "def");
	EXPECT_EQ(message.FindData("variable", B_RAW_TYPE, 1, &data, &size), B_OK);
	EXPECT_EQ(std::string((const char*)data, size), "0123456789");
}


} // namespace


TEST(MessageRoundTripTest, EveryTypeSurvivesFlattening)
{
	BMessage message = Everything();
	// Checked before flattening, so that a failure further down points at flattening or decoding
	// and not at adding or finding.
	ExpectEverything(message);

	std::string bytes = Flattened(message);
	ASSERT_EQ((ssize_t)bytes.size(), message.FlattenedSize());

	BMessage decoded;
	ASSERT_EQ(decoded.Unflatten(bytes.data(), bytes.size()), B_OK);
	ExpectEverything(decoded);
	// Field order counts here (false), and nested messages are compared by their content (true).
	EXPECT_TRUE(decoded.HasSameData(message, false, true));
	EXPECT_EQ(Flattened(decoded), bytes);

	// The unsized form learns the size from the header.
	BMessage unsized;
	ASSERT_EQ(unsized.Unflatten(bytes.data()), B_OK);
	EXPECT_TRUE(unsized.HasSameData(message, false, true));

	// Fixed-size flags are the fields' own, whatever the type.
	type_code type;
	// Each of the two look-ups below expects the opposite of what the variable held before it, so
	// one that leaves it alone fails.
	bool fixedSize = true;
	EXPECT_EQ(decoded.GetInfo("variable", &type, &fixedSize), B_OK);
	EXPECT_FALSE(fixedSize);
	EXPECT_EQ(decoded.GetInfo("fixed", &type, &fixedSize), B_OK);
	EXPECT_TRUE(fixedSize);
}


// Two built messages, a sample message and the text "tail" lie in one stream. Each read starts
// where the one before stopped, so taking a byte too many or too few spoils what comes after it.
TEST(MessageRoundTripTest, StreamsHoldMessagesBackToBack)
{
	BMessage first = Everything();
	BMessage second('2ND ');
	second.AddString("k", "v");
	std::string native = FlatLayout::Sample("native-le-icon-document.msg");

	BMallocIO stream;
	ssize_t size = 0;
	ASSERT_EQ(first.Flatten(&stream, &size), B_OK);
	EXPECT_EQ(size, first.FlattenedSize());
	ASSERT_EQ(second.Flatten(&stream), B_OK);
	stream.Write(native.data(), native.size());
	stream.Write("tail", 4);
	stream.Seek(0, SEEK_SET);

	// One object takes all three messages in turn, so each Unflatten() must also drop the fields
	// of the message before.
	BMessage decoded;
	ASSERT_EQ(decoded.Unflatten(&stream), B_OK);
	EXPECT_TRUE(decoded.HasSameData(first, false, true));
	EXPECT_EQ(stream.Position(), first.FlattenedSize());

	ASSERT_EQ(decoded.Unflatten(&stream), B_OK);
	EXPECT_TRUE(decoded.HasSameData(second));

	ASSERT_EQ(decoded.Unflatten(&stream), B_OK);
	EXPECT_EQ(FlatLayout::CountMessages(decoded), 27);

	// Asks for 5 bytes and gets the 4 that are left, which shows that the third message was read
	// exactly to its end. The fifth byte stays zero and ends the string.
	char tail[5] = {};
	EXPECT_EQ(stream.Read(tail, sizeof(tail)), 4);
	EXPECT_STREQ(tail, "tail");
}


namespace {


// Hands out its bytes a few at a time, as a pipe or a slow device does,
// and can fail with an error of its own part way.
class TricklingStream : public BDataIO {
public:
	TricklingStream(const std::string& bytes, size_t failAt = SIZE_MAX) :
		fBytes(bytes),
		fFailAt(failAt)
	{
	}

	ssize_t Read(void* buffer, size_t size) override
	{
		if (fPosition >= fFailAt)
			return B_IO_ERROR;
		size = std::min({size, fBytes.size() - fPosition,
			(size_t)1 + fPosition % 7, fFailAt - fPosition});
		memcpy(buffer, fBytes.data() + fPosition, size);
		fPosition += size;
		return size;
	}

	ssize_t Write(const void*, size_t) override { return B_NOT_ALLOWED; }

	size_t Position() const { return fPosition; }

	// clang-format off
private:
	std::string	fBytes;
	size_t		fFailAt;
	size_t		fPosition = 0;
};
// clang-format on


} // namespace


// Fields larger than what a stream is read ahead by, and many of them,
// come through a stream that gives a few bytes at a time; the stream ends
// up just past the message, and its own error is what a failed read
// reports.
TEST(MessageRoundTripTest, LargeMessagesComeThroughAnyStream)
{
	BMessage message = Everything();
	message.AddString("large", std::string(300000, 'l').c_str());
	for (int32 i = 0; i < 2000; i++)
		message.AddInt32("many", i);
	// The lengths run from 0 to 49 and start again, so every fiftieth value is empty.
	for (int32 i = 0; i < 2000; i++) {
		message.AddString(("field " + std::to_string(i)).c_str(),
			std::string(i % 50, 'v').c_str());
	}
	std::string bytes = Flattened(message) + "next";

	TricklingStream stream(bytes);
	BMessage decoded;
	ASSERT_EQ(decoded.Unflatten(&stream), B_OK);
	EXPECT_TRUE(decoded.HasSameData(message, false, true));
	EXPECT_EQ(stream.Position(), bytes.size() - 4);

	// bytes is the message plus 4, so the last case, size() - 5, withholds only the final byte of
	// the message.
	for (size_t failAt :
		{(size_t)2, (size_t)30, bytes.size() / 2, bytes.size() - 5}) {
		SCOPED_TRACE(failAt);
		TricklingStream failing(bytes, failAt);
		EXPECT_EQ(decoded.Unflatten(&failing), B_IO_ERROR);
		// On the first pass decoded still holds the message read above, so a failed read has to
		// empty it and not leave old fields or half of the new ones.
		EXPECT_TRUE(decoded.IsEmpty());
	}
}


// A document of megabytes is read into storage reserved for it whole, and
// the part of that storage its fields do not take is given back: fields
// added after it, in and past that part, and fields renamed or taken out
// keep every value, read from memory and from a stream alike.
TEST(MessageRoundTripTest, LargeDocumentsTakeChangesAfterReading)
{
	const int32 kFields = 60000;
	BMessage document;
	for (int32 i = 0; i < kFields; i++) {
		std::string name = "attr:" + std::to_string(i);
		document.AddString(name.c_str(), ("Label of " + name).c_str());
	}
	std::string bytes = Flattened(document);
	ASSERT_GT(bytes.size(), (size_t)2 * 1024 * 1024);

	TricklingStream stream(bytes);
	BMessage fromStream;
	BMessage fromMemory;
	ASSERT_EQ(fromStream.Unflatten(&stream), B_OK);
	ASSERT_EQ(fromMemory.Unflatten(bytes.data(), bytes.size()), B_OK);
	for (BMessage* read : {&fromStream, &fromMemory}) {
		ASSERT_TRUE(read->HasSameData(document, false, true));
		for (int32 i = 0; i < kFields; i++) {
			std::string name = "added:" + std::to_string(i);
			ASSERT_EQ(read->AddString(name.c_str(), name.c_str()), B_OK);
		}
		ASSERT_EQ(read->RemoveName("attr:0"), B_OK);
		ASSERT_EQ(read->Rename("attr:1", "renamed"), B_OK);
		ASSERT_EQ(read->AddString("renamed", std::string(5000, 'r').c_str()),
			B_OK);

		EXPECT_EQ(read->CountNames(B_STRING_TYPE), 2 * kFields - 1);
		EXPECT_FALSE(read->HasString("attr:0"));
		auto stringOf = [read](const std::string& name, int32 index = 0) {
			const char* value = NULL;
			read->FindString(name.c_str(), index, &value);
			return std::string(value != NULL ? value : "(none)");
		};
		EXPECT_EQ(stringOf("renamed"), "Label of attr:1");
		EXPECT_EQ(stringOf("renamed", 1), std::string(5000, 'r'));
		for (int32 i : {2, 997, kFields / 2, kFields - 2, kFields - 1}) {
			std::string name = "attr:" + std::to_string(i);
			EXPECT_EQ(stringOf(name), "Label of " + name);
			name = "added:" + std::to_string(i);
			EXPECT_EQ(stringOf(name), name);
		}
	}
}


TEST(MessageRoundTripTest, CopiesAreDeepAndIndependent)
{
	BMessage original = Everything();
	std::string before = Flattened(original);
	BMessage copy(original);
	BMessage assigned;
	// Gives the target of the assignment a field of its own, to show that old content is replaced
	// and not added to.
	assigned.AddInt32("old", 1);
	assigned = original;

	// The copies are edited by replacing, removing and adding, and none of it may reach the
	// original.
	copy.ReplaceString("string", 1, "changed");
	copy.RemoveName("bool");
	assigned.AddInt32("int32", 9);

	ExpectEverything(original);
	EXPECT_EQ(Flattened(original), before);
	EXPECT_FALSE(assigned.HasInt32("old"));
	EXPECT_STREQ(copy.GetString("string", ""), "");
	const char* changed;
	EXPECT_EQ(copy.FindString("string", 1, &changed), B_OK);
	EXPECT_STREQ(changed, "changed");
	EXPECT_FALSE(copy.HasBool("bool"));
	EXPECT_TRUE(original.HasBool("bool"));
}


// A message field takes only bytes that read as a message: anything else
// would flatten with the rest and leave the whole message unreadable.
TEST(MessageRoundTripTest, MessageFieldsHoldOnlyMessages)
{
	BMessage inner('INNR');
	inner.AddString("label", "inside");
	std::string flat = Flattened(inner);

	BMessage message('OUTR');
	const char garbage[] = "not a message";
	EXPECT_EQ(message.AddData("m", B_MESSAGE_TYPE, garbage, sizeof(garbage)),
		B_BAD_VALUE);
	EXPECT_EQ(message.AddData("m", B_MESSAGE_TYPE, "", 0), B_BAD_VALUE);
	EXPECT_EQ(message.AddData("m", B_MESSAGE_TYPE, NULL, 0), B_BAD_VALUE);
	ASSERT_EQ(message.AddData("m", B_MESSAGE_TYPE, flat.data(), flat.size(),
				  false),
		B_OK);
	EXPECT_EQ(message.ReplaceData("m", B_MESSAGE_TYPE, 0, garbage,
				  sizeof(garbage)),
		B_BAD_VALUE);

	BMessage read;
	std::string bytes = Flattened(message);
	ASSERT_EQ(read.Unflatten(bytes.data(), bytes.size()), B_OK);
	BMessage found;
	ASSERT_EQ(read.FindMessage("m", &found), B_OK);
	EXPECT_EQ(found.what, 'INNR');
	EXPECT_STREQ(found.GetString("label", ""), "inside");
}
