// SPDX-License-Identifier: MIT
#include "ListTestWindow.h"

#include <gtest/gtest.h>

#include "display/OffscreenDisplay.h"
#include "interface/DisplayEventSource.h"
#include "interface/ViewTree.h"

using namespace BPrivate;


// Feeds made-up keys and mouse gestures to the window under test. Each gesture method queues its
// input on the private display fInput under the window's id, then _DeliverInput hands the events
// over and settles the window.
ListTestWindow::ListTestWindow(BRect bounds) :
	OffscreenWindow(bounds)
{
	// A display window of the same id makes its events ours.
	fId = ViewTree::Of(Window()).displayId;
	fInput.reset(new OffscreenDisplay);
	// EXPECT is used because a constructor cannot contain the fatal ASSERT macros, which return
	// from the function.
	EXPECT_EQ(fInput->Open(), B_OK);
	DisplayWindowOptions options;
	options.frame = Window()->Frame();
	options.visible = true;
	EXPECT_EQ(fInput->CreateWindow(fId, options), B_OK);
	Settle();
}


ListTestWindow::~ListTestWindow()
{
	fInput->Close();
}


void
ListTestWindow::PressKey(const char* name, uint32 modifiers)
{
	// If the input is refused, the method returns before anything is delivered.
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
ListTestWindow::DoubleClick(BPoint where)
{
	ASSERT_EQ(fInput->DoubleClick(fId, where), B_OK);
	_DeliverInput();
}


void
ListTestWindow::RightClick(BPoint where)
{
	ASSERT_EQ(fInput->Click(fId, where, B_SECONDARY_MOUSE_BUTTON), B_OK);
	_DeliverInput();
}


void
ListTestWindow::Drag(BPoint from, BPoint to, uint32 modifiers)
{
	ASSERT_EQ(fInput->Drag(fId, from, to, modifiers), B_OK);
	_DeliverInput();
}


void
ListTestWindow::SetClickTime(bigtime_t time)
{
	fInput->SetClickTime(time);
}


void
ListTestWindow::_DeliverInput()
{
	DisplayEvent event;
	// One gesture can queue several events; draining them all leaves none behind for the next
	// gesture.
	while (fInput->NextEvent(event)) {
		DisplayEventSource::Default().Deliver(event);
		Settle();
	}
}
