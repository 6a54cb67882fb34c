// SPDX-License-Identifier: MIT
#include "AppWindowList.h"

#include <algorithm>
#include <mutex>


namespace BPrivate {


namespace {

// clang-format off
struct WindowEntry {
	BWindow*	window;
	BLooper*	looper;
};
// clang-format on

// clang-format off
struct WindowState {
	std::mutex					lock;
	std::vector<WindowEntry>	windows;
};
// clang-format on

// Never destroyed: window threads may still end while the process exits.
WindowState&
State()
{
	static WindowState* state = new WindowState;
	return *state;
}

} // namespace


void
AppWindowList::Add(BWindow* window, BLooper* looper)
{
	WindowState& state = State();
	std::lock_guard<std::mutex> lock(state.lock);
	// Appending keeps the list in order of registration, which Loopers() relies on for oldest
	// first.
	state.windows.push_back(WindowEntry{window, looper});
}


void
AppWindowList::Remove(BWindow* window)
{
	WindowState& state = State();
	std::lock_guard<std::mutex> lock(state.lock);
	state.windows.erase(std::remove_if(state.windows.begin(),
							state.windows.end(),
							[window](const WindowEntry& entry) {
								// Compares addresses only and never follows the pointer, so a
								// window can be removed while it is being destroyed. Removing one
								// that is not listed changes nothing.
								return entry.window == window;
							}),
		state.windows.end());
}


int32
AppWindowList::Count()
{
	WindowState& state = State();
	std::lock_guard<std::mutex> lock(state.lock);
	return (int32)state.windows.size();
}


BWindow*
AppWindowList::At(int32 index)
{
	WindowState& state = State();
	std::lock_guard<std::mutex> lock(state.lock);
	// Checked under the same lock as the access. The list may shrink between a caller's Count()
	// and this call, so a loop over indexes has to expect NULL.
	if (index < 0 || index >= (int32)state.windows.size())
		return NULL;
	return state.windows[index].window;
}


std::vector<BLooper*>
AppWindowList::Loopers()
{
	WindowState& state = State();
	std::lock_guard<std::mutex> lock(state.lock);
	// Callers get a copy because quitting a window leads to Remove(), which takes this same
	// non-recursive lock and changes the list being walked.
	std::vector<BLooper*> loopers;
	for (const WindowEntry& entry : state.windows)
		loopers.push_back(entry.looper);
	return loopers;
}


} // namespace BPrivate
