// SPDX-License-Identifier: MIT
#include <Font.h>
#include <TypeConstants.h>
#include <View.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AddOnTesting.h"
#include "AttributeLayout.h"


namespace {

// clang-format off
struct LabelCase {
	const char*			addOn;
	uint32				type;
	std::vector<char>	value;
};
// clang-format on


bool
IsDark(rgb_color color)
{
	return color.red < 100 && color.green < 100 && color.blue < 100;
}


// Test names and failures show the add-on, not the case's bytes.
void
PrintTo(const LabelCase& test, std::ostream* stream)
{
	*stream << test.addOn;
}


// After attachment every view draws its label in the parent's high colour
// with the text ending 8 pixels before the divider at 100, on a baseline
// at the font's height: dark pixels in the label's box and none to its
// left or between it and the value.
// clang-format off
class LabelDrawingTest : public testing::TestWithParam<LabelCase> {
};
// clang-format on


TEST_P(LabelDrawingTest, LabelEndsBeforeTheDivider)
{
	const LabelCase& test = GetParam();
	SKIP_UNLESS_BUILT(test.addOn);
	LoadedAddOn addOn(test.addOn);
	ASSERT_EQ(addOn.InitCheck(), B_OK);

	const char* label = "Wide Label";
	float width = be_plain_font->StringWidth(label);
	float fontHeight = AttributeLayout::PlainFontHeight();

	OffscreenWindow window(BRect(0, 0, 399, 99));
	AttributeView* view = addOn.Instantiate("META:thing", label, test.type,
		test.value.data(), (uint32)test.value.size());
	ASSERT_NE(view, nullptr);
	window.Add(view);
	window.Capture();

	int32 labelLeft = (int32)(92 - width);
	int32 inLabel = 0;
	int32 outside = 0;
	for (int32 y = 0; y <= (int32)fontHeight + 2; y++) {
		for (int32 x = 0; x < 100; x++) {
			if (!IsDark(window.CapturedPixel(x, y)))
				continue;
			if (x >= labelLeft - 1 && x <= 93)
				inLabel++;
			else
				outside++;
		}
	}
	EXPECT_GT(inLabel, 20);
	EXPECT_EQ(outside, 0);

	window.Remove(view);
}


// clang-format off
const LabelCase kLabelCases[] = {
	{ "FallbackView", B_STRING_TYPE, { 'a', 'b', 'c' } },
	{ "Int32View", B_INT32_TYPE, { 5, 0, 0, 0 } },
	{ "FlagView", B_BOOL_TYPE, { 1 } },
	{ "ImageView", B_MINI_ICON_TYPE, std::vector<char>(256, 0) },
	{ "ChatAccountsView", B_STRING_TYPE, { 'A', ':', 'b', ';' } },
	{ "TagsView", B_STRING_TYPE, { 'a', ',', 'b' } },
};
// clang-format on


INSTANTIATE_TEST_SUITE_P(AddOns, LabelDrawingTest,
	testing::ValuesIn(kLabelCases),
	[](const testing::TestParamInfo<LabelCase>& info) {
		return std::string(info.param.addOn);
	});

} // namespace
