// SPDX-License-Identifier: MIT
#include <Control.h>
#include <InterfaceDefs.h>
#include <String.h>
#include <TypeConstants.h>
#include <View.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <math.h>

#include "AttributeRow.h"
#include "AttributeView.h"
#include "HostFixture.h"
#include "HostWindow.h"


// How the host's rows look, by their pixels.


namespace {

const char* const kLongName = "META:an_attribute_name_much_too_long_for_the_"
							  "room_left_of_the_divider_end";


// The box around the dark pixels of a rectangle of a view, in the view's
// coordinates, in the frame captured last; invalid when there are none.
BRect
InkIn(const OffscreenWindow* window, BView* view, BRect rect)
{
	BRect box(1e6, 1e6, -1e6, -1e6);
	BPoint origin = OffscreenWindow::WindowPoint(view, BPoint(0, 0));
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			rgb_color color = window->CapturedPixel((int32)origin.x + x,
				(int32)origin.y + y);
			if (color.red > 110 || color.green > 110 || color.blue > 110)
				continue;
			box.left = std::min(box.left, (float)x);
			box.top = std::min(box.top, (float)y);
			box.right = std::max(box.right, (float)x);
			box.bottom = std::max(box.bottom, (float)y);
		}
	}
	return box;
}


class RowLookTest : public HostWindowTest {
protected:
	AttributeMap ExtraAttributes() const override
	{
		return {{kLongName, {B_STRING_TYPE, "x"}}};
	}

	// The ink of a row's label, left of the divider, in the view's
	// coordinates.
	BRect LabelInk(const char* name)
	{
		AttributeView* view = Row(name)->View();
		BRect bounds = view->Bounds();
		return InkIn(fWindow.get(), view,
			BRect(0, bounds.top, fHost->Divider() - 1, bounds.bottom));
	}

	// The ink inside a row's value control, in the view's coordinates:
	// inside a field's frame, or all of a check box's box.
	BRect ValueInk(const char* name, float width, bool box)
	{
		BView* control = ValueControl(name);
		// Clear of the field's frame, wherever the pixel grid puts it.
		BRect inside(4, 3, width, control->Bounds().bottom - 3);
		if (box)
			inside = BRect(0, 0, width, control->Bounds().bottom);
		BRect ink = InkIn(fWindow.get(), control, inside);
		ink.OffsetBy(control->Frame().LeftTop());
		return ink;
	}
};


// clang-format off
struct BaselineCase {
	const char*	name;
	// How much of the value control holds its text or its box.
	float		valueWidth;
	// Whether the value is a check box, which stands on the label's
	// letters instead of sharing their baseline.
	bool		box;
};
// clang-format on

} // namespace


// A label and its value share one baseline; a check box stands on the
// line of its label's letters.
TEST_F(RowLookTest, LabelsLineUpWithTheirValues)
{
	const BaselineCase cases[] = {
		{"META:title", 40, false},
		{"META:count", 20, false},
		{"META:done", 16, true},
	};
	fWindow->Capture();

	for (const BaselineCase& test : cases) {
		SCOPED_TRACE(test.name);
		fWindow->Locked([&] {
			BRect label = LabelInk(test.name);
			BRect value = ValueInk(test.name, test.valueWidth, test.box);
			ASSERT_TRUE(label.IsValid());
			ASSERT_TRUE(value.IsValid());
			if (test.box) {
				EXPECT_NEAR((value.top + value.bottom) / 2,
					(label.top + label.bottom) / 2, 1);
			} else
				EXPECT_EQ(value.bottom, label.bottom);
		});
	}
}


// Every other row is shaded over all of it: beside the label, between
// label and value, above, below and right of the value.
TEST_F(RowLookTest, EveryOtherRowIsShadedWhole)
{
	fWindow->Capture();
	rgb_color plain = ui_color(B_PANEL_BACKGROUND_COLOR);
	rgb_color shaded = tint_color(plain, 1.05f);

	fWindow->Locked([&] {
		float divider = fHost->Divider();
		for (int32 i = 0; i < fHost->CountRows(); i++) {
			AttributeRow* row = fHost->RowAt(i);
			SCOPED_TRACE(row->Name());
			EXPECT_EQ(row->IsShaded(), i % 2 == 1);
			rgb_color expected = i % 2 == 1 ? shaded : plain;
			BRect bounds = row->Bounds();
			float middle = floorf(bounds.Height() / 2);
			for (BPoint point : {BPoint(1, 1), BPoint(divider - 3, middle),
					 BPoint(bounds.right - 1, middle),
					 BPoint(divider + 10, bounds.top),
					 BPoint(divider + 10, bounds.bottom)}) {
				BPoint at = OffscreenWindow::WindowPoint(row, point);
				EXPECT_EQ(fWindow->CapturedPixel((int32)at.x, (int32)at.y),
					expected)
					<< "at " << point.x << ", " << point.y;
			}
		}
	});
}


// A label too long for the room left of the divider reaches its view
// shortened in the middle, and shows whole, clear of the row's edge.
TEST_F(RowLookTest, LongLabelsAreShortenedToTheirRoom)
{
	fWindow->Capture();
	fWindow->Locked([&] {
		AttributeView* view = Row(kLongName)->View();
		BString label(view->Label());
		EXPECT_TRUE(label.FindFirst("\xE2\x80\xA6") > 0) << label.String();
		EXPECT_TRUE(label.StartsWith("META:an_")) << label.String();
		EXPECT_TRUE(label.EndsWith("_end")) << label.String();

		BRect ink = LabelInk(kLongName);
		ASSERT_TRUE(ink.IsValid());
		EXPECT_GT(ink.left, 0);
		EXPECT_LE(ink.right, fHost->Divider() - 8);

		// A label that fits reaches its view as it is.
		EXPECT_STREQ(Row("META:count")->View()->Label(), "META:count");
	});
}
