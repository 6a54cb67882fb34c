// SPDX-License-Identifier: MIT
#include <Node.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AddOnTesting.h"
#include "TestEnvironment.h"


// Every add-on gets values it cannot make sense of, of every length from
// nothing to a megabyte, under the types it takes and some it does not,
// and goes through the whole life the host gives a view: made, attached,
// laid out, drawn, read back, given a new value, drawn again, taken out
// and deleted. Nothing may crash or read out of bounds (this also runs
// under the sanitizers).


namespace {

// clang-format off
struct FuzzCase {
	const char*				addOn;
	const char*				attribute;
	std::vector<uint32>		types;
};
// clang-format on

// clang-format off
const FuzzCase kFuzzCases[] = {
	{ "ChatAccountsView", "IM:connections",
		{ B_STRING_TYPE, B_INT32_TYPE, B_RAW_TYPE, 0 } },
	{ "Int32View", "META:count",
		{ B_INT32_TYPE, B_STRING_TYPE, B_BOOL_TYPE, 0xFFFFFFFF } },
	{ "FallbackView", "META:text",
		{ B_STRING_TYPE, B_MIME_STRING_TYPE, B_INT32_TYPE, B_RAW_TYPE } },
	{ "FlagView", "META:done",
		{ B_BOOL_TYPE, B_STRING_TYPE, B_INT8_TYPE } },
	{ "ImageView", "BEOS:M:STD_ICON",
		{ B_MINI_ICON_TYPE, B_LARGE_ICON_TYPE, B_STRING_TYPE, B_RAW_TYPE } },
	{ "TagsView", "xdg.tags",
		{ B_STRING_TYPE, B_MIME_STRING_TYPE, B_INT32_TYPE, B_RAW_TYPE } },
};
// clang-format on

// clang-format off
const uint32 kFixedLengths[] = {
	0, 1, 3, 4, 5, 255, 256, 257, 1023, 1024, 1025, 4096, 1 << 20
};
// clang-format on
const int32 kRandomLengths = 3;
const uint32 kSeed = 20240611;


// Random bytes, or a random text of the pieces that the chat and tags
// views parse (protocol names, ":", ";" and ","), so that their parsers
// get past the first entry too.
std::vector<char>
MakeValue(std::mt19937& random, uint32 length, bool tokens)
{
	static const char* const kPieces[] = {"Alpha", "Beta", "Gamma", ":", ";",
		";;", "x", "::", "\xff", "", ",", ",,"};
	std::vector<char> value;
	value.reserve(length);
	if (!tokens) {
		std::uniform_int_distribution<int> byte(0, 255);
		while (value.size() < length)
			value.push_back((char)byte(random));
		return value;
	}
	std::uniform_int_distribution<size_t> piece(0,
		sizeof(kPieces) / sizeof(kPieces[0]) - 1);
	while (value.size() < length) {
		const char* text = kPieces[piece(random)];
		for (const char* c = text; *c != '\0' && value.size() < length; c++)
			value.push_back(*c);
		if (*text == '\0')
			value.push_back('\0');
	}
	value.resize(length);
	return value;
}


// Reads every byte the view hands out, so that a short buffer shows; the
// sum goes where the compiler cannot drop the reading.
volatile uint32 sChecksum;

void
Checksum(const char* bytes, uint32 length)
{
	uint32 sum = 0;
	for (uint32 i = 0; i < length; i++)
		sum = sum * 31 + (uint8)bytes[i];
	sChecksum = sum;
}


// Test names and failures show the add-on, not the case's bytes.
void
PrintTo(const FuzzCase& test, std::ostream* stream)
{
	*stream << test.addOn;
}


// A protocol folder for the chat view with a file that has a mini icon,
// one without and one whose icon is too short.
void
MakeProtocolFolder()
{
	std::string folder
		= TestEnvironment::DataHome() + "/add-ons/im_kit/protocols";
	ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
	for (const char* name : {"Alpha", "Beta", "Gamma"})
		ASSERT_TRUE(TestEnvironment::WriteFile(folder + "/" + name, "x"));

	std::vector<char> icon(256, 0x3f);
	BNode alpha((folder + "/Alpha").c_str());
	ASSERT_EQ(alpha.WriteAttr("BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 0,
				  icon.data(), icon.size()),
		(ssize_t)icon.size());
	BNode gamma((folder + "/Gamma").c_str());
	ASSERT_EQ(gamma.WriteAttr("BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 0,
				  icon.data(), 100),
		100);
}


// clang-format off
class AddOnFuzzTest : public testing::TestWithParam<FuzzCase> {
protected:
	static void SetUpTestSuite()
	{
		MakeProtocolFolder();
	}

	void RunOne(const LoadedAddOn& addOn, uint32 type,
		const std::vector<char>& value, const std::vector<char>& next,
		float divider);

	OffscreenWindow	fWindow{BRect(0, 0, 399, 199)};
};
// clang-format on


void
AddOnFuzzTest::RunOne(const LoadedAddOn& addOn, uint32 type,
	const std::vector<char>& value, const std::vector<char>& next,
	float divider)
{
	const FuzzCase& test = GetParam();
	AttributeView* view = addOn.Instantiate(test.attribute, "Fuzzed", type,
		value.data(), (uint32)value.size());
	ASSERT_NE(view, nullptr);
	fWindow.Add(view);

	ASSERT_TRUE(fWindow.Lock());
	view->SetDivider(divider);
	view->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_LEFT);
	float width;
	float height;
	view->GetPreferredSize(&width, &height);
	view->ResizeTo(width, height);
	view->SetEnabled(false);
	view->SetEnabled(true);
	fWindow.Unlock();
	fWindow.Capture();

	ASSERT_TRUE(fWindow.Lock());
	view->HasChanged();
	uint32 length = view->Length();
	const char* bytes = view->Value();
	if (length > 0) {
		ASSERT_NE(bytes, nullptr);
		Checksum(bytes, length);
	}

	EXPECT_EQ(view->SetValue(next.data(), (uint32)next.size()), B_OK);
	fWindow.Unlock();
	fWindow.Capture();

	ASSERT_TRUE(fWindow.Lock());
	view->HasChanged();
	length = view->Length();
	bytes = view->Value();
	if (length > 0) {
		ASSERT_NE(bytes, nullptr);
		Checksum(bytes, length);
	}
	fWindow.Unlock();

	fWindow.Remove(view);
}


TEST_P(AddOnFuzzTest, SurvivesAnyValue)
{
	const FuzzCase& test = GetParam();
	SKIP_UNLESS_BUILT(test.addOn);
	LoadedAddOn addOn(test.addOn);
	ASSERT_EQ(addOn.InitCheck(), B_OK);

	std::mt19937 random(kSeed);
	std::vector<uint32> lengths(std::begin(kFixedLengths),
		std::end(kFixedLengths));
	std::uniform_int_distribution<uint32> anyLength(0, 1 << 20);
	for (int32 i = 0; i < kRandomLengths; i++)
		lengths.push_back(anyLength(random));

	std::uniform_real_distribution<float> anyDivider(-50, 500);
	for (uint32 type : test.types) {
		for (uint32 length : lengths) {
			for (bool tokens : {false, true}) {
				SCOPED_TRACE(testing::Message()
					<< "type " << std::hex << type << std::dec << ", " << length
					<< " bytes" << (tokens ? " of pieces" : ""));
				std::vector<char> value = MakeValue(random, length, tokens);
				std::vector<char> next
					= MakeValue(random, length / 2 + 1, tokens);
				RunOne(addOn, type, value, next, anyDivider(random));
				if (HasFatalFailure())
					return;
			}
		}
	}
}


INSTANTIATE_TEST_SUITE_P(AddOns, AddOnFuzzTest, testing::ValuesIn(kFuzzCases),
	[](const testing::TestParamInfo<FuzzCase>& info) {
		return std::string(info.param.addOn);
	});

} // namespace
