// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <Font.h>
#include <String.h>

#include <math.h>
#include <string.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Checks the three system fonts: names, metrics, string widths, the choice of styles and
// truncation. Expected widths are mostly relative: Width measures in be_plain_font, and tests
// compare sums and differences of such widths instead of fixed pixel counts. The truncation table
// works alike, giving the room allowed as the width of the pieces that should survive. The system
// fonts must exist before a test runs, and tests that need another size or face change a BFont
// copy, leaving the shared fonts alone. The constant is the ellipsis character in UTF-8, three
// bytes long.
const char kEllipsis[] = "\xe2\x80\xa6";


float
Width(const char* text)
{
	return be_plain_font->StringWidth(text);
}


TEST(SystemFonts, AreDejaVuAtTheirSizes)
{
	struct Case {
		const BFont* font;
		const char* family;
		const char* style;
		float size;
		uint16 face;
		bool fixed;
	};
	const Case cases[] = {
		{be_plain_font, "DejaVu Sans", "Book", 10, B_REGULAR_FACE, false},
		{be_bold_font, "DejaVu Sans", "Bold", 12, B_BOLD_FACE, false},
		{be_fixed_font, "DejaVu Sans Mono", "Book", 12, B_REGULAR_FACE, true},
	};
	for (const Case& test : cases) {
		font_family family;
		font_style style;
		test.font->GetFamilyAndStyle(&family, &style);
		EXPECT_STREQ(family, test.family);
		EXPECT_STREQ(style, test.style);
		EXPECT_EQ(test.font->Size(), test.size);
		EXPECT_EQ(test.font->Face(), test.face);
		EXPECT_EQ(test.font->IsFixed(), test.fixed) << family;

		font_height height;
		test.font->GetHeight(&height);
		EXPECT_GT(height.ascent, height.descent) << family;
		EXPECT_GT(height.descent, 0) << family;
		EXPECT_GE(height.leading, 0) << family;
		EXPECT_GT(test.font->StringWidth("Plugin Order"), 0) << family;
	}
}


TEST(SystemFonts, SuitTheLayoutsTheyServe)
{
	// The widest panel name fits the 95-pixel panel list with its inset,
	// and a line of plain text fits a 16-pixel list row.
	EXPECT_LT(Width("Data Templates"), 95 - 8);
	font_height height;
	be_plain_font->GetHeight(&height);
	// The line must stay under 14 pixels, which leaves two of the row's 16 free.
	EXPECT_LT(height.ascent + height.descent + height.leading, 16 - 2);

	// The bold font is the heavier one.
	BFont bold(be_bold_font);
	// The bold font is 12 in size and the plain one 10. At equal size only the weight can make the
	// text wider.
	bold.SetSize(be_plain_font->Size());
	EXPECT_GT(bold.StringWidth("Data Templates"), Width("Data Templates"));
}


TEST(FontWidths, WidthOfPartsAddsUpToTheWhole)
{
	// The cut falls between whole characters, also in the word with two-byte letters. That literal
	// is split before its last letter because "e" is a hex digit and would otherwise be read as
	// part of the escape.
	const char* pairs[][2] = {
		{"Data ", "Templates"},
		{"APP", "LY"},
		{"Gr\xc3\xb6",
			"\xc3\x9f"
			"e"},
		{"", "Bans"},
	};
	for (const auto& pair : pairs) {
		std::string whole = std::string(pair[0]) + pair[1];
		// Exact equality leaves no room for kerning across the cut.
		EXPECT_EQ(Width(whole.c_str()), Width(pair[0]) + Width(pair[1]))
			<< whole;
		// The length counts bytes, not characters: the first part of the third pair has three
		// letters but four bytes.
		EXPECT_EQ(be_plain_font->StringWidth(whole.c_str(),
					  (int32)strlen(pair[0])),
			Width(pair[0]))
			<< whole;
	}
	EXPECT_EQ(Width(""), 0.0f);
	EXPECT_EQ(be_plain_font->StringWidth(nullptr), 0.0f);
	// A length past the end stops at the terminator.
	EXPECT_EQ(be_plain_font->StringWidth("Bans", 100), Width("Bans"));
}


TEST(FontWidths, ScaleWithTheSize)
{
	// Advances are whole pixels, so each glyph may round differently at
	// the two sizes: at most a pixel per glyph apart.
	const char* text = "Plugin Order";
	BFont big(be_plain_font);
	big.SetSize(be_plain_font->Size() * 2);
	// The text has 12 single-byte characters, so strlen allows 12 pixels of difference.
	EXPECT_NEAR(big.StringWidth(text), 2 * Width(text), strlen(text));
	EXPECT_EQ(big.StringWidth(text), floorf(big.StringWidth(text)));
}


// Widths at several sizes, measured one size after another, in turn and
// from several threads at once, are the same whatever came before.
TEST(FontWidths, DoNotDependOnTheSizesMeasuredBefore)
{
	const char* texts[] = {"Internal Name", "attr:0badf00d:17", "W",
		"Gr\xc3\xb6\xc3\x9f"
		"e and more",
		"\xe2\x80\xa6 tail"};
	const float sizes[] = {12.0f, 9.0f, 20.5f, 33.0f};
	// Each call makes a fresh font, so a width that depends on earlier calls can only come from
	// state kept behind BFont.
	auto measure = [&](float size, const char* text) {
		BFont font(be_plain_font);
		font.SetSize(size);
		return font.StringWidth(text);
	};

	// Widths are stored size by size, five texts each, so text j at size s is at s * 5 + j. Entry
	// 5 is the first text at the second size.
	std::vector<float> expected;
	for (float size : sizes) {
		for (const char* text : texts)
			expected.push_back(measure(size, text));
	}
	// Each size's widths differ from the others', so a table of the wrong
	// size would show.
	EXPECT_NE(expected[0], expected[5]);

	// The in-between sizes are 13, 10, 21.5 and 34, none of them in the table. Adding the round
	// shifts which of them follows a given text.
	for (int round = 0; round < 3; round++) {
		size_t i = 0;
		for (float size : sizes) {
			for (const char* text : texts) {
				EXPECT_EQ(measure(size, text), expected[i]) << text;
				// Another size in between every time.
				measure(sizes[(i + round) % 4] + 1.0f, text);
				i++;
			}
		}
	}

	// Each thread writes only its own counter, so no lock is needed, and the counters are read
	// after all threads have been joined.
	std::vector<int> wrong(4, 0);
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; t++) {
		threads.emplace_back([&, t] {
			for (int round = 0; round < 200; round++) {
				// Threads start at different sizes and move on one size per round: thread 1 begins
				// with 9, then 20.5. Different sizes are thus likely to be measured at the same
				// time.
				size_t sizeIndex = (t + round) % 4;
				for (size_t j = 0; j < 5; j++) {
					if (measure(sizes[sizeIndex], texts[j])
						!= expected[sizeIndex * 5 + j]) {
						wrong[t]++;
					}
				}
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int t = 0; t < 4; t++)
		EXPECT_EQ(wrong[t], 0) << "thread " << t;
}


TEST(FontWidths, DigitsOfTheFixedFontAreEqual)
{
	float zero = be_fixed_font->StringWidth("0");
	EXPECT_GT(zero, 0);
	for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
		EXPECT_EQ(be_fixed_font->StringWidth(digit), zero) << digit;
	// The narrowest and widest letters show that the equal width is not limited to digits.
	EXPECT_EQ(be_fixed_font->StringWidth("iiii"),
		be_fixed_font->StringWidth("WWWW"));
}


TEST(FontWidths, EscapementsAreAdvancesPerSize)
{
	const char* text = "Gr\xc3\xb6\xc3\x9f"
					   "e";
	float escapements[5];
	// The count is in characters: five here, though the text has seven bytes.
	be_plain_font->GetEscapements(text, 5, escapements);
	float sum = 0;
	for (float escapement : escapements) {
		EXPECT_GT(escapement, 0);
		sum += escapement;
	}
	// Escapements are fractions of the font size, so their sum times the size gives pixels. The
	// tolerance covers float rounding.
	EXPECT_NEAR(sum * be_plain_font->Size(), Width(text), 0.001);
}


TEST(FontStyles, UnknownFamilyLeavesTheFontAlone)
{
	BFont font(be_plain_font);
	EXPECT_EQ(font.SetFamilyAndStyle("No Such Family Anywhere", "Roman"),
		B_NAME_NOT_FOUND);
	// A failed lookup must not leave a half-changed font, so the comparison covers the whole font.
	EXPECT_EQ(font, *be_plain_font);
}


TEST(FontStyles, FacesPickTheStyles)
{
	BFont font(be_plain_font);
	// Setting a face selects the matching style within the same family, so the style name changes
	// too.
	font.SetFace(B_BOLD_FACE);
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_STREQ(style, "Bold");
	EXPECT_EQ(font.Face(), B_BOLD_FACE);
	EXPECT_NE(font, *be_plain_font);

	EXPECT_EQ(font.SetFamilyAndStyle("DejaVu Sans", "Book"), B_OK);
	EXPECT_EQ(font.Face(), B_REGULAR_FACE);
	EXPECT_EQ(font.StringWidth("Bans"), Width("Bans"));
}


TEST(FontStyles, DefaultFontIsThePlainFont)
{
	BFont font;
	EXPECT_EQ(font, *be_plain_font);
	// A null source counts as the plain font.
	BFont copy(nullptr);
	EXPECT_EQ(copy, *be_plain_font);
}


// clang-format off
struct TruncateCase {
	// It becomes part of the gtest test name, so it has to be unique and made of letters and
	// digits.
	const char*	name;
	uint32		mode;
	const char*	text;
	// The width allowed: the width of these pieces added.
	const char*	widthOf[3];
	const char*	expected;
};
// clang-format on


// clang-format off
const TruncateCase kTruncateCases[] = {
	{"FitsUnchanged", B_TRUNCATE_END, "Bans", {"Bans"}, "Bans"},
	{"End", B_TRUNCATE_END, "Data Templates", {"Data T", kEllipsis},
		"Data T\xe2\x80\xa6"},
	{"Beginning", B_TRUNCATE_BEGINNING, "Data Templates",
		{kEllipsis, "plates"}, "\xe2\x80\xa6plates"},
	{"Middle", B_TRUNCATE_MIDDLE, "Data Templates",
		{"Dat", kEllipsis, "tes"}, "Dat\xe2\x80\xa6tes"},
	{"SmartCutsTheMiddle", B_TRUNCATE_SMART, "Data Templates",
		{"Dat", kEllipsis, "tes"}, "Dat\xe2\x80\xa6tes"},
	{"OnlyTheEllipsis", B_TRUNCATE_END, "Data Templates", {kEllipsis},
		kEllipsis},
	{"TooNarrowForTheEllipsis", B_TRUNCATE_MIDDLE, "Data Templates", {"."},
		""},
	{"KeepsWholeCharacters", B_TRUNCATE_END, "Gr\xc3\xb6\xc3\x9f" "e",
		{"Gr\xc3\xb6", kEllipsis}, "Gr\xc3\xb6\xe2\x80\xa6"},
};
// clang-format on


void
PrintTo(const TruncateCase& test, std::ostream* out)
{
	*out << test.name;
}


// clang-format off
class TruncateTest : public ::testing::TestWithParam<TruncateCase> {
};
// clang-format on


TEST_P(TruncateTest, GivesTheExpectedText)
{
	const TruncateCase& test = GetParam();
	float width = 0;
	// Pieces left out of a table row are null, since aggregate initialisation zeroes the remaining
	// entries.
	for (const char* piece : test.widthOf) {
		if (piece != nullptr)
			width += Width(piece);
	}
	BString text(test.text);
	// The text is truncated in place. For "End" the room is exactly "Data T" plus the ellipsis, so
	// one more letter would not fit.
	be_plain_font->TruncateString(&text, test.mode, width);
	EXPECT_STREQ(text.String(), test.expected);
}


INSTANTIATE_TEST_SUITE_P(Font, TruncateTest,
	::testing::ValuesIn(kTruncateCases),
	[](const ::testing::TestParamInfo<TruncateCase>& info) {
		return std::string(info.param.name);
	});


TEST(FontTruncation, ResultNeverExceedsTheWidth)
{
	const char* text = "Gr\xc3\xb6\xc3\x9f"
					   "en\xc3\xa4nderung der Datei";
	for (uint32 mode : {B_TRUNCATE_END, B_TRUNCATE_BEGINNING, B_TRUNCATE_MIDDLE,
			 B_TRUNCATE_SMART}) {
		// Half-pixel steps from 0 to 139.5 include widths too small even for the ellipsis, where
		// only an empty string can pass.
		for (float width = 0; width < 140; width += 0.5f) {
			BString truncated(text);
			be_plain_font->TruncateString(&truncated, mode, width);
			EXPECT_LE(Width(truncated.String()), width) << mode << " " << width;
			// Whole UTF-8 characters only: no lead byte without its
			// continuation bytes.
			int32 pending = 0;
			for (const char* c = truncated.String(); *c != '\0'; c++) {
				// The unsigned type matters: as a signed char, a lead byte would be negative and
				// fail the comparison with 0xc0. A lead byte sets how many continuation bytes must
				// follow, so 0xc3 expects one and 0xe2 two.
				uint8 byte = *c;
				if (pending > 0) {
					EXPECT_EQ(byte & 0xc0, 0x80);
					pending--;
				} else if (byte >= 0xc0)
					pending = byte >= 0xe0 ? (byte >= 0xf0 ? 3 : 2) : 1;
			}
			// A string that ends in the middle of a character leaves bytes pending.
			EXPECT_EQ(pending, 0) << truncated.String();
		}
	}
}

} // namespace
