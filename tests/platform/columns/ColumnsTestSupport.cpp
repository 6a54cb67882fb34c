#include "ColumnsTestSupport.h"

#include <Messenger.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include "display/DisplayChooser.h"
#include "interface/DisplayEventSource.h"
#include "interface/WindowDrawing.h"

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


MessageRecorder::MessageRecorder()
	:
	BHandler("recorder")
{
}


void
MessageRecorder::MessageReceived(BMessage* message)
{
	fMessages.push_back(*message);
}


int32
MessageRecorder::CountOf(uint32 what) const
{
	int32 count = 0;
	for (const BMessage& message : fMessages)
		count += message.what == what ? 1 : 0;
	return count;
}


// #pragma mark - ColumnsWindow


ColumnsWindow::ColumnsWindow(BRect bounds)
{
	UseOffscreenDisplay();
	fWindow = new BWindow(bounds.OffsetToCopy(40, 40), "columns",
		B_TITLED_WINDOW, B_NOT_RESIZABLE);
	fRoot = new BView(fWindow->Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
	fRoot->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	fWindow->AddChild(fRoot);
	fRecorder = new MessageRecorder;
	fWindow->AddHandler(fRecorder);
	fWindow->Show();
	Settle();
}


ColumnsWindow::~ColumnsWindow()
{
	if (fWindow->Lock()) {
		fWindow->RemoveHandler(fRecorder);
		fWindow->Quit();
	}
	delete fRecorder;
}


bool
ColumnsWindow::Lock()
{
	return fWindow->Lock();
}


void
ColumnsWindow::Unlock()
{
	fWindow->Unlock();
}


void
ColumnsWindow::Add(BView* view)
{
	ASSERT_TRUE(fWindow->Lock());
	fRoot->AddChild(view);
	fWindow->Unlock();
	Settle();
}


void
ColumnsWindow::MouseDown(BPoint where, int32 clicks, uint32 modifiers)
{
	fButtons = B_PRIMARY_MOUSE_BUTTON;
	_SendMouse(kDisplayMouseDown, where, fButtons, clicks, modifiers);
}


void
ColumnsWindow::MouseMoved(BPoint where)
{
	_SendMouse(kDisplayMouseMoved, where, fButtons, 0, 0);
}


void
ColumnsWindow::MouseUp(BPoint where, uint32 modifiers)
{
	fButtons = 0;
	_SendMouse(kDisplayMouseUp, where, fButtons, 0, modifiers);
}


void
ColumnsWindow::Click(BPoint where, int32 clicks, uint32 modifiers)
{
	MouseDown(where, clicks, modifiers);
	MouseUp(where, modifiers);
}


void
ColumnsWindow::Press(const char* bytes, uint32 modifiers, int32 key)
{
	DisplayEvent event;
	event.kind = kDisplayKeyDown;
	event.when = system_time();
	event.modifiers = modifiers;
	event.key = key;
	snprintf(event.bytes, sizeof(event.bytes), "%s", bytes);
	event.rawChar = (uint8)bytes[0];
	_Post(DisplayEventSource::MessageFor(event));
	event.kind = kDisplayKeyUp;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
ColumnsWindow::Wheel(float deltaY)
{
	DisplayEvent event;
	event.kind = kDisplayMouseWheel;
	event.when = system_time();
	event.wheelY = deltaY;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


void
ColumnsWindow::Settle()
{
	// A round trip returns once the window handled what came before; more
	// catch what those posted in turn.
	BMessenger messenger(fWindow);
	for (int32 i = 0; i < 3; i++) {
		BMessage reply;
		BMessage settle(kMsgSettle);
		ASSERT_EQ(messenger.SendMessage(&settle, &reply), B_OK);
	}
}


void
ColumnsWindow::Capture()
{
	Settle();
	ASSERT_TRUE(fWindow->Lock());
	fWindow->UpdateIfNeeded();
	status_t status = WindowDrawing::GetFrame(fWindow, fPixels, fWidth,
		fHeight);
	fWindow->Unlock();
	ASSERT_EQ(status, B_OK);
}


rgb_color
ColumnsWindow::CapturedPixel(int32 x, int32 y) const
{
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return rgb_color{0, 0, 0, 0};
	const uint8* pixel = fPixels.data() + ((size_t)y * fWidth + x) * 4;
	return rgb_color{pixel[2], pixel[1], pixel[0], pixel[3]};
}


BPoint
ColumnsWindow::WindowPoint(const BView* view, BPoint where)
{
	return view->Window()->ConvertFromScreen(view->ConvertToScreen(where));
}


void
ColumnsWindow::_Post(BMessage* message)
{
	ASSERT_NE(message, nullptr);
	fWindow->PostMessage(message);
	delete message;
}


void
ColumnsWindow::_SendMouse(int32 kind, BPoint where, uint32 buttons,
	int32 clicks, uint32 modifiers)
{
	DisplayEvent event;
	event.kind = (display_event_kind)kind;
	event.when = system_time();
	event.modifiers = modifiers;
	event.where = where;
	event.buttons = buttons;
	event.clicks = clicks;
	_Post(DisplayEventSource::MessageFor(event));
	Settle();
}


// #pragma mark - ProbeList


ProbeList::ProbeList(BRect frame, border_style border, bool horizontalBar)
	:
	BColumnListView(frame, "list", B_FOLLOW_ALL_SIDES, B_WILL_DRAW, border,
		horizontalBar)
{
}


bool
ProbeList::InitiateDrag(BPoint where, bool wasSelected)
{
	fDrags.push_back(Drag{where, wasSelected});
	if (!fStartsDrag)
		return false;
	BMessage message('drag');
	DragMessage(&message, BRect(0, 0, 9, 9));
	return true;
}


void
ProbeList::MessageDropped(BMessage* message, BPoint point)
{
	fDrops.push_back(Drop{message->what, point});
}


void
ProbeList::SelectionChanged()
{
	fSelectionChanges++;
	BColumnListView::SelectionChanged();
}


void
ProbeList::ItemInvoked()
{
	fInvocations++;
	BColumnListView::ItemInvoked();
}


void
ProbeList::KeyDown(const char* bytes, int32 numBytes)
{
	fKeys.push_back(bytes[0]);
	if (fSwallowed.find(bytes[0]) != std::string::npos)
		return;
	BColumnListView::KeyDown(bytes, numBytes);
}


// #pragma mark - Helpers


BRow*
MakeRow(const std::vector<const char*>& texts, float height)
{
	BRow* row = new BRow(height);
	for (size_t i = 0; i < texts.size(); i++)
		row->SetField(new BStringField(texts[i]), (int32)i);
	return row;
}


std::string
NameOf(const BRow* row)
{
	if (row == NULL)
		return "(none)";
	const BStringField* field
		= dynamic_cast<const BStringField*>(row->GetField(0));
	return field != NULL ? field->String() : "(no field)";
}


std::vector<std::string>
Names(BColumnListView* list, BRow* parent)
{
	std::vector<std::string> names;
	for (int32 i = 0; i < list->CountRows(parent); i++)
		names.push_back(NameOf(list->RowAt(i, parent)));
	return names;
}


std::vector<std::string>
SelectionNames(BColumnListView* list)
{
	std::vector<std::string> names;
	for (BRow* row = list->CurrentSelection(); row != NULL;
			row = list->CurrentSelection(row)) {
		names.push_back(NameOf(row));
	}
	return names;
}


void
AddColumns(BColumnListView* list, const std::vector<float>& widths)
{
	for (size_t i = 0; i < widths.size(); i++) {
		BString title;
		title << "Column " << (int32)i;
		list->AddColumn(new BStringColumn(title.String(), widths[i], 10,
			1000, B_TRUNCATE_END), (int32)i);
	}
}


int32
DarkPixels(const ColumnsWindow* window, BRect rect)
{
	int32 count = 0;
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			rgb_color color = window->CapturedPixel(x, y);
			if (color.red < 110 && color.green < 110 && color.blue < 110)
				count++;
		}
	}
	return count;
}
