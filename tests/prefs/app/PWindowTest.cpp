// SPDX-License-Identifier: MIT
#include "OffscreenPrefs.h"
#include "PWindow.h"
#include "PanelItem.h"
#include "SettingsFile.h"
#include "WindowSettle.h"
#include "app/MessageDelivery.h"

#include <Box.h>
#include <Button.h>
#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <ListView.h>
#include <Message.h>
#include <Messenger.h>
#include <ScrollView.h>
#include <StringView.h>
#include <Window.h>

#include <TestEnvironment.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <stdlib.h>
#include <memory>
#include <vector>


namespace {

// Runs the real application object on a thread of its own, on the
// offscreen display, and hands the test its preferences window. Input is
// posted to the window as the display posts it; the test waits on the
// window's looper, never on time.
class PrefsFixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPrefs = std::make_unique<OffscreenPrefs>();
		fWindow = fPrefs->Window();
		ASSERT_NE(fWindow, nullptr);
		// Lets the window finish its opening work, so that tests start from a settled state.
		Sync();
	}

	void Sync() { SettleWindow(fWindow); }

	void Click(BPoint where) { fPrefs->Click(fWindow, where); }

	// The centre of a view's frame, in window coordinates.
	BPoint CentreOf(BView* view)
	{
		return CentreInWindow(view, view->Bounds());
	}

	BRect FrameInWindow(BView* view)
	{
		// Going by way of the screen gives window coordinates however deeply the view is nested.
		// The caller holds the window's lock.
		BRect frame = view->ConvertToScreen(view->Bounds());
		return fWindow->ConvertFromScreen(frame);
	}

	void ClickRow(int32 index)
	{
		ASSERT_TRUE(fWindow->Lock());
		BListView* list = (BListView*)fWindow->FindView("LISTVIEW");
		BPoint where = CentreInWindow(list, list->ItemFrame(index));
		// The point is worked out under the lock, but the click is handled by the window's own
		// thread, which can't proceed while the test holds it.
		fWindow->Unlock();
		Click(where);
	}

	BView* Panel(int32 index)
	{
		// Relies on the box having the panels as its direct children, in the order of the list's
		// rows. The caller holds the lock.
		return ((BBox*)fWindow->FindView("BOX"))->ChildAt(index);
	}

	int32 VisiblePanel()
	{
		// Stays -1 when every panel is hidden. A second visible panel fails the test, and the last
		// one found is returned.
		int32 visible = -1;
		for (int32 i = 0; i < PWindow::kPanelCount; i++) {
			if (!Panel(i)->IsHidden()) {
				EXPECT_EQ(visible, -1) << "two panels are visible";
				visible = i;
			}
		}
		return visible;
	}

	BHandler* TargetOf(const char* buttonName)
	{
		BButton* button = (BButton*)fWindow->FindView(buttonName);
		BLooper* looper = nullptr;
		return button->Target(&looper);
	}

	static std::filesystem::path SettingsFolder()
	{
		return std::filesystem::path(TestEnvironment::ConfigHome()) / "kelvaro"
			/ "Tarnix";
	}

	// The documents in the settings folder, by name, in order.
	static std::set<std::string> SavedDocuments()
	{
		std::set<std::string> names;
		std::error_code error;
		for (const auto& entry :
			std::filesystem::directory_iterator(SettingsFolder(), error))
			names.insert(entry.path().filename().string());
		return names;
	}

	// What a Save of the panel writes.
	static std::set<std::string> DocumentOf(int32 panel)
	{
		static const char* kDocuments[PWindow::kPanelCount]
			= {"labels", "plugins", "templates", "bans"};
		return {kDocuments[panel]};
	}

	// clang-format off
	std::unique_ptr<OffscreenPrefs>	fPrefs;
	// Not owned here: it goes away with the application, so a test that closes the window must not
	// use the pointer afterwards.
	PWindow*						fWindow = nullptr;
};
// clang-format on


TEST_F(PrefsFixture, LayoutFollowsTheFontMetrics)
{
	font_height bold;
	be_bold_font->GetHeight(&bold);
	// The expected layout is computed from the fonts in use, so the test holds whatever fonts the
	// machine has.
	const float h = bold.ascent + bold.descent + bold.leading;
	// The buttons are laid out leftwards from the right edge at 430. If "APPLY" is 40 wide, Save
	// starts at 380 and Revert ends at 375.
	const float saveLeft = 430 - (be_plain_font->StringWidth("APPLY") + 10);
	const float revertRight = saveLeft - 5;
	const float revertLeft
		= revertRight - (be_plain_font->StringWidth("REVERT") + 10);

	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(fWindow->Frame(), BRect(25, 25, 460, 370));
	EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, 435, 345));
	EXPECT_STREQ(fWindow->Title(), "Tarnix Preferences");

	// Frames are in window coordinates. With h at 15 the box ends at 310 and both buttons reach
	// from 315 to 330.
	struct {
		const char* name;
		BRect frame;
	} const expected[] = {
		{"PrefView", BRect(0, 0, 435, 345)},
		{"LISTVIEW", BRect(5, 5, 100, 340)},
		{"BOX", BRect(124, 5, 430, 345 - (2 * h + 5))},
		{"Save", BRect(saveLeft, 330 - h, 430, 330)},
		{"Revert", BRect(revertLeft, 330 - h, revertRight, 330)},
	};
	for (const auto& view : expected) {
		BView* found = fWindow->FindView(view.name);
		ASSERT_NE(found, nullptr) << view.name;
		BRect frame = FrameInWindow(found);
		EXPECT_FLOAT_EQ(frame.left, view.frame.left) << view.name;
		EXPECT_FLOAT_EQ(frame.top, view.frame.top) << view.name;
		EXPECT_FLOAT_EQ(frame.right, view.frame.right) << view.name;
		EXPECT_FLOAT_EQ(frame.bottom, view.frame.bottom) << view.name;
	}

	BBox* box = (BBox*)fWindow->FindView("BOX");
	ASSERT_EQ(box->CountChildren(), PWindow::kPanelCount);
	BRect boxBounds = box->Bounds();
	for (int32 i = 0; i < PWindow::kPanelCount; i++) {
		// These frames are in the box's coordinates. All panels share one rectangle, below a title
		// line of height h, which is why only one may be visible at a time.
		EXPECT_EQ(Panel(i)->Frame(),
			BRect(5, 5 + h, boxBounds.Width() - 5, boxBounds.Height() - 5))
			<< "panel " << i;
	}
	EXPECT_NE(dynamic_cast<BScrollView*>(fWindow->FindView("list scroller")),
		nullptr);
	fWindow->Unlock();
}


TEST_F(PrefsFixture, StartsOnTheLabelsPanel)
{
	ASSERT_TRUE(fWindow->Lock());
	BListView* list = (BListView*)fWindow->FindView("LISTVIEW");
	EXPECT_EQ(list->CountItems(), 4);
	EXPECT_EQ(list->CurrentSelection(), 0);
	EXPECT_TRUE(list->IsFocus());
	EXPECT_STREQ(((BBox*)fWindow->FindView("BOX"))->Label(), "Labels");
	EXPECT_EQ(VisiblePanel(), 0);
	// The buttons must be aimed at the first panel from the start, before any selection has been
	// made by hand.
	EXPECT_EQ(TargetOf("Save"), Panel(0));
	EXPECT_EQ(TargetOf("Revert"), Panel(0));
	fWindow->Unlock();
}


// clang-format off
struct SwitchCase {
	const char*				name;
	// Clicked in this order; an empty list checks the window as it opens.
	std::vector<int32>		rows;
	int32					visible;
	const char*				label;
};
// clang-format on


class PanelSwitching : public PrefsFixture,
					   public ::testing::WithParamInterface<SwitchCase> {};


TEST_P(PanelSwitching, ShowsTheChosenPanelAndRetargetsTheButtons)
{
	const SwitchCase& test = GetParam();
	for (int32 row : test.rows)
		ClickRow(row);

	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(VisiblePanel(), test.visible);
	EXPECT_STREQ(((BBox*)fWindow->FindView("BOX"))->Label(), test.label);
	EXPECT_EQ(TargetOf("Save"), Panel(test.visible));
	EXPECT_EQ(TargetOf("Revert"), Panel(test.visible));
	// Both points are taken while the lock is held, since the clicks below have to be made without
	// it.
	BPoint save = CentreOf(fWindow->FindView("Save"));
	BPoint revert = CentreOf(fWindow->FindView("Revert"));
	fWindow->Unlock();

	// The buttons reach the visible panel and no other: a Save writes the
	// visible panel's document and none of the others.
	std::filesystem::remove_all(SettingsFolder());
	Click(save);
	EXPECT_EQ(SavedDocuments(), DocumentOf(test.visible));
	// The folder isn't emptied again, so a document written by Revert, or by a Save sent to
	// another panel, would show up as an extra name.
	Click(revert);
	Click(save);
	EXPECT_EQ(SavedDocuments(), DocumentOf(test.visible));
}


// The expected panel is the last row clicked: {3, 1} ends on panel 1. {3, 3} checks that choosing
// the current row again doesn't hide its panel, and {2, 0} that the first panel can come back.
INSTANTIATE_TEST_SUITE_P(Rows, PanelSwitching,
	::testing::Values(SwitchCase{"NothingChosen", {}, 0, "Labels"},
		SwitchCase{"BansThenPluginOrder", {3, 1}, 1, "Plugin Order"},
		SwitchCase{"DataTemplates", {2}, 2, "Data Templates"},
		SwitchCase{"SameRowAgain", {3, 3}, 3, "Bans"},
		SwitchCase{"BackToLabels", {2, 0}, 0, "Labels"}),
	[](const ::testing::TestParamInfo<SwitchCase>& info) {
		return std::string(info.param.name);
	});


TEST_F(PrefsFixture, SelectionIndexOutsideThePanelsChangesNothing)
{
	// Starting from panel 2 rather than 0 means that a fall back to the first panel would be
	// noticed.
	ClickRow(2);
	// One below the first index, the first past the last of the four panels, and one far outside.
	for (int32 index : {-1, 4, 99}) {
		BMessage select('sp01');
		select.AddInt32("index", index);
		BMessenger(fWindow).SendMessage(&select);
	}
	// Commands that reach the window itself are dropped.
	BMessenger(fWindow).SendMessage('sw01');
	// The messages were only queued; without this wait the checks could run before the window had
	// handled them.
	Sync();

	ASSERT_TRUE(fWindow->Lock());
	EXPECT_EQ(VisiblePanel(), 2);
	EXPECT_STREQ(((BBox*)fWindow->FindView("BOX"))->Label(), "Data Templates");
	EXPECT_EQ(TargetOf("Save"), Panel(2));
	fWindow->Unlock();
}


// Which rows of the panel list carry the unsaved-edits mark, as "0100".
std::string
MarkedRows(PWindow* window)
{
	std::string marks;
	EXPECT_TRUE(window->Lock());
	BListView* list = (BListView*)window->FindView("LISTVIEW");
	for (int32 i = 0; i < list->CountItems(); i++) {
		PanelItem* item = dynamic_cast<PanelItem*>(list->ItemAt(i));
		marks += item != nullptr && item->IsMarked() ? "1" : "0";
	}
	window->Unlock();
	return marks;
}


// A row of one cell at the top of a panel's list, as an edit leaves it.
void
AddRow(BView* panel, const char* listName, BRow* parent, const char* text)
{
	BColumnListView* list = (BColumnListView*)panel->FindView(listName);
	BRow* row = new BRow(16);
	row->SetField(new BStringField(text), 0);
	row->SetField(new BStringField("label"), 1);
	list->AddRow(row, parent);
}


// A panel whose rows differ from what it last saved or read is marked in
// the panel list, and the shown template in the Templates field; Save
// takes the marks away, and so does undoing the edit. The rows' texts stay.
TEST_F(PrefsFixture, PanelsWithUnsavedEditsAreMarked)
{
	EXPECT_EQ(MarkedRows(fWindow), "0000");

	ASSERT_TRUE(fWindow->Lock());
	AddRow(Panel(0), "Listing", nullptr, "BEOS:TYPE");
	BPoint save = CentreOf(fWindow->FindView("Save"));
	BPoint list = CentreOf(Panel(0)->FindView("Listing"));
	fWindow->Unlock();
	Click(list);
	EXPECT_EQ(MarkedRows(fWindow), "1000");

	// Waiting edits stay marked while another panel shows.
	ClickRow(3);
	ASSERT_TRUE(fWindow->Lock());
	AddRow(Panel(3), "ListingName", nullptr, "META:done");
	BPoint names = CentreOf(Panel(3)->FindView("ListingName"));
	fWindow->Unlock();
	Click(names);
	EXPECT_EQ(MarkedRows(fWindow), "1001");
	Click(save);
	EXPECT_EQ(MarkedRows(fWindow), "1000");

	ClickRow(0);
	Click(save);
	EXPECT_EQ(MarkedRows(fWindow), "0000");

	ASSERT_TRUE(fWindow->Lock());
	BListView* panels = (BListView*)fWindow->FindView("LISTVIEW");
	EXPECT_STREQ(((BStringItem*)panels->ItemAt(0))->Text(), "Labels");
	fWindow->Unlock();
}


// The Data Templates panel marks the template it shows while its list
// differs from what the working copy holds for it.
TEST_F(PrefsFixture, AnEditedTemplateIsMarkedBesideTheTemplatesField)
{
	fWindow = nullptr;
	fPrefs.reset();
	SettingsFile templates("templates", "kelvaro/Tarnix");
	BMessage group;
	group.AddString("attribute", "a");
	BMessage plain;
	plain.AddMessage("Summary", &group);
	templates.AddMessage("text/plain", &plain);
	ASSERT_EQ(templates.Save(), B_OK);
	fPrefs = std::make_unique<OffscreenPrefs>();
	fWindow = fPrefs->Window();
	Sync();

	ClickRow(2);
	auto mark = [this] {
		EXPECT_TRUE(fWindow->Lock());
		BStringView* view = (BStringView*)Panel(2)->FindView("editMark");
		std::string text = view != nullptr ? view->Text() : "(none)";
		fWindow->Unlock();
		return text;
	};
	EXPECT_EQ(mark(), "");
	EXPECT_EQ(MarkedRows(fWindow), "0000");

	ASSERT_TRUE(fWindow->Lock());
	AddRow(Panel(2), "Listing", nullptr, "Other");
	BPoint list = CentreOf(Panel(2)->FindView("Listing"));
	BPoint save = CentreOf(fWindow->FindView("Save"));
	fWindow->Unlock();
	Click(list);
	EXPECT_EQ(mark(), "\xe2\x80\xa2");
	EXPECT_EQ(MarkedRows(fWindow), "0010");

	Click(save);
	EXPECT_EQ(mark(), "");
	EXPECT_EQ(MarkedRows(fWindow), "0000");
}


// Plugin Order is marked while its rows stand in another order than the
// one last saved or read; the folder's entries that the document does not
// name yet are no edit of the user's. A row dragged to another place moves
// when its drop arrives, after the button's release: the drop is looked
// at too.
TEST_F(PrefsFixture, AChangedPluginOrderIsMarked)
{
	fWindow = nullptr;
	fPrefs.reset();
	std::filesystem::path views
		= std::filesystem::path(TestEnvironment::DataHome()) / "add-ons"
		/ "Tarnix" / "views";
	std::filesystem::create_directories(views);
	for (const char* name : {"FirstView", "SecondView"})
		TestEnvironment::WriteFile((views / name).string(), "add-on");
	fPrefs = std::make_unique<OffscreenPrefs>();
	fWindow = fPrefs->Window();
	Sync();

	ClickRow(1);
	EXPECT_EQ(MarkedRows(fWindow), "0000");
	auto moveSecondToTop = [this] {
		BColumnListView* list = (BColumnListView*)Panel(1)->FindView("Listing");
		BRow* row = list->RowAt(1);
		list->RemoveRow(row);
		list->AddRow(row, 0);
	};

	ASSERT_TRUE(fWindow->Lock());
	moveSecondToTop();
	BView* listView = Panel(1)->FindView("Listing");
	BPoint list = CentreOf(listView);
	BPoint save = CentreOf(fWindow->FindView("Save"));
	BPoint revert = CentreOf(fWindow->FindView("Revert"));
	fWindow->Unlock();
	BMessage drop('drop');
	BPrivate::MarkMessageDropped(&drop);
	BMessenger(listView, fWindow).SendMessage(&drop);
	Sync();
	EXPECT_EQ(MarkedRows(fWindow), "0100");
	Click(save);
	EXPECT_EQ(MarkedRows(fWindow), "0000");

	ASSERT_TRUE(fWindow->Lock());
	moveSecondToTop();
	fWindow->Unlock();
	Click(list);
	EXPECT_EQ(MarkedRows(fWindow), "0100");
	Click(revert);
	EXPECT_EQ(MarkedRows(fWindow), "0000");
}


TEST_F(PrefsFixture, ClosingQuitsTheApplicationWithoutSaving)
{
	BMessenger(fWindow).SendMessage(B_QUIT_REQUESTED);
	// The window is deleted as it quits, so the pointer is dropped at once.
	fWindow = nullptr;
	// Run returns, and the application goes, because the window told the
	// application to quit.
	fPrefs.reset();

	std::filesystem::path settings(TestEnvironment::ConfigHome() + "/kelvaro");
	// The labels panel is the one shown at opening, so its document is the one a save on closing
	// would be expected to leave.
	EXPECT_FALSE(std::filesystem::exists(settings / "Tarnix" / "labels"));
}

} // namespace
