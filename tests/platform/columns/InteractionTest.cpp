// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <ScrollBar.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "ListWindowFixture.h"


namespace {

typedef std::vector<std::string> Names_;


TEST_F(ListWindowTest, DragIsOfferedOncePastFivePixels)
{
	BPoint press = ShownRow(1);
	BPoint pressInRows;
	Locked([&] {
		pressInRows = fList->ScrollView()->ConvertFromScreen(
			fWindow->Window()->ConvertToScreen(press));
	});

	fWindow->MouseDown(press);
	fWindow->MouseMoved(press + BPoint(5, 5));
	Locked([&] { EXPECT_TRUE(fList->fDrags.empty()); });
	fWindow->MouseMoved(press + BPoint(0, 6));
	fWindow->MouseMoved(press + BPoint(0, 30));
	fWindow->MouseUp(press + BPoint(0, 30));
	Locked([&] {
		ASSERT_EQ(fList->fDrags.size(), 1u);
		EXPECT_EQ(fList->fDrags[0].where, pressInRows);
		EXPECT_TRUE(fList->fDrags[0].wasSelected);
	});

	// Control on a selected row takes it out of the selection first.
	fWindow->MouseDown(press, 1, B_CONTROL_KEY);
	fWindow->MouseMoved(press + BPoint(-6, 0));
	fWindow->MouseUp(press + BPoint(-6, 0));
	Locked([&] {
		ASSERT_EQ(fList->fDrags.size(), 2u);
		EXPECT_FALSE(fList->fDrags[1].wasSelected);
	});

	// Without the button held nothing is offered.
	fWindow->MouseMoved(press + BPoint(40, 40));
	Locked([&] { EXPECT_EQ(fList->fDrags.size(), 2u); });
}


// The drop point arrives in row-area coordinates, which include how far
// the rows are scrolled.
TEST_F(ListWindowTest, DropsReachMessageDroppedInRowCoordinates)
{
	Locked([&] {
		for (int32 i = 0; i < 30; i++)
			fList->AddRow(MakeRow({"more"}));
		fList->fStartsDrag = true;
	});
	fWindow->Settle();
	Locked([&] { fList->ScrollTo(BPoint(0, 100)); });

	BPoint press = RowAreaPoint(50, 108);
	BPoint release = RowAreaPoint(61, 170);
	fWindow->MouseDown(press);
	fWindow->MouseMoved(press + BPoint(0, 8));
	fWindow->MouseMoved(release);
	fWindow->MouseUp(release);

	Locked([&] {
		EXPECT_EQ(fList->ScrollView()->Bounds().top, 100);
		ASSERT_EQ(fList->fDrops.size(), 1u);
		EXPECT_EQ(fList->fDrops[0].what, 'drag');
		EXPECT_EQ(fList->fDrops[0].point, BPoint(61, 170));
		ASSERT_EQ(fList->fDrags.size(), 1u);
		EXPECT_EQ(fList->fDrags[0].where, BPoint(50, 108));
	});

	// A message that was not dropped is no drop.
	Locked(
		[&] { fWindow->Window()->PostMessage('none', fList->ScrollView()); });
	fWindow->Settle();
	Locked([&] { EXPECT_EQ(fList->fDrops.size(), 1u); });
}


TEST_F(ListWindowTest, SubclassSeesKeysBeforeTheList)
{
	fWindow->Click(ShownRow(0));
	fList->fSwallowed = "\x05\x10\x7f";

	fWindow->Press("\x05");
	fWindow->Press("\x10", 0, B_F2_KEY);
	fWindow->Press("\x7f");
	Locked([&] {
		EXPECT_EQ(fList->fKeys, (std::vector<char>{0x05, 0x10, 0x7f}));
		EXPECT_EQ(NameOf(fList->FocusRow()), "r0");
	});

	// What it passes on the list handles.
	fWindow->Press("\x1f");
	Locked([&] {
		EXPECT_EQ(fList->fKeys.back(), 0x1f);
		EXPECT_EQ(NameOf(fList->FocusRow()), "r1");
	});
}


TEST_F(ListWindowTest, DoubleClickOnARowInvokes)
{
	fWindow->Click(ShownRow(1));
	fWindow->Click(ShownRow(1), 2);
	EXPECT_EQ(Sent(kInvocationMessage), 1);
	Locked([&] { EXPECT_EQ(fList->fInvocations, 1); });

	// The second click on another row is a click of its own.
	fWindow->Click(ShownRow(3), 2);
	EXPECT_EQ(Sent(kInvocationMessage), 1);

	// The invocation message goes out as it was set.
	const BMessage* invocation = nullptr;
	for (const BMessage& message : fWindow->Recorder()->Messages()) {
		if (message.what == kInvocationMessage)
			invocation = &message;
	}
	ASSERT_NE(invocation, nullptr);
	EXPECT_EQ(invocation->CountNames(B_ANY_TYPE), 0);
}


TEST_F(ListWindowTest, TargetIsTheWindowWhenNoneIsSet)
{
	ProbeList* other = new ProbeList(BRect(0, 0, 99, 99));
	fWindow->Add(other);
	Locked([&] {
		BLooper* looper = nullptr;
		EXPECT_EQ(other->Target(&looper), fWindow->Window());
		EXPECT_EQ(fList->Target(&looper), fWindow->Recorder());
	});
}


TEST_F(ListWindowTest, ClickingALatchOpensAndClosesTheBranch)
{
	BRow* child = nullptr;
	Locked([&] {
		child = MakeRow({"child"});
		fList->AddRow(child, fRows[2]);
	});
	BPoint latch = ShownRow(2, 7);

	fWindow->Click(latch);
	Locked([&] {
		EXPECT_TRUE(fRows[2]->IsExpanded());
		EXPECT_EQ(fList->RowAt(BPoint(0, 17 * 3 + 8)), child);
		// The latch selects nothing.
		EXPECT_EQ(fList->CurrentSelection(), nullptr);
	});

	// A press that leaves the latch before its release does nothing.
	fWindow->MouseDown(latch);
	fWindow->MouseMoved(latch + BPoint(60, 0));
	fWindow->MouseUp(latch + BPoint(60, 0));
	Locked([&] { EXPECT_TRUE(fRows[2]->IsExpanded()); });

	fWindow->Click(latch);
	Locked([&] {
		EXPECT_FALSE(fRows[2]->IsExpanded());
		EXPECT_EQ(fList->RowAt(BPoint(0, 17 * 3 + 8)), fRows[3]);
	});
}


// clang-format off
struct TitleClickCase {
	const char*		name;
	int32			column;
	uint32			modifiers;
	Names_			order;
};
// clang-format on


TEST_F(ListWindowTest, ClickingTitlesSorts)
{
	Locked([&] {
		fList->Clear();
		const char* rows[][2] = {{"a", "2"}, {"a", "1"}, {"b", "0"}};
		for (auto& texts : rows)
			fList->AddRow(MakeRow({texts[1], texts[0]}));
		// Field 0 is the second column's text here, to read the order.
		fList->ColumnAt(0)->SetWidth(60);
		fList->SetSortingEnabled(true);
	});

	auto title = [&](int32 column) {
		BPoint point;
		Locked([&] {
			BView* header = fList->FindView("title_view");
			point = OffscreenWindow::WindowPoint(header,
				BPoint(column == 0 ? 40 : 120, 8));
		});
		return point;
	};

	// Columns: 0 shows field 0 ("2", "1", "0"), 1 shows field 1 ("a"..).
	const TitleClickCase cases[] = {
		{"first click sorts ascending", 1, 0, {"2", "1", "0"}},
		{"Control adds a column", 0, B_CONTROL_KEY, {"1", "2", "0"}},
		{"again turns the first round", 1, 0, {"0", "1", "2"}},
		{"another column alone", 0, 0, {"0", "1", "2"}},
		{"and round", 0, 0, {"2", "1", "0"}},
	};
	for (const TitleClickCase& test : cases) {
		SCOPED_TRACE(test.name);
		fWindow->Click(title(test.column), 1, test.modifiers);
		Locked([&] { EXPECT_EQ(Names(fList), test.order); });
	}

	// With sorting off a click does nothing.
	Locked([&] { fList->SetSortingEnabled(false); });
	fWindow->Click(title(0));
	Locked([&] { EXPECT_EQ(Names(fList), (Names_{"2", "1", "0"})); });
}


TEST_F(ListWindowTest, DraggingATitleEdgeResizesWithinLimits)
{
	BPoint edge;
	Locked([&] {
		edge = OffscreenWindow::WindowPoint(fList->FindView("title_view"),
			BPoint(15 + 100, 8));
	});

	fWindow->MouseDown(edge);
	fWindow->MouseMoved(edge + BPoint(30, 0));
	fWindow->MouseUp(edge + BPoint(30, 0));
	Locked([&] { EXPECT_EQ(fList->ColumnAt(0)->Width(), 130); });

	fWindow->MouseDown(edge + BPoint(30, 0));
	fWindow->MouseMoved(edge + BPoint(-200, 0));
	fWindow->MouseUp(edge + BPoint(-200, 0));
	Locked([&] {
		EXPECT_EQ(fList->ColumnAt(0)->Width(), 10);
		// The second column's cells follow the first.
		EXPECT_EQ(fList->SuggestTextPosition(fRows[0], fList->ColumnAt(1)).x,
			15 + 11 + 8);
	});
}


// Columns wider than the rows' view: the arrows without a branch to open
// or close scroll sideways, and the header goes along.
TEST_F(ListWindowTest, HeaderScrollsSidewaysWithTheRows)
{
	Locked([&] {
		fList->ColumnAt(1)->SetWidth(400);
		fList->MakeFocus(true);
	});
	fWindow->Press("\x1d");
	fWindow->Press("\x1d");
	Locked([&] {
		EXPECT_EQ(fList->ScrollView()->Bounds().left, 20);
		EXPECT_EQ(fList->FindView("title_view")->Bounds().left, 20);
	});

	fWindow->Press("\x1c");
	Locked([&] {
		EXPECT_EQ(fList->ScrollView()->Bounds().left, 10);
		EXPECT_EQ(fList->FindView("title_view")->Bounds().left, 10);
		fList->FindView("title_view")->ScrollTo(BPoint(30, 0));
		EXPECT_EQ(fList->ScrollView()->Bounds().left, 30);
	});
}


TEST_F(ListWindowTest, ScrollBarAndWheelScrollTheRows)
{
	Locked([&] {
		for (int32 i = 0; i < 24; i++)
			fList->AddRow(MakeRow({"more"}));
	});
	fWindow->Settle();

	BScrollBar* bar = nullptr;
	Locked([&] {
		bar = dynamic_cast<BScrollBar*>(fList->FindView("vertical_scroll_bar"));
		ASSERT_NE(bar, nullptr);
		float min;
		float max;
		bar->GetRange(&min, &max);
		float visible = fList->ScrollView()->Bounds().Height() + 1;
		EXPECT_EQ(max, 30 * 17 - visible);
	});

	fWindow->MouseMoved(ShownRow(2));
	fWindow->Wheel(1);
	float top = 0;
	Locked([&] {
		top = fList->ScrollView()->Bounds().top;
		EXPECT_GT(top, 0);
		EXPECT_EQ(bar->Value(), top);
	});

	// Keys keep the focus row in view.
	fWindow->Click(RowAreaPoint(50, top + 5));
	fWindow->Press("\x04");
	Locked([&] {
		BRect rect;
		ASSERT_TRUE(fList->GetRowRect(fList->FocusRow(), &rect));
		EXPECT_EQ(rect.bottom, fList->ScrollView()->Bounds().bottom);
		fList->ScrollTo(fList->RowAt(0));
		EXPECT_EQ(fList->ScrollView()->Bounds().top, 0);
	});
}

} // namespace
