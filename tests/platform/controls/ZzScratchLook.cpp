/*
 * Draws two windows of controls and writes the results as PNG files under /tmp for a person to
 * look at. Only the window locks are asserted, so no pixel is compared and a wrong picture does
 * not fail a test. Each picture takes the same path: views are changed under the window lock, the
 * lock is released for Capture(), then taken again for UpdateIfNeeded() and the write from the
 * window's render target. The first test does this twice on one window to show two focus and
 * selection states.
 */
#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <StringView.h>
#include <TextControl.h>
#include <Window.h>
#include <gtest/gtest.h>
#include "ControlTestWindow.h"
#include "interface/WindowDrawing.h"
#include "render/PngWriter.h"
#include "interface/LineEditor.h"

TEST(ZzScratch, Look)
{
	ControlTestWindow window(BRect(0, 0, 399, 249));
	BBox* box = new BBox(BRect(10, 10, 389, 150), "box", B_FOLLOW_NONE, B_WILL_DRAW);
	box->SetLabel("Group label");
	window.Add(box);
	BTextControl* tc = new BTextControl(BRect(10, 25, 250, 45), "tc", "Name:", "Hello world", NULL);
	BTextControl* tc2 = new BTextControl(BRect(10, 55, 250, 75), "tc2", "Disabled:", "fixed", NULL);
	BCheckBox* cb = new BCheckBox(BRect(10, 85, 150, 105), "cb", "Check me", NULL);
	BCheckBox* cb2 = new BCheckBox(BRect(160, 85, 300, 105), "cb2", "Off one", NULL);
	BStringView* sv = new BStringView(BRect(10, 110, 200, 125), "sv", "A string view");
	ASSERT_TRUE(window.Lock());
	box->AddChild(tc); box->AddChild(tc2); box->AddChild(cb); box->AddChild(cb2); box->AddChild(sv);
	tc2->SetEnabled(false);
	cb->SetValue(1);
	window.Unlock();
	BButton* b1 = new BButton(BRect(200, 210, 280, 225), "b1", "Revert", NULL);
	BButton* b2 = new BButton(BRect(290, 210, 389, 225), "b2", "Save", NULL);
	// Right and bottom lie before left and top, so this frame has no usable size until
	// ResizeToPreferred() below sets one.
	BButton* b3 = new BButton(BRect(10, 200, 0, 0), "b3", "Preferred", NULL);
	BBox* plain = new BBox(BRect(10, 160, 180, 190), "plain", B_FOLLOW_NONE, B_WILL_DRAW, B_PLAIN_BORDER);
	window.Add(b1); window.Add(b2); window.Add(b3); window.Add(plain);
	ASSERT_TRUE(window.Lock());
	b3->ResizeToPreferred();
	b2->MakeDefault(true);
	tc->MakeFocus(true);
	// The unchecked cast relies on the text control's first child being its LineEditor.
	static_cast<BPrivate::LineEditor*>(tc->ChildAt(0))->Select(2, 7);
	window.Unlock();
	window.Capture();
	ASSERT_TRUE(window.Lock());
	window.Window()->UpdateIfNeeded();
	BPrivate::WriteTargetPng(BPrivate::WindowDrawing::TargetOf(window.Window()), "/tmp/controls-look.png");
	tc->ChildAt(0)->MakeFocus(true);
	// Start and end are equal, so the second picture shows an empty selection where the first had
	// one from 2 to 7.
	static_cast<BPrivate::LineEditor*>(tc->ChildAt(0))->Select(4, 4);
	//cb2
	window.Unlock();
	window.Capture();
	ASSERT_TRUE(window.Lock());
	window.Window()->UpdateIfNeeded();
	BPrivate::WriteTargetPng(BPrivate::WindowDrawing::TargetOf(window.Window()), "/tmp/controls-look2.png");
	window.Unlock();
}

TEST(ZzScratch, InPlace)
{
	ControlTestWindow window(BRect(0, 0, 199, 79));
	BView* area = new BView(BRect(10, 10, 189, 69), "area", B_FOLLOW_NONE, B_WILL_DRAW);
	window.Add(area);
	// The 10 by 10 frame is temporary: MoveTo() and ResizeTo() place the control once it is
	// attached.
	BTextControl* tc = new BTextControl(BRect(0, 0, 10, 10), "fValueEditor", "", "", NULL, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	font_height fh; be_plain_font->GetHeight(&fh);
	// Height of one text line in the plain font, so tc2 follows the font size.
	float h = fh.ascent + fh.descent + fh.leading;
	BTextControl* tc2 = new BTextControl(BRect(20, 30, 170, 30 + h), "int", NULL, "42", NULL, B_FOLLOW_RIGHT, B_WILL_DRAW | B_NAVIGABLE);
	ASSERT_TRUE(window.Lock());
	area->AddChild(tc);
	tc->SetDivider(-2);
	tc->MoveTo(20, 2);
	tc->ResizeTo(120, 16);
	tc->SetText("cell text");
	tc->MakeFocus(true);
	area->AddChild(tc2);
	tc2->ResizeTo(150, h + 8);
	area->SetHighColor(0,0,0);
	window.Unlock();
	window.Capture();
	ASSERT_TRUE(window.Lock());
	window.Window()->UpdateIfNeeded();
	BPrivate::WriteTargetPng(BPrivate::WindowDrawing::TargetOf(window.Window()), "/tmp/controls-inplace.png");
	window.Unlock();
}
