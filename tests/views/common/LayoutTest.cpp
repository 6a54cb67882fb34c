// SPDX-License-Identifier: MIT
#include <Font.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "AddOnTesting.h"
#include "AttributeLayout.h"


namespace {

// Measured in each test, not when the program starts: listing the tests
// must not open the fonts.
float
FontHeight()
{
	return AttributeLayout::PlainFontHeight();
}


// The layout step on its own: label x from the divider, the label width
// and the label alignment; value x from the view's width and the value
// alignment. Numbers other than right and centre lay out as left.
TEST(AttributeLayoutTest, OffsetsForEachAlignment)
{
	struct Case {
		int32 labelAlign;
		int32 valueAlign;
		float labelX;
		float valueX;
	} cases[] = {
		{B_ALIGN_LEFT, B_ALIGN_LEFT, 0, 100},
		{B_ALIGN_RIGHT, B_ALIGN_LEFT, 60, 100},
		{B_ALIGN_CENTER, B_ALIGN_LEFT, 30, 100},
		{B_ALIGN_RIGHT, B_ALIGN_RIGHT, 60, 300},
		{B_ALIGN_RIGHT, B_ALIGN_CENTER, 60, 298},
		{3, 3, 0, 100},
		{B_ALIGN_HORIZONTAL_UNSET, B_ALIGN_USE_FULL_WIDTH, 0, 100},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(testing::Message()
			<< "label " << test.labelAlign << ", value " << test.valueAlign);
		AttributeLayout layout;
		layout.SetLabelWidth(40);
		layout.SetDivider(100);
		layout.SetAlignment((alignment)test.labelAlign,
			(alignment)test.valueAlign);
		layout.CalculateOffsets(BRect(0, 0, 300, 20));
		EXPECT_FLOAT_EQ(layout.LabelX(), test.labelX);
		EXPECT_FLOAT_EQ(layout.ValueX(), test.valueX);

		alignment label;
		alignment value;
		layout.GetAlignment(&label, &value);
		EXPECT_EQ((int32)label, test.labelAlign);
		EXPECT_EQ((int32)value, test.valueAlign);
	}
}


TEST(AttributeLayoutTest, MeasuresLabelAndFont)
{
	AttributeLayout layout("Name");
	float width = be_plain_font->StringWidth("Name");
	EXPECT_FLOAT_EQ(layout.LabelWidth(), width);
	EXPECT_FLOAT_EQ(layout.FontHeight(), FontHeight());
	EXPECT_FLOAT_EQ(layout.RowHeight(), FontHeight() + 8);

	layout.MeasureLabel("Name");
	EXPECT_FLOAT_EQ(layout.LabelWidth(), width + 8);
	layout.SetDivider(100);
	layout.SetAlignment(B_ALIGN_RIGHT, B_ALIGN_LEFT);
	layout.CalculateOffsets(BRect(0, 0, 300, 20));
	EXPECT_FLOAT_EQ(layout.LabelX(), 92 - width);
	EXPECT_EQ(layout.LabelPoint(), BPoint(92 - width, FontHeight()));
}


// The control goes to the value's x, reaches to 4 pixels before the
// parent's right edge and is one row high; pushed to the view's right edge
// it has no width left, and nothing clamps that.
TEST(AttributeLayoutTest, PlacesTheValueControl)
{
	BView control(BRect(0, 0, 10, 10), "control", B_FOLLOW_NONE, 0);
	AttributeLayout layout;
	layout.SetDivider(150);
	layout.SetAlignment(B_ALIGN_RIGHT, B_ALIGN_LEFT);
	layout.CalculateOffsets(BRect(0, 0, 399, 20));
	EXPECT_EQ(layout.ControlFrame(BRect(0, 0, 399, 20)),
		BRect(150, 0, 399, FontHeight()));

	layout.PlaceControl(&control, BRect(0, 0, 399, 299));
	EXPECT_EQ(control.Frame(), BRect(150, 0, 395, FontHeight() + 8));

	layout.SetAlignment(B_ALIGN_RIGHT, B_ALIGN_RIGHT);
	layout.CalculateOffsets(BRect(0, 0, 399, 20));
	layout.PlaceControl(&control, BRect(0, 0, 399, 299));
	EXPECT_FLOAT_EQ(control.Frame().left, 399);
	EXPECT_FLOAT_EQ(control.Frame().Width(), -4);

	layout.PlaceControl(nullptr, BRect(0, 0, 399, 299));
}

} // namespace


// #pragma mark - The shared layout in the built add-ons


namespace {

// The three add-ons with one value control, which share the whole layout.
// clang-format off
const char* const kSingleControlAddOns[] = {
	"FallbackView", "Int32View", "FlagView"
};
// clang-format on

const uint32 kTypeOf[] = {B_STRING_TYPE, B_INT32_TYPE, B_BOOL_TYPE};


class SharedLayoutTest : public testing::TestWithParam<int32> {
protected:
	void SetUp() override
	{
		const char* name = kSingleControlAddOns[GetParam()];
		SKIP_UNLESS_BUILT(name);
		fAddOn.reset(new LoadedAddOn(name));
		ASSERT_EQ(fAddOn->InitCheck(), B_OK);

		static const char kValue[4] = {1, 0, 0, 0};
		fView = fAddOn->Instantiate("META:value", "Value", kTypeOf[GetParam()],
			kValue, sizeof(kValue));
		ASSERT_NE(fView, nullptr);
	}

	void TearDown() override
	{
		if (fView != nullptr && fView->Parent() != nullptr)
			fWindow.Remove(fView);
		else
			delete fView;
	}

	BView* Control()
	{
		return fView->CountChildren() > 0 ? fView->ChildAt(0) : nullptr;
	}

	// clang-format off
	OffscreenWindow					fWindow{BRect(0, 0, 399, 99)};
	std::unique_ptr<LoadedAddOn>	fAddOn;
	AttributeView*					fView = nullptr;
};
// clang-format on


// Before attachment divider and alignments are stored numbers only; the
// attachment replaces them with 100, right and left, and creates the
// control from the value's x to the view's right edge, one font high.
TEST_P(SharedLayoutTest, AttachmentSetsDividerAndCreatesControl)
{
	fView->SetDivider(37);
	fView->SetAlignment(B_ALIGN_CENTER, (alignment)3);
	EXPECT_FLOAT_EQ(fView->Divider(), 37);
	alignment label;
	alignment value;
	fView->GetAlignment(&label, &value);
	EXPECT_EQ(label, B_ALIGN_CENTER);
	EXPECT_EQ((int32)value, 3);
	EXPECT_EQ(fView->CountChildren(), 0);

	fWindow.Add(fView);
	ASSERT_TRUE(fWindow.Lock());
	EXPECT_FLOAT_EQ(fView->Divider(), 100);
	fView->GetAlignment(&label, &value);
	EXPECT_EQ(label, B_ALIGN_RIGHT);
	EXPECT_EQ(value, B_ALIGN_LEFT);
	EXPECT_FLOAT_EQ(fView->Bounds().Width(), 399);

	BView* control = Control();
	ASSERT_NE(control, nullptr);
	EXPECT_STREQ(control->Name(), "META:value");
	EXPECT_EQ(control->Frame(), BRect(100, 0, 399, FontHeight()));

	float width;
	float height;
	fView->GetPreferredSize(&width, &height);
	EXPECT_FLOAT_EQ(width, 399);
	EXPECT_FLOAT_EQ(height, FontHeight() + 8);
	fWindow.Unlock();
}


// Once attached, every divider or alignment change moves and sizes the
// control at once.
TEST_P(SharedLayoutTest, LayoutStepMovesTheControl)
{
	fWindow.Add(fView);
	ASSERT_TRUE(fWindow.Lock());
	BView* control = Control();
	ASSERT_NE(control, nullptr);

	fView->SetDivider(150);
	EXPECT_EQ(control->Frame(), BRect(150, 0, 395, FontHeight() + 8));

	fView->SetAlignment(B_ALIGN_LEFT, B_ALIGN_CENTER);
	EXPECT_FLOAT_EQ(control->Frame().left, 397);
	EXPECT_FLOAT_EQ(control->Frame().Width(), -2);

	fView->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_RIGHT);
	EXPECT_FLOAT_EQ(control->Frame().left, 399);
	EXPECT_FLOAT_EQ(control->Frame().Width(), -4);
	fWindow.Unlock();
}


INSTANTIATE_TEST_SUITE_P(AddOns, SharedLayoutTest, testing::Range(0, 3),
	[](const testing::TestParamInfo<int32>& info) {
		return std::string(kSingleControlAddOns[info.param]);
	});

} // namespace
