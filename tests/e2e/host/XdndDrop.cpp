// SPDX-License-Identifier: MIT
//
// xdnd-drop WINDOW URI...: drops files on an X window the way a file
// manager does, speaking the XDND protocol (version 5) from a window of
// its own: enter with the type text/uri-list, a position over the
// target, the drop, then the list itself when the target asks for the
// selection. Ends with status 0 once the target reports the drop
// finished and accepted, 1 when it refuses, is not drop-aware or does not
// answer within ten seconds. xdotool moves and clicks but cannot drag from
// one program to another, so the end-to-end tests use this instead.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const long kVersion = 5;
const int kTimeoutSeconds = 10;

struct Atoms {
	Atom aware;
	Atom selection;
	Atom enter;
	Atom position;
	Atom status;
	Atom drop;
	Atom finished;
	Atom actionCopy;
	Atom uriList;
};


Atoms
MakeAtoms(Display* display)
{
	Atoms atoms;
	atoms.aware = XInternAtom(display, "XdndAware", False);
	atoms.selection = XInternAtom(display, "XdndSelection", False);
	atoms.enter = XInternAtom(display, "XdndEnter", False);
	atoms.position = XInternAtom(display, "XdndPosition", False);
	atoms.status = XInternAtom(display, "XdndStatus", False);
	atoms.drop = XInternAtom(display, "XdndDrop", False);
	atoms.finished = XInternAtom(display, "XdndFinished", False);
	atoms.actionCopy = XInternAtom(display, "XdndActionCopy", False);
	atoms.uriList = XInternAtom(display, "text/uri-list", False);
	return atoms;
}


// The XDND version the window accepts drops with; 0 when it takes none.
long
AwareVersion(Display* display, Window window, const Atoms& atoms)
{
	Atom type;
	int format;
	unsigned long count;
	unsigned long after;
	unsigned char* data = nullptr;
	if (XGetWindowProperty(display, window, atoms.aware, 0, 1, False,
			AnyPropertyType, &type, &format, &count, &after, &data)
			!= Success
		|| data == nullptr)
		return 0;
	long version = count == 1 ? *(long*)data : 0;
	XFree(data);
	return version;
}


void
Send(Display* display, Window target, Atom message, long l0, long l1, long l2,
	long l3, long l4)
{
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xclient.type = ClientMessage;
	event.xclient.display = display;
	event.xclient.window = target;
	event.xclient.message_type = message;
	event.xclient.format = 32;
	event.xclient.data.l[0] = l0;
	event.xclient.data.l[1] = l1;
	event.xclient.data.l[2] = l2;
	event.xclient.data.l[3] = l3;
	event.xclient.data.l[4] = l4;
	XSendEvent(display, target, False, NoEventMask, &event);
	XFlush(display);
}


// Waits for the next event until the deadline; false when none came.
bool
NextEvent(Display* display, const timeval& deadline, XEvent* event)
{
	while (XPending(display) == 0) {
		timeval now;
		gettimeofday(&now, nullptr);
		if (!timercmp(&now, &deadline, <))
			return false;
		timeval left;
		timersub(&deadline, &now, &left);
		fd_set readable;
		FD_ZERO(&readable);
		FD_SET(ConnectionNumber(display), &readable);
		select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr,
			&left);
	}
	XNextEvent(display, event);
	return true;
}


// Hands the list to whoever asks for the selection in a type we have.
void
AnswerSelectionRequest(Display* display, const XSelectionRequestEvent& request,
	const Atoms& atoms, const std::string& list)
{
	XEvent reply;
	memset(&reply, 0, sizeof(reply));
	reply.xselection.type = SelectionNotify;
	reply.xselection.display = display;
	reply.xselection.requestor = request.requestor;
	reply.xselection.selection = request.selection;
	reply.xselection.target = request.target;
	reply.xselection.time = request.time;
	reply.xselection.property = None;
	if (request.selection == atoms.selection
		&& request.target == atoms.uriList) {
		Atom property
			= request.property != None ? request.property : request.target;
		XChangeProperty(display, request.requestor, property, atoms.uriList, 8,
			PropModeReplace, (const unsigned char*)list.data(),
			(int)list.size());
		reply.xselection.property = property;
	}
	XSendEvent(display, request.requestor, False, NoEventMask, &reply);
	XFlush(display);
}


int
Fail(const char* what)
{
	fprintf(stderr, "xdnd-drop: %s\n", what);
	return 1;
}

} // namespace


int
main(int argc, char** argv)
{
	if (argc < 3) {
		fprintf(stderr, "usage: xdnd-drop WINDOW URI...\n");
		return 2;
	}
	Window target = (Window)strtoul(argv[1], nullptr, 0);
	std::string list;
	for (int i = 2; i < argc; i++)
		list += std::string(argv[i]) + "\r\n";

	Display* display = XOpenDisplay(nullptr);
	if (display == nullptr)
		return Fail("cannot open the display");
	Atoms atoms = MakeAtoms(display);

	timeval deadline;
	gettimeofday(&deadline, nullptr);
	deadline.tv_sec += kTimeoutSeconds;

	// A window that has just been made may say that it takes drops a
	// moment after it got its name.
	XSelectInput(display, target, PropertyChangeMask);
	long version = AwareVersion(display, target, atoms);
	XEvent event;
	while (version < 3 && NextEvent(display, deadline, &event))
		version = AwareVersion(display, target, atoms);
	if (version < 3)
		return Fail("the window takes no drops (no XdndAware of version 3+)");
	if (version > kVersion)
		version = kVersion;

	Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0,
		0, 1, 1, 0, 0, 0);
	XSetSelectionOwner(display, atoms.selection, source, CurrentTime);
	if (XGetSelectionOwner(display, atoms.selection) != source)
		return Fail("cannot own the drag's selection");

	// Over the middle of the target, in screen coordinates.
	XWindowAttributes attributes;
	XGetWindowAttributes(display, target, &attributes);
	int x;
	int y;
	Window child;
	XTranslateCoordinates(display, target, DefaultRootWindow(display),
		attributes.width / 2, attributes.height / 2, &x, &y, &child);

	Send(display, target, atoms.enter, (long)source, version << 24,
		(long)atoms.uriList, None, None);
	Send(display, target, atoms.position, (long)source, 0,
		((long)x << 16) | (y & 0xffff), CurrentTime, (long)atoms.actionCopy);

	bool dropped = false;
	while (NextEvent(display, deadline, &event)) {
		if (event.type == SelectionRequest) {
			AnswerSelectionRequest(display, event.xselectionrequest, atoms,
				list);
			continue;
		}
		if (event.type != ClientMessage)
			continue;
		const XClientMessageEvent& message = event.xclient;
		if (message.message_type == atoms.status && !dropped) {
			if ((message.data.l[1] & 1) == 0)
				return Fail("the window does not accept the drop");
			Send(display, target, atoms.drop, (long)source, 0, CurrentTime,
				None, None);
			dropped = true;
		} else if (message.message_type == atoms.finished) {
			if (version >= 5 && (message.data.l[1] & 1) == 0)
				return Fail("the window finished without taking the drop");
			XCloseDisplay(display);
			return 0;
		}
	}
	return Fail(dropped ? "no XdndFinished after the drop"
						: "no XdndStatus for the position");
}
