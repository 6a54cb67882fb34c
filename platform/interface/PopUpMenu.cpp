// SPDX-License-Identifier: MIT
#include <PopUpMenu.h>

#include <MenuItem.h>

#include "interface/MenuWindow.h"

#include <condition_variable>
#include <memory>
#include <mutex>


using BPrivate::MenuWindow;


namespace {

// What a waiting Go() learns from the menu's window.
// clang-format off
struct Choice {
	std::mutex				lock;
	std::condition_variable	closed;
	bool					done = false;
	BMenuItem*				item = NULL;
};
// clang-format on

} // namespace


BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked,
	menu_layout layout) :
	BMenu(name, layout)
{
	fRadioMode = radioMode;
	fLabelFromMarked = labelFromMarked;
}


BPopUpMenu::~BPopUpMenu()
{
}


BMenuItem*
BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway, bool async)
{
	return Go(where, deliversMessage, openAnyway, BRect(), async);
}


// A synchronous Go() blocks the calling thread until the menu closes, so
// it must not be called on the thread that runs the display (the
// application's).
BMenuItem*
BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway, BRect,
	bool async)
{
	if (Window() != NULL || (CountItems() == 0 && !openAnyway))
		return NULL;

	if (async) {
		bool autoDestruct = fAutoDestruct;
		MenuWindow* window = new MenuWindow(this, where,
			[this, deliversMessage, autoDestruct](BMenuItem* chosen, bool) {
				if (chosen != NULL && deliversMessage)
					chosen->Invoke();
				if (autoDestruct)
					delete this;
			});
		window->StartFromPointer(where);
		window->Show();
		return NULL;
	}

	auto choice = std::make_shared<Choice>();
	MenuWindow* window
		= new MenuWindow(this, where, [choice](BMenuItem* chosen, bool) {
			  std::lock_guard<std::mutex> guard(choice->lock);
			  choice->item = chosen;
			  choice->done = true;
			  choice->closed.notify_all();
		  });
	window->StartFromPointer(where);
	window->Show();

	BMenuItem* chosen;
	{
		std::unique_lock<std::mutex> guard(choice->lock);
		choice->closed.wait(guard, [&choice] { return choice->done; });
		chosen = choice->item;
	}
	if (chosen != NULL && deliversMessage)
		chosen->Invoke();
	return chosen;
}


void
BPopUpMenu::SetAsyncAutoDestruct(bool autoDestruct)
{
	fAutoDestruct = autoDestruct;
}


bool
BPopUpMenu::AsyncAutoDestruct() const
{
	return fAutoDestruct;
}
