// SPDX-License-Identifier: MIT
#include <Box.h>
#include <ColumnListView.h>
#include <Font.h>
#include <Message.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ChooserHarness.h"
#include "MIMEWindow.h"

// Opens a MIME type chooser on small tables through ChooserHarness and checks what it lists, how
// wide its columns are, what it answers and when it closes. Lister threads send the rows to the
// window, so a test that reads or clicks rows first calls WaitForListers. Rows are compared as
// "description|type" strings in list order, which checks their content and their sorting at once.
// Some tests also post the window's messages themselves, to bring late, incomplete or competing
// ones in a known order.
typedef std::vector<std::string> Rows;


namespace {

// The tests post these codes straight to the window, so they must equal the ones it handles. With
// a wrong kMsgRemoveRow, say, the checks that a stray removal changes nothing would pass without
// testing anything.
const uint32 kMsgCreate = 'mi01';
const uint32 kMsgCancel = 'mi02';
const uint32 kMsgAddRow = 'mi04';
const uint32 kMsgRemoveRow = 'mi05';
const uint32 kMsgColumnWidths = 'mi06';
const uint32 kMsgAnswer = 'tm03';


// The types are out of order and one has no description, so the sorted list differs from the
// table: the empty description comes first, then "HTML document", then "Plain text".
const TableSupertype kText{"text",
	{
		{"text/plain", "Plain text"},
		{"text/x-log", ""},
		{"text/html", "HTML document"},
	}};
// Clicks go by index into this order: row 0 is text/x-log, row 1 text/html and row 2 text/plain.
const Rows kTextRows{"|text/x-log", "HTML document|text/html",
	"Plain text|text/plain"};

const TableSupertype kImage{"image",
	{
		{"image/png", "PNG image"},
		{"image/gif", "GIF image"},
	}};
const Rows kImageRows{"GIF image|image/gif", "PNG image|image/png"};


Rows
RowsOf(const TableSupertype& supertype)
{
	// The rows keep the table's order, not the list's, so a caller has to sort before comparing.
	Rows rows;
	for (const auto& [type, description] : supertype.types)
		rows.push_back(description + "|" + type);
	return rows;
}


std::vector<std::string>
FieldNames(const BMessage& message)
{
	std::vector<std::string> names;
	const char* name;
	type_code type;
	// GetInfo fails at the first index past the last field, which ends the loop. The names are
	// copied into strings, so the result doesn't depend on the message staying alive.
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++)
		names.push_back(name);
	return names;
}


float
Width(const char* text)
{
	return be_plain_font->StringWidth(text);
}

} // namespace


TEST(MIMEWindowTest, OpensOnTheFirstSupertypeSortedByDescriptionThenType)
{
	// The two types described as "Beta" and the two without a description stand in reverse order,
	// so the type has to decide between equal descriptions.
	BMessage table = MakeTable({
		{"text",
			{{"text/x-b", "Beta"}, {"text/zz", ""}, {"text/x-a", "Beta"},
				{"text/plain", "Alpha"}, {"text/aa", ""}}},
		kImage,
	});
	ChooserHarness chooser(&table);
	chooser.WaitForListers();

	EXPECT_EQ(chooser.SupertypeItems(), Rows({"text", "image"}));
	EXPECT_EQ(chooser.MarkedSupertype(), "text");
	EXPECT_EQ(chooser.Rows(),
		Rows({"|text/aa", "|text/zz", "Alpha|text/plain", "Beta|text/x-a",
			"Beta|text/x-b"}));
	EXPECT_FALSE(chooser.IsCreateEnabled());

	// The views belong to the window's thread, so the test touches them only under the window's
	// lock.
	chooser.Locked([&] {
		MIMEWindow* window = chooser.Window();
		EXPECT_STREQ(window->Title(), "Tarnix Preflet: New Template");
		EXPECT_EQ(window->Frame(), BRect(60, 40, 610, 390));
		EXPECT_EQ(window->Type(), B_TITLED_WINDOW);
		EXPECT_EQ(window->Flags(), 0x80042u);
		BBox* box = dynamic_cast<BBox*>(window->FindView("Box"));
		// ASSERT_NE returns from the lambda alone, not from the test; that is enough to keep a
		// null box from being used below.
		ASSERT_NE(box, nullptr);
		EXPECT_EQ(box->LabelView(), window->FindView("SuperType"));
	});
}


TEST(MIMEWindowTest, ChoosingASupertypeReplacesTheRowsAndTheSelection)
{
	BMessage table = MakeTable({kText, kImage});
	ChooserHarness chooser(&table);
	chooser.WaitForListers();

	// A row is selected first, so that the disabled button after the switch shows that the
	// selection went with the old rows.
	chooser.ClickRow(1);
	EXPECT_TRUE(chooser.IsCreateEnabled());

	chooser.ChooseSupertype(1);
	chooser.WaitForListers();
	EXPECT_EQ(chooser.MarkedSupertype(), "image");
	EXPECT_EQ(chooser.Rows(), kImageRows);
	EXPECT_FALSE(chooser.IsCreateEnabled());

	chooser.ChooseSupertype(0);
	chooser.WaitForListers();
	EXPECT_EQ(chooser.Rows(), kTextRows);
}


// clang-format off
struct AnswerCase {
	const char*		name;
	// The action has to make the window close, because the test then waits for that.
	std::function<void(ChooserHarness&)> act;
	// The row chosen, or nullptr when the answer is "submit" false.
	const char*		mimeType;
	const char*		shortDescription;
};
// clang-format on

const AnswerCase kAnswerCases[] = {
	{"CreateButton",
		[](ChooserHarness& chooser) {
			chooser.ClickRow(2);
			chooser.ClickButton("OkayButton");
		},
		"text/plain", "Plain text"},
	{"DoubleClickOnARow",
		[](ChooserHarness& chooser) { chooser.DoubleClickRow(0); },
		"text/x-log", ""},
	{"CancelButton",
		[](ChooserHarness& chooser) {
			// With a row selected, the answer must still carry no type.
			chooser.ClickRow(2);
			chooser.ClickButton("CancelButton");
		},
		nullptr, nullptr},
	{"CloseBox", [](ChooserHarness& chooser) { chooser.PressCloseBox(); },
		nullptr, nullptr},
	// Both come before the window has closed: the first one answers.
	{"CreateAndCancelAtOnce",
		[](ChooserHarness& chooser) {
			chooser.ClickRow(1);
			chooser.Locked([&] {
				chooser.Window()->PostMessage(kMsgCreate);
				chooser.Window()->PostMessage(kMsgCancel);
			});
		},
		"text/html", "HTML document"},
	{"CancelAndCloseBoxAtOnce",
		[](ChooserHarness& chooser) {
			chooser.Locked([&] {
				chooser.Window()->PostMessage(kMsgCancel);
				chooser.Window()->PostMessage(B_QUIT_REQUESTED);
			});
		},
		nullptr, nullptr},
};


// clang-format off
class MIMEWindowAnswerTest : public ::testing::TestWithParam<AnswerCase> {
};
// clang-format on


TEST_P(MIMEWindowAnswerTest, AnswersOnceWithTheOpenersReplyAndCloses)
{
	const AnswerCase& answerCase = GetParam();
	BMessage table = MakeTable({kText, kImage});
	// The two extra fields must come back in the answer, which shows that the window fills in the
	// opener's own message.
	BMessage* reply = new BMessage(kMsgAnswer);
	reply->AddString("panel", "templates");
	reply->AddInt32("serial", 7);
	ChooserHarness chooser(&table, reply);
	chooser.WaitForListers();

	answerCase.act(chooser);
	// Once the window has gone it can send nothing more, so the count below covers its whole life.
	chooser.WaitUntilClosed();

	std::vector<BMessage> answers = chooser.Answers();
	ASSERT_EQ(answers.size(), 1u);
	const BMessage& answer = answers[0];
	EXPECT_EQ(answer.what, kMsgAnswer);
	EXPECT_STREQ(answer.GetString("panel", ""), "templates");
	EXPECT_EQ(answer.GetInt32("serial", 0), 7);

	bool submitted = answerCase.mimeType != nullptr;
	// The default is the opposite of the expected value, so a missing "submit" field fails too.
	EXPECT_EQ(answer.GetBool("submit", !submitted), submitted);
	if (!submitted) {
		EXPECT_EQ(FieldNames(answer), Rows({"panel", "serial", "submit"}));
		return;
	}
	EXPECT_EQ(FieldNames(answer),
		Rows({"panel", "serial", "submit", "supertype", "mimetype",
			"shortDesc"}));
	EXPECT_STREQ(answer.GetString("supertype", nullptr), "text");
	EXPECT_STREQ(answer.GetString("mimetype", nullptr), answerCase.mimeType);
	// A nullptr default keeps a missing field apart from an empty one, which matters for
	// text/x-log, whose description is "".
	EXPECT_STREQ(answer.GetString("shortDesc", nullptr),
		answerCase.shortDescription);
}

INSTANTIATE_TEST_SUITE_P(Answers, MIMEWindowAnswerTest,
	::testing::ValuesIn(kAnswerCases),
	[](const ::testing::TestParamInfo<AnswerCase>& info) {
		// The name becomes part of the test's name, so it must be unique and made of letters and
		// digits.
		return std::string(info.param.name);
	});


// Each run fits the columns to its own texts: the widest text, at least
// the title, plus the width of "X X X".
TEST(MIMEWindowTest, ColumnsFitTheTextsOfEachRun)
{
	// The widest description and the widest type are in different rows, so each column has to be
	// measured on its own.
	TableSupertype longTexts{"application",
		{
			{"application/x-a-rather-long-type-name", "Short"},
			{"application/zip", "An archive described at great length"},
		}};
	// These texts are narrower than the column titles, so the titles set the widths, and the wide
	// columns of the first run must shrink.
	TableSupertype shortTexts{"x", {{"x/y", "z"}}};
	BMessage table = MakeTable({longTexts, shortTexts});
	ChooserHarness chooser(&table);
	chooser.WaitForListers();

	float margin = Width("X X X");
	auto widths = [&] {
		std::pair<float, float> result;
		chooser.Locked([&] {
			result = {chooser.List()->ColumnAt(0)->Width(),
				chooser.List()->ColumnAt(1)->Width()};
		});
		return result;
	};
	EXPECT_EQ(widths(),
		std::make_pair(Width("An archive described at great length") + margin,
			Width("application/x-a-rather-long-type-name") + margin));

	chooser.ChooseSupertype(1);
	chooser.WaitForListers();
	EXPECT_EQ(widths(),
		std::make_pair(Width("Short Description") + margin,
			Width("MIME Type") + margin));
}


// Rows, removals and widths that a lister marks as its own count only
// while its run is the latest; a message with the plain fields alone
// still counts.
TEST(MIMEWindowTest, MessagesOfAnEarlierRunAreDropped)
{
	BMessage table = MakeTable({kText, kImage});
	ChooserHarness chooser(&table);
	chooser.WaitForListers();
	chooser.ChooseSupertype(1);
	chooser.WaitForListers();

	BMessage* lateRow = new BMessage(kMsgAddRow);
	lateRow->AddString("mime", "text/late");
	lateRow->AddString("shortDesc", "Late");
	// Two runs have started by now, so 0 no longer marks the latest one.
	lateRow->AddInt32("lister", 0);
	chooser.Post(lateRow);

	BMessage* lateRemoval = new BMessage(kMsgRemoveRow);
	// Index 0 is a valid row here, so nothing but the run's mark can keep the removal from
	// working.
	lateRemoval->AddInt32("index", 0);
	lateRemoval->AddInt32("lister", 0);
	chooser.Post(lateRemoval);
	EXPECT_EQ(chooser.Rows(), kImageRows);

	BMessage* plainRow = new BMessage(kMsgAddRow);
	// Without "shortDesc" the row gets an empty description and so sorts ahead of "GIF image".
	plainRow->AddString("mime", "image/bmp");
	chooser.Post(plainRow);
	EXPECT_EQ(chooser.Rows(),
		Rows({"|image/bmp", "GIF image|image/gif", "PNG image|image/png"}));
}


// The first run is still sending when the next choices come: none of its
// rows may stay.
TEST(MIMEWindowTest, QuickSwitchesLeaveOnlyTheLastSupertype)
{
	TableSupertype many = ManyTypes("application", 600);
	BMessage table = MakeTable({many, kImage, kText});
	ChooserHarness chooser(&table);

	// There is no wait before this choice or between the two, so that the runs overlap.
	chooser.ChooseSupertype(1);
	chooser.ChooseSupertype(2);
	chooser.WaitForListers();
	EXPECT_EQ(chooser.Rows(), kTextRows);

	for (int32 round = 0; round < 3; round++) {
		chooser.ChooseSupertype(0);
		chooser.ChooseSupertype(1);
		chooser.WaitForListers();
		ASSERT_EQ(chooser.Rows(), kImageRows) << "round " << round;
	}

	Rows manyRows = RowsOf(many);
	// The table has "Type 2" before "Type 10", while plain string order has them the other way
	// round. Sorting both sides leaves order out of the comparison, yet a missing, doubled or
	// foreign row still fails it.
	std::sort(manyRows.begin(), manyRows.end());
	chooser.ChooseSupertype(2);
	chooser.ChooseSupertype(0);
	chooser.WaitForListers();
	Rows rows = chooser.Rows();
	std::sort(rows.begin(), rows.end());
	EXPECT_EQ(rows, manyRows);
}


// The opener may drop its table at once, and the window may close while
// its lister is still sending.
TEST(MIMEWindowTest, TableAndWindowMayGoWhileTheListerRuns)
{
	BMessage* table
		= new BMessage(MakeTable({ManyTypes("application", 600), kText}));
	ChooserHarness chooser(table);
	// From here on the chooser and its lister can't rely on the opener's table.
	delete table;

	chooser.PressCloseBox();
	chooser.WaitUntilClosed();
	// The run may outlast the window, so it is waited for separately.
	chooser.WaitForListers();

	std::vector<BMessage> answers = chooser.Answers();
	ASSERT_EQ(answers.size(), 1u);
	EXPECT_FALSE(answers[0].GetBool("submit", true));
}


// Cancel comes while a long run keeps the window's queue full, so the
// window may find no room to post itself the request to quit; it closes
// all the same. A large reply makes answering slow enough for the lister
// to fill the room that Cancel left; where Cancel lands in the queue
// varies, so a few windows try it.
TEST(MIMEWindowTest, CancelClosesWhileAListerFillsTheQueue)
{
	BMessage table = MakeTable({ManyTypes("application", 3000)});
	std::vector<char> bulk(4 << 20, 'x');

	for (int32 round = 0; round < 5; round++) {
		BMessage* reply = new BMessage(kMsgAnswer);
		// AddData copies the 4 MiB, so the same buffer serves each round.
		reply->AddData("bulk", B_RAW_TYPE, bulk.data(), bulk.size());
		ChooserHarness chooser(&table, reply);

		// Send returns at once, whereas Post would wait for the message to be handled.
		chooser.Send(kMsgCancel);
		chooser.WaitForListers();
		// By now the runs have ended and their messages are handled, so a window that missed its
		// request to quit shows up here as still open.
		ASSERT_FALSE(chooser.IsOpen()) << "round " << round;

		std::vector<BMessage> answers = chooser.Answers();
		ASSERT_EQ(answers.size(), 1u);
		EXPECT_FALSE(answers[0].GetBool("submit", true));
	}
}


TEST(MIMEWindowTest, StrayMessagesChangeNothing)
{
	BMessage table = MakeTable({kText});
	ChooserHarness chooser(&table);
	chooser.WaitForListers();
	float shortDescWidth = 0;
	chooser.Locked(
		[&] { shortDescWidth = chooser.List()->ColumnAt(0)->Width(); });

	// Create without a selected row: the window stays open, unanswered.
	chooser.Post(new BMessage(kMsgCreate));
	BMessage* noIndex = new BMessage(kMsgRemoveRow);
	chooser.Post(noIndex);
	BMessage* pastTheEnd = new BMessage(kMsgRemoveRow);
	// The three rows have the indexes 0 to 2, so 3 is the first one out of range.
	pastTheEnd->AddInt32("index", 3);
	chooser.Post(pastTheEnd);
	BMessage* typeWidthOnly = new BMessage(kMsgColumnWidths);
	// Only the type column has a width here: column 1 goes to 200 and column 0 must keep the width
	// read above.
	typeWidthOnly->AddFloat("mimeWidth", 200);
	chooser.Post(typeWidthOnly);

	EXPECT_EQ(chooser.Rows(), kTextRows);
	chooser.Locked([&] {
		EXPECT_EQ(chooser.List()->ColumnAt(0)->Width(), shortDescWidth);
		EXPECT_EQ(chooser.List()->ColumnAt(1)->Width(), 200);
	});
	EXPECT_TRUE(chooser.Answers().empty());
}


TEST(MIMEWindowTest, AnEmptyTableOffersNothing)
{
	// A message without fields has no supertype to open on, so nothing gets marked and no rows are
	// listed.
	BMessage table;
	ChooserHarness chooser(&table);
	chooser.WaitForListers();

	EXPECT_TRUE(chooser.SupertypeItems().empty());
	EXPECT_EQ(chooser.MarkedSupertype(), "");
	EXPECT_TRUE(chooser.Rows().empty());

	chooser.Post(new BMessage(kMsgCreate));
	EXPECT_TRUE(chooser.Answers().empty());
}
