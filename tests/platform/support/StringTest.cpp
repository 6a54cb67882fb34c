// SPDX-License-Identifier: MIT
#include <String.h>

#include <gtest/gtest.h>

#include <functional>


namespace {

// clang-format off
struct EditCase {
	// Also becomes part of the test's name, so it must be unique and made of characters GoogleTest
	// accepts there.
	const char*							name;
	const char*							start;
	// Changes the string in place; the test looks at the result afterwards.
	std::function<void(BString&)>		edit;
	const char*							expected;
};
// clang-format on


void
PrintTo(const EditCase& test, std::ostream* out)
{
	*out << test.name;
}


// Runs once for each row of kEditCases, so a new edit needs a new row and no new test. PrintTo
// makes GoogleTest show a row by its name.
class StringEditTest : public ::testing::TestWithParam<EditCase> {};


TEST_P(StringEditTest, GivesExpectedText)
{
	const EditCase& test = GetParam();
	BString string(test.start);
	test.edit(string);
	EXPECT_STREQ(string.String(), test.expected);
	// The text comparison stops at the first zero byte, so a wrong stored length, say after
	// Truncate or UnlockBuffer, would go unseen without this check.
	EXPECT_EQ(string.Length(), (int32)strlen(test.expected));
}


const EditCase kEditCases[] = {
	{"AppendToEmpty", "", [](BString& s) { s << "ab" << 'c' << 12; }, "abc12"},
	{"AppendNull", "x", [](BString& s) { s.Append((const char*)nullptr); },
		"x"},
	{"AppendBounded", "x", [](BString& s) { s.Append("abcdef", 2); }, "xab"},
	{"PrependChars", "b", [](BString& s) { s.Prepend('a', 3); }, "aaab"},
	{"InsertMiddle", "ad", [](BString& s) { s.Insert("bc", 1); }, "abcd"},
	{"InsertPastEnd", "ab", [](BString& s) { s.Insert("x", 5); }, "ab"},
	{"TruncateShorter", "abcdef", [](BString& s) { s.Truncate(2); }, "ab"},
	{"TruncateLonger", "ab", [](BString& s) { s.Truncate(9); }, "ab"},
	{"RemoveRange", "abcdef", [](BString& s) { s.Remove(1, 3); }, "aef"},
	{"RemoveBeyond", "abc", [](BString& s) { s.Remove(2, 99); }, "ab"},
	{"RemoveAll", "a-b-c", [](BString& s) { s.RemoveAll("-"); }, "abc"},
	{"RemoveSet", "a b\tc", [](BString& s) { s.RemoveSet(" \t"); }, "abc"},
	{"ReplaceAllDots", "x.vnd.a.b", [](BString& s) { s.ReplaceAll('.', '/'); },
		"x/vnd/a/b"},
	{"ReplaceFirstDash", "a-b-c", [](BString& s) { s.ReplaceFirst("-", "/"); },
		"a/b-c"},
	{"ReplaceGrowing", "aXbXc", [](BString& s) { s.ReplaceAll("X", "XX"); },
		"aXXbXXc"},
	{"ReplaceWithSelf", "abc",
		[](BString& s) { s.ReplaceAll("b", s.String()); }, "aabcc"},
	{"SelfAppend", "ab", [](BString& s) { s.Append(s.String()); }, "abab"},
	{"Trim", "  a b \n", [](BString& s) { s.Trim(); }, "a b"},
	{"CaseChanges", "hELLo", [](BString& s) { s.Capitalize(); }, "Hello"},
	{"Format", "old",
		[](BString& s) { s.SetToFormat("%u-%s", 4294967294u, "x"); },
		"4294967294-x"},
	{"FormatEmpty", "old", [](BString& s) { s.SetToFormat("%s", ""); }, ""},
	{"SetToNullFromEmpty", "", [](BString& s) { s.SetTo(nullptr); }, ""},
	{"CopyIntoSubstring", "application/x-vnd.a",
		[](BString& s) {
			BString rest;
			s.CopyInto(rest, 12, 100);
			s = rest;
		},
		"x-vnd.a"},
	{"LockBuffer", "",
		[](BString& s) {
			char* buffer = s.LockBuffer(10);
			strcpy(buffer, "hello");
			s.UnlockBuffer();
		},
		"hello"},
};


INSTANTIATE_TEST_SUITE_P(Edits, StringEditTest, ::testing::ValuesIn(kEditCases),
	[](const ::testing::TestParamInfo<EditCase>& info) {
		return std::string(info.param.name);
	});


TEST(StringTest, SearchesReportPositionsOrError)
{
	BString string("application/x-vnd.vorne-tarnix");
	EXPECT_EQ(string.FindFirst("application/"), 0);
	EXPECT_EQ(string.FindFirst('.'), 17);
	// "application/" fills positions 0 to 11, which puts the first dash at 13. Starting at 14
	// skips it and finds the one at 23.
	EXPECT_EQ(string.FindFirst('-', 14), 23);
	EXPECT_EQ(string.FindLast('-'), 23);
	// A miss is a negative error code, as 0 is a valid position.
	EXPECT_EQ(string.FindFirst("zzz"), B_ERROR);
	EXPECT_EQ(string.IFindFirst("VORNE"), 18);
	EXPECT_TRUE(string.StartsWith("application/x-vnd."));
	EXPECT_TRUE(string.EndsWith("tarnix"));
	// A prefix longer than the text is no match.
	EXPECT_FALSE(BString("ab").StartsWith("abc"));
}


TEST(StringTest, ComparesAndCopiesByValue)
{
	BString a("alpha");
	BString b(a);
	// Changing the copy must leave the original alone. "alpha" then sorts before "alpha!", as it
	// is the beginning of it.
	b << "!";
	EXPECT_STREQ(a.String(), "alpha");
	EXPECT_TRUE(a < b);
	EXPECT_TRUE(a == "alpha");
	EXPECT_TRUE("alpha" == a);
	EXPECT_EQ(a.ICompare("ALPHA"), 0);

	BString moved(std::move(b));
	EXPECT_STREQ(moved.String(), "alpha!");
	// The moved-from string must be empty and still usable, a stronger promise than C++ makes for
	// its own strings.
	EXPECT_STREQ(b.String(), "");
	// The accented letter takes two bytes in UTF-8, so six bytes count as five characters.
	EXPECT_EQ(BString("h\xc3\xa9llo").CountChars(), 5);
	// An index past the end gives a zero byte and no read outside the text.
	EXPECT_EQ(BString("abc").ByteAt(7), '\0');
}

} // namespace
