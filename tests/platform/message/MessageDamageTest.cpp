// SPDX-License-Identifier: MIT
// Damaged, truncated and hostile bytes fail cleanly and leave the message
// empty; the sanitizer build turns any read past a buffer into a failure.

#include "FlatLayout.h"

#include <DataIO.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <string.h>

#include <random>
#include <string>

using FlatLayout::Flattened;


namespace {


std::string
Le32(uint32 value)
{
	return std::string((const char*)&value, 4);
}


std::string
Le16(uint16 value)
{
	return std::string((const char*)&value, 2);
}


std::string
Byte(int value)
{
	return std::string(1, (char)value);
}


// An R5 field entry: flags, type, count and size (already encoded as the
// flags ask), the name and the data.
std::string
Field(uint8 flags, uint32 type, const std::string& countAndSize,
	const std::string& name, const std::string& data)
{
	return Byte(flags) + Le32(type) + countAndSize + Byte(name.size()) + name
		+ data;
}


// A whole little-endian R5 message around the given field entries, with a
// correct size, checksum and end marker.
std::string
R5Message(const std::string& fields, uint32 what = 0)
{
	uint32 size = 17 + fields.size() + 1;
	std::string header = Le32(size) + Le32(what) + Byte(0x01);
	uint32 checksum = __builtin_bswap32(size) + __builtin_bswap32(what) + 1;
	return Le32('FOB1') + Le32(checksum) + header + fields + Byte(0);
}


std::string
Int32Field(const char* name, int32 value)
{
	return Field(0x0f, B_INT32_TYPE, Byte(4), name, Le32(value));
}


std::string
NestedField(const std::string& inner)
{
	std::string item = Le32(inner.size()) + inner;
	item.resize((item.size() + 7) & ~size_t(7), '\0');
	return Field(0x09, B_MESSAGE_TYPE, Le32(item.size()), "m", item);
}


// A native message of one field whose table entry and area are given.
std::string
NativeMessage(const std::string& entry, const std::string& area,
	uint32 flags = 0x01)
{
	std::string header = Le32(0x31464d48) + Le32(0) + Le32(flags);
	for (int i = 0; i < 6; i++)
		header += Le32(0xffffffff);
	header += Le32(area.size()) + Le32(1) + Le32(5);
	for (int i = 0; i < 5; i++)
		header += Le32(0xffffffff);
	return header + entry + area;
}


std::string
NativeEntry(uint16 flags, uint16 nameLength, int32 count, int32 dataSize,
	int32 offset)
{
	return Le16(flags) + Le16(nameLength) + Le32(B_INT32_TYPE) + Le32(count)
		+ Le32(dataSize) + Le32(offset) + Le32(0xffffffff);
}


std::string
WithSize(std::string bytes, uint32 size)
{
	bytes.replace(8, 4, Le32(size));
	return bytes;
}


BMessage
Nest(int32 depth)
{
	BMessage message('deep');
	message.AddInt32("depth", depth);
	for (int32 i = 0; i < depth; i++) {
		BMessage outer('deep');
		outer.AddMessage("m", &message);
		message = outer;
	}
	return message;
}


// The prefix of a message with its size fields changed to say that the
// prefix is all there is.
std::string
ClaimingItsLength(std::string prefix)
{
	if (prefix.size() >= 12 && prefix.compare(0, 4, "1BOF") == 0)
		prefix.replace(8, 4, Le32(prefix.size()));
	else if (prefix.size() >= 48 && prefix.compare(0, 4, "HMF1") == 0) {
		uint32 fieldCount;
		memcpy(&fieldCount, prefix.data() + 40, 4);
		int64 areaSize = (int64)prefix.size() - 68 - 24 * (int64)fieldCount;
		if (areaSize >= 0)
			prefix.replace(36, 4, Le32(areaSize));
	}
	return prefix;
}


void
ExpectCleanFailure(BMessage& message, status_t status)
{
	EXPECT_NE(status, B_OK);
	EXPECT_TRUE(message.IsEmpty());
	EXPECT_EQ(message.what, 0u);
}


} // namespace


TEST(MessageDamageTest, EveryPrefixFails)
{
	BMessage nested = Nest(2);
	nested.AddString("s", "after");
	const std::string inputs[] = {
		Flattened(nested),
		FlatLayout::Sample("r5-le-motion.msg"),
		FlatLayout::Sample("native-le-icon-document.msg"),
	};

	for (const std::string& input : inputs) {
		for (size_t length = 0; length < input.size(); length++) {
			SCOPED_TRACE(length);
			// A copy of exactly the prefix, so that reading past it shows;
			// once with the size it had, which the reader must refuse at
			// once, and once claiming the prefix's own size, so that the
			// reader has to find where the fields break off.
			std::string prefix = input.substr(0, length);
			BMessage message('keep');
			message.AddInt32("old", 1);
			ExpectCleanFailure(message,
				message.Unflatten(prefix.data(), prefix.size()));

			std::string claimed = ClaimingItsLength(prefix);
			message.what = 'keep';
			ExpectCleanFailure(message,
				message.Unflatten(claimed.data(), claimed.size()));

			BMemoryIO stream(prefix.data(), prefix.size());
			message.what = 'keep';
			ExpectCleanFailure(message, message.Unflatten(&stream));
		}
	}
}


TEST(MessageDamageTest, InconsistentBytesFail)
{
	const std::string good = R5Message(Int32Field("n", 5));
	std::string inner = Flattened(Nest(0));

	struct Case {
		const char* name;
		std::string bytes;
		status_t expected;
	} cases[] = {
		{"unknown magic", "XXXX" + good.substr(4), B_NOT_A_MESSAGE},
		{"big-endian native form", Le32(0x484d4631) + std::string(60, '\0'),
			B_NOT_SUPPORTED},
		{"size past the buffer", WithSize(good, good.size() + 1), B_BAD_DATA},
		{"size short of the end marker", WithSize(good, good.size() - 1),
			B_BAD_DATA},
		{"size below a header", WithSize(good, 10), B_BAD_DATA},
		{"negative size", WithSize(good, 0x80000000), B_BAD_DATA},
		{"count that overflows",
			R5Message(Field(0x05, B_INT32_TYPE, Le32(0xffffffff) + Le32(4), "n",
				Le32(5))),
			B_BAD_DATA},
		{"count of zero",
			R5Message(
				Field(0x07, B_INT32_TYPE, Byte(0) + Byte(4), "n", Le32(5))),
			B_BAD_DATA},
		{"data size past the end",
			R5Message(
				Field(0x0d, B_INT32_TYPE, Le32(0x7fffffff), "n", Le32(5))),
			B_BAD_DATA},
		{"data size of zero",
			R5Message(Field(0x0f, B_INT32_TYPE, Byte(0), "n", "")), B_BAD_DATA},
		{"fixed items that do not divide the size",
			R5Message(
				Field(0x07, B_INT32_TYPE, Byte(3) + Byte(4), "n", Le32(5))),
			B_BAD_DATA},
		{"item size that overflows",
			R5Message(Field(0x09, B_STRING_TYPE, Le32(8), "s",
				Le32(0xfffffff0) + "abcd")),
			B_BAD_DATA},
		{"items that leave bytes over",
			R5Message(Field(0x0b, B_STRING_TYPE, Byte(16), "s",
				Le32(3) + std::string("ab\0", 3) + std::string(9, '\0'))),
			B_BAD_DATA},
		{"more items than bytes",
			R5Message(Field(0x03, B_STRING_TYPE, Byte(2) + Byte(8), "s",
				Le32(3) + std::string("ab\0\0", 4))),
			B_BAD_DATA},
		{"a name twice", R5Message(Int32Field("n", 1) + Int32Field("n", 2)),
			B_BAD_DATA},
		{"a zero inside a name",
			R5Message(Field(0x0f, B_INT32_TYPE, Byte(4), std::string("a\0b", 3),
				Le32(5))),
			B_BAD_DATA},
		{"nested message longer than its item",
			R5Message(NestedField(WithSize(inner, inner.size() + 8))),
			B_BAD_DATA},
		{"nested message shorter than its item",
			R5Message(NestedField(inner + std::string(8, '\0'))), B_BAD_DATA},
		{"nested item that is no message",
			R5Message(NestedField("not a message at all")), B_BAD_DATA},
		{"native field past the data area",
			NativeMessage(NativeEntry(0x03, 2, 1, 4, 4), "n\0xxxx"),
			B_BAD_DATA},
		{"native name without its zero",
			NativeMessage(NativeEntry(0x03, 2, 1, 4, 0), "nnxxxx"), B_BAD_DATA},
		{"native count that overflows",
			NativeMessage(NativeEntry(0x03, 2, 0x7fffffff, 4, 0), "n\0xxxx"),
			B_BAD_DATA},
		{"native negative data size",
			NativeMessage(NativeEntry(0x03, 2, 1, -4, 0), "n\0xxxx"),
			B_BAD_DATA},
		{"native message not marked valid",
			NativeMessage(NativeEntry(0x03, 2, 1, 4, 0), "n\0xxxx", 0),
			B_BAD_DATA},
		{"native variable item past its field",
			NativeMessage(NativeEntry(0x01, 2, 1, 8, 0),
				std::string("n\0", 2) + Le32(5) + "xxxx"),
			B_BAD_DATA},
	};

	// The builders themselves make readable messages.
	BMessage check;
	ASSERT_EQ(check.Unflatten(good.data(), good.size()), B_OK);
	std::string goodNative = NativeMessage(NativeEntry(0x03, 2, 1, 4, 0),
		std::string("n\0", 2) + Le32(5));
	ASSERT_EQ(check.Unflatten(goodNative.data(), goodNative.size()), B_OK);
	EXPECT_EQ(check.GetInt32("n", 0), 5);
	std::string goodNested = R5Message(NestedField(inner));
	ASSERT_EQ(check.Unflatten(goodNested.data(), goodNested.size()), B_OK);
	EXPECT_EQ(FlatLayout::CountMessages(check), 2);

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		BMessage message('keep');
		message.AddInt32("old", 1);
		status_t status
			= message.Unflatten(test.bytes.data(), test.bytes.size());
		EXPECT_EQ(status, test.expected);
		ExpectCleanFailure(message, status);
	}
}


TEST(MessageDamageTest, NestingDepthIsBounded)
{
	std::string allowed = Flattened(Nest(60));
	BMessage message;
	EXPECT_EQ(message.Unflatten(allowed.data(), allowed.size()), B_OK);

	std::string bomb = Flattened(Nest(200));
	ExpectCleanFailure(message, message.Unflatten(bomb.data(), bomb.size()));
}


// A field of messages flagged fixed-size, as AddData makes one by default on
// the platform: its items are read as messages too, so that bytes that are
// not one are refused when read, not when the field is asked for them.
TEST(MessageDamageTest, FixedSizeMessageFieldsHoldMessages)
{
	BMessage inner('INNR');
	inner.AddString("label", "inside");
	std::string innerBytes = Flattened(inner);
	const std::string garbage = "not a message at all";

	// Written under a stand-in type whose four bytes read the same both
	// ways, then given the message type in its little-endian bytes.
	auto withMessageType = [](const std::string& item) {
		BMessage outer('OUTR');
		outer.AddData("m", 'XXXX', item.data(), item.size(), true);
		std::string bytes = Flattened(outer);
		size_t at = bytes.find("XXXX");
		bytes.replace(at, 4, "GGSM");
		return bytes;
	};

	std::string good = withMessageType(innerBytes);
	BMessage message;
	ASSERT_EQ(message.Unflatten(good.data(), good.size()), B_OK);
	BMessage found;
	ASSERT_EQ(message.FindMessage("m", &found), B_OK);
	EXPECT_STREQ(found.GetString("label", ""), "inside");

	std::string bad = withMessageType(garbage);
	ExpectCleanFailure(message, message.Unflatten(bad.data(), bad.size()));
}


// A stream that claims a huge message but holds a few bytes fails once the
// bytes run out, without first allocating what the header claims.
TEST(MessageDamageTest, StreamsThatLieAboutTheirSizeFail)
{
	std::string r5 = WithSize(R5Message(Int32Field("n", 5)), 0x7ffffff0);
	std::string native = NativeMessage(NativeEntry(0x03, 2, 1, 4, 0),
		std::string("n\0", 2) + Le32(5));
	native.replace(36, 4, Le32(0x7ffffff0));
	std::string tooLarge = WithSize(R5Message(""), 0x7fffffff);

	for (const std::string& bytes : {r5, native, tooLarge}) {
		BMemoryIO stream(bytes.data(), bytes.size());
		BMessage message;
		EXPECT_EQ(message.Unflatten(&stream), B_BAD_DATA);
	}
}


// Random damage to real files: whatever is accepted must be a message that
// flattens and reads back the same.
TEST(MessageDamageTest, MutatedSamplesNeverCrash)
{
	const char* samples[] = {"r5-le-archived-bitmap.msg", "r5-le-motion.msg",
		"r5-le-nested-tool.msg", "r5-be-file-types.msg",
		"r5-form-never-mini-tool.msg", "native-le-icon-document.msg"};
	std::mt19937 random(20240611);
	int accepted = 0;

	for (const char* sample : samples) {
		SCOPED_TRACE(sample);
		std::string original = FlatLayout::Sample(sample);
		ASSERT_FALSE(original.empty());

		for (int round = 0; round < 800; round++) {
			std::string bytes = original;
			int flips = 1 + random() % 4;
			for (int i = 0; i < flips; i++)
				bytes[random() % bytes.size()] = (char)random();
			if (round % 8 == 0)
				bytes.resize(random() % bytes.size());

			BMessage message;
			if (message.Unflatten(bytes.data(), bytes.size()) != B_OK) {
				EXPECT_TRUE(message.IsEmpty());
				continue;
			}

			accepted++;
			FlatLayout::CountMessages(message);
			std::string again = Flattened(message);
			ASSERT_FALSE(again.empty());
			BMessage reread;
			ASSERT_EQ(reread.Unflatten(again.data(), again.size()), B_OK);
			EXPECT_TRUE(reread.HasSameData(message, false, true));
		}
	}
	// Flips in string bytes and values keep a message readable.
	EXPECT_GT(accepted, 0);
}
