#include "StandInPanel.h"

#include <Message.h>


static const uint32 kMsgSave = 'sw01';
static const uint32 kMsgRevert = 'sw02';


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


void
StandInPanel::Draw(BRect /*updateRect*/)
{
	font_height height;
	GetFontHeight(&height);
	BRect bounds = Bounds();
	float x = bounds.left + (bounds.Width() - StringWidth(fTitle)) / 2;
	float y = bounds.top + bounds.Height() / 2 + height.ascent / 2;
	SetHighColor(tint_color(ViewColor(), B_DARKEN_3_TINT));
	DrawString(fTitle, BPoint(x, y));
}


void
StandInPanel::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgSave:
			fSaveCount++;
			break;

		case kMsgRevert:
			fRevertCount++;
			break;

		default:
			BView::MessageReceived(message);
			break;
	}
}
