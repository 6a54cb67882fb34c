// SPDX-License-Identifier: MIT
#ifndef DRAG_SESSION_H
#define DRAG_SESSION_H

#include <GraphicsDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <Rect.h>

class BBitmap;

namespace BPrivate {

struct RenderTarget;

// A message being dragged within the program: what follows the pointer
// (a bitmap drawn with its drawing mode, or the outline of a rectangle),
// the point of the picture that sits under the pointer, and where replies
// to the dropped message go. The session owns its copy of the message and
// the bitmap.
// clang-format off
class DragSession {
public:
								DragSession(const BMessage& message,
									BBitmap* bitmap, drawing_mode mode,
									BRect outline, BPoint offset,
									BMessenger replyTo);
								~DragSession();

			const BMessage*		Message() const { return &fMessage; }
			BPoint				Offset() const { return fOffset; }
			BMessenger			ReplyTo() const { return fReplyTo; }

			// The pointer moved (window coordinates).
			void				MoveTo(BPoint where) { fWhere = where; }
			// The part of the window the picture covers now.
			BRect				Area() const;
			// Draws the picture on the window's pixels, `scale` device
			// pixels a unit.
			void				Draw(const RenderTarget& target,
									float scale = 1.0f) const;

			// The copy to deliver for a drop at a point of the screen.
			BMessage*			DropMessage(BPoint screenWhere) const;

private:
								DragSession(const DragSession&) = delete;
			DragSession&		operator=(const DragSession&) = delete;

			BMessage			fMessage;
			BBitmap*			fBitmap;
			drawing_mode		fMode;
			// Without a bitmap: the rectangle's size, its left top at
			// (0, 0).
			BRect				fOutline;
			BPoint				fOffset;
			BMessenger			fReplyTo;
			BPoint				fWhere;
};
// clang-format on

} // namespace BPrivate

#endif // DRAG_SESSION_H
