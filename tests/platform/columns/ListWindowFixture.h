// SPDX-License-Identifier: MIT
#ifndef LIST_WINDOW_FIXTURE_H
#define LIST_WINDOW_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>

#include "ColumnsTestSupport.h"

const uint32 kSelectionMessage = 'sel!';
const uint32 kInvocationMessage = 'inv!';


// A list filling a window, with two columns (100 and 80 wide) and the rows
// r0 .. r5, unsorted; its messages go to the window's recorder.
class ListWindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fWindow = new OffscreenWindow(BRect(0, 0, 299, 199), B_NOT_RESIZABLE);
		fList = new ProbeList(fWindow->Root()->Bounds());
		AddColumns(fList, {100, 80});
		fList->SetSortingEnabled(false);
		for (int32 i = 0; i < 6; i++) {
			BString name;
			name << "r" << i;
			BRow* row = MakeRow({name.String(), "value"});
			fRows.push_back(row);
			fList->AddRow(row);
		}
		fList->SetSelectionMessage(new BMessage(kSelectionMessage));
		fList->SetInvocationMessage(new BMessage(kInvocationMessage));
		fList->SetTarget(fWindow->Recorder());
		fWindow->Add(fList);
	}

	void TearDown() override { delete fWindow; }

	void Locked(const std::function<void()>& function)
	{
		ASSERT_TRUE(fWindow->Lock());
		function();
		fWindow->Unlock();
	}

	// A point of the row area, in window coordinates.
	BPoint RowAreaPoint(float x, float y)
	{
		BPoint point;
		Locked([&] {
			point = OffscreenWindow::WindowPoint(fList->ScrollView(),
				BPoint(x, y));
		});
		return point;
	}

	// The middle of the first cell of the shown row at that position,
	// with the 16 pixel rows of the fixture.
	BPoint ShownRow(int32 position, float x = 50)
	{
		return RowAreaPoint(x, 17.0f * position + 8);
	}

	int32 Sent(uint32 what)
	{
		fWindow->Settle();
		return fWindow->Recorder()->CountOf(what);
	}

	// clang-format off
	OffscreenWindow*	fWindow;
	ProbeList*			fList;
	std::vector<BRow*>	fRows;
};
// clang-format on

#endif // LIST_WINDOW_FIXTURE_H
