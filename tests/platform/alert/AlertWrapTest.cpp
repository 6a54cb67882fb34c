// SPDX-License-Identifier: MIT
#include <String.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "OffscreenWindow.h"
#include "interface/AlertTextView.h"

using BPrivate::AlertTextView;


namespace {

// clang-format off
struct WrapCase {
	const char*	name;
	const char*	text;
	float		width;
};
// clang-format on

const char* const kFolderText
	= "The settings could not be saved: "
	  "\"/home/someone/.config/kelvaro/Tarnix/labels\" was not written (a "
	  "folder is in the way). The list still holds what you see, so you "
	  "can try again.";

const char* const kNamesText
	= "These names were not stored in the labels document: they are longer "
	  "than a field name may be. Tarnix Prefs keeps them in the list.";

// clang-format off
const WrapCase kWrapCases[] = {
	{"PathBreaksAtItsSeparators", kFolderText, 180 },
	{"PathInANarrowAlert", kFolderText, 120 },
	{"PlainWordsInAWideAlert", kNamesText, 300 },
	{"PlainWordsInANarrowAlert", kNamesText, 90 },
	{"ALongWordWithoutSeparators",
		"Unknown name \"averyveryveryverylongattributenamewithoutanybreaks\"."
		" Nothing was saved.", 150 },
	{"PunctuationAfterAWordThatFillsTheLine",
		"Tarnix Prefs could not read labels, templates, bans.", 95 },
	{"EveryWordOnItsOwnLine", "a bb ccc dddd", 1 },
	{"APunctuationWordKeepsTheWordBeforeIt",
		"Labels , templates ; bans : all of them !", 60 },
	{"HiddenFoldersInAPath",
		"\"/home/u/.config/.tarnix/.cache/x\"", 70 },
};
// clang-format on


// clang-format off
class AlertWrap : public ::testing::Test {
protected:
	void SetUp() override { UseOffscreenDisplay(); }

	std::vector<std::string> Wrap(const char* text, float width)
	{
		std::vector<std::string> lines;
		AlertTextView* view = new AlertTextView(BRect(0, 0, width, 10), text);
		fWindow.Add(view);
		fWindow.Locked([&] {
			view->WrapText();
			for (const BString& line : view->Lines())
				lines.push_back(line.String());
			fWidth = [view](const std::string& line) {
				return view->StringWidth(line.c_str());
			};
			for (const std::string& line : lines)
				fWidths.push_back(view->StringWidth(line.c_str()));
		});
		return lines;
	}

	OffscreenWindow	fWindow;
	std::function<float(const std::string&)> fWidth;
	std::vector<float> fWidths;
};
// clang-format on


// clang-format off
class AlertWrapTest : public AlertWrap,
	public ::testing::WithParamInterface<WrapCase> {
};
// clang-format on


// Closing punctuation may not start a line; inside a word, quotes and
// separators may not either.
bool
IsClosingPunctuation(char c, bool insideWord)
{
	if (c != '\0' && strchr(".,;:!?)]}", c) != NULL)
		return true;
	return insideWord && c != '\0' && strchr("\"'/", c) != NULL;
}

} // namespace


// The lines hold the text in order, each as wide as the view at most,
// broken at spaces; a word is broken only when it is wider than a line,
// then after a path separator where it has one, and no line starts with
// punctuation that belongs to the text before it.
TEST_P(AlertWrapTest, BreaksAtSpacesAndSeparatorsOnly)
{
	const WrapCase& test = GetParam();
	std::vector<std::string> lines = Wrap(test.text, test.width);
	ASSERT_FALSE(lines.empty());

	const std::string text = test.text;
	size_t at = 0;
	bool brokenAtSpace = true;
	for (size_t i = 0; i < lines.size(); i++) {
		const std::string& line = lines[i];
		SCOPED_TRACE("line " + std::to_string(i) + " \"" + line + "\"");
		ASSERT_FALSE(line.empty());
		ASSERT_EQ(text.compare(at, line.size(), line), 0)
			<< "the lines do not spell the text";
		at += line.size();

		// After a separator comes a name, a hidden one's dot included.
		if (i > 0 && lines[i - 1].back() != '/') {
			EXPECT_FALSE(IsClosingPunctuation(line[0], !brokenAtSpace));
		}
		// A single character may not fit a width of one pixel.
		if (line.find(' ') != std::string::npos || line.size() > 1) {
			EXPECT_LE(fWidths[i], test.width);
		}

		bool last = i + 1 == lines.size();
		brokenAtSpace = !last && text[at] == ' ';
		if (last || brokenAtSpace) {
			if (!last)
				at++;
			continue;
		}
		// Broken inside a word: only a word wider than the line, and after
		// a separator when the word has one.
		size_t wordStart = text.rfind(' ', at - 1);
		wordStart = wordStart == std::string::npos ? 0 : wordStart + 1;
		size_t wordEnd = text.find(' ', at);
		if (wordEnd == std::string::npos)
			wordEnd = text.size();
		std::string word = text.substr(wordStart, wordEnd - wordStart);
		EXPECT_GT(fWidth(word), test.width) << word << " was broken";
		bool hasSeparator = text.substr(wordStart, at - wordStart).find('/')
			!= std::string::npos;
		if (hasSeparator) {
			EXPECT_EQ(line.back(), '/') << word;
		}
	}
	EXPECT_EQ(at, text.size());
}

INSTANTIATE_TEST_SUITE_P(Alert, AlertWrapTest, ::testing::ValuesIn(kWrapCases),
	[](const ::testing::TestParamInfo<WrapCase>& info) {
		return std::string(info.param.name);
	});


// A path that has to be broken anyway begins on the line of the words
// before it, broken after a separator there.
TEST_F(AlertWrap, ALongPathStartsOnTheLineBeforeIt)
{
	std::vector<std::string> lines
		= Wrap("The labels in \"/tmp/someone/a-rather-long-home-folder-name/"
			   "for-someone/.config/kelvaro/Tarnix/labels\" could not be read.",
			260);
	ASSERT_GE(lines.size(), 2u);
	EXPECT_EQ(lines[0].rfind("The labels in \"/", 0), 0u) << lines[0];
	EXPECT_EQ(lines[0].back(), '/') << lines[0];
}
