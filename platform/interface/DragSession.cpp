// SPDX-License-Identifier: MIT
#include "DragSession.h"

#include <Bitmap.h>

#include "app/MessageDelivery.h"
#include "render/Painter.h"


namespace BPrivate {


// Holds one drag from start to drop: Area() places the picture from the last MoveTo() point,
// Draw() paints it there, and DropMessage() builds a new message that the caller must delete.
DragSession::DragSession(const BMessage& message, BBitmap* bitmap,
	drawing_mode mode, BRect outline, BPoint offset, BMessenger replyTo) :
	fMessage(message),
	fBitmap(bitmap),
	fMode(mode),
	fOutline(outline.OffsetToCopy(0, 0)),
	fOffset(offset),
	fReplyTo(replyTo)
{
}


DragSession::~DragSession()
{
	delete fBitmap;
}


BRect
DragSession::Area() const
{
	BRect picture
		= fBitmap != NULL ? fBitmap->Bounds().OffsetToCopy(0, 0) : fOutline;
	// With the pointer at (100, 80) and an offset of (10, 5), the picture's left top lands at (90,
	// 75).
	return picture.OffsetByCopy(fWhere.x - fOffset.x, fWhere.y - fOffset.y);
}


void
DragSession::Draw(const RenderTarget& target, float scale) const
{
	Painter painter(target);
	if (!painter.IsValid())
		return;
	painter.SetScale(scale);

	BRect area = Area();
	if (fBitmap != NULL && fBitmap->IsValid()) {
		painter.SetDrawingMode(fMode);
		painter.SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
		painter.DrawBitmap(fBitmap, fBitmap->Bounds(), area);
		return;
	}

	// A dotted outline that shows on light and dark backgrounds alike.
	painter.SetHighColor(make_color(0, 0, 0));
	painter.SetLowColor(make_color(255, 255, 255));
	painter.StrokeRect(area, B_MIXED_COLORS);
}


BMessage*
DragSession::DropMessage(BPoint screenWhere) const
{
	BMessage* drop = new BMessage(fMessage);
	MarkMessageDropped(drop);
	// The dragged message may carry these fields from an earlier drop; adding alone would append a
	// second value behind the old one.
	drop->RemoveName("_drop_point_");
	drop->RemoveName("_drop_offset_");
	drop->AddPoint("_drop_point_", screenWhere);
	drop->AddPoint("_drop_offset_", fOffset);
	return drop;
}


} // namespace BPrivate
