// SPDX-License-Identifier: MIT
#include "interface/AlertTextView.h"

#include <math.h>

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


// Adds a word to the line being built, starting a new line when it does
// not fit; a word longer than a whole line is cut between characters
// (never inside a UTF-8 sequence).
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
	if (!line.IsEmpty()) {
		fLines.push_back(line);
		line = "";
	}

	const char* bytes = word.String();
	for (int32 i = 0; i < word.Length(); i++) {
		int32 length = 1;
		while (i + length < word.Length() && (bytes[i + length] & 0xc0) == 0x80)
			length++;
		BString next = line;
		next.Append(bytes + i, length);
		// Each line takes at least one character, even if that is wider than the view, so no empty
		// lines are pushed here.
		if (!line.IsEmpty() && StringWidth(next.String()) > width) {
			fLines.push_back(line);
			next.SetTo(bytes + i, length);
		}
		line = next;
		i += length - 1;
	}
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
