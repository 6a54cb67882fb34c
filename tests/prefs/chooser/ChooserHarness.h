// SPDX-License-Identifier: MIT
#ifndef CHOOSER_HARNESS_H
#define CHOOSER_HARNESS_H

#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <Point.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OffscreenWindow.h"

class BColumnListView;
class MIMEWindow;


// A supertype of a MIME type table with its types and their short
// descriptions, in the order the database would return them.
// clang-format off
struct TableSupertype {
	std::string				name;
	std::vector<std::pair<std::string, std::string>> types;
};
// clang-format on

BMessage MakeTable(const std::vector<TableSupertype>& supertypes);

// n types "<supertype>/t<i>" with the description "Type <i>".
TableSupertype ManyTypes(const char* supertype, int32 count);


// A chooser on the offscreen display, opened from a window of the test
// that records its answers. Input goes in as the display and the controls
// send it; every call returns once the chooser has handled it, and the
// lister runs are waited for by their threads, so nothing sleeps.
// clang-format off
class ChooserHarness {
public:
	// The chooser gets the table and the reply message as the panel
	// hands them over (new BMessage('tm03') when reply is nullptr).
	explicit				ChooserHarness(BMessage* table,
								BMessage* reply = nullptr);
							~ChooserHarness();

							ChooserHarness(const ChooserHarness&) = delete;
			ChooserHarness&	operator=(const ChooserHarness&) = delete;

			MIMEWindow*		Window() const { return fWindow; }
			BColumnListView* List() const;
			void			Locked(const std::function<void()>& function);

			// Waits until the chooser has handled all that came so far.
			void			Settle();
			// Waits until every lister run has ended, then settles, so
			// all that the runs sent has been handled.
			void			WaitForListers();

			// "description|type" for each row, in list order.
			std::vector<std::string> Rows();
			std::vector<std::string> SupertypeItems();
			std::string		MarkedSupertype();
			bool			IsCreateEnabled();

			// Chooses a supertype as the menu does: marks the item and
			// sends its message; does not wait.
			void			ChooseSupertype(int32 index);
			void			ClickRow(int32 index, int32 clicks = 1);
			void			DoubleClickRow(int32 index);
			void			ClickButton(const char* name);
			// What the display sends when the close box is clicked.
			void			PressCloseBox();
			// Sends a message and waits until it has been handled.
			void			Post(BMessage* message);
			// Sends a message and returns at once.
			void			Send(uint32 command);

			// Waits for the chooser to quit by itself.
			void			WaitUntilClosed();
			// Whether the chooser's looper is still there.
			bool			IsOpen() const;

			// What reached the opener so far.
			std::vector<BMessage> Answers();

private:
			bool			_RoundTrip();
			void			_Click(BPoint where, int32 clicks);
			BPoint			_Middle(const char* viewName);

			std::unique_ptr<OffscreenWindow> fOpener;
			MIMEWindow*		fWindow = nullptr;
			BMessenger		fMessenger;
			thread_id		fThread = -1;
			bool			fClosed = false;
};
// clang-format on

#endif // CHOOSER_HARNESS_H
