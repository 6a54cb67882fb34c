// SPDX-License-Identifier: MIT
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include "ListsTestSupport.h"

#include <string>


namespace {

// Checks menus and items as plain objects first, then drives a shown menu field and a lone pop-up
// with injected clicks and keys. Input goes to a window's looper, an open menu has a window of its
// own, and a choice comes back as a mark, a new field label and a message to a Recorder. The
// loopers have their own threads, so a test syncs with them before it reads a result. It must not
// hold a looper's lock while it syncs with it, since the looper could then never answer.
const uint32 kPick = 'pick';

// Takes no lock, so it suits a field that is in no window; the fixture's Shown() reads the same
// label under the window's lock.
std::string
FieldLabel(BMenuField& field)
{
	return field.MenuItem()->Label();
}

} // namespace


TEST(MenuTest, RadioModeMarksOneItemAndTheFieldShowsIt)
{
	// On the heap because the field takes the menu over and it goes with the field; nothing here
	// deletes it.
	BPopUpMenu* menu = new BPopUpMenu("Templates");
	BMenuItem* alpha = new BMenuItem("Alpha", new BMessage(kPick));
	BMenuItem* beta = new BMenuItem("Beta", new BMessage(kPick));
	menu->AddItem(alpha);
	menu->AddItem(beta);
	// The separator becomes index 2, after Alpha and Beta, and is marked at the end of the test.
	menu->AddSeparatorItem();
	BMenuField field(BRect(0, 0, 100, 20), "field", nullptr, menu);

	EXPECT_TRUE(menu->IsRadioMode());
	EXPECT_TRUE(menu->IsLabelFromMarked());
	EXPECT_EQ(field.Menu(), menu);
	EXPECT_EQ(menu->Superitem(), field.MenuItem());
	// With nothing marked the field falls back to the menu's own name.
	EXPECT_EQ(FieldLabel(field), "Templates");
	EXPECT_EQ(menu->FindMarked(), nullptr);

	alpha->SetMarked(true);
	EXPECT_EQ(FieldLabel(field), "Alpha");
	beta->SetMarked(true);
	EXPECT_FALSE(alpha->IsMarked());
	EXPECT_EQ(menu->FindMarked(), beta);
	EXPECT_EQ(FieldLabel(field), "Beta");

	// A marked item that is renamed renames the field.
	beta->SetLabel("Beta 2");
	EXPECT_EQ(FieldLabel(field), "Beta 2");

	// With no template the separator is the marked item.
	menu->ItemAt(2)->SetMarked(true);
	EXPECT_EQ(menu->FindMarkedIndex(), 2);
	EXPECT_FALSE(beta->IsMarked());
	EXPECT_EQ(FieldLabel(field), "");
}


TEST(MenuTest, WithoutRadioModeMarksAreIndependent)
{
	// A plain BMenu does not start in radio mode, so both marks stay and FindMarked() gives the
	// first in index order.
	BMenu menu("options");
	BMenuItem* one = new BMenuItem("One", nullptr);
	BMenuItem* two = new BMenuItem("Two", nullptr);
	menu.AddItem(one);
	menu.AddItem(two);

	one->SetMarked(true);
	two->SetMarked(true);
	EXPECT_TRUE(one->IsMarked());
	EXPECT_EQ(menu.FindMarked(), one);

	menu.SetLabelFromMarked(true);
	EXPECT_TRUE(menu.IsRadioMode());
	// Two is marked already, so this call has to clear the mark on One even though it changes
	// nothing on Two itself.
	two->SetMarked(true);
	EXPECT_FALSE(one->IsMarked());
}


TEST(MenuTest, ItemsByIndexLabelAndPointer)
{
	BPopUpMenu menu("menu");
	BMenuItem* a = new BMenuItem("A", new BMessage(kPick));
	BMenuItem* c = new BMenuItem("C", new BMessage('cccc'));
	EXPECT_TRUE(menu.AddItem(a));
	EXPECT_TRUE(menu.AddItem(c));
	BMenuItem* b = new BMenuItem("B", nullptr);
	// Inserting at 1 moves C from 1 to 2, which gives A, B, C.
	EXPECT_TRUE(menu.AddItem(b, 1));
	// An item that already belongs to a menu is refused and stays where it was.
	EXPECT_FALSE(menu.AddItem(b));
	BMenuItem* stray = new BMenuItem("stray", nullptr);
	// Index 9 is past the end of three items. A refused item still belongs to the caller, hence
	// the delete.
	EXPECT_FALSE(menu.AddItem(stray, 9));
	delete stray;

	ASSERT_EQ(menu.CountItems(), 3);
	EXPECT_EQ(menu.ItemAt(0), a);
	EXPECT_EQ(menu.ItemAt(1), b);
	EXPECT_EQ(menu.ItemAt(2), c);
	EXPECT_EQ(menu.ItemAt(3), nullptr);
	EXPECT_EQ(menu.ItemAt(-1), nullptr);
	EXPECT_EQ(menu.IndexOf(c), 2);
	EXPECT_EQ(menu.FindItem("B"), b);
	EXPECT_EQ(menu.FindItem("D"), nullptr);
	EXPECT_EQ(menu.FindItem('cccc'), c);
	EXPECT_EQ(b->Menu(), &menu);

	// The cast picks the index overload, as a bare 0 could also be a null item pointer. Removing
	// hands the item back to the caller, who has to delete it.
	EXPECT_EQ(menu.RemoveItem((int32)0), a);
	EXPECT_EQ(a->Menu(), nullptr);
	EXPECT_EQ(menu.IndexOf(c), 1);
	delete a;
	EXPECT_TRUE(menu.RemoveItem(b));
	EXPECT_FALSE(menu.RemoveItem(b));
	delete b;
	EXPECT_EQ(menu.RemoveItem(5), nullptr);
	EXPECT_EQ(menu.CountItems(), 1);

	// A submenu hangs under its item.
	BMenu* sub = new BMenu("sub");
	EXPECT_TRUE(menu.AddItem(sub));
	EXPECT_EQ(sub->Supermenu(), &menu);
	// With A and B gone, C is at 0, so the item made for the submenu is at 1.
	EXPECT_EQ(sub->Superitem(), menu.ItemAt(1));
	EXPECT_EQ(menu.SubmenuAt(1), sub);
	EXPECT_EQ(menu.IndexOf(sub), 1);
}


TEST(MenuTest, InvokeMarksInRadioModeAndAddsFields)
{
	Recorder* recorder = new Recorder;
	BPopUpMenu menu("menu");
	BMenuItem* first = new BMenuItem("First", new BMessage(kPick));
	BMenuItem* second = new BMenuItem("Second", new BMessage(kPick));
	BMenuItem* off = new BMenuItem("Off", new BMessage(kPick));
	menu.AddItem(first);
	menu.AddItem(second);
	menu.AddItem(off);
	off->SetEnabled(false);
	first->SetMarked(true);

	EXPECT_EQ(menu.SetTargetForItems(recorder), B_OK);
	EXPECT_EQ(second->Invoke(), B_OK);
	EXPECT_TRUE(second->IsMarked());
	EXPECT_FALSE(first->IsMarked());
	// A disabled item reports an error, keeps its mark unset and sends nothing, which is why two
	// messages, not three, are expected below.
	EXPECT_EQ(off->Invoke(), B_ERROR);
	EXPECT_FALSE(off->IsMarked());

	// The messenger form reaches the same looper.
	EXPECT_EQ(menu.SetTargetForItems(BMessenger(recorder)), B_OK);
	EXPECT_EQ(first->Invoke(), B_OK);

	// Invoke() returns before the recorder has handled the message, so the copies are complete
	// only after this.
	Sync(recorder);
	std::vector<BMessage> sent = recorder->Messages();
	ASSERT_EQ(sent.size(), 2u);
	EXPECT_EQ(sent[0].what, kPick);
	// Second, at index 1, was invoked first, then First at index 0.
	EXPECT_EQ(Indices(sent), std::vector<int32>({1, 0}));
	void* source = nullptr;
	EXPECT_EQ(sent[0].FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, second);
	int64 when = 0;
	EXPECT_EQ(sent[1].FindInt64("when", &when), B_OK);

	// Quit() needs the lock and also deletes the looper, so the pointer is dead afterwards.
	recorder->Lock();
	recorder->Quit();
}


namespace {

// A window with a labelled menu field whose items target the recorder.
class PopUpFixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		fRecorder = new Recorder;
		fWindow = new TestWindow;
		fMenu = new BPopUpMenu("Types");
		for (const char* label : {"Alpha", "Beta", "Gamma"})
			fMenu->AddItem(new BMenuItem(label, new BMessage(kPick)));
		fMenu->ItemAt(0)->SetMarked(true);
		fMenu->SetTargetForItems(fRecorder);
		fField = new BMenuField(BRect(10, 10, 200, 30), "field", "Type", fMenu);

		WindowLocker lock(fWindow);
		fWindow->AddChild(fField);
		fWindow->Show();
	}

	// A test that closes the window itself sets fWindow to null to skip the first step. The window
	// goes before the recorder, so the items that target the recorder are gone before it is.
	void TearDown() override
	{
		if (fWindow != nullptr && fWindow->Lock())
			fWindow->Quit();
		fRecorder->Lock();
		fRecorder->Quit();
	}

	// A point inside the field's pop-up part, in window coordinates.
	BPoint FieldPoint()
	{
		WindowLocker lock(fWindow);
		BRect bounds = fField->Bounds();
		// The divider is where the label ends, so 10 pixels right of it is in the pop-up part. The
		// field is a direct child of the window, which makes its parent's coordinates the
		// window's.
		BPoint point(fField->Divider() + 10, bounds.Height() / 2);
		return fField->ConvertToParent(point);
	}

	// Null when no menu is open. The sync comes first so that input injected earlier has taken
	// effect, and it comes before the lock, which would keep the window from answering. The
	// pointer holds only until the menu closes.
	BWindow* OpenMenuWindow()
	{
		Sync(fWindow);
		WindowLocker lock(fWindow);
		return fField->MenuWindow();
	}

	// The middle of an item of the open menu in screen coordinates.
	BPoint ItemScreenPoint(BWindow* menuWindow, int32 index)
	{
		// An open menu is a view of its own window, so that is the one to lock, not the field's.
		// Callers convert the point for whichever window gets the input.
		WindowLocker lock(menuWindow);
		BRect frame = fMenu->ItemAt(index)->Frame();
		return fMenu->ConvertToScreen(BPoint((frame.left + frame.right) / 2,
			(frame.top + frame.bottom) / 2));
	}

	// Waits until the menu window handled its input, the field the
	// choice and the recorder the item's message.
	std::vector<BMessage> AfterChoice(const BMessenger& menuWindow)
	{
		// The order follows the choice from window to window. Were the recorder asked first, it
		// could answer before the item's message was even sent. The menu's window may have closed
		// by now, so a failed ping is accepted there.
		SyncIfRunning(menuWindow);
		Sync(fWindow);
		Sync(fRecorder);
		return fRecorder->Messages();
	}

	std::string Shown()
	{
		WindowLocker lock(fWindow);
		return fField->MenuItem()->Label();
	}

	// clang-format off
	Recorder*		fRecorder = nullptr;
	TestWindow*		fWindow = nullptr;
	BPopUpMenu*		fMenu = nullptr;
	BMenuField*		fField = nullptr;
};
// clang-format on

} // namespace


TEST_F(PopUpFixture, FieldShowsLabelAndMarkedItem)
{
	WindowLocker lock(fWindow);
	EXPECT_STREQ(fField->Label(), "Type");
	EXPECT_GT(fField->Divider(), 0);
	// Shown() locks the window again; locks by the same thread nest.
	EXPECT_EQ(Shown(), "Alpha");
	fField->SetDivider(0);
	EXPECT_EQ(fField->Divider(), 0);
	// Asked directly, because OpenMenuWindow() would sync with a window this thread has locked and
	// wait forever.
	EXPECT_EQ(fField->MenuWindow(), nullptr);
}


TEST_F(PopUpFixture, ClickOpensTheMenuOverTheFieldAndAClickChooses)
{
	Click(fWindow, FieldPoint());
	BWindow* menuWindow = OpenMenuWindow();
	ASSERT_NE(menuWindow, nullptr);
	// Taken while the window exists: after the choice menuWindow may point to a deleted window,
	// but a messenger can still be used and just fails.
	BMessenger menu(menuWindow);
	{
		// The menu covers the field, at least as wide as it.
		WindowLocker lock(fWindow);
		BRect field = fField->ConvertToScreen(fField->Bounds());
		BRect menuFrame = menuWindow->Frame();
		EXPECT_EQ(menuFrame.left, field.left + fField->Divider());
		EXPECT_EQ(menuFrame.top, field.top);
		EXPECT_GE(menuFrame.right, field.right);
	}
	// The release of the opening click leaves it open.
	Sync(menuWindow);
	// The same pointer shows that the menu neither closed nor was opened anew.
	EXPECT_EQ(OpenMenuWindow(), menuWindow);

	BPoint gamma
		= menuWindow->ConvertFromScreen(ItemScreenPoint(menuWindow, 2));
	Click(menu, gamma);
	std::vector<BMessage> sent = AfterChoice(menu);

	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, kPick);
	EXPECT_EQ(Indices(sent), std::vector<int32>({2}));
	EXPECT_EQ(Shown(), "Gamma");
	// Locked only now, since the syncs in AfterChoice() and Shown() need the window's thread free
	// or the lock released.
	WindowLocker lock(fWindow);
	EXPECT_TRUE(fMenu->ItemAt(2)->IsMarked());
	EXPECT_FALSE(fMenu->ItemAt(0)->IsMarked());
	EXPECT_EQ(fField->MenuWindow(), nullptr);
	EXPECT_EQ(fMenu->Window(), nullptr);
}


// Some displays keep the pointer with the window the press began in while
// the button is held, others hand it to the window under it, the menu's.
TEST_F(PopUpFixture, PressDragAndReleaseChoosesTheItemUnderThePointer)
{
	for (bool pointerStaysWithField : {true, false}) {
		SCOPED_TRACE(
			pointerStaysWithField ? "field's window" : "menu's window");
		fRecorder->Clear();
		{
			// The first round leaves Beta marked, so without this the second would find the
			// expected label before it chose anything. Clearing the recorder likewise keeps the
			// first round's index 1 out of the second result.
			WindowLocker lock(fWindow);
			fMenu->ItemAt(0)->SetMarked(true);
		}

		InjectMouse(fWindow, BPrivate::kDisplayMouseDown, FieldPoint(),
			B_PRIMARY_MOUSE_BUTTON);
		BWindow* menuWindow = OpenMenuWindow();
		ASSERT_NE(menuWindow, nullptr);
		BMessenger menu(menuWindow);

		BPoint beta = ItemScreenPoint(menuWindow, 1);
		BWindow* receiver = pointerStaysWithField ? fWindow : menuWindow;
		// The same screen point becomes a different one in each window, so it is converted for the
		// window that gets the events.
		beta = receiver->ConvertFromScreen(beta);
		InjectMouse(receiver, BPrivate::kDisplayMouseMoved, beta,
			B_PRIMARY_MOUSE_BUTTON);
		InjectMouse(receiver, BPrivate::kDisplayMouseUp, beta, 0);
		// When the field's window gets the drag, it has to finish with it before AfterChoice()
		// pings the menu's window.
		Sync(fWindow);
		std::vector<BMessage> sent = AfterChoice(menu);

		EXPECT_EQ(Indices(sent), std::vector<int32>({1}));
		EXPECT_EQ(Shown(), "Beta");
	}
}


TEST_F(PopUpFixture, KeyboardOpensMovesChoosesAndEscapeCloses)
{
	{
		WindowLocker lock(fWindow);
		fField->MakeFocus(true);
	}

	// Escape, typed while the field's window keeps the keyboard.
	PressKey(fWindow, " ");
	BWindow* menuWindow = OpenMenuWindow();
	ASSERT_NE(menuWindow, nullptr);
	BMessenger menu(menuWindow);
	PressKey(fWindow, Key(B_DOWN_ARROW));
	PressKey(fWindow, Key(B_ESCAPE));
	// These keys went to the field's window, so it has to work through them before the menu's
	// window is asked.
	Sync(fWindow);
	EXPECT_TRUE(AfterChoice(menu).empty());
	EXPECT_EQ(OpenMenuWindow(), nullptr);
	EXPECT_EQ(Shown(), "Alpha");

	// Down from the marked item, then Enter, typed into the menu's window.
	PressKey(fWindow, Key(B_DOWN_ARROW));
	menuWindow = OpenMenuWindow();
	ASSERT_NE(menuWindow, nullptr);
	// The second opening has its own window, and the old messenger still names the first.
	menu = BMessenger(menuWindow);
	PressKey(menu, Key(B_DOWN_ARROW));
	PressKey(menu, Key(B_DOWN_ARROW));
	PressKey(menu, Key(B_DOWN_ARROW));
	PressKey(menu, "\n");
	std::vector<BMessage> sent = AfterChoice(menu);

	EXPECT_EQ(Indices(sent), std::vector<int32>({2}));
	EXPECT_EQ(Shown(), "Gamma");
	EXPECT_EQ(OpenMenuWindow(), nullptr);
}


TEST_F(PopUpFixture, DisabledFieldDoesNotOpen)
{
	{
		// The scope releases the lock before OpenMenuWindow() syncs with the window.
		WindowLocker lock(fWindow);
		fField->SetEnabled(false);
	}
	Click(fWindow, FieldPoint());
	EXPECT_EQ(OpenMenuWindow(), nullptr);
}


// The field takes its menu back from the open menu's window before the
// menu goes with the field.
TEST_F(PopUpFixture, ClosingTheWindowClosesTheOpenMenu)
{
	Click(fWindow, FieldPoint());
	BWindow* menuWindow = OpenMenuWindow();
	ASSERT_NE(menuWindow, nullptr);
	BMessenger menu(menuWindow);

	fWindow->Lock();
	fWindow->Quit();
	// Quit() deleted the window, and null keeps TearDown() from using it again.
	fWindow = nullptr;

	// Gone, or quitting with the ping unanswered.
	BMessage ping('sync');
	BMessage reply;
	status_t status = menu.SendMessage(&ping, &reply);
	EXPECT_TRUE(status != B_OK || reply.what == B_NO_REPLY);
}


// A pop-up opened on its own, without a field: the chosen item is
// delivered, and the menu deletes itself once it has closed.
TEST(PopUpGoTest, AsyncGoDeliversTheChoiceAndDestructs)
{
	Recorder* recorder = new Recorder;
	BPopUpMenu* menu = new BPopUpMenu("alone");
	for (const char* label : {"One", "Two"})
		menu->AddItem(new BMenuItem(label, new BMessage(kPick)));
	menu->SetTargetForItems(recorder);
	// From here on nothing in the test deletes the menu, and it must not be touched once the click
	// is sent.
	menu->SetAsyncAutoDestruct(true);

	// The last argument makes the call asynchronous: it returns null at once instead of the chosen
	// item. The second has the choice delivered as a message, which is how the test learns of it.
	EXPECT_EQ(menu->Go(BPoint(40, 40), true, false, true), nullptr);
	BWindow* window = menu->Window();
	ASSERT_NE(window, nullptr);
	BMessenger messenger(window);
	BPoint two;
	{
		WindowLocker lock(window);
		EXPECT_EQ(window->Frame().LeftTop(), BPoint(40, 40));
		BRect frame = menu->ItemAt(1)->Frame();
		// The frame is in the menu's coordinates but is used as a window point, which relies on
		// the menu starting at the window's origin.
		two = BPoint(frame.left + 5, frame.top + 2);
	}
	Click(messenger, two);
	SyncIfRunning(messenger);
	Sync(recorder);

	EXPECT_EQ(Indices(recorder->Messages()), std::vector<int32>({1}));
	recorder->Lock();
	recorder->Quit();
}
