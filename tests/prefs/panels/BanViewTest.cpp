// SPDX-License-Identifier: MIT
#include <ColumnTypes.h>
#include <InterfaceDefs.h>
#include <StringView.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BanView.h"
#include "EditableCLV.h"
#include "ListTestWindow.h"
#include "PanelHarness.h"


namespace {

const uint32 kMsgSave = 'sw01';
const uint32 kMsgRevert = 'sw02';


// clang-format off
class BanViewTest : public PanelTest {
protected:
	void OpenPanel()
	{
		Open([](BRect frame) { return new BanView(frame, nullptr); });
		fTypes = List("ListingType");
		fNames = List("ListingName");
	}

	// Insert in the list, the text, Enter: a new row, as a user adds one.
	void AddRow(EditableCLV* list, const char* text)
	{
		Locked([&] { list->MakeFocus(true); });
		fWindow->PressKey("Insert");
		fWindow->TypeText(text);
		fWindow->PressKey("Return");
	}

	std::string Rows(EditableCLV* list)
	{
		std::string rows;
		Locked([&] { rows = RowsOf(list); });
		return rows;
	}

	std::string Saved() { return DocumentText(ReadDocument("bans")); }

	EditableCLV*	fTypes = nullptr;
	EditableCLV*	fNames = nullptr;
};
// clang-format on


// What a type row typed in saves as, and shows after Revert.
// clang-format off
struct TypeCase {
	const char*		name;
	const char*		typed;
	const char*		saved;
	const char*		shownAfterRevert;
};
// clang-format on

const TypeCase kTypeCases[] = {
	{"FourLetters", "MIMS", "type=1296649555", "MIMS"},
	{"LongerTextKeepsItsFirstFour", "LONGER", "type=1280265799", "LONG"},
	{"ThreeLettersAreNotSaved", "ABC", "", ""},
	{"HighBytesStayAsTheyAre", "\xc3\xa9t\xc3", "type=-1012304701",
		"\xc3\xa9t\xc3"},
};


// clang-format off
class TypeBanTest : public BanViewTest,
	public ::testing::WithParamInterface<TypeCase> {
};
// clang-format on

} // namespace


TEST_P(TypeBanTest, SavesTheCodeOfTheFirstFourBytes)
{
	const TypeCase& test = GetParam();
	OpenPanel();
	AddRow(fTypes, test.typed);
	Send(kMsgSave);
	EXPECT_EQ(Saved(), test.saved);

	Send(kMsgRevert);
	EXPECT_EQ(Rows(fTypes), test.shownAfterRevert);
}

INSTANTIATE_TEST_SUITE_P(Bans, TypeBanTest, ::testing::ValuesIn(kTypeCases),
	[](const ::testing::TestParamInfo<TypeCase>& info) {
		return std::string(info.param.name);
	});


// Pixels of the hint's red in a row, from its left to its right end.
int32
HintPixels(ListTestWindow& window, EditableCLV* list, int32 index)
{
	BRect rect;
	BPoint origin;
	EXPECT_TRUE(window.Lock());
	EXPECT_TRUE(list->GetRowRect(list->RowAt(index), &rect));
	origin = ListTestWindow::WindowPoint(list->ScrollView(), rect.LeftTop());
	window.Unlock();

	window.Capture();
	int32 count = 0;
	for (int32 y = 0; y <= (int32)rect.Height(); y++) {
		for (int32 x = 0; x <= (int32)rect.Width(); x++) {
			rgb_color pixel = window.CapturedPixel((int32)origin.x + x,
				(int32)origin.y + y);
			if (pixel.red > 120 && pixel.green < 60 && pixel.blue < 60)
				count++;
		}
	}
	return count;
}


// A type ban shorter than four characters says in its row that it needs
// four as soon as it is in the list, and Save, which leaves it out, names
// it in its alert. A stored code with a zero byte is saved, and unmarked.
TEST_F(BanViewTest, ATooShortTypeBanIsMarkedAndNamed)
{
	BMessage document;
	document.AddInt32("type", 0x41420043); // 'AB\0C'
	WriteDocument("bans", document);
	OpenPanel();
	AddRow(fTypes, "ABC");
	AddRow(fTypes, "LONG");
	Locked([&] { fTypes->SetSortingEnabled(false); });
	ASSERT_EQ(Rows(fTypes), "AB,ABC,LONG");
	EXPECT_EQ(HintPixels(*fWindow, fTypes, 0), 0);
	EXPECT_GT(HintPixels(*fWindow, fTypes, 1), 20);
	EXPECT_EQ(HintPixels(*fWindow, fTypes, 2), 0);

	Send(kMsgSave);
	std::vector<std::string> alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("\"ABC\""), std::string::npos) << alerts[0];
	EXPECT_NE(alerts[0].find("four-character"), std::string::npos) << alerts[0];
	EXPECT_EQ(Saved(), "type=1094844483|1280265799");
}


// A stored code with a zero byte shows short, but while its row is not
// edited Save writes the very code back; an edited row saves its text.
TEST_F(BanViewTest, AStoredCodeWithAZeroByteSurvivesASave)
{
	BMessage document;
	document.AddInt32("type", 0x41420043); // 'AB\0C'
	document.AddInt32("type", 0x4C4F4E47); // 'LONG'
	document.AddInt32("type", 0x00000000);
	WriteDocument("bans", document);
	OpenPanel();
	EXPECT_EQ(Rows(fTypes), "AB,LONG,");

	Send(kMsgSave);
	EXPECT_EQ(Saved(), "type=1094844483|1280265799|0");

	SelectRow(fTypes, 0);
	fWindow->PressKey("F2");
	fWindow->TypeText("ABCD");
	fWindow->PressKey("Return");
	Send(kMsgSave);
	EXPECT_EQ(Saved(), "type=1094861636|1280265799|0");
}


// Every int8 field is a banned name, whatever its value; two rows of one
// name become one field of two values, and one row again.
TEST_F(BanViewTest, NamesAreInt8Fields)
{
	BMessage document;
	document.AddInt8("BEOS:TYPE", 1);
	document.AddInt8("IM:status", 7);
	document.AddString("not a ban", "x");
	WriteDocument("bans", document);
	OpenPanel();
	EXPECT_EQ(Rows(fNames), "BEOS:TYPE,IM:status");

	AddRow(fNames, "dup");
	AddRow(fNames, "dup");
	Send(kMsgSave);
	EXPECT_EQ(Saved(), "BEOS:TYPE=1;IM:status=1;dup=1|1");
	Send(kMsgRevert);
	EXPECT_EQ(Rows(fNames), "BEOS:TYPE,IM:status,dup");
}


TEST_F(BanViewTest, ChildRowsAreNotSaved)
{
	OpenPanel();
	AddRow(fTypes, "LONG");
	AddRow(fNames, "name");
	for (EditableCLV* list : {fTypes, fNames}) {
		SelectRow(list, 0);
		fWindow->PressKey("Insert", B_CONTROL_KEY);
		fWindow->TypeText("CHLD");
		fWindow->PressKey("Return");
	}
	Send(kMsgSave);
	EXPECT_EQ(Saved(), "type=1280265799;name=1");
}


// The name "type" is the type codes' own field while there are type
// rows: then it is not stored, and the user is told; with no type rows
// it is an ordinary banned name.
TEST_F(BanViewTest, TheNameTypeIsStoredOnlyWithoutTypeRows)
{
	OpenPanel();
	AddRow(fNames, "type");
	Send(kMsgSave);
	EXPECT_EQ(Saved(), "type=1");
	EXPECT_TRUE(AlertTexts().empty());
	Send(kMsgRevert);
	EXPECT_EQ(Rows(fNames), "type");

	AddRow(fTypes, "LONG");
	Send(kMsgSave);
	EXPECT_EQ(Saved(), "type=1280265799");
	std::vector<std::string> alerts = AlertTexts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].find("\"type\""), std::string::npos) << alerts[0];
	EXPECT_EQ(Rows(fNames), "type");
}


// The two labels in bold above their lists, each list taking half the
// panel, its one column 56 narrower than the list.
TEST_F(BanViewTest, LaysOutTwoLabelledLists)
{
	OpenPanel();
	font_height height;
	be_bold_font->GetHeight(&height);
	const float lh = height.ascent + height.descent + height.leading;
	Locked([&] {
		BRect bounds = fPanel->Bounds();
		const float W = bounds.Width();
		const float H = bounds.Height();
		struct {
			const char* name;
			BRect frame;
		} const expected[] = {
			{"TypeLabel", BRect(5, 5, W - 5, 5 + lh)},
			{"ListingType", BRect(5, lh + 10, W - 5, H / 2 - 5)},
			{"NameLabel", BRect(5, H / 2 + 5, W - 5, H / 2 + 5 + lh)},
			{"ListingName", BRect(5, H / 2 + lh + 10, W - 5, H - 5)},
		};
		for (int32 i = 0; i < 4; i++) {
			BView* view = fPanel->ChildAt(i);
			ASSERT_NE(view, nullptr);
			EXPECT_STREQ(view->Name(), expected[i].name);
			EXPECT_EQ(view->Frame(), expected[i].frame) << expected[i].name;
		}
		BFont font;
		fPanel->FindView("TypeLabel")->GetFont(&font);
		EXPECT_EQ(font, *be_bold_font);
		EXPECT_STREQ(dynamic_cast<BStringView*>(fPanel->FindView("NameLabel"))
						 ->Text(),
			"Name Bans");
		for (EditableCLV* list : {fTypes, fNames}) {
			EXPECT_FLOAT_EQ(list->ColumnAt(0)->Width(),
				list->Frame().Width() - 56);
		}
	});
}
