// SPDX-License-Identifier: MIT
#include <Application.h>

#include <Message.h>

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include <Window.h>

#include "AppResources.h"
#include "AppWindowList.h"
#include "LaunchRoster.h"
#include "LooperPort.h"


BApplication* be_app = NULL;
BMessenger be_app_messenger;


static const char* kSignaturePrefix = "application/";


// "application/" and a subtype of printable characters without spaces.
static bool
IsValidSignature(const char* signature)
{
	if (signature == NULL || strlen(signature) >= B_MIME_TYPE_LENGTH)
		return false;

	size_t prefixLength = strlen(kSignaturePrefix);
	if (strncasecmp(signature, kSignaturePrefix, prefixLength) != 0)
		return false;

	const char* subtype = signature + prefixLength;
	if (*subtype == '\0')
		return false;
	for (const char* c = subtype; *c != '\0'; c++) {
		if (!isgraph((unsigned char)*c) || *c == '/')
			return false;
	}
	return true;
}


BApplication::BApplication(const char* signature) :
	BLooper("application")
{
	_Init(signature);
}


BApplication::BApplication(const char* signature, status_t* error) :
	BLooper("application")
{
	_Init(signature);
	if (error != NULL)
		*error = fInitError;
}


BApplication::~BApplication()
{
	// Windows do not outlive their application.
	_QuitAllWindows(true);

	if (be_app == this) {
		BPrivate::LaunchRoster::Unregister();
		be_app = NULL;
		be_app_messenger = BMessenger();
	}
}


status_t
BApplication::InitCheck() const
{
	return fInitError;
}


thread_id
BApplication::Run()
{
	if (fInitError != B_OK)
		return fInitError;
	if (fRunCalled)
		return B_ALREADY_RUNNING;

	fThread = find_thread(NULL);
	fPort->SetThread(fThread);
	fRunCalled = true;

	// ReadyToRun() comes before anything already queued.
	BMessage* ready = new BMessage(B_READY_TO_RUN);
	fCurrentMessage = ready;
	DispatchMessage(ready, this);
	delete fCurrentMessage;
	fCurrentMessage = NULL;

	if (!fTerminating) {
		// The lock taken by the constructor; the loop locks per message.
		fPort->Lock().UnlockFully();
		_Loop();
	}
	// Nothing dispatches any more; windows that still lock the
	// application must not wait for that.
	fPort->Lock().UnlockFully();
	return fThread;
}


void
BApplication::Quit()
{
	bool unlock = false;
	if (!IsLocked()) {
		if (!Lock())
			return;
		unlock = true;
	}

	if (!fRunCalled) {
		delete this;
		return;
	}
	if (find_thread(NULL) == fThread)
		fTerminating = true;
	else
		fPort->DeliverAlways(new BMessage(_QUIT_));

	if (unlock)
		Unlock();
}


bool
BApplication::QuitRequested()
{
	return _QuitAllWindows(false);
}


void
BApplication::ReadyToRun()
{
}


// A program that takes no arguments or files comes to the front when a
// later start hands them over, as for a start without any.
void
BApplication::ArgvReceived(int32 /*argc*/, char** /*argv*/)
{
	_Relaunched();
}


void
BApplication::AppActivated(bool /*active*/)
{
}


void
BApplication::RefsReceived(BMessage* /*message*/)
{
	_Relaunched();
}


void
BApplication::AboutRequested()
{
}


void
BApplication::Pulse()
{
}


void
BApplication::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}


void
BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}

	switch (message->what) {
		case B_READY_TO_RUN:
			if (!fReadyToRunCalled) {
				fReadyToRunCalled = true;
				ReadyToRun();
			}
			break;

		case B_ARGV_RECEIVED:
			_ArgvReceived(message);
			break;

		case B_REFS_RECEIVED:
			RefsReceived(message);
			break;

		case B_ABOUT_REQUESTED:
			AboutRequested();
			break;

		case B_APP_ACTIVATED:
			AppActivated(message->GetBool("active", false));
			break;

		case B_PULSE:
			Pulse();
			break;

		case B_SILENT_RELAUNCH:
			_Relaunched();
			break;

		default:
			BLooper::DispatchMessage(message, handler);
			break;
	}
}


status_t
BApplication::GetAppInfo(app_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	if (fInitError != B_OK)
		return fInitError;

	memset(info, 0, sizeof(*info));
	info->thread = fThread >= 0 ? fThread : fMainThread;
	info->team = current_team();
	info->port = -1;
	info->flags = BPrivate::AppLaunchFlags();
	snprintf(info->signature, sizeof(info->signature), "%s", fSignature);
	return B_OK;
}


int32
BApplication::CountWindows() const
{
	return BPrivate::AppWindowList::Count();
}


BWindow*
BApplication::WindowAt(int32 index) const
{
	return BPrivate::AppWindowList::At(index);
}


void
BApplication::_Init(const char* signature)
{
	fMainThread = find_thread(NULL);
	if (!IsValidSignature(signature)) {
		fInitError = B_BAD_VALUE;
		return;
	}
	snprintf(fSignature, sizeof(fSignature), "%s", signature);

	if (be_app != NULL) {
		fInitError = B_ALREADY_RUNNING;
		return;
	}
	be_app = this;
	be_app_messenger = BMessenger(NULL, this);
	fPort->SetServesEvents(true);
	fInitError = B_OK;

	// A program that runs once at a time hands its arguments over to the
	// running instance and ends here.
	if (BPrivate::LaunchRoster::Register(fSignature, BPrivate::AppLaunchFlags(),
			be_app_messenger))
		exit(0);
}


// Another start of this program found it running: come to the front.
void
BApplication::_Relaunched()
{
	for (int32 i = 0; i < CountWindows(); i++) {
		BWindow* window = WindowAt(i);
		if (window == NULL || !window->Lock())
			continue;
		bool shown = !window->IsHidden();
		if (shown)
			window->Activate(true);
		window->Unlock();
		if (shown)
			break;
	}
}


// Each window in turn is locked, asked (unless forced), and quit when it
// agrees; the first that refuses stops the round, and the windows before
// it are gone.
bool
BApplication::_QuitAllWindows(bool force)
{
	for (BLooper* window : BPrivate::AppWindowList::Loopers()) {
		if (!window->Lock())
			continue;
		if (!force && !window->QuitRequested()) {
			window->Unlock();
			return false;
		}
		window->Quit();
	}
	return true;
}


void
BApplication::_ArgvReceived(BMessage* message)
{
	std::vector<char*> argv;
	const char* argument;
	for (int32 i = 0; message->FindString("argv", i, &argument) == B_OK; i++)
		argv.push_back(const_cast<char*>(argument));
	argv.push_back(NULL);
	ArgvReceived((int32)argv.size() - 1, argv.data());
}
