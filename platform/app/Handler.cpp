// SPDX-License-Identifier: MIT
#include <Handler.h>

#include <Looper.h>
#include <Message.h>

#include <cstdlib>
#include <cstring>

#include "TokenRegistry.h"


BHandler::BHandler(const char* name) :
	fName(name != NULL ? strdup(name) : NULL),
	fToken(BPrivate::TokenRegistry::Default().AddHandler(this))
{
}


BHandler::~BHandler()
{
	// A handler deleted while it still belongs to a looper leaves it first,
	// so the looper never dispatches to freed memory.
	if (fLooper != NULL && fLooper != this) {
		BLooper* looper = fLooper;
		if (looper->Lock()) {
			looper->RemoveHandler(this);
			looper->Unlock();
		}
	}
	BPrivate::TokenRegistry::Default().RemoveHandler(fToken);
	free(fName);
}


void
BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != NULL) {
		fNextHandler->MessageReceived(message);
		return;
	}
	if (message->IsSourceWaiting())
		message->SendReply(B_MESSAGE_NOT_UNDERSTOOD);
}


BLooper*
BHandler::Looper() const
{
	return fLooper;
}


void
BHandler::SetName(const char* name)
{
	free(fName);
	fName = name != NULL ? strdup(name) : NULL;
}


const char*
BHandler::Name() const
{
	return fName;
}


// The next handler has to live in the same looper; anything else is
// ignored, as is a handler naming itself.
void
BHandler::SetNextHandler(BHandler* handler)
{
	if (handler == this)
		return;
	if (handler != NULL && handler->fLooper != NULL && fLooper != NULL
		&& handler->fLooper != fLooper)
		return;
	fNextHandler = handler;
}


BHandler*
BHandler::NextHandler() const
{
	return fNextHandler;
}


bool
BHandler::LockLooper()
{
	return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


status_t
BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	BLooper* looper = fLooper;
	if (looper == NULL)
		return B_BAD_VALUE;

	status_t status = looper->LockWithTimeout(timeout);
	if (status != B_OK)
		return status;

	// The handler may have moved while we waited for the lock.
	if (fLooper != looper) {
		looper->Unlock();
		return B_MISMATCHED_VALUES;
	}
	return B_OK;
}


void
BHandler::UnlockLooper()
{
	if (fLooper != NULL)
		fLooper->Unlock();
}


void
BHandler::_SetLooper(BLooper* looper)
{
	fLooper = looper;
	BPrivate::TokenRegistry::Default().SetHandlerLooper(fToken,
		looper != NULL ? looper->fToken : -1);
}
