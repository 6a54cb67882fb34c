#include "ListTestWindow.h"

#include <InterfaceDefs.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include "display/DisplayChooser.h"
#include "display/OffscreenDisplay.h"
#include "interface/DisplayEventSource.h"
#include "interface/ViewTree.h"

using namespace BPrivate;


namespace {

const uint32 kMsgSettle = 'stle';


void
UseOffscreenDisplay()
{
	static bool opened = false;
	if (opened)
		return;
	opened = true;
	setenv(kDisplayVariable, "offscreen", 1);
	OpenDisplay(kDisplayOffscreen);
}

}	// namespace


ListRecorder::ListRecorder()
	:
	BHandler("recorder")
{
}


void
ListRecorder::MessageReceived(BMessage* message)
{
	fMessages.push_back(*message);
}


int32
ListRecorder::CountOf(uint32 what) const
{
	int32 count = 0;
	for (const BMessage& message : fMessages) {
		if (message.what == what)
			count++;
	}
	return count;
}


const BMessage*
ListRecorder::Last(uint32 what) const
{
	for (auto i = fMessages.rbegin(); i != fMessages.rend(); i++) {
		if (i->what == what)
			return &*i;
	}
	return NULL;
}


ListTestWindow::ListTestWindow(BRect bounds)
{
	UseOffscreenDisplay();

	fWindow = new BWindow(bounds.OffsetToCopy(50, 50), "list test",
		B_TITLED_WINDOW, B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS);
	fRoot = new BView(fWindow->Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
	fRoot->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fWindow->AddChild(fRoot);
	fRecorder = new ListRecorder;
	fWindow->AddHandler(fRecorder);
	fWindow->Show();

	fId = ViewTree::Of(fWindow).displayId;
	fInput.reset(new OffscreenDisplay);
	EXPECT_EQ(fInput->Open(), B_OK);
	DisplayWindowSpec spec;
	spec.frame = fWindow->Frame();
	spec.visible = true;
	EXPECT_EQ(fInput->CreateWindow(fId, spec), B_OK);
	Settle();
}


ListTestWindow::~ListTestWindow()
{
	fInput->Close();
	if (fWindow->Lock()) {
		fWindow->RemoveHandler(fRecorder);
		fWindow->Quit();
	}
	delete fRecorder;
}


bool
ListTestWindow::Lock()
{
	return fWindow->Lock();
}


void
ListTestWindow::Unlock()
{
	fWindow->Unlock();
}


void
ListTestWindow::Add(BView* view)
{
	ASSERT_TRUE(fWindow->Lock());
	fRoot->AddChild(view);
	fWindow->Unlock();
	Settle();
}


void
ListTestWindow::PressKey(const char* name, uint32 modifiers)
{
	ASSERT_EQ(fInput->PressKey(fId, name, modifiers), B_OK);
	_DeliverInput();
}


void
ListTestWindow::TypeText(const char* text)
{
	ASSERT_EQ(fInput->TypeText(fId, text), B_OK);
	_DeliverInput();
}


void
ListTestWindow::Click(BPoint where, uint32 modifiers)
{
	ASSERT_EQ(fInput->Click(fId, where, B_PRIMARY_MOUSE_BUTTON, modifiers),
		B_OK);
	_DeliverInput();
}


void
ListTestWindow::Drag(BPoint from, BPoint to, uint32 modifiers)
{
	ASSERT_EQ(fInput->Drag(fId, from, to, modifiers), B_OK);
	_DeliverInput();
}


void
ListTestWindow::Settle()
{
	// A round trip returns once the window handled all that came before;
	// handling those may post more (a drop, a reply to it, an update), so
	// go on until the window has nothing left to do.
	BMessenger messenger(fWindow);
	for (int32 round = 0; round < 100; round++) {
		BMessage reply;
		BMessage settle(kMsgSettle);
		ASSERT_EQ(messenger.SendMessage(&settle, &reply), B_OK);
		ASSERT_TRUE(fWindow->Lock());
		bool idle = !fWindow->IsMessageWaiting() && !fWindow->NeedsUpdate();
		fWindow->Unlock();
		if (idle && round > 0)
			return;
	}
	ADD_FAILURE() << "the window never became idle";
}


BPoint
ListTestWindow::WindowPoint(const BView* view, BPoint where)
{
	BPoint point = view->ConvertToScreen(where);
	return view->Window()->ConvertFromScreen(point);
}


void
ListTestWindow::_DeliverInput()
{
	DisplayEvent event;
	while (fInput->NextEvent(event)) {
		DisplayEventSource::Default().Deliver(event);
		Settle();
	}
}
