// SPDX-License-Identifier: MIT
#include "interface/AlertTextView.h"

#include <math.h>
#include <string.h>

#include "interface/ControlLook.h"

using namespace BPrivate;


// Keeps an alert's text and draws it as lines that fit the view's width. WrapText() splits the
// text at newlines, _WrapParagraph() splits each piece at spaces, and _AppendWord() measures and
// fills fLines, which Draw() prints from the top. Nothing here wraps by itself, so WrapText() must
// run before drawing and again after a change of width or font.
AlertTextView::AlertTextView(BRect frame, const char* text) :
	BView(frame, "_tv_", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fText(text != NULL ? text : "")
{
}


void
AlertTextView::AttachedToWindow()
{
	if (BView* parent = Parent()) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->ViewColor());
	}
	BView::AttachedToWindow();
}


float
AlertTextView::WrapText()
{
	fLines.clear();
	float width = Bounds().Width();
	int32 start = 0;
	// The <= gives empty text one blank line, and "a\n" a blank second one.
	while (start <= fText.Length()) {
		int32 end = fText.FindFirst('\n', start);
		if (end < 0)
			end = fText.Length();
		BString paragraph;
		fText.CopyInto(paragraph, start, end - start);
		_WrapParagraph(paragraph, width);
		start = end + 1;
	}
	return ceilf(fLines.size() * ControlLook::LineHeight(this));
}


void
AlertTextView::_WrapParagraph(const BString& paragraph, float width)
{
	BString line;
	int32 start = 0;
	while (start < paragraph.Length()) {
		int32 end = paragraph.FindFirst(' ', start);
		if (end < 0)
			end = paragraph.Length();
		BString word;
		paragraph.CopyInto(word, start, end - start);
		// Two spaces in a row yield an empty word, which still adds its space to a line already
		// begun; at the start of a line it adds nothing.
		_AppendWord(line, word, width);
		start = end + 1;
	}
	fLines.push_back(line);
}


// Characters that belong to the text before them, so that no line may
// start with one: closing punctuation, and, inside a word, quotes and
// path separators too.
static bool
IsClosing(char c, bool insideWord)
{
	if (c != '\0' && strchr(".,;:!?)]}", c) != NULL)
		return true;
	return insideWord && c != '\0' && strchr("\"'/", c) != NULL;
}


// Adds a word to the line being built, starting a new line when it does
// not fit. A word that begins with closing punctuation takes the word
// before it along to the new line. A word wider than a whole line is
// broken: after a path separator where it has one, between characters
// otherwise (never inside a UTF-8 sequence, nor before punctuation).
void
AlertTextView::_AppendWord(BString& line, const BString& word, float width)
{
	BString candidate = line;
	if (!candidate.IsEmpty())
		candidate << " ";
	candidate << word;
	if (StringWidth(candidate.String()) <= width) {
		line = candidate;
		return;
	}

	BString rest = word;
	bool started = false;
	if (!line.IsEmpty() && StringWidth(word.String()) > width) {
		// A path that has to be broken anyway starts on this line when a
		// part of it up to a separator fits there.
		BString spaced(line);
		spaced << " ";
		int32 cut = _SeparatorBreak(word, width - StringWidth(spaced.String()));
		if (cut > 0) {
			BString head;
			word.CopyInto(head, 0, cut);
			line << " " << head;
			rest.Remove(0, cut);
			started = true;
		}
	}
	if (!line.IsEmpty()) {
		int32 space = line.FindLast(' ');
		if (!started && IsClosing(word.ByteAt(0), false) && space > 0) {
			BString before;
			line.CopyInto(before, space + 1, line.Length() - space - 1);
			line.Truncate(space);
			rest.Prepend(" ").Prepend(before);
		}
		fLines.push_back(line);
		line = "";
	}

	while (StringWidth(rest.String()) > width) {
		int32 cut = _BreakWithin(rest, width);
		if (cut <= 0 || cut >= rest.Length())
			break;
		BString head;
		rest.CopyInto(head, 0, cut);
		fLines.push_back(head);
		rest.Remove(0, cut);
	}
	line = rest;
}


// The longest start of the word that ends after a path separator and is
// at most `room` wide; 0 when there is none.
int32
AlertTextView::_SeparatorBreak(const BString& word, float room)
{
	for (int32 cut = word.Length() - 1; cut > 0; cut--) {
		if (word.ByteAt(cut - 1) != '/')
			continue;
		BString head;
		word.CopyInto(head, 0, cut);
		if (StringWidth(head.String()) <= room)
			return cut;
	}
	return 0;
}


// Where a word wider than the line is broken: the bytes of the longest
// start of it that fits, shortened to end after its last path separator
// (what follows is a name, a hidden one's dot included), or, without
// one, so that the next line starts with no punctuation. At least one
// character stays on the line.
int32
AlertTextView::_BreakWithin(const BString& word, float width)
{
	const char* bytes = word.String();
	int32 length = word.Length();
	std::vector<int32> starts;
	for (int32 i = 0; i < length; i++) {
		if ((bytes[i] & 0xc0) != 0x80)
			starts.push_back(i);
	}
	starts.push_back(length);

	// starts[k] is where character k begins; a cut at starts[k] keeps k
	// characters on the line.
	size_t fit = 1;
	while (fit + 1 < starts.size()) {
		BString head(bytes, starts[fit + 1]);
		if (StringWidth(head.String()) > width)
			break;
		fit++;
	}

	for (size_t k = fit; k >= 1; k--) {
		int32 cut = starts[k];
		if (bytes[cut - 1] == '/')
			return cut;
	}
	for (size_t k = fit; k >= 1; k--) {
		if (!IsClosing(bytes[starts[k]], true))
			return starts[k];
	}
	return starts[fit];
}


void
AlertTextView::Draw(BRect)
{
	font_height height;
	GetFontHeight(&height);
	float lineHeight = ControlLook::LineHeight(this);
	float baseline = ceilf(height.ascent);

	PushState();
	SetDrawingMode(B_OP_OVER);
	SetHighColor(ControlLook::LabelColor(this, true));
	for (const BString& line : fLines) {
		DrawString(line.String(), BPoint(0, baseline));
		baseline += lineHeight;
	}
	PopState();
}
