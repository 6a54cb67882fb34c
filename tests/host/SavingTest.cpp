// SPDX-License-Identifier: MIT
#include <Alert.h>
#include <Button.h>
#include <Messenger.h>
#include <OS.h>
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeView.h"
#include "HostFixture.h"
#include "HostWindow.h"
#include "app/AppWindowList.h"


// When the host writes, what Save offers and what closing asks.


namespace {

// clang-format off
struct TerminatorCase {
	const char*	name;
	uint32		type;
	std::string	stored;
	const char*	typed;
	std::string	written;
};
// clang-format on


class TerminatorTest : public HostWindowTest,
					   public testing::WithParamInterface<TerminatorCase> {
protected:
	AttributeMap ExtraAttributes() const override
	{
		return {{"META:edited", {GetParam().type, GetParam().stored}}};
	}
};

const TerminatorCase kTerminatorCases[] = {
	{"StringWithZero", B_STRING_TYPE, std::string("abc", 4), "d",
		std::string("abcd", 5)},
	{"StringWithout", B_STRING_TYPE, "abc", "d", "abcd"},
	{"MimeStringWithZero", B_MIME_STRING_TYPE, std::string("text/x", 7), "y",
		std::string("text/xy", 8)},
	{"EmptyString", B_STRING_TYPE, "", "n", "n"},
};

} // namespace


// A text stored with a terminating zero byte is written back with one, as
// it was stored; one stored without stays without.
TEST_P(TerminatorTest, TextKeepsTheFormItWasStoredIn)
{
	const TerminatorCase& test = GetParam();
	ClickIn("META:edited");
	fWindow->Type(test.typed);
	ClickSave();

	EXPECT_EQ(Status(), "Saved 1 changed attribute.");
	AttributeMap expected = SampleAttributes();
	expected["META:edited"] = {test.type, test.written};
	EXPECT_EQ(ReadAttributes(fPath), expected);

	// Written again after another edit, still in that form.
	ClickIn("META:edited");
	fWindow->Type(test.typed);
	ClickSave();
	std::string twice = test.written;
	twice.insert(std::string(test.written.c_str()).size(), test.typed);
	EXPECT_EQ(ReadAttributes(fPath)["META:edited"].bytes, twice);
}

INSTANTIATE_TEST_SUITE_P(Host, TerminatorTest,
	testing::ValuesIn(kTerminatorCases),
	[](const testing::TestParamInfo<TerminatorCase>& info) {
		return std::string(info.param.name);
	});


// Save is offered only while a view reports a change: not at the start,
// not once an edit is undone, not after saving.
TEST_F(HostWindowTest, SaveIsOnOnlyWhileAValueDiffers)
{
	EXPECT_FALSE(SaveEnabled());

	ClickIn("META:title");
	fWindow->Type("!");
	EXPECT_TRUE(SaveEnabled());
	fWindow->PressBackspace(1);
	EXPECT_FALSE(SaveEnabled());

	BPoint box;
	fWindow->Locked([&] {
		box = OffscreenWindow::WindowPoint(ValueControl("META:done"),
			BPoint(6, 6));
	});
	fWindow->Click(box);
	EXPECT_TRUE(SaveEnabled());
	fWindow->Click(box);
	EXPECT_FALSE(SaveEnabled());

	fWindow->Click(box);
	ClickSave();
	EXPECT_EQ(Status(), "Saved 1 changed attribute.");
	EXPECT_FALSE(SaveEnabled());
}


namespace {

// A view that counts how often it is asked for its value.
class CountingView : public AttributeView {
public:
	CountingView() :
		AttributeView(BRect(0, 0, 100, 20), "counting", "Counting", nullptr,
			B_FOLLOW_ALL, B_WILL_DRAW)
	{
	}

	void SetEnabled(bool) override {}
	void SetAlignment(alignment, alignment) override {}
	void GetAlignment(alignment*, alignment*) override {}
	void SetDivider(float) override {}
	float Divider() const override { return 100; }
	uint32 Length() override { return 1; }
	const char* Value() override
	{
		fValueCalls++;
		return "x";
	}
	bool HasChanged() override { return fChanged; }
	status_t SetValue(const char*, uint32) override { return B_OK; }

	// clang-format off
	int32	fValueCalls = 0;
	bool	fChanged = false;
};
// clang-format on

} // namespace


// Whether there is anything to save is the views' HasChanged(), never a
// comparison of values: a view's Value() may make its text the new
// starting point.
TEST_F(HostFileTest, ChangesAreAskedOfTheViewsOnly)
{
	AttributeSheet sheet(fCatalog, fRules);
	ASSERT_EQ(sheet.SetTo(fPath.c_str()), B_OK);
	CountingView first;
	CountingView second;
	sheet.FindEntry("META:title")->view = &first;
	sheet.FindEntry("META:count")->view = &second;

	EXPECT_FALSE(sheet.HasChanges());
	second.fChanged = true;
	EXPECT_TRUE(sheet.HasChanges());
	EXPECT_EQ(first.fValueCalls + second.fValueCalls, 0);
	sheet.ForgetViews();
}


namespace {

// clang-format off
struct CloseCase {
	const char*	name;
	// The button pressed in the question.
	int32		answer;
	bool		closes;
	bool		writes;
};
// clang-format on


// A host window that notes that it quits, and stays, so that the test
// can look at it afterwards; the test's end quits it.
class StayingHostWindow : public HostWindow {
public:
	StayingHostWindow(BRect frame, AttributeSheet* sheet) :
		HostWindow(frame, sheet)
	{
	}

	// Only a quit the window asks of itself, on its own thread, is held.
	void Quit() override
	{
		if (find_thread(nullptr) == Thread()) {
			fQuit = true;
			return;
		}
		HostWindow::Quit();
	}

	// clang-format off
	bool	fQuit = false;
};
// clang-format on


class CloseFixture : public HostWindowTest {
protected:
	HostWindow* MakeHost(BRect frame, AttributeSheet* sheet) override
	{
		return new StayingHostWindow(frame, sheet);
	}

	BAlert* OpenAlert()
	{
		for (int32 i = 0; i < BPrivate::AppWindowList::Count(); i++) {
			BAlert* alert
				= dynamic_cast<BAlert*>(BPrivate::AppWindowList::At(i));
			if (alert != nullptr)
				return alert;
		}
		return nullptr;
	}

	void AskToClose()
	{
		BMessenger(fHost).SendMessage(B_QUIT_REQUESTED);
		fWindow->Settle();
	}

	// Presses a button of the alert and waits until the alert has gone
	// and the host has done what the answer asks.
	void Answer(BAlert* alert, int32 index)
	{
		thread_id alertThread = alert->Thread();
		ASSERT_TRUE(alert->Lock());
		alert->ButtonAt(index)->Invoke();
		alert->Unlock();
		status_t result;
		wait_for_thread(alertThread, &result);
		fWindow->Settle();
	}

	bool HostQuit()
	{
		bool quit = false;
		fWindow->Locked(
			[&] { quit = static_cast<StayingHostWindow*>(fHost)->fQuit; });
		return quit;
	}
};


// clang-format off
class ClosingTest : public CloseFixture,
	public testing::WithParamInterface<CloseCase> {
};
// clang-format on

const CloseCase kCloseCases[] = {
	{"Cancel", HostWindow::kCancelClose, false, false},
	{"DontSave", HostWindow::kCloseWithoutSaving, true, false},
	{"Save", HostWindow::kSaveAndClose, true, true},
};

} // namespace


// Closing with a changed value asks Save, Don't Save or Cancel; the
// window stays for Cancel, and goes for the others, with the change
// written only for Save.
TEST_P(ClosingTest, ClosingWithAChangeAsksFirst)
{
	const CloseCase& test = GetParam();
	ClickIn("META:title");
	fWindow->Type("!");
	AskToClose();

	BAlert* alert = OpenAlert();
	ASSERT_NE(alert, nullptr);
	std::vector<std::string> buttons;
	ASSERT_TRUE(alert->Lock());
	for (int32 i = 0; i < alert->CountButtons(); i++)
		buttons.push_back(alert->ButtonAt(i)->Label());
	EXPECT_STREQ(alert->Text(),
		"Save the changes to the attributes of \"sample\" before closing?");
	alert->Unlock();
	EXPECT_EQ(buttons,
		(std::vector<std::string>{"Cancel", "Don't Save", "Save"}));
	EXPECT_FALSE(HostQuit());

	// Asked again while the question is open, the host asks once.
	AskToClose();
	EXPECT_EQ(OpenAlert(), alert);

	Answer(alert, test.answer);
	EXPECT_EQ(OpenAlert(), nullptr);
	EXPECT_EQ(HostQuit(), test.closes);
	AttributeMap expected = SampleAttributes();
	if (test.writes)
		expected["META:title"].bytes = "hello!";
	EXPECT_EQ(ReadAttributes(fPath), expected);
}

INSTANTIATE_TEST_SUITE_P(Host, ClosingTest, testing::ValuesIn(kCloseCases),
	[](const testing::TestParamInfo<CloseCase>& info) {
		return std::string(info.param.name);
	});


// Without a change the window closes at once.
TEST_F(CloseFixture, ClosingWithoutChangesAsksNothing)
{
	AskToClose();
	EXPECT_TRUE(HostQuit());
	EXPECT_EQ(OpenAlert(), nullptr);
	EXPECT_EQ(ReadAttributes(fPath), SampleAttributes());
}
