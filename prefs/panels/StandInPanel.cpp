#include "StandInPanel.h"

#include <Message.h>
#include <String.h>

#include <math.h>

#include "PanelCommands.h"




StandInPanel::StandInPanel(BRect frame, const char* name, const char* title)
	:
	BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
	fTitle(title)
{
}


void
StandInPanel::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (Parent() != NULL) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
}


// The title in the middle, and below it what the panel was told, so a
// user (and a test looking at the screen) sees the buttons reach it.
void
StandInPanel::Draw(BRect /*updateRect*/)
{
	font_height height;
	GetFontHeight(&height);
	float lineHeight = ceilf(height.ascent + height.descent + height.leading);
	BRect bounds = Bounds();
	float y = floorf(bounds.top + bounds.Height() / 2);

	BString counts;
	counts.SetToFormat("Save: %d   Revert: %d", (int)fSaveCount,
		(int)fRevertCount);

	SetHighColor(tint_color(ViewColor(), B_DARKEN_3_TINT));
	_DrawCentred(fTitle, y);
	_DrawCentred(counts.String(), y + lineHeight);
}


void
StandInPanel::_DrawCentred(const char* text, float baseline)
{
	BRect bounds = Bounds();
	float x = floorf(bounds.left + (bounds.Width() - StringWidth(text)) / 2);
	DrawString(text, BPoint(x, baseline));
}


void
StandInPanel::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgSave:
			fSaveCount++;
			Invalidate();
			break;

		case kMsgRevert:
			fRevertCount++;
			Invalidate();
			break;

		default:
			BView::MessageReceived(message);
			break;
	}
}
