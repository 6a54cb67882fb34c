// SPDX-License-Identifier: MIT
#include <TextControl.h>

#include <Window.h>

#include <math.h>

#include "interface/ControlLook.h"
#include "interface/LineEditor.h"

using namespace BPrivate;


namespace {

// Between the end of the label and the field.
const float kLabelGap = 5;

} // namespace


BTextControl::BTextControl(BRect frame, const char* name, const char* label,
	const char* initialText, BMessage* message, uint32 resizingMode,
	uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags)
{
	// A label 42.3 wide puts the divider at 43 + 5 = 48. Without a label the divider keeps its
	// initial value.
	if (label != NULL && label[0] != '\0')
		fDivider = ceilf(StringWidth(label)) + kLabelGap;

	// The field, not the control, is what Tab stops at.
	BView::SetFlags(flags & ~B_NAVIGABLE);

	BRect bounds = Bounds();
	BRect editorFrame(fDivider, bounds.top, fmaxf(bounds.right, fDivider),
		bounds.bottom);
	// The field takes over the navigable flag that was just removed from the control, so the pair
	// makes one Tab stop instead of two.
	fEditor = new LineEditor(editorFrame, this, initialText, B_FOLLOW_ALL,
		B_WILL_DRAW | (flags & B_NAVIGABLE));
	AddChild(fEditor);
}


BTextControl::~BTextControl()
{
	// The control owns its modification message. The field is a child view and isn't deleted here.
	delete fModificationMessage;
}


void
BTextControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	_LayoutEditor();
}


void
BTextControl::Draw(BRect)
{
	const char* label = Label();
	if (label == NULL || label[0] == '\0' || fDivider <= 0)
		return;

	float width = StringWidth(label);
	float x = 0;
	// A right-aligned label ends one gap before the field, while a centred one uses the whole
	// space up to the divider.
	switch (fLabelAlignment) {
		case B_ALIGN_RIGHT:
			x = fDivider - kLabelGap - width;
			break;
		case B_ALIGN_CENTER:
			x = (fDivider - width) / 2;
			break;
		default:
			break;
	}

	PushState();
	SetHighColor(ControlLook::LabelColor(this, IsEnabled()));
	SetDrawingMode(B_OP_OVER);
	DrawString(label,
		BPoint(floorf(x), ControlLook::TextBaseline(this, Bounds())));
	PopState();
}


void
BTextControl::MouseDown(BPoint)
{
	// A click on the label goes to the field.
	if (IsEnabled())
		fEditor->MakeFocus(true);
}


void
BTextControl::KeyDown(const char* bytes, int32 numBytes)
{
	// The control itself neither toggles nor invokes on a key.
	BView::KeyDown(bytes, numBytes);
}


// Focus always goes on to the field, so the control doesn't hold it itself.
void
BTextControl::MakeFocus(bool focus)
{
	fEditor->MakeFocus(focus);
}


void
BTextControl::FrameResized(float width, float height)
{
	BControl::FrameResized(width, height);
	_LayoutEditor();
}


void
BTextControl::GetPreferredSize(float* width, float* height)
{
	// The current width is reported as preferred, so ResizeToPreferred() changes only the height.
	if (width != NULL)
		*width = Bounds().Width();
	if (height != NULL) {
		// The line, a pixel of air and the two-pixel frame above and below.
		*height = ceilf(ControlLook::LineHeight(this)) + 6;
	}
}


void
BTextControl::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


void
BTextControl::SetFont(const BFont* font, uint32 mask)
{
	BControl::SetFont(font, mask);
	// The label is drawn with the control's font and the text with the field's, so both have to be
	// set.
	fEditor->SetFont(font, mask);
}


void
BTextControl::SetFlags(uint32 flags)
{
	// The flag is split as in the constructor: the control never gets B_NAVIGABLE, and the field
	// follows what the caller asked for.
	BControl::SetFlags(flags & ~B_NAVIGABLE);
	fEditor->SetNavigable((flags & B_NAVIGABLE) != 0);
}


void
BTextControl::SetEnabled(bool enabled)
{
	if (enabled == IsEnabled())
		return;
	BControl::SetEnabled(enabled);
	fEditor->SetEnabled(enabled);
}


void
BTextControl::SetText(const char* text)
{
	fEditor->SetText(text);
}


const char*
BTextControl::Text() const
{
	return fEditor->Text();
}


BTextView*
BTextControl::TextView() const
{
	return fEditor;
}


void
BTextControl::SetModificationMessage(BMessage* message)
{
	// Setting the same message again must not delete it, since the pointer is kept.
	if (message == fModificationMessage)
		return;
	// The control takes ownership of the new message. A pointer obtained earlier from
	// ModificationMessage() is no longer valid after this.
	delete fModificationMessage;
	fModificationMessage = message;
}


BMessage*
BTextControl::ModificationMessage() const
{
	return fModificationMessage;
}


void
BTextControl::SetAlignment(alignment label, alignment text)
{
	fLabelAlignment = label;
	fEditor->SetAlignment(text);
	Invalidate();
}


void
BTextControl::GetAlignment(alignment* label, alignment* text) const
{
	if (label != NULL)
		*label = fLabelAlignment;
	if (text != NULL)
		*text = fEditor->Alignment();
}


void
BTextControl::SetDivider(float dividingLine)
{
	fDivider = dividingLine;
	_LayoutEditor();
	Invalidate();
}


float
BTextControl::Divider() const
{
	return fDivider;
}


// The field runs from the divider to the right edge, over the whole
// height of the control.
void
BTextControl::_LayoutEditor()
{
	BRect bounds = Bounds();
	// A divider beyond the right edge gives the field a width of zero, not a negative one: with
	// the edge at 99 and the divider at 120, both sides lie at 120.
	float right = fmaxf(bounds.right, fDivider);
	BRect frame = fEditor->Frame();
	// Moving and resizing only on a real difference spares the field needless work, as this runs
	// on every attach, resize and divider change.
	if (frame.left != fDivider || frame.top != bounds.top)
		fEditor->MoveTo(fDivider, bounds.top);
	if (frame.Width() != right - fDivider || frame.Height() != bounds.Height())
		fEditor->ResizeTo(right - fDivider, bounds.Height());
}


void
BTextControl::_TextModified()
{
	// The check matters because Invoke() with NULL would send the control's own message instead of
	// nothing.
	if (fModificationMessage != NULL)
		Invoke(fModificationMessage);
}
