// SPDX-License-Identifier: MIT
#include "display/ClickCounter.h"

#include <InterfaceDefs.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BPrivate;


namespace {

// clang-format off
struct Press {
	int32		window;
	uint32		buttons;
	BPoint		where;
	bigtime_t	when;
};
// clang-format on

// clang-format off
struct ClickCase {
	// Becomes the last part of the gtest test name, so it must be unique and hold only characters
	// gtest accepts there.
	const char*			name;
	std::vector<Press>	presses;
	// The expected count for each press, in the same order, so it needs as many entries as
	// presses.
	std::vector<int32>	clicks;
};
// clang-format on

const uint32 kPrimary = B_PRIMARY_MOUSE_BUTTON;
const uint32 kSecondary = B_SECONDARY_MOUSE_BUTTON;
// The limit is inclusive: a press exactly kTime after the previous one continues the series, one
// at kTime + 1 starts again at 1.
const bigtime_t kTime = kDoubleClickTime;

// clang-format off
const ClickCase kClickCases[] = {
	{"DoubleClick", {{1, kPrimary, {10, 10}, 0},
		{1, kPrimary, {10, 10}, 200000}}, {1, 2}},
	{"TripleClick", {{1, kPrimary, {10, 10}, 0},
		{1, kPrimary, {11, 10}, 200000}, {1, kPrimary, {10, 11}, 400000}},
		{1, 2, 3}},
	{"EachPressWithinTheTimeOfThePrevious", {{1, kPrimary, {5, 5}, 0},
		{1, kPrimary, {5, 5}, kTime}, {1, kPrimary, {5, 5}, 2 * kTime}},
		{1, 2, 3}},
	{"TooSlow", {{1, kPrimary, {10, 10}, 0},
		{1, kPrimary, {10, 10}, kTime + 1}}, {1, 1}},
	{"WithinTheSlop", {{1, kPrimary, {10, 10}, 0},
		{1, kPrimary, {14, 6}, 100000}}, {1, 2}},
	{"TooFar", {{1, kPrimary, {10, 10}, 0},
		{1, kPrimary, {15, 10}, 100000}}, {1, 1}},
	{"DriftIsMeasuredFromTheFirstClick", {{1, kPrimary, {10, 10}, 0},
		{1, kPrimary, {13, 10}, 100000}, {1, kPrimary, {16, 10}, 200000}},
		{1, 2, 1}},
	{"OtherButton", {{1, kPrimary, {10, 10}, 0},
		{1, kSecondary, {10, 10}, 100000}}, {1, 1}},
	{"OtherWindow", {{1, kPrimary, {10, 10}, 0},
		{2, kPrimary, {10, 10}, 100000}}, {1, 1}},
	{"NewSeriesAfterABreak", {{1, kPrimary, {10, 10}, 0},
		{1, kPrimary, {10, 10}, 100000}, {1, kPrimary, {10, 10}, 900000},
		{1, kPrimary, {10, 10}, 1000000}}, {1, 2, 1, 2}}
};
// clang-format on


// clang-format off
class ClickCounterTest : public ::testing::TestWithParam<ClickCase> {
};
// clang-format on


TEST_P(ClickCounterTest, CountsClicks)
{
	// One counter takes all presses of a case, as each count depends on the earlier ones. In the
	// drift case x runs 10, 13, 16: the last press is 3 from the second but 6 from the first,
	// beyond the accepted 4, so it counts as 1.
	ClickCounter counter;
	std::vector<int32> clicks;
	for (const Press& press : GetParam().presses) {
		clicks.push_back(counter.Count(press.window, press.buttons, press.where,
			press.when));
	}
	// Comparing whole vectors also catches a missing or extra count.
	EXPECT_EQ(clicks, GetParam().clicks);
}


INSTANTIATE_TEST_SUITE_P(Series, ClickCounterTest,
	::testing::ValuesIn(kClickCases),
	[](const ::testing::TestParamInfo<ClickCase>& info) {
		return std::string(info.param.name);
	});

} // namespace
