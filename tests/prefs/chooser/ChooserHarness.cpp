// SPDX-License-Identifier: MIT
#include "ChooserHarness.h"

#include <Button.h>
#include <ColumnListView.h>
#include <ColumnTypes.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <View.h>

#include <gtest/gtest.h>

#include "MIMEWindow.h"
#include "WindowSettle.h"


namespace {

// Opens a MIME type chooser for a test, works it through messages and collects the answers it
// sends to an offscreen opener. The chooser may close itself at any time after answering, so calls
// go through a messenger, which can tell that its target is gone, and views are read only under
// the lock. Choosing a supertype may start lister threads, so a test waits for those before it
// reads the rows.
const uint32 kMsgSettle = 'stle';
const uint32 kMsgSupertypeChosen = 'mi03';
const char* kListerName = "Tarnix Prefs: MIME Lister";

std::string
Cell(const BRow* row, int32 index)
{
	// An absent field, or one that isn't a string, reads as "?", so a test sees a mismatch instead
	// of a crash.
	const BStringField* field
		= dynamic_cast<const BStringField*>(row->GetField(index));
	return field != nullptr ? field->String() : "?";
}

} // namespace


BMessage
MakeTable(const std::vector<TableSupertype>& supertypes)
{
	BMessage table;
	for (const TableSupertype& supertype : supertypes) {
		// Each supertype becomes a nested message whose field names are the types and whose
		// strings are the descriptions: "text" may hold a field "text/plain" with the value "Plain
		// text".
		BMessage types;
		for (const auto& [type, description] : supertype.types)
			types.AddString(type.c_str(), description.c_str());
		table.AddMessage(supertype.name.c_str(), &types);
	}
	return table;
}


TableSupertype
ManyTypes(const char* supertype, int32 count)
{
	TableSupertype many{supertype, {}};
	for (int32 i = 0; i < count; i++) {
		// ManyTypes("image", 2) gives "image/t0" with "Type 0" and "image/t1" with "Type 1".
		many.types.emplace_back(std::string(supertype) + "/t"
				+ std::to_string(i),
			"Type " + std::to_string(i));
	}
	return many;
}


ChooserHarness::ChooserHarness(BMessage* table, BMessage* reply) :
	fOpener(new OffscreenWindow)
{
	if (reply == nullptr)
		reply = new BMessage('tm03');
	fWindow = new MIMEWindow(BPoint(60, 40),
		BMessenger(fOpener->Recorder(), fOpener->Window()), reply, table);
	fMessenger = BMessenger(fWindow);
	if (fWindow->Lock()) {
		// Kept from the start, because the window can't be asked for its thread once it has
		// closed, and waiting for the close needs the id.
		fThread = fWindow->Thread();
		fWindow->Unlock();
	}
}


ChooserHarness::~ChooserHarness()
{
	// The messenger finds out safely whether the chooser is still there.
	if (!fClosed && fMessenger.LockTarget())
		fWindow->Quit();
	else if (!fClosed)
		wait_for_thread(fThread, nullptr);
	// Set before the call below, which then skips the round trip and the settling and only waits
	// for the lister threads.
	fClosed = true;

	// No run may outlive the test that started it.
	WaitForListers();
}


BColumnListView*
ChooserHarness::List() const
{
	return dynamic_cast<BColumnListView*>(fWindow->FindView("SubTypes"));
}


void
ChooserHarness::Locked(const std::function<void()>& function)
{
	ASSERT_FALSE(fClosed);
	// A failed assertion returns before the function runs, so callers keep their default results.
	// One inside the function leaves only the function, and the unlock still happens.
	ASSERT_TRUE(fMessenger.LockTarget());
	function();
	fWindow->Unlock();
}


void
ChooserHarness::Settle()
{
	if (fClosed)
		return;

	// A chooser that answered closes itself: that settles it too.
	SettleWindow(fMessenger);
}


void
ChooserHarness::WaitForListers()
{
	// The choices sent so far start their runs once the window has
	// handled them; a run has queued all it sent once its thread has
	// ended.
	if (!fClosed)
		_RoundTrip();
	thread_id lister;
	// Looks the name up again after each wait, since several runs may be going at once. The loop
	// ends when no thread has the name.
	while ((lister = find_thread(kListerName)) >= 0)
		wait_for_thread(lister, nullptr);
	// The runs have ended, but what they sent may still be in the window's queue.
	Settle();
}


std::vector<std::string>
ChooserHarness::Rows()
{
	std::vector<std::string> rows;
	Locked([&] {
		BColumnListView* list = List();
		for (int32 i = 0; i < list->CountRows(); i++) {
			const BRow* row = list->RowAt(i);
			rows.push_back(Cell(row, 0) + "|" + Cell(row, 1));
		}
	});
	return rows;
}


std::vector<std::string>
ChooserHarness::SupertypeItems()
{
	std::vector<std::string> items;
	Locked([&] {
		BMenuField* field
			= dynamic_cast<BMenuField*>(fWindow->FindView("SuperType"));
		BMenu* menu = field->Menu();
		for (int32 i = 0; i < menu->CountItems(); i++)
			items.push_back(menu->ItemAt(i)->Label());
	});
	return items;
}


std::string
ChooserHarness::MarkedSupertype()
{
	std::string marked;
	Locked([&] {
		BMenuField* field
			= dynamic_cast<BMenuField*>(fWindow->FindView("SuperType"));
		if (BMenuItem* item = field->Menu()->FindMarked())
			marked = item->Label();
	});
	return marked;
}


bool
ChooserHarness::IsCreateEnabled()
{
	bool enabled = false;
	Locked([&] {
		BButton* create
			= dynamic_cast<BButton*>(fWindow->FindView("OkayButton"));
		ASSERT_NE(create, nullptr);
		enabled = create->IsEnabled();
	});
	return enabled;
}


void
ChooserHarness::ChooseSupertype(int32 index)
{
	// The send goes out of the lock: a lister may have filled the queue,
	// and only the window's thread makes room in it.
	Locked([&] {
		BMenuField* field
			= dynamic_cast<BMenuField*>(fWindow->FindView("SuperType"));
		// Marking an item sends nothing by itself, so the message that a user's choice would cause
		// is sent by hand below. Nothing waits here, which lets a test act while a lister is still
		// running.
		field->Menu()->ItemAt(index)->SetMarked(true);
	});
	BMessage chosen(kMsgSupertypeChosen);
	chosen.AddInt32("index", index);
	ASSERT_EQ(fMessenger.SendMessage(&chosen), B_OK);
}


void
ChooserHarness::ClickRow(int32 index, int32 clicks)
{
	BPoint where;
	Locked([&] {
		BColumnListView* list = List();
		BRect rect;
		// The rectangle is in the coordinates of the view that ScrollView returns, not of the list
		// itself, so the point is converted from that view. A row from 20 to 39 is hit at 29.5.
		ASSERT_TRUE(list->GetRowRect(list->RowAt(index), &rect));
		where = OffscreenWindow::WindowPoint(list->ScrollView(),
			BPoint(rect.left + 20, (rect.top + rect.bottom) / 2));
	});
	_Click(where, clicks);
}


void
ChooserHarness::DoubleClickRow(int32 index)
{
	// The display counts the clicks: the second press comes with two.
	ClickRow(index, 1);
	ClickRow(index, 2);
}


void
ChooserHarness::ClickButton(const char* name)
{
	_Click(_Middle(name), 1);
}


void
ChooserHarness::PressCloseBox()
{
	// Returns without waiting; WaitUntilClosed is there for a test that needs the window gone.
	Send(B_QUIT_REQUESTED);
}


void
ChooserHarness::Post(BMessage* message)
{
	ASSERT_EQ(fMessenger.SendMessage(message), B_OK);
	// Sending copies the message, so the caller's is deleted here: it must come from new and not
	// be used afterwards.
	delete message;
	Settle();
}


void
ChooserHarness::Send(uint32 command)
{
	ASSERT_EQ(fMessenger.SendMessage(command), B_OK);
}


bool
ChooserHarness::IsOpen() const
{
	return !fClosed && fMessenger.IsValid();
}


void
ChooserHarness::WaitUntilClosed()
{
	ASSERT_FALSE(fClosed);
	// The thread's end is the proof that the window has gone. From here on Locked refuses to run
	// and Settle does nothing.
	ASSERT_EQ(wait_for_thread(fThread, nullptr), B_OK);
	fClosed = true;
}


std::vector<BMessage>
ChooserHarness::Answers()
{
	// An answer may still be in the opener's queue. Once it is recorded, the list is copied under
	// the lock, as the opener's thread is the one that adds to it.
	fOpener->Settle();
	std::vector<BMessage> answers;
	fOpener->Locked([&] { answers = fOpener->Recorder()->Messages(); });
	return answers;
}


// Returns once the window has handled everything sent before; false when
// the window is gone.
bool
ChooserHarness::_RoundTrip()
{
	BMessage settle(kMsgSettle);
	BMessage reply;
	// The send blocks until a reply comes. Any reply will do, even one saying the message wasn't
	// understood, because messages are taken in order.
	return fMessenger.SendMessage(&settle, &reply) == B_OK;
}


void
ChooserHarness::_Click(BPoint where, int32 clicks)
{
	BMessage down(B_MOUSE_DOWN);
	down.AddInt64("when", system_time());
	down.AddPoint("where", where);
	down.AddInt32("modifiers", 0);
	down.AddInt32("buttons", B_PRIMARY_MOUSE_BUTTON);
	down.AddInt32("clicks", clicks);
	ASSERT_EQ(fMessenger.SendMessage(&down), B_OK);

	BMessage up(B_MOUSE_UP);
	up.AddInt64("when", system_time());
	up.AddPoint("where", where);
	up.AddInt32("modifiers", 0);
	up.AddInt32("buttons", 0);
	// The release is queued before any waiting, so a control that tracks the pointer after the
	// press gets it and can finish.
	ASSERT_EQ(fMessenger.SendMessage(&up), B_OK);
	Settle();
}


BPoint
ChooserHarness::_Middle(const char* viewName)
{
	BPoint where;
	Locked([&] {
		BView* view = fWindow->FindView(viewName);
		ASSERT_NE(view, nullptr);
		BRect bounds = view->Bounds();
		where = OffscreenWindow::WindowPoint(view,
			BPoint((bounds.left + bounds.right) / 2,
				(bounds.top + bounds.bottom) / 2));
	});
	return where;
}
