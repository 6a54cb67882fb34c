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
#include "FallbackView.h"
#include "OffscreenWindow.h"


namespace {

// Checks the view that takes any attribute type, from stored bytes through a text field to the
// bytes it would write back. instantiate_view() receives raw bytes, the offscreen window attaches
// the view, which then creates its field, and the tests compare the field's text with Value(),
// Length() and HasChanged(). Test bodies lock the window to inspect or change an attached view;
// typing, clicking and capturing go through the window helper with the lock released.
AttributeView*
MakeView(uint32 type, const std::string& bytes)
{
	return instantiate_view("note", "Note", type, bytes.data(),
		(uint32)bytes.size());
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


std::string
ValueOf(AttributeView* view)
{
	// Built from pointer and length, so a zero byte counted by Length() would stay in the string:
	// "xyz" plus a zero has size 4 and differs from "xyz".
	return std::string(view->Value(), view->Length());
}


// Shows a view in a window for as long as the test runs; the window
// deletes it.
struct ShownView {
	ShownView(uint32 type, const std::string& bytes)
	{
		view = MakeView(type, bytes);
		window.Add(view);
		// The field is looked up after Add() because the view has no child until it is attached.
		field = FieldOf(view);
	}

	OffscreenWindow window{BRect(0, 0, 299, 99)};
	AttributeView* view = nullptr;
	BTextControl* field = nullptr;
};


TEST(FallbackViewTest, SupportsEveryTypeAndName)
{
	const uint32 types[] = {B_STRING_TYPE, B_MIME_STRING_TYPE, B_INT32_TYPE,
		B_BOOL_TYPE, B_MINI_ICON_TYPE, B_RAW_TYPE, 0, 0xFFFFFFFF};
	const char* names[] = {"IM:connections", "", "BEOS:TYPE", nullptr};
	for (uint32 type : types) {
		for (const char* name : names)
			EXPECT_TRUE(supports(type, name)) << type;
	}
}


// Stored bytes of each kind, the text the field shows and whether the user
// may edit it. Unedited, nothing reads as changed and the field's text is
// what would be written back.
TEST(FallbackViewTest, ShowsTextUpToTheFirstZeroByte)
{
	struct Case {
		const char* name;
		uint32 type;
		std::string stored;
		const char* shown;
		bool editable;
	};
	// Strings with a zero byte are given with their length, since the constructor without one
	// would stop at the first zero and drop what follows, such as "vw".
	const Case cases[] = {
		{"terminated string", B_STRING_TYPE, std::string("xyz\0", 4), "xyz",
			true},
		{"unterminated string", B_STRING_TYPE, "xyz", "xyz", true},
		{"zero inside", B_STRING_TYPE, std::string("xy\0vw", 5), "xy", true},
		{"empty string", B_STRING_TYPE, "", "", true},
		{"MIME string", B_MIME_STRING_TYPE, std::string("text/plain\0", 11),
			"text/plain", true},
		{"MIME zero inside", B_MIME_STRING_TYPE, std::string("a\0b", 3), "a",
			true},
		{"8-byte number", B_INT64_TYPE, std::string("AB\0\0\0\0\0\1", 8), "AB",
			false},
		{"raw bytes without zero", B_RAW_TYPE, "hello", "hello", false},
		{"number with zero first", B_INT32_TYPE, std::string("\0\1\2\3", 4), "",
			false},
	};
	OffscreenWindow window{BRect(0, 0, 299, 99)};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		AttributeView* view = MakeView(c.type, c.stored);
		window.Add(view);
		ASSERT_TRUE(window.Lock());
		BTextControl* field = FieldOf(view);
		ASSERT_NE(field, nullptr);
		EXPECT_STREQ(field->Text(), c.shown);
		EXPECT_EQ(field->IsEnabled(), c.editable);
		EXPECT_FALSE(view->HasChanged());
		// The length counts shown text, not stored bytes: the five bytes of "zero inside" give 2,
		// and the number that begins with a zero gives 0.
		EXPECT_EQ(view->Length(), strlen(c.shown));
		EXPECT_EQ(ValueOf(view), c.shown);
		// Detached first and then deleted, both under the lock, so that the shared window holds
		// one view per case.
		view->RemoveSelf();
		delete view;
		window.Unlock();
	}
}


TEST(FallbackViewTest, EditedTextIsWrittenBackWithoutZeroByte)
{
	const uint32 types[] = {B_STRING_TYPE, B_MIME_STRING_TYPE};
	for (uint32 type : types) {
		SCOPED_TRACE(type);
		ShownView shown(type, std::string("xyz\0", 4));
		ASSERT_NE(shown.field, nullptr);

		// A click beyond the text puts the caret at its end.
		shown.window.ClickView(shown.field);
		shown.window.Type("w");
		ASSERT_TRUE(shown.window.Lock());
		EXPECT_TRUE(shown.view->HasChanged());
		// The stored value was also four bytes long, counting its zero, so the length alone would
		// not reveal the edit; the text below does.
		EXPECT_EQ(shown.view->Length(), 4u);
		EXPECT_EQ(ValueOf(shown.view), "xyzw");
		shown.window.Unlock();

		// Typed back to what it was, the text is unchanged again.
		shown.window.PressBackspace();
		ASSERT_TRUE(shown.window.Lock());
		// Expects a comparison with the shown text: a flag set by the first key press would still
		// report a change here. The stored zero byte does not count as a difference.
		EXPECT_FALSE(shown.view->HasChanged());
		shown.window.Unlock();

		shown.window.ReplaceText(shown.field, "");
		ASSERT_TRUE(shown.window.Lock());
		EXPECT_TRUE(shown.view->HasChanged());
		EXPECT_EQ(shown.view->Length(), 0u);
		EXPECT_EQ(ValueOf(shown.view), "");
		shown.window.Unlock();
	}
}


TEST(FallbackViewTest, OtherTypesStayDisabledAndUnchanged)
{
	ShownView shown(B_INT64_TYPE, std::string("AB\0\0\0\0\0\1", 8));
	ASSERT_TRUE(shown.window.Lock());
	shown.view->SetEnabled(true);
	// The type outweighs the request. The text "AB" stands for two of the eight stored bytes, so
	// writing it back would lose the rest.
	EXPECT_FALSE(shown.field->IsEnabled());
	shown.window.Unlock();

	shown.window.ReplaceText(shown.field, "CD");
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_STREQ(shown.field->Text(), "AB");
	EXPECT_FALSE(shown.view->HasChanged());

	// Even text put in by other means is never reported as a change.
	shown.field->SetText("CD");
	EXPECT_FALSE(shown.view->HasChanged());
	shown.window.Unlock();
}


TEST(FallbackViewTest, StringFieldFollowsSetEnabled)
{
	ShownView shown(B_STRING_TYPE, "abc");
	ASSERT_TRUE(shown.window.Lock());
	shown.view->SetEnabled(false);
	EXPECT_FALSE(shown.field->IsEnabled());
	shown.window.Unlock();

	shown.window.ReplaceText(shown.field, "zzz");
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_STREQ(shown.field->Text(), "abc");
	shown.view->SetEnabled(true);
	EXPECT_TRUE(shown.field->IsEnabled());
	shown.window.Unlock();
}


TEST(FallbackViewTest, SetValueBeforeAndAfterAttachment)
{
	std::unique_ptr<AttributeView> view(MakeView(B_STRING_TYPE, "first"));
	const char second[] = "second";
	// No field exists yet, so the view has to hold these bytes until attachment. sizeof counts the
	// terminator, making seven bytes, and the field still shows six characters.
	EXPECT_EQ(view->SetValue(second, sizeof(second)), B_OK);

	OffscreenWindow window{BRect(0, 0, 299, 99)};
	window.Add(view.get());
	ASSERT_TRUE(window.Lock());
	BTextControl* field = FieldOf(view.get());
	ASSERT_NE(field, nullptr);
	EXPECT_STREQ(field->Text(), "second");

	field->SetText("edited");
	ASSERT_TRUE(view->HasChanged());
	// Five bytes without a terminator. The call replaces the edit and makes the new text the one
	// that later changes are measured from.
	EXPECT_EQ(view->SetValue("third", 5), B_OK);
	EXPECT_STREQ(field->Text(), "third");
	EXPECT_FALSE(view->HasChanged());
	// The unique_ptr owns the view, but the window, declared later, is destroyed first and deletes
	// what is still attached. Without this removal the view would be deleted twice.
	view->RemoveSelf();
	window.Unlock();
}


TEST(FallbackViewTest, LayoutBeforeAndAfterAttachment)
{
	std::unique_ptr<AttributeView> view(MakeView(B_STRING_TYPE, "abc"));
	alignment label;
	alignment value;
	EXPECT_FLOAT_EQ(view->Divider(), 100);
	view->GetAlignment(&label, &value);
	EXPECT_EQ(label, B_ALIGN_LEFT);
	EXPECT_EQ(value, B_ALIGN_RIGHT);

	OffscreenWindow window{BRect(0, 0, 299, 99)};
	window.Add(view.get());
	ASSERT_TRUE(window.Lock());
	float fontHeight = AttributeLayout::PlainFontHeight();
	BRect parent = window.Root()->Bounds();
	EXPECT_EQ(view->Bounds(), BRect(0, 0, parent.Width(), fontHeight + 8));
	view->GetAlignment(&label, &value);
	EXPECT_EQ(label, B_ALIGN_RIGHT);
	EXPECT_EQ(value, B_ALIGN_LEFT);

	BTextControl* field = FieldOf(view.get());
	ASSERT_NE(field, nullptr);
	// Attachment makes the field one font height tall, up to the right edge. The layout step set
	// off by SetDivider(150) below ends it 4 pixels earlier and makes it 8 pixels taller.
	EXPECT_EQ(field->Frame(), BRect(100, 0, view->Bounds().right, fontHeight));
	EXPECT_EQ(field->ResizingMode(), (uint32)B_FOLLOW_RIGHT);
	// EXPECT_STREQ against nullptr passes for a null label and fails for an empty one.
	EXPECT_STREQ(field->Label(), nullptr);

	view->SetDivider(150);
	EXPECT_EQ(field->Frame(), BRect(150, 0, parent.right - 4, fontHeight + 8));
	view->RemoveSelf();
	window.Unlock();
}


TEST(FallbackViewTest, RandomBytesOfAnyLength)
{
	struct Case {
		uint32 type;
		size_t length;
		bool withoutZeros;
	};
	std::vector<Case> cases;
	const uint32 types[]
		= {B_STRING_TYPE, B_MIME_STRING_TYPE, B_INT32_TYPE, B_RAW_TYPE};
	const size_t lengths[] = {0, 1, 7, 4096, 1 << 20};
	for (uint32 type : types) {
		for (size_t length : lengths)
			cases.push_back({type, length, false});
	}
	// A long text with no zero byte to end it.
	cases.push_back({B_STRING_TYPE, 1 << 16, true});
	cases.push_back({B_RAW_TYPE, 1 << 16, true});

	OffscreenWindow window{BRect(0, 0, 299, 99)};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.type << " " << c.length);
		std::vector<char> bytes = RandomBytes(c.length, (unsigned)c.length);
		if (c.withoutZeros) {
			// With each zero replaced, strnlen() below runs to the end and all 65536 bytes are
			// expected back.
			for (char& b : bytes)
				b = b == 0 ? 'z' : b;
		}
		AttributeView* view = instantiate_view("note", "Note", c.type,
			bytes.data(), (uint32)bytes.size());
		window.Add(view);
		window.Capture();

		ASSERT_TRUE(window.Lock());
		std::string text;
		// An empty vector may return a null data(), which is kept away from strnlen(). The size
		// bound ends the count when no zero byte does.
		if (!bytes.empty())
			text.assign(bytes.data(), strnlen(bytes.data(), bytes.size()));
		EXPECT_FALSE(view->HasChanged());
		EXPECT_EQ(ValueOf(view), text);
		// Half the length, rounded down, so lengths 0 and 1 also set an empty value on an attached
		// view.
		std::vector<char> other = RandomBytes(c.length / 2, 1);
		EXPECT_EQ(view->SetValue(other.data(), (uint32)other.size()), B_OK);
		EXPECT_FALSE(view->HasChanged());
		view->RemoveSelf();
		delete view;
		window.Unlock();
	}
}

} // namespace
