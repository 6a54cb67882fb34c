// SPDX-License-Identifier: MIT
#include <Button.h>
#include <TextControl.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "interface/LineEditor.h"

using BPrivate::LineEditor;


namespace {

// Tests BTextControl together with the LineEditor it holds as its first child. The fixture puts
// one field into an OffscreenWindow; a table then sets text and selection, types keys and compares
// text, caret and selection, while separate tests cover focus, messages, layout, mouse selection,
// reuse, scrolling and the disabled state. Views in the window are touched with it locked, and
// input is sent with it unlocked so that the window's thread can handle it.
const uint32 kMsgEntered = 'entr';
const uint32 kMsgModified = 'modf';

// Two-byte and three-byte characters.
#define E_ACUTE "\xc3\xa9"
#define EURO "\xe2\x82\xac"


// Gives null if the control has no child or its first child is of another class, which SetUp()
// checks before a test relies on it.
LineEditor*
EditorOf(BTextControl* control)
{
	return dynamic_cast<LineEditor*>(control->ChildAt(0));
}


// clang-format off
class TextControlTest : public testing::Test {
protected:
	void SetUp() override
	{
		fControl = new BTextControl(BRect(10, 10, 209, 30), "field", nullptr,
			"", new BMessage(kMsgEntered));
		fWindow.Add(fControl);
		ASSERT_TRUE(fWindow.Lock());
		fEditor = EditorOf(fControl);
		fControl->SetTarget(fWindow.Recorder());
		fWindow.Unlock();
		// Checked after Unlock(), since a failing ASSERT returns at once and would otherwise leave
		// the window locked.
		ASSERT_NE(fEditor, nullptr);
	}

	// The editor's state, read with the window locked.
	struct State {
		std::string	text;
		int32		caret;
		int32		from;
		int32		to;
	};

	// The text is copied into a std::string, so the state stays valid after the unlock, whatever
	// is typed next.
	State Current()
	{
		State state;
		EXPECT_TRUE(fWindow.Lock());
		state.text = fControl->Text();
		state.caret = fEditor->Caret();
		fEditor->GetSelection(&state.from, &state.to);
		fWindow.Unlock();
		return state;
	}

	OffscreenWindow		fWindow;
	// Both are views in the window's tree, so the fixture keeps plain pointers and deletes
	// neither.
	BTextControl*		fControl = nullptr;
	LineEditor*			fEditor = nullptr;
};
// clang-format on


// clang-format off
struct EditCase {
	const char*				name;
	const char*				text;
	// The selection before the keys: from anchor to caret.
	int32					anchor;
	// Offsets count bytes, not characters: after a two-byte, a three-byte and a one-byte character
	// the caret is at 2 + 3 + 1 = 6. An anchor greater than the caret makes a backward selection.
	int32					caret;
	std::vector<TestKey>	keys;
	const char*				expectedText;
	int32					expectedCaret;
	// The selection afterwards, in text order.
	int32					expectedFrom;
	// Equal to expectedFrom, and to the caret, when nothing is selected.
	int32					expectedTo;
};
// clang-format on


// clang-format off
const EditCase kEditCases[] = {
	{"TypesIntoEmptyField", "", 0, 0,
		{Typed("a"), Typed("b"), Typed("c")}, "abc", 3, 3, 3},
	{"TypesUtf8Characters", "", 0, 0,
		{Typed(E_ACUTE), Typed(EURO), Typed("x")},
		E_ACUTE EURO "x", 6, 6, 6},
	{"TypesAtTheCaret", "ac", 1, 1, {Typed("b")}, "abc", 2, 2, 2},
	{"LeftStepsOverWholeCharacters", "a" E_ACUTE EURO, 6, 6,
		{kLeftKey, kLeftKey}, "a" E_ACUTE EURO, 1, 1, 1},
	{"RightStopsAtTheEnd", E_ACUTE, 0, 0, {kRightKey, kRightKey},
		E_ACUTE, 2, 2, 2},
	{"HomeGoesToTheStart", "abc", 2, 2, {kHomeKey}, "abc", 0, 0, 0},
	{"EndGoesToTheEnd", "abc", 1, 1, {kEndKey}, "abc", 3, 3, 3},
	{"BackspaceAtTheStartKeepsTheText", "abc", 0, 0, {kBackspaceKey},
		"abc", 0, 0, 0},
	{"BackspaceRemovesAWholeCharacter", "a" EURO, 4, 4, {kBackspaceKey},
		"a", 1, 1, 1},
	{"DeleteAtTheEndKeepsTheText", "abc", 3, 3, {kDeleteKey}, "abc", 3,
		3, 3},
	{"DeleteRemovesTheNextCharacter", E_ACUTE "b", 0, 0, {kDeleteKey},
		"b", 0, 0, 0},
	{"BackspaceRemovesTheSelection", "hello", 1, 4, {kBackspaceKey}, "ho",
		1, 1, 1},
	{"DeleteRemovesABackwardSelection", "hello", 4, 1, {kDeleteKey}, "ho",
		1, 1, 1},
	{"TypingReplacesTheSelection", "hello", 0, 5, {Typed("x")}, "x", 1, 1,
		1},
	{"ShiftRightSelectsCharacters", "a" E_ACUTE "b", 0, 0,
		{Shifted(kRightKey), Shifted(kRightKey)}, "a" E_ACUTE "b", 3, 0, 3},
	{"ShiftLeftSelectsBackwards", "abc", 3, 3, {Shifted(kLeftKey)}, "abc",
		2, 2, 3},
	{"ShiftEndThenShiftHomeKeepsTheAnchor", "abcd", 2, 2,
		{Shifted(kEndKey), Shifted(kHomeKey)}, "abcd", 0, 0, 2},
	{"LeftCollapsesASelectionToItsStart", "abcd", 1, 3, {kLeftKey}, "abcd",
		1, 1, 1},
	{"RightCollapsesASelectionToItsEnd", "abcd", 3, 1, {kRightKey},
		"abcd", 3, 3, 3},
	{"PasteReplacesTheSelection", "abc def", 0, 3,
		{WithControl('c'), kEndKey, Shifted(kLeftKey), Shifted(kLeftKey),
			Shifted(kLeftKey), WithControl('v')},
		"abc abc", 7, 7, 7},
	{"CutThenPaste", "abcdef", 2, 4,
		{WithCommand('x'), kEndKey, WithCommand('v')}, "abefcd", 6, 6, 6},
	// Control+A types the byte of Home; it selects all the same.
	{"ControlASelectsAll", "abc", 3, 3, {WithControl('a'), Typed("x")},
		"x", 1, 1, 1},
	{"CommandLettersDoNotType", "ab", 2, 2, {WithCommand('q')}, "ab", 2, 2,
		2},
	// Escape puts back the text the field took the focus with, all of it
	// selected; with nothing to put back it changes nothing.
	{"EscapePutsBackTheOpenedText", "abc", 3, 3,
		{kBackspaceKey, Typed("x"), Typed("y"), Typed("\x1b")}, "abc", 3, 0,
		3},
	{"EscapeWithNothingToPutBack", "abc", 1, 1, {Typed("\x1b")}, "abc", 1,
		1, 1},
};
// clang-format on


void
PrintTo(const EditCase& edit, std::ostream* stream)
{
	*stream << edit.name;
}


// clang-format off
class TextControlEditing : public TextControlTest,
	public testing::WithParamInterface<EditCase> {
};
// clang-format on


TEST_P(TextControlEditing, KeysGiveTextCaretAndSelection)
{
	const EditCase& edit = GetParam();
	ASSERT_TRUE(fWindow.Lock());
	// Focus comes first because taking it selects the whole text, which would override the row's
	// selection. The field is still empty at this point, so the row in which Escape brings back
	// "abc" also relies on SetText() renewing the text that Escape returns to.
	fControl->MakeFocus(true);
	fControl->SetText(edit.text);
	fEditor->Select(edit.anchor, edit.caret);
	fWindow.Unlock();

	// In PasteReplacesTheSelection, Control+C copies "abc", End moves to 7, three shifted Lefts
	// select 4 to 7, and Control+V replaces "def", leaving "abc abc" with the caret at 7.
	fWindow.Type(edit.keys);

	State state = Current();
	EXPECT_EQ(state.text, edit.expectedText);
	EXPECT_EQ(state.caret, edit.expectedCaret);
	EXPECT_EQ(state.from, edit.expectedFrom);
	EXPECT_EQ(state.to, edit.expectedTo);
}


INSTANTIATE_TEST_SUITE_P(Keys, TextControlEditing,
	testing::ValuesIn(kEditCases),
	[](const testing::TestParamInfo<EditCase>& info) {
		// GoogleTest needs these names to be unique and made of letters, digits and underscores.
		return std::string(info.param.name);
	});


TEST_F(TextControlTest, FocusGoesToTheFieldAndSelectsItsText)
{
	ASSERT_TRUE(fWindow.Lock());
	fControl->SetText("abc");
	fControl->MakeFocus(true);
	// The control hands the focus on: the window's focus view is the editor inside it, not the
	// control.
	EXPECT_EQ(fWindow.Window()->CurrentFocus(), fEditor);
	fWindow.Unlock();

	State state = Current();
	EXPECT_EQ(state.from, 0);
	EXPECT_EQ(state.to, 3);
}


TEST_F(TextControlTest, EnterInvokesAndEditsSendTheModificationMessage)
{
	ASSERT_TRUE(fWindow.Lock());
	fControl->SetModificationMessage(new BMessage(kMsgModified));
	fControl->MakeFocus(true);
	fControl->SetText("set by the program");
	fWindow.Unlock();

	fWindow.Type({Typed("a"), Typed("b"), kBackspaceKey, kLeftKey});
	bigtime_t before = system_time();
	fWindow.Press(kEnterKey);
	bigtime_t after = system_time();

	ASSERT_TRUE(fWindow.Lock());
	MessageRecorder* recorder = fWindow.Recorder();
	// Three edits; neither SetText() nor moving the caret counts.
	EXPECT_EQ(recorder->CountOf(kMsgModified), 3);
	ASSERT_EQ(recorder->CountOf(kMsgEntered), 1);
	// Enter was the last key, so its message is the last one recorded.
	const BMessage& entered = recorder->At(recorder->Count() - 1);
	EXPECT_EQ(entered.what, kMsgEntered);
	int64 when = 0;
	EXPECT_EQ(entered.FindInt64("when", &when), B_OK);
	EXPECT_LE(when, after);
	// The lower bound leaves a second of slack, counted in microseconds.
	EXPECT_GE(when, before - 1000000);
	void* source = nullptr;
	EXPECT_EQ(entered.FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, fControl);
	// The first typed letter came before Enter, so the first message recorded is a modification.
	const BMessage& modified = recorder->At(0);
	EXPECT_EQ(modified.FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, fControl);
	// "a" was added at the end, and "b" was typed and removed again, so SetText() must leave the
	// caret behind the text with nothing selected.
	EXPECT_STREQ(fControl->Text(), "set by the programa");
	fWindow.Unlock();
}


TEST_F(TextControlTest, DividerPlacesTheFieldBeforeAndAfterAttachment)
{
	BTextControl* labelled = new BTextControl(BRect(0, 40, 199, 60), "labelled",
		"Name", "", nullptr);
	labelled->SetDivider(80);
	// The field starts at the divider and ends at the control's right edge: the frame from 0 to
	// 199 and 40 to 60 is 199 wide and 20 high in the control's own coordinates.
	EXPECT_EQ(EditorOf(labelled)->Frame(), BRect(80, 0, 199, 20));

	fWindow.Add(labelled);
	ASSERT_TRUE(fWindow.Lock());
	LineEditor* editor = EditorOf(labelled);
	EXPECT_EQ(labelled->Divider(), 80);
	EXPECT_EQ(editor->Frame(), BRect(80, 0, 199, 20));

	// A divider left of the control hides the label area altogether.
	labelled->SetDivider(-2);
	EXPECT_EQ(editor->Frame(), BRect(-2, 0, 199, 20));

	// The field keeps to the control's size.
	labelled->ResizeTo(250, 16);
	// Only the right and bottom edges follow the new size; the left edge stays at the divider.
	EXPECT_EQ(editor->Frame(), BRect(-2, 0, 250, 16));
	fWindow.Unlock();
}


TEST_F(TextControlTest, MouseSelectsByDraggingAndWordsByDoubleClick)
{
	ASSERT_TRUE(fWindow.Lock());
	fControl->SetText("hello world");
	// One pixel past the start of the character at offset 1, so that the nearest caret position is
	// clearly 1; the other points are found the same way. They are worked out under the lock,
	// before input is sent.
	BPoint from
		= OffscreenWindow::WindowPoint(fEditor, BPoint(fEditor->XOf(1) + 1, 8));
	BPoint to
		= OffscreenWindow::WindowPoint(fEditor, BPoint(fEditor->XOf(4) + 1, 8));
	BPoint inWorld
		= OffscreenWindow::WindowPoint(fEditor, BPoint(fEditor->XOf(8) + 1, 8));
	fWindow.Unlock();

	fWindow.MouseDown(from);
	fWindow.MouseMoved(to);
	fWindow.MouseUp(to);
	State dragged = Current();
	EXPECT_EQ(dragged.from, 1);
	EXPECT_EQ(dragged.to, 4);
	ASSERT_TRUE(fWindow.Lock());
	EXPECT_EQ(fWindow.Window()->CurrentFocus(), fEditor);
	fWindow.Unlock();

	fWindow.Click(inWorld, 1);
	fWindow.Click(inWorld, 2);
	State word = Current();
	// Offset 8 lies inside "world", which takes up bytes 6 to 11 of "hello world".
	EXPECT_EQ(word.from, 6);
	EXPECT_EQ(word.to, 11);
}


// A list lays one editor over cell after cell: it adds the control to a
// view of its own, takes it away after each Enter and adds it again.
TEST_F(TextControlTest, EditorReusedInsideAnotherViewKeepsWorking)
{
	BView* rows = new BView(BRect(10, 50, 209, 149), "rows", B_FOLLOW_NONE,
		B_WILL_DRAW);
	fWindow.Add(rows);
	BTextControl* editor = new BTextControl(BRect(0, 0, 10, 10), "fValueEditor",
		"", "", nullptr, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);

	struct Cell {
		const char* text;
		float top;
	};
	for (const Cell& cell : {Cell{"one", 2}, Cell{"two", 18}}) {
		ASSERT_TRUE(fWindow.Lock());
		// This works in the second round only because RemoveSelf() ended the first: a view can
		// have just one parent.
		rows->AddChild(editor);
		editor->SetDivider(-2);
		editor->MoveTo(20, cell.top);
		editor->ResizeTo(100, 16);
		// Clears what the previous cell left; otherwise the second round would not end with just
		// "two".
		editor->SetText("");
		// The control owns its message and frees the one it replaces, so each round can pass a new
		// one.
		editor->SetMessage(new BMessage(kMsgEntered));
		editor->SetTarget(fWindow.Recorder());
		editor->MakeFocus(true);
		fWindow.Unlock();

		fWindow.Type(TypedText(cell.text));
		fWindow.Press(kEnterKey);

		ASSERT_TRUE(fWindow.Lock());
		EXPECT_STREQ(editor->Text(), cell.text);
		editor->RemoveSelf();
		// Taking the control out must also clear the window's focus, which would otherwise point
		// to an editor no longer in the window.
		EXPECT_EQ(fWindow.Window()->CurrentFocus(), nullptr);
		fWindow.Unlock();
	}

	ASSERT_TRUE(fWindow.Lock());
	MessageRecorder* recorder = fWindow.Recorder();
	ASSERT_EQ(recorder->CountOf(kMsgEntered), 2);
	void* source = nullptr;
	EXPECT_EQ(recorder->At(1).FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, editor);
	fWindow.Unlock();
	// After the last RemoveSelf() no parent owns the control, so the test has to delete it.
	delete editor;
}


TEST_F(TextControlTest, LongTextScrollsToKeepTheCaretShown)
{
	ASSERT_TRUE(fWindow.Lock());
	fControl->MakeFocus(true);
	fControl->SetText("");
	fWindow.Unlock();
	std::vector<TestKey> keys(60, Typed("w"));
	fWindow.Type(keys);

	ASSERT_TRUE(fWindow.Lock());
	BRect bounds = fEditor->Bounds();
	ASSERT_GT(fEditor->StringWidth(fControl->Text()), bounds.Width());
	EXPECT_GT(fEditor->XOf(fEditor->Caret()), bounds.left);
	EXPECT_LT(fEditor->XOf(fEditor->Caret()), bounds.right);
	fWindow.Unlock();

	fWindow.Press(kHomeKey);
	ASSERT_TRUE(fWindow.Lock());
	EXPECT_GT(fEditor->XOf(0), bounds.left);
	EXPECT_LT(fEditor->XOf(0), bounds.left + 8);

	// Away from the field, it shows the text from its start, wherever the
	// caret was.
	fEditor->Select(60, 60);
	EXPECT_LT(fEditor->XOf(60), bounds.right);
	fControl->MakeFocus(false);
	EXPECT_LT(fEditor->XOf(0), bounds.left + 8);
	fControl->SetText(fControl->Text());
	EXPECT_LT(fEditor->XOf(0), bounds.left + 8);
	fWindow.Unlock();
}


TEST_F(TextControlTest, DisabledFieldTakesNoInputAndIsSkippedByTab)
{
	// Placed between the fixture's field and the button, both on screen and in the order of
	// adding, so Tab would stop here if the field were not disabled.
	BTextControl* disabled = new BTextControl(BRect(10, 40, 209, 60),
		"disabled", nullptr, "fixed", nullptr);
	BButton* button
		= new BButton(BRect(10, 70, 89, 90), "button", "Go", nullptr);
	fWindow.Add(disabled);
	fWindow.Add(button);
	ASSERT_TRUE(fWindow.Lock());
	disabled->SetEnabled(false);
	LineEditor* disabledEditor = EditorOf(disabled);
	BPoint inside = OffscreenWindow::WindowPoint(disabledEditor, BPoint(10, 8));
	fWindow.Unlock();

	fWindow.Click(inside);
	// Typed right after the click, so the letter would show up in the text if the click had given
	// the field the focus.
	fWindow.Press(Typed("x"));
	ASSERT_TRUE(fWindow.Lock());
	EXPECT_NE(fWindow.Window()->CurrentFocus(), disabledEditor);
	EXPECT_STREQ(disabled->Text(), "fixed");
	fControl->MakeFocus(true);
	fWindow.Unlock();

	fWindow.Press(kTabKey);
	ASSERT_TRUE(fWindow.Lock());
	// Starting from the fixture's field, one Tab must pass over the disabled field and land on the
	// button.
	EXPECT_EQ(fWindow.Window()->CurrentFocus(), button);
	fWindow.Unlock();
}

} // namespace


// A text longer than the field stays inside it: the columns between the
// text area and the field's edges, frame and margin, look as they do
// with an empty field, whether the field shows the text's start, its end
// while a person types, focused or not.
TEST_F(TextControlTest, LongTextIsClippedToTheFieldsInside)
{
	// The pixels of the field outside its text area, row by row.
	auto edges = [&](const char* text, bool focus, bool typing) {
		ASSERT_TRUE(fWindow.Lock());
		fControl->MakeFocus(focus);
		fControl->SetText(text);
		fEditor->Select(0, 0);
		fWindow.Unlock();
		if (typing) {
			fWindow.Press(kEndKey);
			fWindow.Type("WWWW");
		}
		fWindow.Capture();
	};
	auto collect = [&](std::vector<uint32>& into) {
		ASSERT_TRUE(fWindow.Lock());
		BRect bounds = fEditor->Bounds();
		BRect text = fEditor->TextRect();
		BPoint origin = OffscreenWindow::WindowPoint(fEditor, BPoint(0, 0));
		fWindow.Unlock();
		into.clear();
		for (int32 y = (int32)bounds.top; y <= (int32)bounds.bottom; y++) {
			for (int32 x = (int32)bounds.left; x <= (int32)bounds.right; x++) {
				if (x >= text.left && x <= text.right)
					continue;
				rgb_color c = fWindow.CapturedPixel((int32)origin.x + x,
					(int32)origin.y + y);
				into.push_back(
					(uint32)c.red << 16 | (uint32)c.green << 8 | c.blue);
			}
		}
	};

	const std::string longText(80, 'W');
	for (bool focus : {false, true}) {
		for (bool typing : {false, true}) {
			if (typing && !focus)
				continue;
			SCOPED_TRACE(std::string(focus ? "focused" : "not focused")
				+ (typing ? ", typing at the end" : ", at the start"));
			std::vector<uint32> empty;
			std::vector<uint32> full;
			edges("", focus, false);
			collect(empty);
			edges(longText.c_str(), focus, typing);
			collect(full);
			EXPECT_EQ(full, empty);
		}
	}
}
