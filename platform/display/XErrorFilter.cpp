// SPDX-License-Identifier: MIT
#include "XErrorFilter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>


namespace BPrivate {

namespace {

typedef int (*ErrorHandler)(Display*, XErrorEvent*);
typedef ErrorHandler (*SetErrorHandler)(ErrorHandler);

std::mutex sLock;
std::atomic<ErrorHandler> sPrevious(NULL);


int
FilterError(Display* display, XErrorEvent* error)
{
	if (error->error_code == BadWindow && error->request_code == X_SendEvent)
		return 0;
	ErrorHandler previous = sPrevious.load();
	return previous != NULL ? previous(display, error) : 0;
}

} // namespace


void
InstallXErrorFilter()
{
	// SDL opens libX11 itself; a process without it has nothing to filter.
	void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
	if (library == NULL)
		return;
	SetErrorHandler setHandler
		= (SetErrorHandler)dlsym(library, "XSetErrorHandler");
	if (setHandler != NULL) {
		std::lock_guard<std::mutex> guard(sLock);
		ErrorHandler previous = setHandler(FilterError);
		// Installed again while still in place (SDL set up anew): keep
		// handing on to the handler before it, never to itself.
		if (previous != FilterError)
			sPrevious = previous;
	}
	dlclose(library);
}

} // namespace BPrivate
