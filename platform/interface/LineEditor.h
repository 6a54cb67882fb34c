// SPDX-License-Identifier: MIT
#ifndef LINE_EDITOR_H
#define LINE_EDITOR_H

#include <String.h>
#include <TextView.h>

class BTextControl;

namespace BPrivate {

// The one-line text field inside a BTextControl: UTF-8 text with a caret
// and a selection, edited with the keyboard and the mouse, with cut, copy
// and paste through a clipboard shared by the whole program. Offsets are
// in bytes and always fall on character boundaries. The selection runs
// from an anchor to the caret, which is its moving end.
//
// Escape puts back the text the field held when it was last set or took
// the focus; with nothing to put back it goes on to the window.
// clang-format off
class LineEditor : public BTextView {
public:
							LineEditor(BRect frame, BTextControl* owner,
								const char* text, uint32 resizingMode,
								uint32 flags);
	virtual					~LineEditor();

	virtual	void			Draw(BRect updateRect) override;
	virtual	void			MouseDown(BPoint where) override;
	virtual	void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage) override;
	virtual	void			MouseUp(BPoint where) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;
	virtual	void			MakeFocus(bool focus = true) override;
	virtual	void			MessageReceived(BMessage* message) override;
	virtual	void			FrameResized(float width, float height)
								override;

			// Replaces the text without telling the owner; the caret goes
			// to the end.
	virtual	void			SetText(const char* text) override;
	virtual	const char*		Text() const override { return fText.String(); }
	virtual	int32			TextLength() const override
								{ return fText.Length(); }

			void			SetAlignment(alignment flag);
			alignment		Alignment() const { return fAlignment; }

			void			SetEnabled(bool enabled);
			bool			IsEnabled() const { return fEnabled; }
			// Whether Tab may bring the focus here while enabled.
			void			SetNavigable(bool navigable);

	virtual	void			Select(int32 anchor, int32 caret) override;
	virtual	void			SelectAll() override;
			// The selection in text order; from == to when there is none.
	virtual	void			GetSelection(int32* from, int32* to) const
								override;
			int32			Caret() const { return fCaret; }

			void			Copy();
			void			Cut();
			void			Paste();

			// The character boundary nearest to x, and the x of a
			// boundary, in the editor's coordinates.
			int32			OffsetAt(float x) const;
			float			XOf(int32 offset) const;

protected:
	virtual	void			TextRectChanged() override;

private:
			bool			_HandleShortcut(const char* bytes,
								int32 numBytes);
			bool			_HandleMotion(char key, uint32 modifierKeys);
			void			_MoveCaret(int32 offset, bool extend);
			void			_Replace(int32 from, int32 to, const char* bytes,
								int32 length);
			void			_DeleteSelection();
			bool			_PutBackOpenedText();
			void			_Changed();
			void			_DragTo(float x);
			void			_WordRange(int32 offset, int32* start,
								int32* end) const;

			int32			_PreviousBoundary(int32 offset) const;
			int32			_NextBoundary(int32 offset) const;
			int32			_PreviousWord(int32 offset) const;
			int32			_NextWord(int32 offset) const;

			float			_TextLeft() const;
			float			_Baseline() const;
			float			_VisibleWidth() const;
			void			_ScrollToCaret();

			void			_DrawFrame(BRect bounds);

			BTextControl*	fOwner;
			BString			fText;
			// What Escape puts back.
			BString			fOpenedText;
			int32			fAnchor = 0;
			int32			fCaret = 0;
			// How far the text is scrolled left to keep the caret shown.
			float			fScrollX = 0;
			alignment		fAlignment = B_ALIGN_LEFT;
			bool			fEnabled = true;
			bool			fNavigable = false;
			// A mouse button is down and drags the selection, which grows
			// by the unit the press chose.
			bool			fSelecting = false;
			enum selection_unit {
				kSelectCharacters,
				kSelectWords,
				kSelectAll
			};
			selection_unit	fSelectionUnit = kSelectCharacters;
			int32			fWordStart = 0;
			int32			fWordEnd = 0;
};
// clang-format on

} // namespace BPrivate

#endif // LINE_EDITOR_H
