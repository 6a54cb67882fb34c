// SPDX-License-Identifier: MIT
#include <Button.h>
#include <TextControl.h>
#include <TextView.h>
#include <TypeConstants.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeLayout.h"
#include "AttributeView.h"
#include "OffscreenWindow.h"
#include "TagControl.h"
#include "TagText.h"


namespace {

typedef std::vector<std::string> Tags;


AttributeView*
MakeView(const std::string& bytes, uint32 type = B_STRING_TYPE)
{
	return instantiate_view("xdg.tags", "Tags", type, bytes.data(),
		(uint32)bytes.size());
}


std::string
ValueOf(AttributeView* view)
{
	uint32 length = view->Length();
	const char* value = view->Value();
	return std::string(value, length);
}


// The view's tag controls, in the order of its children.
std::vector<TagControl*>
TagControlsOf(BView* view)
{
	std::vector<TagControl*> controls;
	for (int32 i = 0; i < view->CountChildren(); i++) {
		if (TagControl* control = dynamic_cast<TagControl*>(view->ChildAt(i)))
			controls.push_back(control);
	}
	return controls;
}


Tags
ShownTags(BView* view)
{
	Tags tags;
	for (TagControl* control : TagControlsOf(view))
		tags.push_back(control->Tag());
	return tags;
}


// Shows a view in a window for as long as the test runs; the window
// deletes it.
struct ShownView {
	explicit ShownView(const std::string& bytes, uint32 type = B_STRING_TYPE,
		BRect bounds = BRect(0, 0, 399, 199)) :
		window(bounds)
	{
		view = MakeView(bytes, type);
		window.Add(view);
		field = dynamic_cast<BTextControl*>(view->FindView("new tag"));
		button = dynamic_cast<BButton*>(view->FindView("add tag"));
	}

	TagControl* TagAt(size_t index)
	{
		std::vector<TagControl*> controls = TagControlsOf(view);
		return index < controls.size() ? controls[index] : nullptr;
	}

	// Clicks the middle of a tag's cross.
	void ClickCross(size_t index)
	{
		TagControl* control = nullptr;
		BPoint where;
		window.Locked([&] {
			control = TagAt(index);
			if (control == nullptr)
				return;
			BRect cross = control->RemoveFrame();
			where = OffscreenWindow::WindowPoint(control,
				BPoint((cross.left + cross.right) / 2,
					(cross.top + cross.bottom) / 2));
		});
		ASSERT_NE(control, nullptr) << "no tag at " << index;
		window.Click(where);
	}

	void AddByTyping(const char* text)
	{
		window.ClickView(field);
		window.Type(text);
		window.Press(kEnterKey);
	}

	OffscreenWindow window;
	AttributeView* view = nullptr;
	BTextControl* field = nullptr;
	BButton* button = nullptr;
};


TEST(TagsViewTest, SupportsOnlyTheDesktopsTagsAttributeAsString)
{
	struct Case {
		uint32 type;
		const char* name;
		bool supported;
	};
	const Case cases[] = {
		{B_STRING_TYPE, "xdg.tags", true},
		{B_MIME_STRING_TYPE, "xdg.tags", false},
		{B_RAW_TYPE, "xdg.tags", false},
		{B_STRING_TYPE, "xdg.tags ", false},
		{B_STRING_TYPE, "XDG.tags", false},
		{B_STRING_TYPE, "user.xdg.tags", false},
		{B_STRING_TYPE, "xdg.tag", false},
		{B_STRING_TYPE, "xdg.comment", false},
		{B_STRING_TYPE, "", false},
		{B_STRING_TYPE, nullptr, false},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(supports(c.type, c.name), c.supported)
			<< std::hex << c.type << " " << (c.name ? c.name : "(null)");
	}
}


// What a stored value shows, and what an untouched view gives back:
// empty pieces go, every other byte of a tag stays, and the text ends at
// the first zero byte.
TEST(TagsViewTest, ShowsOneControlPerTagInTheStoredOrder)
{
	struct Case {
		const char* what;
		std::string stored;
		Tags shown;
		std::string value;
	};
	const Case cases[] = {
		{"two tags", "work,urgent", {"work", "urgent"}, "work,urgent"},
		{"one tag", "solo", {"solo"}, "solo"},
		{"nothing", "", {}, ""},
		{"only commas", ",,,", {}, ""},
		{"empty pieces", ",a,,b,", {"a", "b"}, "a,b"},
		{"spaces are part of a tag", "a, b ,c", {"a", " b ", "c"}, "a, b ,c"},
		{"the same tag twice", "a,a", {"a", "a"}, "a,a"},
		{"UTF-8", "caf\xc3\xa9,\xe6\x97\xa5\xe6\x9c\xac",
			{"caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac"},
			"caf\xc3\xa9,\xe6\x97\xa5\xe6\x9c\xac"},
		{"a terminating zero byte", std::string("work,urgent\0", 12),
			{"work", "urgent"}, "work,urgent"},
		{"a zero byte inside", std::string("x,y\0z,w", 7), {"x", "y"}, "x,y"},
		{"starts like a type code", "CSTRwork", {"CSTRwork"}, "CSTRwork"},
	};
	OffscreenWindow window;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		AttributeView* view = MakeView(c.stored);
		// Before attachment the view already gives its value.
		EXPECT_EQ(ValueOf(view), c.value);
		EXPECT_FALSE(view->HasChanged());

		window.Add(view);
		ASSERT_TRUE(window.Lock());
		EXPECT_EQ(ShownTags(view), c.shown);
		EXPECT_EQ(ValueOf(view), c.value);
		EXPECT_FALSE(view->HasChanged());
		view->RemoveSelf();
		delete view;
		window.Unlock();
	}
}


// Enter in the field or the button adds what the field holds, at the end;
// commas in it part several tags.
TEST(TagsViewTest, AddsTheTypedTagsAtTheEnd)
{
	struct Case {
		const char* what;
		const char* typed;
		bool byButton;
		std::string value;
		bool changed;
	};
	const Case cases[] = {
		{"one tag by Enter", "new", false, "work,urgent,new", true},
		{"one tag by the button", "new", true, "work,urgent,new", true},
		{"commas part tags", "x,,y,", false, "work,urgent,x,y", true},
		{"a tag already there", "work", false, "work,urgent,work", true},
		{"nothing typed", "", false, "work,urgent", false},
		{"only a comma", ",", true, "work,urgent", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ShownView shown("work,urgent");
		ASSERT_NE(shown.field, nullptr);
		ASSERT_NE(shown.button, nullptr);
		shown.window.ClickView(shown.field);
		shown.window.Type(c.typed);
		if (c.byButton)
			shown.window.ClickView(shown.button);
		else
			shown.window.Press(kEnterKey);

		ASSERT_TRUE(shown.window.Lock());
		EXPECT_STREQ(shown.field->Text(), "");
		EXPECT_EQ(ValueOf(shown.view), c.value);
		EXPECT_EQ(shown.view->HasChanged(), c.changed);
		// The field keeps the focus for the next tag.
		EXPECT_TRUE(shown.field->TextView()->IsFocus());
		shown.window.Unlock();
	}
}


TEST(TagsViewTest, TheCrossRemovesItsTag)
{
	ShownView shown("a,b,c");
	shown.ClickCross(1);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ShownTags(shown.view), (Tags{"a", "c"}));
	EXPECT_EQ(ValueOf(shown.view), "a,c");
	EXPECT_TRUE(shown.view->HasChanged());
	shown.window.Unlock();

	// Taking a tag off and adding it again puts it last: a change.
	shown.ClickCross(0);
	shown.AddByTyping("a");
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ValueOf(shown.view), "c,a");
	EXPECT_TRUE(shown.view->HasChanged());
	shown.window.Unlock();

	shown.ClickCross(1);
	shown.ClickCross(0);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_TRUE(ShownTags(shown.view).empty());
	EXPECT_EQ(shown.view->Length(), 0u);
	EXPECT_NE(shown.view->Value(), nullptr);
	EXPECT_TRUE(shown.view->HasChanged());
	shown.window.Unlock();

	// Adding back what was there is no change.
	shown.AddByTyping("a,b,c");
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ValueOf(shown.view), "a,b,c");
	EXPECT_FALSE(shown.view->HasChanged());
	shown.window.Unlock();
}


// A click on the tag's text only focuses it; Delete or Backspace then
// removes it and the focus moves on, so the keyboard can go on removing.
TEST(TagsViewTest, DeleteRemovesTheFocusedTag)
{
	ShownView shown("a,b,c");
	TagControl* middle = nullptr;
	shown.window.Locked([&] { middle = shown.TagAt(1); });
	ASSERT_NE(middle, nullptr);
	shown.window.Click(OffscreenWindow::WindowPoint(middle, BPoint(4, 8)));
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_TRUE(middle->IsFocus());
	EXPECT_EQ(ValueOf(shown.view), "a,b,c");
	shown.window.Unlock();

	shown.window.Press(kDeleteKey);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ShownTags(shown.view), (Tags{"a", "c"}));
	ASSERT_NE(shown.TagAt(1), nullptr);
	EXPECT_TRUE(shown.TagAt(1)->IsFocus());
	shown.window.Unlock();

	shown.window.Press(kBackspaceKey);
	shown.window.Press(kBackspaceKey);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_TRUE(ShownTags(shown.view).empty());
	EXPECT_EQ(ValueOf(shown.view), "");
	shown.window.Unlock();

	// With no tag left the focus is in the field: Backspace there only
	// edits the field.
	shown.window.Press(kBackspaceKey);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ValueOf(shown.view), "");
	shown.window.Unlock();
}


// What the field holds counts, so a save does not lose it; the value the
// host sets after saving shows it as tags and empties the field.
TEST(TagsViewTest, TypedTextCountsUntilTheNextValue)
{
	ShownView shown("work");
	shown.window.ClickView(shown.field);
	shown.window.Type("draft, x");
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_TRUE(shown.view->HasChanged());
	EXPECT_EQ(ValueOf(shown.view), "work,draft, x");

	std::string saved = ValueOf(shown.view);
	EXPECT_EQ(shown.view->SetValue(saved.data(), (uint32)saved.size()), B_OK);
	EXPECT_STREQ(shown.field->Text(), "");
	EXPECT_EQ(ShownTags(shown.view), (Tags{"work", "draft", " x"}));
	EXPECT_FALSE(shown.view->HasChanged());

	EXPECT_EQ(shown.view->SetValue(nullptr, 0), B_OK);
	EXPECT_TRUE(ShownTags(shown.view).empty());
	EXPECT_FALSE(shown.view->HasChanged());
	shown.window.Unlock();
}


// The bytes handed out stay as they are through the calls the host makes
// before it copies them.
TEST(TagsViewTest, ValueStaysValidThroughLengthAndHasChanged)
{
	ShownView shown("a,b");
	shown.ClickCross(0);
	ASSERT_TRUE(shown.window.Lock());
	const char* value = shown.view->Value();
	EXPECT_EQ(shown.view->Length(), 1u);
	EXPECT_TRUE(shown.view->HasChanged());
	EXPECT_EQ(shown.view->Value(), value);
	EXPECT_STREQ(value, "b");
	shown.window.Unlock();
}


TEST(TagsViewTest, DisabledViewTakesNoEdits)
{
	ShownView shown("a,b");
	ASSERT_TRUE(shown.window.Lock());
	shown.view->SetEnabled(false);
	for (TagControl* control : TagControlsOf(shown.view))
		EXPECT_FALSE(control->IsEnabled());
	EXPECT_FALSE(shown.field->IsEnabled());
	EXPECT_FALSE(shown.button->IsEnabled());
	shown.window.Unlock();

	shown.ClickCross(0);
	shown.window.ClickView(shown.button);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ValueOf(shown.view), "a,b");
	EXPECT_FALSE(shown.view->HasChanged());
	shown.view->SetEnabled(true);
	EXPECT_TRUE(shown.TagAt(0)->IsEnabled());
	shown.window.Unlock();

	shown.ClickCross(0);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ValueOf(shown.view), "b");
	shown.window.Unlock();
}


// A value of another type is only shown: nothing is enabled, even when
// the host asks, and it never asks for a write.
TEST(TagsViewTest, OtherTypesAreOnlyShown)
{
	ShownView shown("a,b", B_RAW_TYPE);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ShownTags(shown.view), (Tags{"a", "b"}));
	shown.view->SetEnabled(true);
	EXPECT_FALSE(shown.TagAt(0)->IsEnabled());
	EXPECT_FALSE(shown.field->IsEnabled());
	shown.window.Unlock();

	shown.ClickCross(0);
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_EQ(ShownTags(shown.view), (Tags{"a", "b"}));
	EXPECT_FALSE(shown.view->HasChanged());
	shown.window.Unlock();
}


// Tags fill lines from the divider to the parent's right edge less 4;
// the field and the button end the last line; the view is as high as its
// lines, and a one-line view as high as every other one-line row.
TEST(TagsViewTest, TagsFlowOntoLinesRightOfTheDivider)
{
	float rowHeight = AttributeLayout::PlainFontHeight() + 8;
	std::string many;
	for (int32 i = 0; i < 40; i++)
		many += (i > 0 ? "," : "") + std::string("tag") + std::to_string(i);

	struct Case {
		const char* what;
		std::string stored;
		int32 lines;
	};
	const Case cases[] = {
		{"no tag", "", 1},
		{"two short tags", "a,b", 1},
		{"forty tags", many, 0},
		{"a tag wider than the line", std::string(300, 'w') + ",x", 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ShownView shown(c.stored);
		ASSERT_TRUE(shown.window.Lock());
		BRect parent = shown.window.Root()->Bounds();
		float right = parent.right - AttributeLayout::kRightMargin;

		std::vector<BView*> controls;
		for (TagControl* control : TagControlsOf(shown.view))
			controls.push_back(control);
		controls.push_back(shown.field);
		controls.push_back(shown.button);

		float lastBottom = 0;
		for (size_t i = 0; i < controls.size(); i++) {
			BRect frame = controls[i]->Frame();
			EXPECT_GE(frame.left, 100) << i;
			EXPECT_LE(frame.right, right) << i;
			EXPECT_FLOAT_EQ(frame.Height(), rowHeight) << i;
			if (i > 0) {
				BRect before = controls[i - 1]->Frame();
				// The next one is right of it on the same line or on a
				// line below.
				EXPECT_TRUE(
					(frame.top == before.top && frame.left > before.right)
					|| frame.top > before.bottom)
					<< i;
			}
			lastBottom = frame.bottom;
		}
		EXPECT_FLOAT_EQ(controls.front()->Frame().left, 100);

		float width;
		float height;
		shown.view->GetPreferredSize(&width, &height);
		EXPECT_FLOAT_EQ(width, parent.Width());
		EXPECT_FLOAT_EQ(height, lastBottom);
		EXPECT_FLOAT_EQ(shown.view->Bounds().Height(), height);
		if (c.lines == 1)
			EXPECT_FLOAT_EQ(height, rowHeight);
		else
			EXPECT_GT(height, rowHeight);
		shown.window.Unlock();
	}
}


// The divider moves every line's start; a tag too wide for the line gets
// the line and shortens its text.
TEST(TagsViewTest, DividerMovesTheTagsAndLongTagsFitTheLine)
{
	ShownView shown(std::string(300, 'w') + ",b");
	ASSERT_TRUE(shown.window.Lock());
	BRect parent = shown.window.Root()->Bounds();
	TagControl* wide = shown.TagAt(0);
	EXPECT_FLOAT_EQ(wide->Frame().left, 100);
	EXPECT_FLOAT_EQ(wide->Frame().right, parent.right - 4);
	EXPECT_EQ(wide->Tag(), std::string(300, 'w'));

	shown.view->SetDivider(150);
	EXPECT_FLOAT_EQ(shown.view->Divider(), 150);
	EXPECT_FLOAT_EQ(wide->Frame().left, 150);
	EXPECT_FLOAT_EQ(shown.TagAt(1)->Frame().left, 150);
	EXPECT_FLOAT_EQ(shown.field->Frame().right + 4 + 1,
		shown.button->Frame().left);
	shown.window.Unlock();
}


// Adding a tag that no longer fits its line grows the view by a line.
TEST(TagsViewTest, GrowsWhenATagNeedsANewLine)
{
	ShownView shown("", B_STRING_TYPE, BRect(0, 0, 299, 199));
	float height = 0;
	shown.window.Locked([&] { height = shown.view->Bounds().Height(); });
	shown.AddByTyping("first,second,third");
	ASSERT_TRUE(shown.window.Lock());
	EXPECT_GT(shown.view->Bounds().Height(), height);
	float preferred;
	shown.view->GetPreferredSize(nullptr, &preferred);
	EXPECT_FLOAT_EQ(shown.view->Bounds().Height(), preferred);
	shown.window.Unlock();
}


// A narrower row moves tags onto more lines, within its new right edge.
TEST(TagsViewTest, ANewWidthMovesTheTagsToOtherLines)
{
	OffscreenWindow window(BRect(0, 0, 399, 299));
	BView* row = new BView(BRect(0, 0, 399, 40), "row", B_FOLLOW_NONE, 0);
	AttributeView* view
		= MakeView("alpha,beta,gamma,delta,epsilon,zeta,eta,theta");
	window.Locked([&] {
		window.Root()->AddChild(row);
		row->AddChild(view);
	});
	ASSERT_TRUE(window.Lock());
	float wide;
	view->GetPreferredSize(nullptr, &wide);
	row->ResizeTo(249, 40);
	float narrow;
	view->GetPreferredSize(nullptr, &narrow);
	EXPECT_GT(narrow, wide);
	for (int32 i = 0; i < view->CountChildren(); i++)
		EXPECT_LE(view->ChildAt(i)->Frame().right, 249 - 4) << i;

	row->ResizeTo(399, 40);
	view->GetPreferredSize(nullptr, &narrow);
	EXPECT_FLOAT_EQ(narrow, wide);
	window.Unlock();
}


// The controls draw: tag faces in the classic bevel, dark text, a cross.
TEST(TagsViewTest, TagsDrawARaisedFaceWithTheirText)
{
	ShownView shown("work");
	TagControl* tag = nullptr;
	shown.window.Locked([&] { tag = shown.TagAt(0); });
	ASSERT_NE(tag, nullptr);
	shown.window.Capture();

	BRect frame;
	BRect cross;
	shown.window.Locked([&] {
		frame = tag->Frame();
		cross = tag->RemoveFrame();
	});
	rgb_color background = shown.window.CapturedPixel((int32)frame.left - 2,
		(int32)frame.top + 4);
	rgb_color edge
		= shown.window.CapturedPixel((int32)frame.left, (int32)frame.top + 4);
	rgb_color light = shown.window.CapturedPixel((int32)frame.left + 1,
		(int32)frame.top + 4);
	EXPECT_LT(edge.red, background.red);
	EXPECT_GT(light.red, background.red);

	auto darkPixels = [&](float left, float right) {
		int32 dark = 0;
		for (int32 y = (int32)frame.top + 2; y < (int32)frame.bottom - 1; y++) {
			for (int32 x = (int32)left; x < (int32)right; x++) {
				if (shown.window.CapturedPixel(x, y).red < 100)
					dark++;
			}
		}
		return dark;
	};
	EXPECT_GT(darkPixels(frame.left + 3, frame.left + cross.left), 10);
	EXPECT_GT(darkPixels(frame.left + cross.left, frame.right - 2), 4);
}


// As many tags as a 4 KB attribute (ext4's room for all of a file's
// attributes) holds, each on the line it fits, all given back in order.
TEST(TagsViewTest, AFullAttributeOfTags)
{
	std::string stored;
	for (int32 i = 0; stored.size() < 4000; i++)
		stored += (i > 0 ? "," : "") + std::to_string(i);
	ShownView shown(stored);
	ASSERT_TRUE(shown.window.Lock());
	std::vector<TagControl*> controls = TagControlsOf(shown.view);
	EXPECT_EQ(controls.size(), TagText::Split(stored.c_str()).size());
	EXPECT_EQ(ValueOf(shown.view), stored);
	EXPECT_FALSE(shown.view->HasChanged());
	EXPECT_GT(shown.field->Frame().top, controls.back()->Frame().top - 1);
	shown.window.Unlock();
}


TEST(TagsViewTest, RandomBytesOfAnyLength)
{
	OffscreenWindow window;
	const size_t lengths[] = {0, 1, 2, 255, 4096, 1 << 16};
	for (size_t length : lengths) {
		SCOPED_TRACE(length);
		std::vector<char> bytes = RandomBytes(length, (unsigned)length + 5);
		AttributeView* view = instantiate_view("xdg.tags", "Tags",
			B_STRING_TYPE, bytes.data(), (uint32)length);
		window.Add(view);
		ASSERT_TRUE(window.Lock());
		EXPECT_FALSE(view->HasChanged());
		std::string value = ValueOf(view);
		TagText::List tags = TagText::Split(bytes.data(), (uint32)length);
		EXPECT_EQ(value, TagText::Join(tags).String());
		EXPECT_EQ(TagControlsOf(view).size(), tags.size());
		view->RemoveSelf();
		delete view;
		window.Unlock();
	}
}

} // namespace
