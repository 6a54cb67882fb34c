// SPDX-License-Identifier: MIT
#ifndef APP_WINDOW_LIST_H
#define APP_WINDOW_LIST_H

#include <SupportDefs.h>

#include <vector>

class BLooper;
class BWindow;

namespace BPrivate {

// The application's windows, behind be_app->CountWindows() and WindowAt()
// and asked in turn when the application is to quit. A window registers
// in its constructor and leaves in its destructor; it is kept as the
// BWindow it is (to hand out) and as its BLooper (to lock, ask and quit).
// clang-format off
class AppWindowList {
public:
	static	void			Add(BWindow* window, BLooper* looper);
	static	void			Remove(BWindow* window);

	static	int32			Count();
	static	BWindow*		At(int32 index);
	// A snapshot, oldest window first.
	static	std::vector<BLooper*> Loopers();
};
// clang-format on

} // namespace BPrivate

#endif // APP_WINDOW_LIST_H
