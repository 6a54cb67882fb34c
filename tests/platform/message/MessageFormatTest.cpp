// SPDX-License-Identifier: MIT
// The byte form against worked examples and files written by the platform.

#include "FlatLayout.h"

#include <Message.h>

#include <gtest/gtest.h>

#include <functional>

using FlatLayout::Flattened;
using FlatLayout::Sample;


namespace {


// Takes ints because values above 0x7f in braces would not convert to a signed char without a
// narrowing error. The length comes from the list, so zero bytes are kept, which a string made
// from a plain literal would cut off.
std::string
Bytes(std::initializer_list<int> values)
{
	std::string bytes;
	for (int value : values)
		bytes += (char)value;
	return bytes;
}


// what 0, string "a" = "xy", int32 "n" = 5, x86 R5 form.
// clang-format off
const std::string kSmallR5 = Bytes({
	0x31, 0x42, 0x4f, 0x46, 0x01, 0x00, 0x00, 0x2e, 0x2e, 0x00, 0x00, 0x00,
	0x00, 0x00, 0x00, 0x00, 0x01,
	0x0b, 0x52, 0x54, 0x53, 0x43, 0x08, 0x01, 0x61,
	0x03, 0x00, 0x00, 0x00, 0x78, 0x79, 0x00, 0x00,
	0x0f, 0x47, 0x4e, 0x4f, 0x4c, 0x04, 0x01, 0x6e, 0x05, 0x00, 0x00, 0x00,
	0x00 });
// clang-format on

// The same content in the native form.
// clang-format off
const std::string kSmallNative = Bytes({
	0x48, 0x4d, 0x46, 0x31, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
	0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
	0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
	0x0f, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
	0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
	0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00,
	0x01, 0x00, 0x02, 0x00, 0x52, 0x54, 0x53, 0x43, 0x01, 0x00, 0x00, 0x00,
	0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
	0x03, 0x00, 0x02, 0x00, 0x47, 0x4e, 0x4f, 0x4c, 0x01, 0x00, 0x00, 0x00,
	0x04, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
	0x61, 0x00, 0x03, 0x00, 0x00, 0x00, 0x78, 0x79, 0x00,
	0x6e, 0x00, 0x05, 0x00, 0x00, 0x00 });
// clang-format on


BMessage
SmallMessage(uint32 what)
{
	// The fields are added in the order of the worked bytes; the flattened result is compared byte
	// for byte, so swapping them would fail.
	BMessage message(what);
	message.AddString("a", "xy");
	message.AddInt32("n", 5);
	return message;
}


// The defaults "-" and 0 differ from the expected values, so a missing field cannot pass, and the
// count of names rules out extra fields.
void
ExpectSmallContent(const BMessage& message)
{
	EXPECT_STREQ(message.GetString("a", "-"), "xy");
	EXPECT_EQ(message.GetInt32("n", 0), 5);
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 2);
}


} // namespace


TEST(MessageFormatTest, WorkedExamplesEncodeAndDecode)
{
	// Only the 13 bytes from offset 4 change: checksum, size, what and the byte after them. The
	// checksum adds the byte-swapped size, the byte-swapped what and 1: 0x2e000000 + 0x54534554 +
	// 1 = 0x82534555, stored low byte first as 55 45 53 82. The size stays at 46, since the fields
	// are the same.
	std::string withTest = kSmallR5;
	withTest.replace(4, 13,
		Bytes({0x55, 0x45, 0x53, 0x82, 0x2e, 0x00, 0x00, 0x00, 0x54, 0x53, 0x45,
			0x54, 0x01}));

	struct Case {
		const char* name;
		uint32 what;
		std::string bytes;
		// The bytes this side writes for it, when it is not the input.
		std::string written;
	} cases[] = {
		{"r5, what 0", 0, kSmallR5, kSmallR5},
		{"r5, what TEST", 'TEST', withTest, withTest},
		{"native", 0, kSmallNative, kSmallR5},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		BMessage message;
		ASSERT_EQ(message.Unflatten(test.bytes.data(), test.bytes.size()),
			B_OK);
		EXPECT_EQ(message.what, test.what);
		ExpectSmallContent(message);
		EXPECT_EQ(Flattened(message), test.written);
		// A message built from scratch must give the same bytes as the decoded one, so the output
		// may not depend on which form the message was read from.
		EXPECT_EQ(Flattened(SmallMessage(test.what)), test.written);
	}
}


// The platform uses one-byte counts and sizes exactly when a field's data,
// size prefixes and padding included, fits in 255 bytes.
TEST(MessageFormatTest, MiniFormFollowsTheFinalDataSize)
{
	// The expected flags combine bits that the cases switch one by one: 0x02 for one-byte count
	// and size, 0x04 for fixed-size items and 0x08 for a single value. 0x01 is set in all of them.
	struct Case {
		const char* name;
		std::function<void(BMessage&)> add;
		uint8 flags;
	} cases[] = {
		{"fixed 255 bytes",
			[](BMessage& m) {
				m.AddData("f", B_RAW_TYPE, std::string(255, 'x').data(), 255);
			},
			0x0f},
		{"fixed 256 bytes",
			[](BMessage& m) {
				// One byte more than a one-byte size can hold, so 0x02 drops out: 0x0f becomes
				// 0x0d.
				m.AddData("f", B_RAW_TYPE, std::string(256, 'x').data(), 256);
			},
			0x0d},
		{"string padded to 248",
			[](BMessage& m) {
				// The longest string that still gets the short form: 243 characters, the zero and
				// a 4-byte size make 248, already a multiple of 8. One more character would make
				// 249, padded to 256.
				m.AddString("f", std::string(243, 'x').c_str());
			},
			0x0b},
		{"string of 252 bytes padded to 256",
			[](BMessage& m) {
				// 251 characters and the zero are 252 bytes, which would fit on their own; the
				// 4-byte size brings them to 256, and it is this total that decides.
				m.AddString("f", std::string(251, 'x').c_str());
			},
			0x09},
		{"two int32",
			[](BMessage& m) {
				m.AddInt32("f", 1);
				m.AddInt32("f", 2);
			},
			0x07},
		{"two strings",
			[](BMessage& m) {
				// Each item is a 4-byte size and 2 bytes of string, padded from 6 to 8, so the
				// field has 16 bytes of data.
				m.AddString("f", "a");
				m.AddString("f", "b");
			},
			0x03},
		{"variable raw data",
			[](BMessage& m) { m.AddData("f", B_RAW_TYPE, "abc", 3, false); },
			0x0b},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		BMessage message;
		test.add(message);
		std::string bytes = Flattened(message);
		// The header takes 17 bytes, which puts the flags of the first field at offset 17. The
		// assertion stops the test before that byte is read from a shorter result.
		ASSERT_GT(bytes.size(), 17u);
		EXPECT_EQ((uint8)bytes[17], test.flags);

		BMessage decoded;
		ASSERT_EQ(decoded.Unflatten(bytes.data(), bytes.size()), B_OK);
		EXPECT_TRUE(decoded.HasSameData(message));
	}
}


namespace {

// clang-format off
enum SampleForm {
	kR5Library,		// re-encodes to the same bytes, padding aside
	kBigEndian,		// re-encodes as the little-endian twin
	kOtherWriter,	// decodes; the writer then uses its own rules
	// decodes; written in the R5 form, never as native
	kNative
};
// clang-format on

// clang-format off
struct SampleCase {
	const char*	file;
	SampleForm	form;
	// As CountMessages counts them, the outermost one included, so 1 means nothing is nested.
	int32		messages;
	std::function<void(const BMessage&)> check;
};
// clang-format on


void
CheckArchivedBitmap(const BMessage& message)
{
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 6);
	EXPECT_STREQ(message.GetString("class"), "BBitmap");
	BRect frame;
	EXPECT_EQ(message.FindRect("_frame", &frame), B_OK);
	EXPECT_EQ(frame, BRect(0, 0, 9, 9));
	EXPECT_EQ(message.GetInt32("_cspace", 0), 4);
	EXPECT_EQ(message.GetInt32("_rowbytes", 0), 12);
	const void* data;
	ssize_t size;
	EXPECT_EQ(message.FindData("_data", B_RAW_TYPE, &data, &size), B_OK);
	// The edges of a BRect are inclusive, so 0 to 9 is 10 rows, and 10 rows of 12 bytes make 120.
	EXPECT_EQ(size, 120);
}


void
CheckMotion(const BMessage& message)
{
	EXPECT_STREQ(message.GetString("label"), "4 Beat Crescendo");
	EXPECT_EQ(message.GetInt32("editing_mode", 0), 3);
	type_code type;
	int32 count;
	EXPECT_EQ(message.GetInfo("pt", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)B_POINT_TYPE);
	EXPECT_EQ(count, 12);
	EXPECT_EQ(message.GetInfo("end", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)B_FLOAT_TYPE);
	EXPECT_EQ(count, 12);
	BPoint point;
	// Looks inside the array as well as at its count: a point is two 4-byte floats, so item 3
	// starts 24 bytes into the data. Both coordinates are exact in binary, so they can be compared
	// for equality.
	EXPECT_EQ(message.FindPoint("pt", 3, &point), B_OK);
	EXPECT_EQ(point, BPoint(0.25, 1));
}


void
CheckNestedTool(const BMessage& message)
{
	// The seven strings, the six messages and the int32 "actions" account for all 14 fields.
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 14);
	EXPECT_EQ(message.CountNames(B_STRING_TYPE), 7);
	EXPECT_EQ(message.CountNames(B_MESSAGE_TYPE), 6);
	EXPECT_EQ(message.GetInt32("actions", 0), 3);

	BMessage icon;
	ASSERT_EQ(message.FindMessage("icon", &icon), B_OK);
	EXPECT_EQ(icon.what, (uint32)'icon');
	const void* data;
	ssize_t size;
	EXPECT_EQ(icon.FindData("_data", B_RAW_TYPE, &data, &size), B_OK);
	EXPECT_EQ(size, 2304);

	BMessage pipeline;
	ASSERT_EQ(message.FindMessage("pipeline", &pipeline), B_OK);
	// These are the four characters n, u, l, l as a type code, not a what of zero.
	EXPECT_EQ(pipeline.what, (uint32)'null');
}


// ExpectReencoding builds its twin from the same three strings in the same order; the two lists
// must be kept in step.
void
CheckFileTypes(const BMessage& message)
{
	const char* expected[] = {"video", "audio", "video/quicktime"};
	int32 count;
	ASSERT_EQ(message.GetInfo("types", nullptr, &count), B_OK);
	// Must hold before the loop, which uses the count to index the three expected strings.
	ASSERT_EQ(count, 3);
	for (int32 i = 0; i < count; i++) {
		const char* type;
		EXPECT_EQ(message.FindString("types", i, &type), B_OK);
		EXPECT_STREQ(type, expected[i]);
	}
}


void
CheckOtherWriterTool(const BMessage& message)
{
	// This writer marks strings fixed-size; they read like any other.
	EXPECT_STREQ(message.GetString("name"), "Unstack");
	type_code type;
	bool fixedSize = false;
	EXPECT_EQ(message.GetInfo("name", &type, &fixedSize), B_OK);
	EXPECT_TRUE(fixedSize);
}


// Descends two levels, from the document to "paths" and its first "path". Each step is asserted
// because the next one reads from the message it found.
void
CheckIconDocument(const BMessage& message)
{
	BMessage paths;
	ASSERT_EQ(message.FindMessage("paths", &paths), B_OK);
	BMessage path;
	ASSERT_EQ(paths.FindMessage("path", 0, &path), B_OK);
	EXPECT_STREQ(path.GetString("name"), "outline");

	type_code type;
	int32 count;
	EXPECT_EQ(path.GetInfo("point", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)B_POINT_TYPE);
	EXPECT_EQ(count, 9);
	EXPECT_EQ(path.GetInfo("connected", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)B_BOOL_TYPE);
	EXPECT_EQ(count, 9);
	EXPECT_TRUE(path.GetBool("path closed", false));
}


// First checks what holds for every sample: the written bytes read back with the same fields in
// the same order, nested ones included, and writing them once more changes nothing. Then it
// compares them with the original as far as the form of the sample allows.
void
ExpectReencoding(const SampleCase& test, const std::string& original,
	const BMessage& decoded)
{
	std::string written = Flattened(decoded);
	ASSERT_FALSE(written.empty());

	BMessage again;
	ASSERT_EQ(again.Unflatten(written.data(), written.size()), B_OK);
	EXPECT_TRUE(again.HasSameData(decoded, false, true));
	EXPECT_EQ(Flattened(again), written);

	switch (test.form) {
		case kR5Library:
			// The mask comes from the original because its padding may hold leftover bytes, which
			// the writer is not expected to reproduce.
			EXPECT_EQ(FlatLayout::FirstDifference(written, original,
						  FlatLayout::PaddingMask(original)),
				-1);
			break;

		case kBigEndian: {
			// The twin has the default what of 0, so the bytes also match only if the sample
			// decoded to that.
			BMessage twin;
			twin.AddString("types", "video");
			twin.AddString("types", "audio");
			twin.AddString("types", "video/quicktime");
			EXPECT_EQ(written, Flattened(twin));
			// Byte order changes how numbers are stored, not how much room they take.
			EXPECT_EQ(written.size(), original.size());
			break;
		}

		case kOtherWriter:
		case kNative:
			EXPECT_NE(written.size(), original.size());
			break;
	}
}


} // namespace


TEST(MessageFormatTest, SamplesDecodeAndReencode)
{
	const SampleCase cases[] = {
		{"r5-le-archived-bitmap.msg", kR5Library, 1, CheckArchivedBitmap},
		{"r5-le-motion.msg", kR5Library, 1, CheckMotion},
		{"r5-le-nested-tool.msg", kR5Library, 10, CheckNestedTool},
		{"r5-be-file-types.msg", kBigEndian, 1, CheckFileTypes},
		{"r5-form-never-mini-tool.msg", kOtherWriter, 9, CheckOtherWriterTool},
		{"native-le-icon-document.msg", kNative, 27, CheckIconDocument},
	};

	for (const SampleCase& test : cases) {
		SCOPED_TRACE(test.file);
		std::string original = Sample(test.file);
		// A failed assertion here leaves the whole test, so the samples after it are not tried.
		// One inside a check function ends just that function, and the re-encoding still runs.
		ASSERT_FALSE(original.empty());

		BMessage message;
		ASSERT_EQ(message.Unflatten(original.data(), original.size()), B_OK);
		EXPECT_EQ(FlatLayout::CountMessages(message), test.messages);
		test.check(message);
		ExpectReencoding(test, original, message);
	}
}


// The masked comparison above is only as good as the mask: it must cover
// exactly the leftover bytes the platform did not clear.
TEST(MessageFormatTest, PaddingMaskCoversOnlyPadding)
{
	std::string motion = Sample("r5-le-motion.msg");
	std::vector<bool> mask = FlatLayout::PaddingMask(motion);
	size_t masked = 0;
	size_t dirty = 0;
	for (size_t i = 0; i < motion.size(); i++) {
		masked += mask[i];
		// Counts bytes that are both masked and nonzero, those that would spoil an unmasked
		// comparison.
		dirty += mask[i] && motion[i] != 0;
	}
	// Three strings of 17, 14 and 28 bytes with their zeros, each behind
	// a 4-byte size: 3, 6 and 0 bytes of padding.
	EXPECT_EQ(masked, 9u);
	// Eight of the nine padding bytes are nonzero, so this sample really does need the mask.
	EXPECT_EQ(dirty, 8u);
}
