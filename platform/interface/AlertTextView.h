// SPDX-License-Identifier: MIT
#ifndef ALERT_TEXT_VIEW_H
#define ALERT_TEXT_VIEW_H

#include <String.h>
#include <View.h>

#include <vector>

namespace BPrivate {

// The message of an alert, broken into lines at spaces (and at newlines)
// so that it fits the width it is given; a word wider than a line is
// broken after a path separator where it has one, between characters
// otherwise, and no line starts with punctuation of the text before it.
// clang-format off
class AlertTextView : public BView {
public:
							AlertTextView(BRect frame, const char* text);

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;

			const char*		Text() const { return fText.String(); }
			// Breaks the text for the view's width; returns the height the
			// lines need.
			float			WrapText();
			// The lines of the last WrapText(), top to bottom.
			const std::vector<BString>& Lines() const { return fLines; }

private:
			void			_WrapParagraph(const BString& paragraph,
								float width);
			void			_AppendWord(BString& line, const BString& word,
								float width);
			int32			_BreakWithin(const BString& word, float width);
			int32			_SeparatorBreak(const BString& word, float room);

			BString			fText;
			std::vector<BString> fLines;
};
// clang-format on

} // namespace BPrivate

#endif // ALERT_TEXT_VIEW_H
