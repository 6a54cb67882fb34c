// SPDX-License-Identifier: MIT
#include "PApplication.h"

#include "PWindow.h"

#include <Message.h>


// Prints each message that reaches its handler before passing it on, and creates the window only
// once the message loop is ready to run.
static const char* kAppSignature = "application/x-vnd.vorne.tarnix.prefs";


PApplication::PApplication() :
	BApplication(kAppSignature)
{
}


PApplication::~PApplication()
{
}


void
PApplication::MessageReceived(BMessage* message)
{
	message->PrintToStream();
	BApplication::MessageReceived(message);
}


bool
PApplication::QuitRequested()
{
	return true;
}


void
PApplication::ReadyToRun()
{
	fWindow = new PWindow();
}
