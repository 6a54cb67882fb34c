// SPDX-License-Identifier: MIT
#include <ListView.h>
#include <ScrollView.h>

#include "ListsTestSupport.h"
#include "interface/WindowDrawing.h"

#include <string>


namespace {

const char* const kRows[]
	= {"Labels", "Plugin Order", "Data Templates", "Bans"};
const uint32 kSelect = 'sp01';
const uint32 kInvoke = 'invk';


// The preferences window's panel list: four rows in a list that a scroll
// view with a vertical bar and a fancy border wraps.
class ListFixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		fRecorder = new Recorder;
		fWindow = new TestWindow;
		fList = new BListView(BRect(5, 5, 100, 340), "LISTVIEW");
		for (const char* row : kRows)
			fList->AddItem(new BStringItem(row));
		fScrollView = new BScrollView("list scroller", fList,
			B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, 0, false, true, B_FANCY_BORDER);

		WindowLocker lock(fWindow);
		BView* background = new BView(fWindow->Bounds(), "background",
			B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		fWindow->AddChild(background);
		background->AddChild(fScrollView);
		fList->MakeFocus(true);
		fWindow->Show();
	}

	// The list does not own its items.
	void TearDown() override
	{
		fWindow->Lock();
		std::vector<BListItem*> items;
		while (BListItem* item = fList->RemoveItem((int32)0))
			items.push_back(item);
		fWindow->Quit();
		for (BListItem* item : items)
			delete item;
		fRecorder->Lock();
		fRecorder->Quit();
	}

	// Sets the selection message and targets the recorder, as the window
	// does once the list is built.
	void Listen()
	{
		WindowLocker lock(fWindow);
		fList->SetSelectionMessage(new BMessage(kSelect));
		fList->SetInvocationMessage(new BMessage(kInvoke));
		fList->SetTarget(fRecorder);
	}

	// Waits for the window's input and then for what it sent.
	std::vector<BMessage> Sent()
	{
		Sync(fWindow);
		Sync(fRecorder);
		return fRecorder->Messages();
	}

	std::vector<int32> SentIndices(uint32 what)
	{
		std::vector<BMessage> matching;
		for (const BMessage& message : Sent()) {
			if (message.what == what)
				matching.push_back(message);
		}
		return Indices(matching);
	}

	// The middle of a row, in window coordinates.
	BPoint RowPoint(int32 index)
	{
		WindowLocker lock(fWindow);
		BRect frame = fList->ItemFrame(index);
		BPoint middle((frame.left + frame.right) / 2,
			(frame.top + frame.bottom) / 2);
		fList->ConvertToScreen(&middle);
		fWindow->ConvertFromScreen(&middle);
		return middle;
	}

	int32 Selected()
	{
		Sync(fWindow);
		WindowLocker lock(fWindow);
		return fList->CurrentSelection();
	}

	// clang-format off
	Recorder*		fRecorder = nullptr;
	TestWindow*		fWindow = nullptr;
	BListView*		fList = nullptr;
	BScrollView*	fScrollView = nullptr;
};
// clang-format on

} // namespace


TEST_F(ListFixture, SelectSendsNothingUntilASelectionMessageIsSet)
{
	{
		WindowLocker lock(fWindow);
		fList->SetTarget(fRecorder);
		fList->Select(0);
	}
	EXPECT_TRUE(Sent().empty());
	EXPECT_EQ(Selected(), 0);

	Listen();
	{
		WindowLocker lock(fWindow);
		// The only selected item again: no change, no message.
		fList->Select(0);
		fList->Select(2);
	}
	std::vector<BMessage> sent = Sent();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, kSelect);
	EXPECT_EQ(sent[0].GetInt32("index", -99), 2);
	void* source = nullptr;
	EXPECT_EQ(sent[0].FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, fList);
	int64 when = 0;
	EXPECT_EQ(sent[0].FindInt64("when", &when), B_OK);
	EXPECT_GT(when, 0);
}


TEST_F(ListFixture, ClicksAndKeysSendTheSelectedIndex)
{
	Listen();

	struct Step {
		const char* name;
		int32 clickRow;
		char key;
		int32 selected;
		bool sends;
	};
	const Step steps[] = {
		{"click row 1", 1, 0, 1, true},
		{"click row 1 again", 1, 0, 1, false},
		{"down", -1, B_DOWN_ARROW, 2, true},
		{"end", -1, B_END, 3, true},
		{"down at the end", -1, B_DOWN_ARROW, 3, false},
		{"home", -1, B_HOME, 0, true},
		{"up at the top", -1, B_UP_ARROW, 0, false},
		{"page down", -1, B_PAGE_DOWN, 3, true},
		{"page up", -1, B_PAGE_UP, 0, true},
		{"click row 3", 3, 0, 3, true},
		{"up", -1, B_UP_ARROW, 2, true},
	};

	std::vector<int32> expected;
	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		if (step.clickRow >= 0)
			Click(fWindow, RowPoint(step.clickRow));
		else
			PressKey(fWindow, Key(step.key));
		if (step.sends)
			expected.push_back(step.selected);
		EXPECT_EQ(SentIndices(kSelect), expected);
		EXPECT_EQ(Selected(), step.selected);
	}
	EXPECT_TRUE(SentIndices(kInvoke).empty());
}


TEST_F(ListFixture, DoubleClickAndEnterInvoke)
{
	Listen();

	Click(fWindow, RowPoint(2), 1);
	Click(fWindow, RowPoint(2), 2);
	EXPECT_EQ(SentIndices(kSelect), std::vector<int32>({2}));
	EXPECT_EQ(SentIndices(kInvoke), std::vector<int32>({2}));

	PressKey(fWindow, Key(B_DOWN_ARROW));
	PressKey(fWindow, "\n");
	EXPECT_EQ(SentIndices(kInvoke), std::vector<int32>({2, 3}));

	// A second click on another row is no double click.
	Click(fWindow, RowPoint(0), 2);
	EXPECT_EQ(SentIndices(kInvoke), std::vector<int32>({2, 3}));
	EXPECT_EQ(Selected(), 0);
}


TEST_F(ListFixture, MultipleSelectionListSendsEverySelectedIndex)
{
	Listen();
	{
		WindowLocker lock(fWindow);
		fList->SetListType(B_MULTIPLE_SELECTION_LIST);
	}

	Click(fWindow, RowPoint(0));
	Click(fWindow, RowPoint(2), 1, B_SHIFT_KEY);
	std::vector<BMessage> sent = Sent();
	ASSERT_EQ(sent.size(), 2u);
	EXPECT_EQ(Indices({sent[1]}), std::vector<int32>({0, 1, 2}));

	Click(fWindow, RowPoint(1), 1, B_COMMAND_KEY);
	sent = Sent();
	ASSERT_EQ(sent.size(), 3u);
	EXPECT_EQ(Indices({sent[2]}), std::vector<int32>({0, 2}));
}


namespace {

// Notes the drags that the list offers.
class DragList : public BListView {
public:
	DragList() :
		BListView(BRect(0, 0, 99, 99), "drag")
	{
	}

	bool InitiateDrag(BPoint point, int32 index, bool wasSelected) override
	{
		offers.push_back({point, index, wasSelected});
		return true;
	}

	// clang-format off
	struct Offer {
		BPoint	point;
		int32	index;
		bool	wasSelected;
	};
	std::vector<Offer> offers;
};
// clang-format on

} // namespace


// Moving a few pixels with the button held offers one drag, from where
// the press was; a press without movement offers none.
TEST(ListDragTest, PressAndMoveOffersOneDrag)
{
	TestWindow* window = new TestWindow;
	DragList* list = new DragList;
	BStringItem first("first");
	BStringItem second("second");
	list->AddItem(&first);
	list->AddItem(&second);
	BPoint press;
	{
		WindowLocker lock(window);
		window->AddChild(list);
		list->Select(1);
		press = BPoint(20, list->ItemFrame(1).top + 2);
		window->Show();
	}

	Click(window, press);
	InjectMouse(window, BPrivate::kDisplayMouseDown, press,
		B_PRIMARY_MOUSE_BUTTON);
	for (float dy : {1.0f, 6.0f, 12.0f}) {
		InjectMouse(window, BPrivate::kDisplayMouseMoved, press + BPoint(0, dy),
			B_PRIMARY_MOUSE_BUTTON);
	}
	InjectMouse(window, BPrivate::kDisplayMouseUp, press + BPoint(0, 12), 0);
	Sync(window);

	window->Lock();
	EXPECT_EQ(list->offers.size(), 1u);
	if (!list->offers.empty()) {
		EXPECT_EQ(list->offers[0].index, 1);
		EXPECT_EQ(list->offers[0].point, press);
		EXPECT_TRUE(list->offers[0].wasSelected);
	}
	list->RemoveItem(&first);
	list->RemoveItem(&second);
	window->Quit();
}


TEST_F(ListFixture, AddingAndRemovingItemsKeepsTheSelection)
{
	Listen();
	{
		WindowLocker lock(fWindow);
		fList->Select(2);
	}
	BListItem* selected;
	{
		WindowLocker lock(fWindow);
		selected = fList->ItemAt(2);

		ASSERT_TRUE(fList->AddItem(new BStringItem("first"), 0));
		EXPECT_EQ(fList->CurrentSelection(), 3);
		EXPECT_EQ(fList->ItemAt(3), selected);

		BStringItem far("far");
		EXPECT_FALSE(fList->AddItem(&far, 99));
		ASSERT_TRUE(fList->AddItem(new BStringItem("last"), 5));
		EXPECT_EQ(fList->CurrentSelection(), 3);

		delete fList->RemoveItem((int32)0);
		EXPECT_EQ(fList->CurrentSelection(), 2);
		EXPECT_EQ(fList->IndexOf(selected), 2);
	}
	// Moving items is no change of selection.
	EXPECT_EQ(SentIndices(kSelect), std::vector<int32>({2}));

	{
		WindowLocker lock(fWindow);
		EXPECT_TRUE(fList->RemoveItem(selected));
		EXPECT_EQ(fList->CurrentSelection(), -1);
		EXPECT_FALSE(selected->IsSelected());
	}
	delete selected;
	// Removing the selected item is.
	EXPECT_EQ(SentIndices(kSelect), std::vector<int32>({2, -1}));

	// Keys move on from the place the selection had.
	{
		WindowLocker lock(fWindow);
		fList->Select(1);
	}
	PressKey(fWindow, Key(B_DOWN_ARROW));
	EXPECT_EQ(Selected(), 2);
}


TEST_F(ListFixture, RowsAreStackedFromTheTop)
{
	WindowLocker lock(fWindow);
	float top = 0;
	for (int32 i = 0; i < fList->CountItems(); i++) {
		BRect frame = fList->ItemFrame(i);
		EXPECT_EQ(frame.top, top);
		EXPECT_EQ(frame.left, 0);
		EXPECT_EQ(frame.right, fList->Bounds().right);
		EXPECT_GT(frame.Height(), 0);
		EXPECT_EQ(fList->IndexOf(BPoint(10, frame.bottom)), i);
		top = frame.bottom + 1;
	}
	EXPECT_EQ(fList->IndexOf(BPoint(10, top)), -1);
	EXPECT_FALSE(fList->ItemFrame(4).IsValid());
}


namespace {

// The window's pixel (x, y) in window coordinates.
rgb_color
PixelAt(BWindow* window, BPoint where)
{
	Sync(window);
	Sync(window);
	std::vector<uint8> pixels;
	int32 width = 0;
	int32 height = 0;
	WindowLocker lock(window);
	BPrivate::WindowDrawing::GetFrame(window, pixels, width, height);
	int32 x = (int32)where.x;
	int32 y = (int32)where.y;
	if (x < 0 || y < 0 || x >= width || y >= height)
		return rgb_color{0, 0, 0, 0};
	const uint8* pixel = pixels.data() + (y * width + x) * 4;
	return rgb_color{pixel[2], pixel[1], pixel[0], 255};
}


void
ExpectColor(rgb_color actual, rgb_color expected)
{
	EXPECT_EQ(actual.red, expected.red);
	EXPECT_EQ(actual.green, expected.green);
	EXPECT_EQ(actual.blue, expected.blue);
}

} // namespace


// White rows, the selected one in the highlight tint, and the focus as
// the scroll view's border in the navigation colour.
TEST_F(ListFixture, DrawsSelectionAndFocus)
{
	{
		WindowLocker lock(fWindow);
		fList->Select(1);
	}
	rgb_color white = ui_color(B_DOCUMENT_BACKGROUND_COLOR);
	BPoint row0 = RowPoint(0);
	BPoint row1 = RowPoint(1);
	// Right of the text, where only the row's background shows.
	row0.x = row1.x = 90;
	ExpectColor(PixelAt(fWindow, row0), white);
	ExpectColor(PixelAt(fWindow, row1),
		tint_color(white, B_HIGHLIGHT_BACKGROUND_TINT));
	ExpectColor(PixelAt(fWindow, RowPoint(3) + BPoint(0, 100)), white);

	// The scroll view's inner ring, at (4, 100) in the window.
	ExpectColor(PixelAt(fWindow, BPoint(4, 100)),
		ui_color(B_KEYBOARD_NAVIGATION_COLOR));
	{
		WindowLocker lock(fWindow);
		fList->MakeFocus(false);
	}
	EXPECT_NE(PixelAt(fWindow, BPoint(4, 100)).blue,
		ui_color(B_KEYBOARD_NAVIGATION_COLOR).blue);
}
