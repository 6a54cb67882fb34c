// SPDX-License-Identifier: MIT
#include <TextControl.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "HostFixture.h"
#include "interface/LineEditor.h"


// A value longer than any file system keeps as an attribute: the host
// says so in words, naming the attribute, and shows no status code.
TEST_F(HostWindowTest, AValueTooLargeToStoreIsSaidInWords)
{
	// Pasted in, as a person brings a long text into the field.
	BTextControl source(BRect(0, 0, 100, 20), "source", nullptr,
		std::string(70000, 'v').c_str(), nullptr);
	BPrivate::LineEditor* editor
		= dynamic_cast<BPrivate::LineEditor*>(source.TextView());
	ASSERT_NE(editor, nullptr);
	editor->SelectAll();
	editor->Copy();

	ClickIn("META:title");
	fWindow->Press(WithCommand('v'));
	ClickSave();

	std::string status = Status();
	EXPECT_EQ(status.rfind("Could not save \"META:title\": ", 0), 0u) << status;
	EXPECT_NE(status.find("too large"), std::string::npos) << status;
	EXPECT_FALSE(std::regex_search(status, std::regex("[0-9]"))) << status;
}
