// SPDX-License-Identifier: MIT
#include <TextControl.h>
#include <TypeConstants.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>
#include <vector>

#include "AttributeLayout.h"
#include "Int32View.h"
#include "OffscreenWindow.h"


namespace {

typedef std::vector<uint8> Bytes;


std::unique_ptr<AttributeView>
MakeView(const Bytes& bytes, const char* label = "Count")
{
	return std::unique_ptr<AttributeView>(instantiate_view("count", label,
		B_INT32_TYPE, (const char*)bytes.data(), (uint32)bytes.size()));
}


// The view's one child, named as the view is.
BTextControl*
FieldOf(AttributeView* view)
{
	if (view->CountChildren() != 1)
		return nullptr;
	BTextControl* field = dynamic_cast<BTextControl*>(view->ChildAt(0));
	if (field == nullptr || strcmp(field->Name(), view->Name()) != 0)
		return nullptr;
	return field;
}


Bytes
ValueOf(AttributeView* view)
{
	const uint8* value = (const uint8*)view->Value();
	return Bytes(value, value + view->Length());
}


// Shows a view in a window for as long as the test runs; the window
// deletes it.
struct ShownView {
	explicit ShownView(const Bytes& bytes)
	{
		view = MakeView(bytes).release();
		window.Add(view);
		field = FieldOf(view);
	}

	OffscreenWindow window{BRect(0, 0, 299, 99)};
	AttributeView* view = nullptr;
	BTextControl* field = nullptr;
};


TEST(Int32ViewTest, SupportsOnlyInt32WhateverTheName)
{
	struct Case {
		uint32 type;
		const char* name;
		bool supported;
	};
	const Case cases[] = {
		{B_INT32_TYPE, "count", true},
		{B_INT32_TYPE, "", true},
		{B_INT32_TYPE, "IM:connections", true},
		{B_STRING_TYPE, "count", false},
		{B_BOOL_TYPE, "count", false},
		{B_INT64_TYPE, "count", false},
		{0, "count", false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(supports(c.type, c.name), c.supported) << c.type;
}


// Stored bytes, the text shown for them, and that reading the unedited
// text back gives the same 32 bits (numbers with the top bit set show above
// 2147483647 and must still read back as themselves).
TEST(Int32ViewTest, ShowsStoredBytesAsUnsignedDecimal)
{
	struct Case {
		Bytes stored;
		const char* shown;
		Bytes readBack;
	};
	const Case cases[] = {
		{{0x2A, 0, 0, 0}, "42", {0x2A, 0, 0, 0}},
		{{0xFF, 0xFF, 0xFF, 0xFF}, "4294967295", {0xFF, 0xFF, 0xFF, 0xFF}},
		{{0xFE, 0xFF, 0xFF, 0xFF}, "4294967294", {0xFE, 0xFF, 0xFF, 0xFF}},
		{{0, 0, 0, 0x80}, "2147483648", {0, 0, 0, 0x80}},
		{{0xFF, 0xFF, 0xFF, 0x7F}, "2147483647", {0xFF, 0xFF, 0xFF, 0x7F}},
		// Short values have zero high bytes; long ones are cut at four.
		{{0x34, 0x12}, "4660", {0x34, 0x12, 0, 0}},
		{{0x07}, "7", {0x07, 0, 0, 0}},
		{{}, "0", {0, 0, 0, 0}},
		{{0x01, 0, 0, 0, 0x99, 0x42}, "1", {0x01, 0, 0, 0}},
	};
	OffscreenWindow window{BRect(0, 0, 299, 99)};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.shown);
		AttributeView* view = MakeView(c.stored).release();
		window.Add(view);
		ASSERT_TRUE(window.Lock());
		BTextControl* field = FieldOf(view);
		ASSERT_NE(field, nullptr);
		EXPECT_STREQ(field->Text(), c.shown);
		EXPECT_FALSE(view->HasChanged());
		EXPECT_EQ(view->Length(), 4u);
		EXPECT_EQ(ValueOf(view), c.readBack);
		view->RemoveSelf();
		delete view;
		window.Unlock();
	}
}


// Text typed into the field over the shown number, and the bytes written
// back for it.
TEST(Int32ViewTest, ReadsTypedTextBack)
{
	struct Case {
		const char* name;
		Bytes stored;
		const char* typed;
		bool changed;
		Bytes written;
	};
	const Case cases[] = {
		{"minus one", {0x2A, 0, 0, 0}, "-1", true, {0xFF, 0xFF, 0xFF, 0xFF}},
		{"edit above the signed range", {0xFE, 0xFF, 0xFF, 0xFF}, "4294967293",
			true, {0xFD, 0xFF, 0xFF, 0xFF}},
		{"top bit", {0, 0, 0, 0}, "2147483648", true, {0, 0, 0, 0x80}},
		{"lowest", {0, 0, 0, 0}, "-2147483648", true, {0, 0, 0, 0x80}},
		{"highest", {0, 0, 0, 0}, "4294967295", true, {0xFF, 0xFF, 0xFF, 0xFF}},
		{"clamped above", {0, 0, 0, 0}, "4294967296", true,
			{0xFF, 0xFF, 0xFF, 0xFF}},
		{"clamped far above", {0, 0, 0, 0}, "123456789012345678901234", true,
			{0xFF, 0xFF, 0xFF, 0xFF}},
		{"clamped below", {0, 0, 0, 0}, "-2147483649", true, {0, 0, 0, 0x80}},
		{"leading blank, trailing letters", {0, 0, 0, 0}, " 17abc", true,
			{0x11, 0, 0, 0}},
		{"plus sign", {0, 0, 0, 0}, "+5", true, {0x05, 0, 0, 0}},
		{"hexadecimal is not read", {0, 0, 0, 0}, "0x10", true, {0, 0, 0, 0}},
		{"letters only", {0x2A, 0, 0, 0}, "abc", true, {0, 0, 0, 0}},
		{"empty", {0x2A, 0, 0, 0}, "", true, {0, 0, 0, 0}},
		// Changes are judged by the text: the same digits are no change,
		// another spelling of the same number is one.
		{"same digits retyped", {0x2A, 0, 0, 0}, "42", false, {0x2A, 0, 0, 0}},
		{"same number spelled otherwise", {0x2A, 0, 0, 0}, "042", true,
			{0x2A, 0, 0, 0}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ShownView shown(c.stored);
		ASSERT_NE(shown.field, nullptr);
		shown.window.ReplaceText(shown.field, c.typed);

		ASSERT_TRUE(shown.window.Lock());
		EXPECT_STREQ(shown.field->Text(), c.typed);
		EXPECT_EQ(shown.view->HasChanged(), c.changed);
		EXPECT_EQ(shown.view->Length(), 4u);
		EXPECT_EQ(ValueOf(shown.view), c.written);
		shown.window.Unlock();
	}
}


TEST(Int32ViewTest, SetValueOnAttachedViewBecomesTheNewReference)
{
	ShownView shown({0x2A, 0, 0, 0});
	shown.window.ReplaceText(shown.field, "43");

	ASSERT_TRUE(shown.window.Lock());
	ASSERT_TRUE(shown.view->HasChanged());
	const uint8 bytes[] = {0x2B, 0, 0, 0};
	EXPECT_EQ(shown.view->SetValue((const char*)bytes, 4), B_OK);
	EXPECT_STREQ(shown.field->Text(), "43");
	EXPECT_FALSE(shown.view->HasChanged());

	EXPECT_EQ(shown.view->SetValue(nullptr, 0), B_OK);
	EXPECT_STREQ(shown.field->Text(), "0");
	shown.window.Unlock();
}


TEST(Int32ViewTest, SizesAndControlFrame)
{
	ShownView shown({0x2A, 0, 0, 0});
	ASSERT_TRUE(shown.window.Lock());
	float fontHeight = AttributeLayout::PlainFontHeight();
	BRect parent = shown.window.Root()->Bounds();

	// Attached one font line high, though it prefers a padded row.
	EXPECT_EQ(shown.view->Bounds(), BRect(0, 0, parent.Width(), fontHeight));
	float width;
	float height;
	shown.view->GetPreferredSize(&width, &height);
	EXPECT_FLOAT_EQ(width, parent.Width());
	EXPECT_FLOAT_EQ(height, fontHeight + 8);

	EXPECT_EQ(shown.field->Frame(),
		BRect(100, 0, shown.view->Bounds().right, fontHeight));
	EXPECT_EQ(shown.field->ResizingMode(), (uint32)B_FOLLOW_RIGHT);
	EXPECT_STREQ(shown.field->Label(), nullptr);
	EXPECT_TRUE(shown.field->IsEnabled());

	shown.view->SetDivider(150);
	EXPECT_EQ(shown.field->Frame(),
		BRect(150, 0, parent.right - 4, fontHeight + 8));
	shown.window.Unlock();
}


TEST(Int32ViewTest, AttachmentReplacesEarlierLayoutState)
{
	std::unique_ptr<AttributeView> view = MakeView({1, 0, 0, 0});
	view->SetDivider(30);
	// 3 is no alignment of its own (it lays out as left) but must come back
	// as given; it is the largest such number the enumeration can hold.
	view->SetAlignment((alignment)3, B_ALIGN_CENTER);
	EXPECT_FLOAT_EQ(view->Divider(), 30);
	alignment label;
	alignment value;
	view->GetAlignment(&label, &value);
	EXPECT_EQ((int)label, 3);
	EXPECT_EQ(value, B_ALIGN_CENTER);
	// Nothing to read back from before there is a field.
	EXPECT_FALSE(view->HasChanged());

	OffscreenWindow window{BRect(0, 0, 299, 99)};
	window.Add(view.get());
	ASSERT_TRUE(window.Lock());
	EXPECT_FLOAT_EQ(view->Divider(), 100);
	view->GetAlignment(&label, &value);
	EXPECT_EQ(label, B_ALIGN_RIGHT);
	EXPECT_EQ(value, B_ALIGN_LEFT);
	view->RemoveSelf();
	window.Unlock();
}


TEST(Int32ViewTest, RightAlignedLabelEndsBeforeTheDivider)
{
	ShownView shown({0x2A, 0, 0, 0});
	shown.window.Capture();

	// The label is dark ink on the panel grey, ending 8 pixels before the
	// field at x = 100.
	int32 rightmostInk = -1;
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 100; x++) {
			if (shown.window.CapturedPixel(x, y).red < 100 && x > rightmostInk)
				rightmostInk = x;
		}
	}
	EXPECT_GT(rightmostInk, 80);
	EXPECT_LE(rightmostInk, 92);
}


TEST(Int32ViewTest, DisabledFieldTakesNoTyping)
{
	ShownView shown({0x2A, 0, 0, 0});
	ASSERT_TRUE(shown.window.Lock());
	shown.view->SetEnabled(false);
	EXPECT_FALSE(shown.field->IsEnabled());
	shown.window.Unlock();

	shown.window.ReplaceText(shown.field, "7");
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_STREQ(shown.field->Text(), "42");
	EXPECT_FALSE(shown.view->HasChanged());
	shown.view->SetEnabled(true);
	EXPECT_TRUE(shown.field->IsEnabled());
	shown.window.Unlock();
}


TEST(Int32ViewTest, RandomBytesOfAnyLength)
{
	OffscreenWindow window{BRect(0, 0, 299, 99)};
	const size_t lengths[] = {0, 1, 3, 4, 5, 255, 4096, 1 << 20};
	for (size_t length : lengths) {
		SCOPED_TRACE(length);
		std::vector<char> bytes = RandomBytes(length, (unsigned)length);
		AttributeView* view = instantiate_view("count", "Count", B_INT32_TYPE,
			bytes.data(), (uint32)length);
		window.Add(view);
		ASSERT_TRUE(window.Lock());
		EXPECT_FALSE(view->HasChanged());
		ASSERT_EQ(view->Length(), 4u);
		// Whatever came in, the first (up to) four bytes go back out.
		Bytes expected(4, 0);
		for (size_t i = 0; i < length && i < 4; i++)
			expected[i] = (uint8)bytes[i];
		EXPECT_EQ(ValueOf(view), expected);
		std::vector<char> other = RandomBytes(length / 2, 1);
		EXPECT_EQ(view->SetValue(other.data(), (uint32)other.size()), B_OK);
		view->RemoveSelf();
		delete view;
		window.Unlock();
	}
}

} // namespace
