// SPDX-License-Identifier: MIT
#include <ColumnTypes.h>
#include <DataIO.h>
#include <File.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <TextControl.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "EditableCLV.h"
#include "LabelView.h"
#include "ListTestWindow.h"
#include "SettingsFile.h"
#include "TestEnvironment.h"

namespace fs = std::filesystem;

// From the panel harness: chooses a button of the one alert on show.
void AnswerAlert(int32 button);


namespace {

const uint32 kMsgSave = 'sw01';
const uint32 kMsgRevert = 'sw02';


std::string
LabelsPath()
{
	return TestEnvironment::ConfigHome() + "/kelvaro/Tarnix/labels";
}


void
WriteDocument(const BMessage& document)
{
	SettingsFile file("labels", "kelvaro/Tarnix");
	*static_cast<BMessage*>(&file) = document;
	ASSERT_EQ(file.Save(), B_OK);
}


// A document as text: its fields in order, "name=value|value" for
// strings, "name:type" for others, separated by semicolons.
std::string
DocumentText(const BMessage& document)
{
	std::string text;
	const char* name;
	type_code type;
	int32 count;
	for (int32 i = 0;
		 document.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		if (!text.empty())
			text += ";";
		text += name;
		if (type != B_STRING_TYPE) {
			text += ":" + std::to_string(type);
			continue;
		}
		for (int32 k = 0; k < count; k++) {
			text += k == 0 ? "=" : "|";
			const char* value = "";
			document.FindString(name, k, &value);
			text += value;
		}
	}
	return text;
}


std::string
SavedText()
{
	SettingsFile file("labels", "kelvaro/Tarnix");
	EXPECT_EQ(file.Load(), B_OK);
	return DocumentText(file);
}


// clang-format off
class LabelViewTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
	}

	void TearDown() override
	{
		fWindow.reset();
		fs::remove_all(TestEnvironment::ConfigHome() + "/kelvaro");
	}

	// A fresh window with a new panel, which reads the document now.
	void Open()
	{
		fWindow.reset(new ListTestWindow);
		fPanel = new LabelView(BRect(5, 5, 304, 264), nullptr);
		fWindow->Add(fPanel);
		Locked([&] {
			fList = dynamic_cast<EditableCLV*>(fPanel->FindView("Listing"));
			ASSERT_NE(fList, nullptr);
			fList->MakeFocus(true);
		});
	}

	void Locked(const std::function<void()>& function)
	{
		ASSERT_TRUE(fWindow->Lock());
		function();
		fWindow->Unlock();
	}

	void Send(uint32 command)
	{
		fWindow->Window()->PostMessage(command, fPanel);
		fWindow->Settle();
	}

	// The rows as "name=label" in list order, children in brackets.
	std::string Rows()
	{
		std::string text;
		Locked([&] {
			for (int32 i = 0; i < fList->CountRows(); i++) {
				BRow* row = fList->RowAt(i);
				if (i > 0)
					text += ";";
				text += Cell(row, 0) + "=" + Cell(row, 1);
				for (int32 k = 0; k < fList->CountRows(row); k++)
					text += "[" + Cell(fList->RowAt(k, row), 0) + "]";
			}
		});
		return text;
	}

	static std::string Cell(BRow* row, int32 index)
	{
		BStringField* field = dynamic_cast<BStringField*>(
			row->GetField(index));
		return field != nullptr ? field->String() : "?";
	}

	void SelectRow(int32 index)
	{
		Locked([&] {
			fList->DeselectAll();
			fList->AddToSelection(fList->RowAt(index));
		});
	}

	// F2 on a row, keeping its name and typing a new label.
	void Relabel(int32 index, const char* label)
	{
		SelectRow(index);
		fWindow->PressKey("F2");
		fWindow->PressKey("Return");
		fWindow->TypeText(label);
		fWindow->PressKey("Return");
	}

	std::unique_ptr<ListTestWindow> fWindow;
	LabelView*		fPanel = nullptr;
	EditableCLV*	fList = nullptr;
};
// clang-format on


// clang-format off
struct DocumentCase {
	const char*	name;
	std::function<void(BMessage&)> fill;
	const char*	rows;
	const char*	saved;
};
// clang-format on

const DocumentCase kDocumentCases[] = {
	{"TwoStringsAndAnInt32",
		[](BMessage& document) {
			document.AddString("zeta", "Last");
			document.AddInt32("count", 7);
			document.AddString("Alpha", "First");
		},
		"Alpha=First;zeta=Last", "Alpha=First;zeta=Last"},
	{"AFieldWithTwoValues",
		[](BMessage& document) {
			document.AddString("name", "first");
			document.AddString("name", "second");
		},
		"name=first", "name=first"},
	{"NoDocument", nullptr, "", ""},
};


// clang-format off
class LabelDocumentTest : public LabelViewTest,
	public ::testing::WithParamInterface<DocumentCase> {
};
// clang-format on

} // namespace


// The string fields show as rows sorted by name, with their first value;
// Save writes the rows back and nothing else.
TEST_P(LabelDocumentTest, ShowsTheStringFieldsAndSavesTheRows)
{
	const DocumentCase& test = GetParam();
	if (test.fill) {
		BMessage document;
		test.fill(document);
		WriteDocument(document);
	}
	Open();

	EXPECT_EQ(Rows(), test.rows);
	Send(kMsgSave);
	EXPECT_EQ(SavedText(), test.saved);
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelDocumentTest,
	::testing::ValuesIn(kDocumentCases),
	[](const ::testing::TestParamInfo<DocumentCase>& info) {
		return std::string(info.param.name);
	});


TEST_F(LabelViewTest, TwoRowsWithOneNameAreOneFieldOfTwoValues)
{
	Open();
	for (const char* label : {"one", "two"}) {
		fWindow->PressKey("Insert");
		fWindow->TypeText("dup");
		fWindow->PressKey("Return");
		fWindow->TypeText(label);
		fWindow->PressKey("Return");
	}
	ASSERT_EQ(Rows(), "dup=one;dup=two");

	Send(kMsgSave);
	EXPECT_EQ(SavedText(), "dup=one|two");

	Send(kMsgRevert);
	EXPECT_EQ(Rows(), "dup=one");
	Open();
	EXPECT_EQ(Rows(), "dup=one");
}


TEST_F(LabelViewTest, SaveThenRevertBringsBackTheSavedLabel)
{
	BMessage document;
	document.AddString("BEOS:TYPE", "File Type");
	WriteDocument(document);
	Open();

	Relabel(0, "Kind");
	Send(kMsgSave);
	EXPECT_EQ(SavedText(), "BEOS:TYPE=Kind");

	Relabel(0, "Sort");
	EXPECT_EQ(Rows(), "BEOS:TYPE=Sort");
	Send(kMsgRevert);
	EXPECT_EQ(Rows(), "BEOS:TYPE=Kind");
	EXPECT_EQ(SavedText(), "BEOS:TYPE=Kind");
}


// Revert without a Save since the start brings back the document as it
// was read, and, once the user agrees, writes it back over what another
// program saved since.
TEST_F(LabelViewTest, RevertWithoutASaveWritesTheStartingDocument)
{
	BMessage document;
	document.AddString("a", "1");
	WriteDocument(document);
	Open();

	BMessage other;
	other.AddString("b", "2");
	WriteDocument(other);
	Relabel(0, "9");
	Send(kMsgRevert);
	AnswerAlert(1);
	fWindow->Settle();

	EXPECT_EQ(Rows(), "a=1");
	EXPECT_EQ(SavedText(), "a=1");
}


TEST_F(LabelViewTest, DeletingEveryRowAndSavingWritesAnEmptyDocument)
{
	BMessage document;
	document.AddString("a", "1");
	document.AddString("b", "2");
	document.AddString("c", "3");
	WriteDocument(document);
	Open();

	Locked([&] {
		for (int32 i = 0; i < fList->CountRows(); i++)
			fList->AddToSelection(fList->RowAt(i));
	});
	fWindow->PressKey("Delete");
	EXPECT_EQ(Rows(), "");
	Send(kMsgSave);

	ASSERT_TRUE(fs::is_regular_file(LabelsPath()));
	EXPECT_GT(fs::file_size(LabelsPath()), 0u);
	SettingsFile file("labels", "kelvaro/Tarnix");
	ASSERT_EQ(file.Load(), B_OK);
	EXPECT_TRUE(file.IsEmpty());
}


TEST_F(LabelViewTest, ChildRowsAreNotSaved)
{
	BMessage document;
	document.AddString("a", "1");
	WriteDocument(document);
	Open();

	SelectRow(0);
	fWindow->PressKey("Insert", B_CONTROL_KEY);
	fWindow->TypeText("child");
	fWindow->PressKey("Return");
	fWindow->TypeText("x");
	fWindow->PressKey("Return");
	ASSERT_EQ(Rows(), "a=1[child]");

	Send(kMsgSave);
	EXPECT_EQ(SavedText(), "a=1");
}


// The columns start at their titles' widths plus a margin and grow to
// the widest name and label.
TEST_F(LabelViewTest, ColumnsFitTheWidestNameAndLabel)
{
	const char* longLabel = "A label much wider than the column title";
	BMessage document;
	document.AddString("x", longLabel);
	WriteDocument(document);
	Open();

	float margin = be_plain_font->StringWidth("X X X");
	Locked([&] {
		EXPECT_FLOAT_EQ(fList->ColumnAt(0)->Width(),
			be_plain_font->StringWidth("Internal Name") + margin);
		EXPECT_FLOAT_EQ(fList->ColumnAt(1)->Width(),
			be_plain_font->StringWidth(longLabel) + margin);
	});
}


// Revert while a label is being edited puts the editor away with the
// rows it lay over; Enter afterwards finds nothing to commit.
TEST_F(LabelViewTest, RevertDuringAnEditEndsIt)
{
	BMessage document;
	document.AddString("a", "1");
	WriteDocument(document);
	Open();
	SelectRow(0);
	fWindow->PressKey("F2");

	Send(kMsgRevert);
	Locked([&] {
		EXPECT_EQ(fList->EditedRow(), nullptr);
		EXPECT_EQ(fList->fEditors[0]->Parent(), nullptr);
	});
	fWindow->Window()->PostMessage('ec01', fList);
	fWindow->Settle();
	EXPECT_EQ(Rows(), "a=1");
}
