// SPDX-License-Identifier: MIT
#include "interface/LineEditor.h"

#include <Message.h>
#include <TextControl.h>
#include <Window.h>

#include <ctype.h>
#include <math.h>

#include <mutex>
#include <string>

#include "interface/ControlLook.h"


namespace BPrivate {

namespace {

// What Cut and Copy leave for Paste: shared by every field of the
// program, and by the windows' threads, so guarded.
std::mutex sClipboardLock;
std::string sClipboard;


void
SetClipboard(const char* bytes, int32 length)
{
	std::lock_guard<std::mutex> lock(sClipboardLock);
	sClipboard.assign(bytes, (size_t)length);
}


std::string
ClipboardText()
{
	std::lock_guard<std::mutex> lock(sClipboardLock);
	return sClipboard;
}


bool
IsContinuationByte(char byte)
{
	return ((uint8)byte & 0xc0) == 0x80;
}


// Letters, digits and every character beyond ASCII make up words.
bool
IsWordByte(char byte)
{
	return (uint8)byte >= 0x80 || isalnum((uint8)byte) || byte == '_';
}


// A field keeps to one line: line breaks and other control characters
// in pasted text become spaces.
std::string
SingleLine(std::string text)
{
	for (char& byte : text) {
		if ((uint8)byte < 0x20 || byte == 0x7f)
			byte = ' ';
	}
	return text;
}

} // namespace


LineEditor::LineEditor(BRect frame, BTextControl* owner, const char* text,
	uint32 resizingMode, uint32 flags) :
	BTextView(frame, "_input_", resizingMode, flags & ~B_NAVIGABLE),
	fOwner(owner)
{
	// The editor paints all of itself.
	SetViewColor(B_TRANSPARENT_COLOR);
	SetNavigable((flags & B_NAVIGABLE) != 0);
	SetText(text);
}


LineEditor::~LineEditor()
{
}


void
LineEditor::Draw(BRect)
{
	PushState();

	BRect bounds = Bounds();
	BRect inside = bounds.InsetByCopy(2, 2);
	rgb_color base = ControlLook::Background(fOwner);
	rgb_color white = {255, 255, 255, 255};
	rgb_color face = fEnabled ? white : tint_color(base, B_LIGHTEN_1_TINT);
	bool focused = IsFocus() && fEnabled;

	SetHighColor(face);
	FillRect(inside);

	int32 from;
	int32 to;
	GetSelection(&from, &to);
	// Text, selection and caret stay between the text rect's sides; past
	// them lie the margin and the frame.
	BRect textRect = TextRect();
	BRect textArea(fmaxf(inside.left, textRect.left), inside.top,
		fminf(inside.right, textRect.right), inside.bottom);

	if (focused && from != to) {
		BRect selection(XOf(from), inside.top, XOf(to) - 1, inside.bottom);
		selection = selection & textArea;
		if (selection.IsValid()) {
			SetHighColor(tint_color(white, B_HIGHLIGHT_BACKGROUND_TINT));
			FillRect(selection);
		}
	}

	font_height height;
	GetFontHeight(&height);
	float baseline = _Baseline();
	SetDrawingMode(B_OP_OVER);
	SetHighColor(fEnabled ? rgb_color{0, 0, 0, 255}
						  : tint_color(base, B_DISABLED_LABEL_TINT));
	DrawString(fText.String(), BPoint(_TextLeft(), baseline));
	SetDrawingMode(B_OP_COPY);

	// A text scrolled or longer than the field is cut at the text rect:
	// what ran past it into the margin is painted over.
	SetHighColor(face);
	if (textArea.left > inside.left)
		FillRect(
			BRect(inside.left, inside.top, textArea.left - 1, inside.bottom));
	if (textArea.right < inside.right) {
		FillRect(
			BRect(textArea.right + 1, inside.top, inside.right, inside.bottom));
	}

	if (focused && from == to) {
		float x = floorf(XOf(fCaret));
		float top = fmaxf(inside.top, floorf(baseline - height.ascent));
		float bottom = fminf(inside.bottom, ceilf(baseline + height.descent));
		SetHighColor(0, 0, 0);
		StrokeLine(BPoint(x, top), BPoint(x, bottom));
	}

	_DrawFrame(bounds);
	PopState();
}


void
LineEditor::MouseDown(BPoint where)
{
	if (!fEnabled)
		return;

	if (!IsFocus())
		MakeFocus(true);

	int32 clicks = 1;
	uint32 modifierKeys = ControlLook::InputModifiers(this);
	if (BMessage* message = Window()->CurrentMessage())
		message->FindInt32("clicks", &clicks);

	// A double click selects by words, a triple click everything, for
	// the click and for the drag that follows it.
	int32 offset = OffsetAt(where.x);
	if (clicks >= 3) {
		fSelectionUnit = kSelectAll;
		SelectAll();
	} else if (clicks == 2) {
		fSelectionUnit = kSelectWords;
		_WordRange(offset, &fWordStart, &fWordEnd);
		Select(fWordStart, fWordEnd);
	} else {
		fSelectionUnit = kSelectCharacters;
		Select((modifierKeys & B_SHIFT_KEY) != 0 ? fAnchor : offset, offset);
	}

	fSelecting = true;
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}


void
LineEditor::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fSelecting)
		_DragTo(where.x);
}


void
LineEditor::MouseUp(BPoint where)
{
	if (!fSelecting)
		return;
	_DragTo(where.x);
	fSelecting = false;
}


void
LineEditor::KeyDown(const char* bytes, int32 numBytes)
{
	if (!fEnabled || numBytes <= 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}

	uint32 modifierKeys = ControlLook::InputModifiers(this);
	bool command = (modifierKeys & (B_COMMAND_KEY | B_CONTROL_KEY)) != 0;
	if (command && _HandleShortcut(bytes, numBytes))
		return;
	if (numBytes == 1 && _HandleMotion(bytes[0], modifierKeys))
		return;

	switch (bytes[0]) {
		case B_BACKSPACE:
			if (fAnchor == fCaret)
				fAnchor = _PreviousBoundary(fCaret);
			_DeleteSelection();
			return;

		case B_DELETE:
			if (fAnchor == fCaret)
				fAnchor = _NextBoundary(fCaret);
			_DeleteSelection();
			return;

		case B_ENTER:
			fOwner->Invoke();
			return;

		case B_ESCAPE:
			if (_PutBackOpenedText())
				return;
			break;

		default:
			break;
	}

	// Printable characters, one byte or several, go into the text; keys
	// held with Command or Control are the window's shortcuts.
	if ((uint8)bytes[0] >= 0x20 && bytes[0] != B_DELETE && !command) {
		int32 from;
		int32 to;
		GetSelection(&from, &to);
		_Replace(from, to, bytes, numBytes);
		_Changed();
		return;
	}
	BView::KeyDown(bytes, numBytes);
}


void
LineEditor::MakeFocus(bool focus)
{
	if (focus == IsFocus() || (focus && !fEnabled))
		return;

	BView::MakeFocus(focus);
	if (focus) {
		fOpenedText = fText;
		// Coming to a field by the keyboard selects what it holds, so that
		// typing replaces it; a click sets its own selection afterwards.
		SelectAll();
	} else
		fSelecting = false;
	_ScrollToCaret();
	Invalidate();
}


void
LineEditor::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_COPY:
			Copy();
			break;
		case B_CUT:
			if (fEnabled)
				Cut();
			break;
		case B_PASTE:
			if (fEnabled)
				Paste();
			break;
		case B_SELECT_ALL:
			SelectAll();
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}


void
LineEditor::FrameResized(float, float)
{
	_ScrollToCaret();
	Invalidate();
}


void
LineEditor::SetText(const char* text)
{
	fText = text != NULL ? text : "";
	fOpenedText = fText;
	fAnchor = fCaret = fText.Length();
	fScrollX = 0;
	_ScrollToCaret();
	Invalidate();
}


void
LineEditor::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	Invalidate();
}


void
LineEditor::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (!enabled && IsFocus())
		MakeFocus(false);
	SetNavigable(fNavigable);
	Invalidate();
}


void
LineEditor::SetNavigable(bool navigable)
{
	// A disabled field keeps out of keyboard navigation.
	fNavigable = navigable;
	uint32 flags = Flags() & ~B_NAVIGABLE;
	if (navigable && fEnabled)
		flags |= B_NAVIGABLE;
	if (flags != Flags())
		BView::SetFlags(flags);
}


void
LineEditor::Select(int32 anchor, int32 caret)
{
	int32 length = fText.Length();
	anchor = anchor < 0 ? 0 : anchor > length ? length : anchor;
	caret = caret < 0 ? 0 : caret > length ? length : caret;
	// Never split a character.
	while (anchor > 0 && IsContinuationByte(fText.String()[anchor]))
		anchor--;
	while (caret > 0 && IsContinuationByte(fText.String()[caret]))
		caret--;

	if (anchor == fAnchor && caret == fCaret)
		return;
	fAnchor = anchor;
	fCaret = caret;
	_ScrollToCaret();
	Invalidate();
}


void
LineEditor::SelectAll()
{
	Select(0, fText.Length());
}


void
LineEditor::GetSelection(int32* from, int32* to) const
{
	*from = fAnchor < fCaret ? fAnchor : fCaret;
	*to = fAnchor < fCaret ? fCaret : fAnchor;
}


void
LineEditor::Copy()
{
	int32 from;
	int32 to;
	GetSelection(&from, &to);
	if (from != to)
		SetClipboard(fText.String() + from, to - from);
}


void
LineEditor::Cut()
{
	int32 from;
	int32 to;
	GetSelection(&from, &to);
	if (from == to)
		return;
	Copy();
	_DeleteSelection();
}


void
LineEditor::Paste()
{
	std::string text = SingleLine(ClipboardText());
	int32 from;
	int32 to;
	GetSelection(&from, &to);
	if (text.empty() && from == to)
		return;
	_Replace(from, to, text.data(), (int32)text.size());
	_Changed();
}


int32
LineEditor::OffsetAt(float x) const
{
	const char* text = fText.String();
	int32 length = fText.Length();
	float left = _TextLeft();
	int32 offset = 0;
	while (offset < length) {
		int32 next = _NextBoundary(offset);
		float width = StringWidth(text + offset, next - offset);
		if (x < left + width / 2)
			return offset;
		left += width;
		offset = next;
	}
	return length;
}


float
LineEditor::XOf(int32 offset) const
{
	return _TextLeft() + StringWidth(fText.String(), offset);
}


bool
LineEditor::_HandleShortcut(const char* bytes, int32 numBytes)
{
	// With Control held a letter key types a control character, so the
	// key is known by the character it gives without modifiers.
	int32 key = numBytes == 1 ? (uint8)bytes[0] : 0;
	if (BMessage* message = Window()->CurrentMessage())
		message->FindInt32("raw_char", &key);

	switch (tolower(key)) {
		case 'a':
			SelectAll();
			return true;
		case 'c':
			Copy();
			return true;
		case 'x':
			Cut();
			return true;
		case 'v':
			Paste();
			return true;
		default:
			return false;
	}
}


// Caret motion; Shift extends the selection, Command or Control moves by
// words.
bool
LineEditor::_HandleMotion(char key, uint32 modifierKeys)
{
	bool extend = (modifierKeys & B_SHIFT_KEY) != 0;
	bool byWord = (modifierKeys & (B_COMMAND_KEY | B_CONTROL_KEY)) != 0;
	int32 from;
	int32 to;
	GetSelection(&from, &to);

	switch (key) {
		case B_LEFT_ARROW:
			if (!extend && from != to)
				_MoveCaret(from, false);
			else
				_MoveCaret(byWord ? _PreviousWord(fCaret)
								  : _PreviousBoundary(fCaret),
					extend);
			return true;

		case B_RIGHT_ARROW:
			if (!extend && from != to)
				_MoveCaret(to, false);
			else
				_MoveCaret(byWord ? _NextWord(fCaret) : _NextBoundary(fCaret),
					extend);
			return true;

		case B_HOME:
			_MoveCaret(0, extend);
			return true;

		case B_END:
			_MoveCaret(fText.Length(), extend);
			return true;

		default:
			return false;
	}
}


void
LineEditor::_MoveCaret(int32 offset, bool extend)
{
	Select(extend ? fAnchor : offset, offset);
}


// Puts bytes in place of the text from..to and the caret after them.
void
LineEditor::_Replace(int32 from, int32 to, const char* bytes, int32 length)
{
	fText.Remove(from, to - from);
	fText.Insert(bytes, length, from);
	fAnchor = fCaret = from + length;
}


void
LineEditor::_DeleteSelection()
{
	int32 from;
	int32 to;
	GetSelection(&from, &to);
	fAnchor = fCaret;
	if (from == to)
		return;
	_Replace(from, to, "", 0);
	_Changed();
}


// Escape: the text as it was opened, all selected, as an edit by the
// user; false when it is that text already.
bool
LineEditor::_PutBackOpenedText()
{
	if (fText == fOpenedText)
		return false;
	fText = fOpenedText;
	Select(0, fText.Length());
	_Changed();
	return true;
}


// After an edit by the user.
void
LineEditor::_Changed()
{
	_ScrollToCaret();
	Invalidate();
	fOwner->_TextModified();
}


// Extends the selection made by the press to the pointer at x, in the
// press's unit.
void
LineEditor::_DragTo(float x)
{
	int32 offset = OffsetAt(x);
	switch (fSelectionUnit) {
		case kSelectCharacters:
			Select(fAnchor, offset);
			break;

		case kSelectWords: {
			int32 start;
			int32 end;
			_WordRange(offset, &start, &end);
			if (start < fWordStart)
				Select(fWordEnd, start);
			else
				Select(fWordStart, end > fWordEnd ? end : fWordEnd);
			break;
		}

		case kSelectAll:
			break;
	}
}


// The word at the offset: a run of word characters, or else a run of the
// others.
void
LineEditor::_WordRange(int32 offset, int32* start, int32* end) const
{
	const char* text = fText.String();
	int32 length = fText.Length();
	*start = *end = offset;
	if (length == 0)
		return;
	if (offset >= length)
		offset = _PreviousBoundary(length);

	bool word = IsWordByte(text[offset]);
	int32 from = offset;
	while (from > 0 && IsWordByte(text[from - 1]) == word)
		from--;
	int32 to = offset;
	while (to < length && IsWordByte(text[to]) == word)
		to++;
	*start = from;
	*end = to;
}


int32
LineEditor::_PreviousBoundary(int32 offset) const
{
	const char* text = fText.String();
	if (offset <= 0)
		return 0;
	offset--;
	while (offset > 0 && IsContinuationByte(text[offset]))
		offset--;
	return offset;
}


int32
LineEditor::_NextBoundary(int32 offset) const
{
	const char* text = fText.String();
	int32 length = fText.Length();
	if (offset >= length)
		return length;
	offset++;
	while (offset < length && IsContinuationByte(text[offset]))
		offset++;
	return offset;
}


int32
LineEditor::_PreviousWord(int32 offset) const
{
	const char* text = fText.String();
	while (offset > 0 && !IsWordByte(text[offset - 1]))
		offset--;
	while (offset > 0 && IsWordByte(text[offset - 1]))
		offset--;
	return offset;
}


int32
LineEditor::_NextWord(int32 offset) const
{
	const char* text = fText.String();
	int32 length = fText.Length();
	while (offset < length && !IsWordByte(text[offset]))
		offset++;
	while (offset < length && IsWordByte(text[offset]))
		offset++;
	return offset;
}


void
LineEditor::TextRectChanged()
{
	_ScrollToCaret();
}


// Where the text's first character is drawn: at the text rect's left,
// moved by the alignment while the text fits and by the scrolling when it
// does not.
float
LineEditor::_TextLeft() const
{
	float left = TextRect().left;
	float room = _VisibleWidth();
	float width = StringWidth(fText.String());
	if (width > room)
		return left - fScrollX;

	switch (fAlignment) {
		case B_ALIGN_RIGHT:
			return left + room - width;
		case B_ALIGN_CENTER:
			return left + floorf((room - width) / 2);
		default:
			return left;
	}
}


// The line hangs from the text rect's top, however tall the field is, on
// a whole pixel.
float
LineEditor::_Baseline() const
{
	font_height height;
	GetFontHeight(&height);
	return floorf(TextRect().top + height.ascent + 0.5f);
}


float
LineEditor::_VisibleWidth() const
{
	// One pixel is kept for the caret at the end of the text.
	float width = TextRect().Width() + 1 - 1;
	return width > 0 ? width : 0;
}


void
LineEditor::_ScrollToCaret()
{
	// A field that is not being edited shows its text from the start.
	float room = _VisibleWidth();
	float width = StringWidth(fText.String());
	if (width <= room || !IsFocus()) {
		fScrollX = 0;
		return;
	}

	float caret = StringWidth(fText.String(), fCaret);
	if (caret - fScrollX > room)
		fScrollX = caret - room;
	else if (caret < fScrollX)
		fScrollX = caret;
	// No empty room right of the text while it is scrolled.
	if (fScrollX > width - room)
		fScrollX = width - room;
	if (fScrollX < 0)
		fScrollX = 0;
}


// A sunken frame; the inner edge turns blue while the field has the focus.
void
LineEditor::_DrawFrame(BRect bounds)
{
	rgb_color base = ControlLook::Background(fOwner);
	ControlLook::StrokeBevel(this, bounds, tint_color(base, B_DARKEN_1_TINT),
		tint_color(base, B_LIGHTEN_MAX_TINT));
	bounds.InsetBy(1, 1);
	if (IsFocus() && fEnabled) {
		SetHighColor(ControlLook::FocusColor());
		StrokeRect(bounds);
	} else {
		ControlLook::StrokeBevel(this, bounds,
			tint_color(base, fEnabled ? B_DARKEN_4_TINT : B_DARKEN_2_TINT),
			base);
	}
}

} // namespace BPrivate
