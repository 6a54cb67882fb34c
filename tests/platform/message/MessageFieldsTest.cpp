// SPDX-License-Identifier: MIT
// Fields: looking them up, stepping through them, and the error codes.

#include <Message.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


namespace {


// Five fields holding six values, with the types interleaved: strings at places 0, 2 and 4, int32s
// at 1 and 3, and two values under "second". The tests below rely on these places and counts, so a
// field added or moved here changes their expected names and indexes.
BMessage
Mixed()
{
	BMessage message('MIXD');
	message.AddString("first", "a");
	message.AddInt32("count", 1);
	message.AddString("second", "b");
	message.AddString("second", "c");
	message.AddInt32("other", 2);
	message.AddString("third", "d");
	return message;
}


// Asks for index 0, 1, 2 and so on until GetInfo returns anything but B_OK, so running past the
// last field and having no field of the type both simply end the walk. An empty message gives an
// empty list. The index counts only fields of the requested type: in Mixed(), "other" is int32
// number 1, though it is field number 3.
std::vector<std::string>
NamesOfType(const BMessage& message, type_code type)
{
	std::vector<std::string> names;
	const char* name;
	type_code found;
	int32 count;
	for (int32 i = 0; message.GetInfo(type, i, &name, &found, &count) == B_OK;
		 i++) {
		// With B_ANY_TYPE the found type is that of the field itself, so there is nothing to
		// compare it with.
		if (type != B_ANY_TYPE) {
			EXPECT_EQ(found, type);
		}
		// Copied into a std::string at once, so the list does not depend on the message staying
		// unchanged.
		names.push_back(name);
	}
	return names;
}


} // namespace


TEST(MessageFieldsTest, GetInfoByName)
{
	BMessage message = Mixed();
	// The final false declares items of varying size, which is what the fixedSize checks below
	// tell apart from "count".
	message.AddData("raw", B_RAW_TYPE, "xyz", 3, false);

	type_code type = 0;
	int32 count = 0;
	EXPECT_EQ(message.GetInfo("second", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)B_STRING_TYPE);
	EXPECT_EQ(count, 2);

	bool fixedSize = false;
	EXPECT_EQ(message.GetInfo("count", &type, &fixedSize), B_OK);
	EXPECT_TRUE(fixedSize);
	EXPECT_EQ(message.GetInfo("raw", &type, &fixedSize), B_OK);
	EXPECT_FALSE(fixedSize);
	EXPECT_EQ(message.GetInfo("first", &type, &fixedSize), B_OK);
	EXPECT_FALSE(fixedSize);

	// Starts nonzero to show that a failed lookup writes 0 instead of leaving the variable alone.
	count = 5;
	EXPECT_EQ(message.GetInfo("missing", &type, &count), B_NAME_NOT_FOUND);
	EXPECT_EQ(count, 0);
	EXPECT_EQ(message.GetInfo(nullptr, &type, &count), B_BAD_VALUE);
}


TEST(MessageFieldsTest, GetInfoByTypeStepsThroughFieldsInOrder)
{
	BMessage message = Mixed();
	using Names = std::vector<std::string>;

	EXPECT_EQ(NamesOfType(message, B_STRING_TYPE),
		(Names{"first", "second", "third"}));
	EXPECT_EQ(NamesOfType(message, B_INT32_TYPE), (Names{"count", "other"}));
	EXPECT_EQ(NamesOfType(message, B_ANY_TYPE),
		(Names{"first", "count", "second", "other", "third"}));
	EXPECT_EQ(message.CountNames(B_STRING_TYPE), 3);
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 5);
	EXPECT_EQ(message.CountNames(B_FLOAT_TYPE), 0);

	const char* name = "x";
	int32 count = 9;
	// The three string fields have indexes 0 to 2, so 3 is the first one past the end. An index
	// out of range gives B_BAD_INDEX while some field has the type; with no such field the answer
	// is B_BAD_TYPE, even at index 0. The outputs start set so that clearing them shows.
	EXPECT_EQ(message.GetInfo(B_STRING_TYPE, 3, &name, nullptr, &count),
		B_BAD_INDEX);
	EXPECT_EQ(name, nullptr);
	EXPECT_EQ(count, 0);
	EXPECT_EQ(message.GetInfo(B_STRING_TYPE, -1, &name, nullptr), B_BAD_INDEX);
	EXPECT_EQ(message.GetInfo(B_FLOAT_TYPE, 0, &name, nullptr), B_BAD_TYPE);
	EXPECT_EQ(message.GetInfo(B_ANY_TYPE, 5, &name, nullptr), B_BAD_INDEX);

	// The walk follows every change to the set of fields.
	message.RemoveName("second");
	EXPECT_EQ(NamesOfType(message, B_STRING_TYPE), (Names{"first", "third"}));
	// Without an index this removes the first value; "other" has just one, so the whole field
	// goes.
	message.RemoveData("other");
	EXPECT_EQ(NamesOfType(message, B_INT32_TYPE), (Names{"count"}));
	message.AddString("fourth", "e");
	// "first" still exists, so this gives it a second value and leaves it in its place; only
	// "fourth" is new at the end.
	message.AddString("first", "f");
	EXPECT_EQ(NamesOfType(message, B_STRING_TYPE),
		(Names{"first", "third", "fourth"}));
	message.Rename("third", "renamed");
	EXPECT_EQ(NamesOfType(message, B_STRING_TYPE),
		(Names{"first", "renamed", "fourth"}));
	message.MakeEmpty();
	EXPECT_TRUE(NamesOfType(message, B_STRING_TYPE).empty());
}


// Each case makes one call on a fresh Mixed() message and compares its status. A negative index is
// reported differently by kind of call: finding gives B_BAD_INDEX, removing gives B_BAD_VALUE.
TEST(MessageFieldsTest, ErrorCodes)
{
	// The R5 form keeps the length of a name in one byte, so 255 is the longest that fits and 256
	// must be refused when the field is added.
	const std::string longest(255, 'n');
	const std::string tooLong(256, 'n');
	int32 value;
	const void* data;
	ssize_t size;

	struct Case {
		const char* name;
		// Takes the message as non-const because many cases change it, and some need a preparing
		// call before the one whose status counts.
		std::function<status_t(BMessage&)> call;
		status_t expected;
	} cases[] = {
		{"find a missing name",
			[&](BMessage& m) { return m.FindInt32("missing", &value); },
			B_NAME_NOT_FOUND},
		{"find with the wrong type",
			[&](BMessage& m) { return m.FindInt32("first", &value); },
			B_BAD_TYPE},
		{"find past the last value",
			[&](BMessage& m) { return m.FindInt32("count", 1, &value); },
			B_BAD_INDEX},
		{"find at a negative index",
			[&](BMessage& m) { return m.FindInt32("count", -1, &value); },
			B_BAD_INDEX},
		{"find without a name",
			[&](BMessage& m) { return m.FindInt32(nullptr, &value); },
			B_BAD_VALUE},
		{"find any type",
			[&](BMessage& m) {
				return m.FindData("count", B_ANY_TYPE, &data, &size);
			},
			B_OK},
		{"add another type to a name",
			[](BMessage& m) { return m.AddFloat("count", 1); }, B_BAD_TYPE},
		{"add under a 255-byte name",
			[&](BMessage& m) { return m.AddInt32(longest.c_str(), 1); }, B_OK},
		{"add under a 256-byte name",
			[&](BMessage& m) { return m.AddInt32(tooLong.c_str(), 1); },
			B_BAD_VALUE},
		{"add without a name",
			[](BMessage& m) { return m.AddInt32(nullptr, 1); }, B_BAD_VALUE},
		{"add an item of another size to a fixed field",
			[](BMessage& m) {
				// Creates a field of fixed 2-byte items, so the 3-byte item that follows does not
				// fit it, although name and type match.
				m.AddData("blob", B_RAW_TYPE, "ab", 2);
				return m.AddData("blob", B_RAW_TYPE, "abc", 3);
			},
			B_BAD_VALUE},
		{"replace a missing name",
			[](BMessage& m) { return m.ReplaceInt32("missing", 1); },
			B_NAME_NOT_FOUND},
		{"replace with the wrong type",
			[](BMessage& m) { return m.ReplaceInt32("first", 1); }, B_BAD_TYPE},
		{"replace past the last value",
			[](BMessage& m) { return m.ReplaceString("second", 2, "x"); },
			B_BAD_INDEX},
		{"replace with another size in a fixed field",
			[](BMessage& m) {
				// The type is right, so the refusal comes from the size alone: 2 bytes offered
				// where the items have 4.
				return m.ReplaceData("count", B_INT32_TYPE, "ab", 2);
			},
			B_BAD_VALUE},
		{"remove a value past the last",
			[](BMessage& m) { return m.RemoveData("second", 2); }, B_BAD_INDEX},
		{"remove at a negative index",
			[](BMessage& m) { return m.RemoveData("second", -1); },
			B_BAD_VALUE},
		{"remove a missing value",
			[](BMessage& m) { return m.RemoveData("missing"); },
			B_NAME_NOT_FOUND},
		{"remove a missing name",
			[](BMessage& m) { return m.RemoveName("missing"); },
			B_NAME_NOT_FOUND},
		{"rename a missing name",
			[](BMessage& m) { return m.Rename("missing", "new"); },
			B_NAME_NOT_FOUND},
		{"rename onto a name in use",
			[](BMessage& m) { return m.Rename("first", "count"); },
			B_NAME_IN_USE},
		{"make empty", [](BMessage& m) { return m.MakeEmpty(); }, B_OK},
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		// Built anew for each case, or the fields added and removed by one would leak into the
		// next.
		BMessage message = Mixed();
		EXPECT_EQ(test.call(message), test.expected);
		// No call may touch what, whether it succeeds or fails; this includes MakeEmpty, which
		// drops just the fields.
		EXPECT_EQ(message.what, (uint32)'MIXD');
	}
}


TEST(MessageFieldsTest, FailedFindsClearTheirOutputs)
{
	// The outputs below start with values other than the cleared ones, so a find that fails
	// without writing them is caught. The failures mix missing names, wrong types and an index
	// past the end.
	BMessage message = Mixed();
	int32 number = 7;
	BRect rect(1, 2, 3, 4);
	BPoint point(1, 2);
	const char* string = "x";
	BString text("x");
	const void* data = &number;
	ssize_t size = 3;

	EXPECT_NE(message.FindInt32("first", &number), B_OK);
	EXPECT_EQ(number, 0);
	EXPECT_NE(message.FindRect("missing", &rect), B_OK);
	// A cleared rectangle is an invalid one, not one of zeros; the starting value (1, 2, 3, 4) is
	// valid.
	EXPECT_FALSE(rect.IsValid());
	EXPECT_NE(message.FindPoint("missing", &point), B_OK);
	EXPECT_EQ(point, BPoint(0, 0));
	EXPECT_NE(message.FindString("count", &string), B_OK);
	EXPECT_EQ(string, nullptr);
	EXPECT_NE(message.FindString("second", 5, &text), B_OK);
	EXPECT_EQ(text, "");
	EXPECT_NE(message.FindData("missing", B_ANY_TYPE, &data, &size), B_OK);
	EXPECT_EQ(data, nullptr);
	EXPECT_EQ(size, 0);
	// The Get calls return the caller's default both for a missing name and, in the next line, for
	// a field of another type.
	EXPECT_EQ(message.GetInt32("missing", -3), -3);
	EXPECT_STREQ(message.GetString("count", "fallback"), "fallback");

	// A string read from a file may lack its zero; it is not handed out.
	message.AddData("unterminated", B_STRING_TYPE, "ab", 2, false);
	// AddData accepted the two bytes as they are, so the missing zero is noticed only when the
	// value is asked for as a string.
	EXPECT_EQ(message.FindString("unterminated", &string), B_BAD_DATA);
	EXPECT_EQ(string, nullptr);
}


TEST(MessageFieldsTest, RemovingAndReplacingKeepTheOtherValues)
{
	BMessage message;
	for (const char* value : {"zero", "one", "two", "three"})
		message.AddString("list", value);
	message.AddInt32("after", 1);

	// The new string is longer than "one", so the values behind it must survive a change in the
	// size of the data.
	EXPECT_EQ(message.ReplaceString("list", 1, "a much longer one"), B_OK);
	EXPECT_EQ(message.RemoveData("list", 0), B_OK);
	// Indexes close up after each removal. Without "zero" the list is the long string, "two",
	// "three", so index 2 is now "three" and the first two remain.
	EXPECT_EQ(message.RemoveData("list", 2), B_OK);

	int32 count;
	ASSERT_EQ(message.GetInfo("list", nullptr, &count), B_OK);
	ASSERT_EQ(count, 2);
	const char* value;
	EXPECT_EQ(message.FindString("list", 0, &value), B_OK);
	EXPECT_STREQ(value, "a much longer one");
	EXPECT_EQ(message.FindString("list", 1, &value), B_OK);
	EXPECT_STREQ(value, "two");

	// The last value takes the field with it.
	EXPECT_EQ(message.RemoveData("after"), B_OK);
	EXPECT_FALSE(message.HasInt32("after"));
	EXPECT_EQ(message.GetInfo("after", nullptr, &count), B_NAME_NOT_FOUND);
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 1);

	// A field added again goes to the end.
	message.AddInt32("after", 2);
	const char* name;
	EXPECT_EQ(message.GetInfo(B_ANY_TYPE, 1, &name, nullptr), B_OK);
	EXPECT_STREQ(name, "after");
}


TEST(MessageFieldsTest, RenameKeepsThePlaceAndValues)
{
	BMessage message = Mixed();
	EXPECT_EQ(message.Rename("second", "2nd"), B_OK);
	EXPECT_FALSE(message.HasString("second"));

	const char* name;
	// Place 2, counted from 0, is where "second" stood behind "first" and "count".
	EXPECT_EQ(message.GetInfo(B_ANY_TYPE, 2, &name, nullptr), B_OK);
	EXPECT_STREQ(name, "2nd");
	const char* value;
	EXPECT_EQ(message.FindString("2nd", 1, &value), B_OK);
	EXPECT_STREQ(value, "c");
	// Renaming is held to the same limit of 255 bytes as adding.
	EXPECT_EQ(message.Rename("2nd", std::string(256, 'x').c_str()),
		B_BAD_VALUE);
}


TEST(MessageFieldsTest, HasSameData)
{
	BMessage inner('INNR');
	inner.AddInt32("x", 1);
	BMessage a('SAME');
	a.AddInt32("one", 1);
	a.AddMessage("inner", &inner);
	a.AddString("two", "2");

	BMessage reordered('SAME');
	reordered.AddString("two", "2");
	reordered.AddMessage("inner", &inner);
	reordered.AddInt32("one", 1);

	// Field order is ignored by default; false as the second argument makes it count, and true as
	// the third compares nested messages by their content.
	EXPECT_TRUE(a.HasSameData(reordered));
	EXPECT_FALSE(a.HasSameData(reordered, false));
	EXPECT_TRUE(a.HasSameData(reordered, true, true));

	BMessage changed(a);
	changed.ReplaceString("two", "3");
	EXPECT_FALSE(a.HasSameData(changed));

	BMessage otherWhat(a);
	otherWhat.what = 'DIFF';
	EXPECT_FALSE(a.HasSameData(otherWhat));

	BMessage deepChange(a);
	// The test relies on a keeping the inner message as it was when added, with x = 1, so that
	// only deepChange receives x = 2. The difference then lies one level down, where the deep
	// comparison must find it.
	inner.ReplaceInt32("x", 2);
	deepChange.ReplaceMessage("inner", &inner);
	EXPECT_FALSE(a.HasSameData(deepChange, true, true));
}


TEST(MessageFieldsTest, PrintToStreamIndentsNestedMessages)
{
	BMessage inner('INNR');
	inner.AddInt32("x", 42);
	BMessage outer('OUTR');
	outer.AddMessage("inner", &inner);
	outer.AddString("list", "a");
	outer.AddString("list", "b");

	// PrintToStream writes to standard output, so the capture has to start before the call.
	testing::internal::CaptureStdout();
	outer.PrintToStream();
	std::string printed = testing::internal::GetCapturedStdout();

	// The exact text fixes the layout: four spaces for each level, and an index after the name
	// only where a field has several values, as "list" does and "x" does not.
	EXPECT_EQ(printed,
		"BMessage('OUTR') {\n"
		"    inner = BMessage('INNR') {\n"
		"        x = int32(42)\n"
		"    }\n"
		"    list[0] = string(\"a\")\n"
		"    list[1] = string(\"b\")\n"
		"}\n");
}
