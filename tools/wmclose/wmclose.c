// SPDX-License-Identifier: MIT
/*
 * Asks a window, found by its exact title, to close, the way a window
 * manager's close box does: a WM_DELETE_WINDOW client message. Used by the
 * run script and the end-to-end tests on a virtual display, which has no
 * window manager to do it.
 *
 *   wmclose "Window Title"     exit 0 when the request was sent
 */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <string.h>

static Window
FindWindow(Display* display, Window parent, const char* title)
{
	Window root;
	Window parentOfParent;
	Window* children = NULL;
	unsigned int count = 0;
	char* name = NULL;

	if (XFetchName(display, parent, &name) && name != NULL) {
		int same = strcmp(name, title) == 0;
		XFree(name);
		if (same)
			return parent;
	}
	if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
		return None;

	Window found = None;
	for (unsigned int i = 0; i < count && found == None; i++)
		found = FindWindow(display, children[i], title);
	if (children != NULL)
		XFree(children);
	return found;
}

int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: wmclose \"window title\"\n");
		return 2;
	}
	Display* display = XOpenDisplay(NULL);
	if (display == NULL) {
		fprintf(stderr, "wmclose: no display\n");
		return 2;
	}

	Window window = FindWindow(display, DefaultRootWindow(display), argv[1]);
	if (window == None) {
		fprintf(stderr, "wmclose: no window \"%s\"\n", argv[1]);
		XCloseDisplay(display);
		return 1;
	}

	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(display, window, False, NoEventMask, &event);
	XFlush(display);
	XCloseDisplay(display);
	return 0;
}
