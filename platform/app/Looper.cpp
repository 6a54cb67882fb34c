// SPDX-License-Identifier: MIT
#include <Looper.h>

#include <Message.h>
#include <MessageQueue.h>
#include <Messenger.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "LooperPort.h"
#include "MessageDelivery.h"
#include "TokenRegistry.h"


using BPrivate::LooperPort;
using BPrivate::TokenRegistry;


// clang-format off
struct BLooper::Data {
	// The looper itself is entry 0, put there by the constructor, so a new looper already counts
	// one handler.
	std::vector<BHandler*>			handlers;
	// Keeps the port alive for as long as the looper exists.
	std::shared_ptr<LooperPort>		port;
};
// clang-format on


BLooper::BLooper(const char* name, int32 priority, int32 portCapacity) :
	BHandler(name),
	fData(new Data),
	fPriority(priority)
{
	// A capacity of zero or less selects the default.
	fData->port = std::make_shared<LooperPort>(this, fToken,
		portCapacity > 0 ? portCapacity : B_LOOPER_PORT_DEFAULT_CAPACITY);
	// A plain pointer for quick access; fData->port owns the port, so fPort is good only until
	// fData is deleted.
	fPort = fData->port.get();
	TokenRegistry::Default().AddLooper(this, fData->port);

	fData->handlers.push_back(this);
	_SetLooper(this);

	// The creating thread holds the lock until Run().
	fPort->Lock().Lock();
}


BLooper::~BLooper()
{
	// Passes for a looper that never ran, for one already terminating, and for a delete on the
	// looper's own thread, which is how _LooperThread() ends it.
	if (fRunCalled && !fTerminating && find_thread(NULL) != fThread) {
		fprintf(stderr,
			"BLooper \"%s\" was deleted while running; "
			"Quit() it instead.\n",
			Name() != NULL ? Name() : "");
		abort();
	}

	// This extra reference keeps the port and its lock alive past the delete of fData below.
	// Leaving the registry comes before closing, so that no new caller can find the port while it
	// shuts down.
	std::shared_ptr<LooperPort> port = fData->port;
	TokenRegistry::Default().RemoveLooper(this);
	port->Close();
	port->Lock().Close();

	delete fCurrentMessage;
	fCurrentMessage = NULL;

	// The handlers are detached, not deleted: they stay with whoever made them. Only links to this
	// looper are cut, since those would dangle; links between handlers remain.
	for (BHandler* handler : fData->handlers) {
		if (handler == this)
			continue;
		if (handler->NextHandler() == this)
			handler->fNextHandler = NULL;
		handler->_SetLooper(NULL);
	}
	_SetLooper(NULL);
	delete fData;
	fData = NULL;
}


status_t
BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return _PostMessage(&message, this, NULL);
}


status_t
BLooper::PostMessage(BMessage* message)
{
	return _PostMessage(message, this, NULL);
}


status_t
BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
	BMessage message(command);
	return _PostMessage(&message, handler, replyTo);
}


status_t
BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
	return _PostMessage(message, handler, replyTo);
}


void
BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	switch (message->what) {
		case B_QUIT_REQUESTED:
			// Only a quit request aimed at the looper itself asks QuitRequested(); one sent to
			// another handler reaches it as an ordinary message.
			if (handler == this) {
				_QuitRequested(message);
				break;
			}
			[[fallthrough]];

		default:
			handler->MessageReceived(message);
			break;
	}
}


void
BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}


BMessage*
BLooper::CurrentMessage() const
{
	return fCurrentMessage;
}


BMessage*
BLooper::DetachCurrentMessage()
{
	// The caller owns the message from here on. With the member cleared, _DispatchNext() deletes a
	// null pointer instead.
	BMessage* message = fCurrentMessage;
	fCurrentMessage = NULL;
	return message;
}


BMessageQueue*
BLooper::MessageQueue() const
{
	return fPort->Queue();
}


bool
BLooper::IsMessageWaiting() const
{
	return !fPort->Queue()->IsEmpty();
}


void
BLooper::AddHandler(BHandler* handler)
{
	// A handler that belongs to a looper, even this one, is silently left alone, so it is never
	// listed twice.
	if (handler == NULL || handler->Looper() != NULL)
		return;

	fData->handlers.push_back(handler);
	handler->_SetLooper(this);
	// A next handler chosen beforehand is kept. Otherwise messages the handler does not understand
	// pass on to the looper.
	if (handler->NextHandler() == NULL)
		handler->SetNextHandler(this);
}


bool
BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == NULL || handler == this || handler->Looper() != this)
		return false;

	auto& handlers = fData->handlers;
	handlers.erase(std::remove(handlers.begin(), handlers.end(), handler),
		handlers.end());
	handler->_SetLooper(NULL);
	handler->fNextHandler = NULL;
	if (fPreferred == handler)
		fPreferred = NULL;
	return true;
}


int32
BLooper::CountHandlers() const
{
	return (int32)fData->handlers.size();
}


BHandler*
BLooper::HandlerAt(int32 index) const
{
	if (index < 0 || index >= CountHandlers())
		return NULL;
	return fData->handlers[index];
}


int32
BLooper::IndexOf(BHandler* handler) const
{
	const auto& handlers = fData->handlers;
	auto found = std::find(handlers.begin(), handlers.end(), handler);
	return found != handlers.end() ? (int32)(found - handlers.begin()) : -1;
}


BHandler*
BLooper::PreferredHandler() const
{
	return fPreferred;
}


void
BLooper::SetPreferredHandler(BHandler* handler)
{
	// A handler of another looper, or of none, clears the preference rather than keeping the old
	// one.
	fPreferred = handler != NULL && handler->Looper() == this ? handler : NULL;
}


thread_id
BLooper::Run()
{
	if (fRunCalled)
		return B_ALREADY_RUNNING;

	// The thread does not start until resume_thread(), so fThread, the port's thread and
	// fRunCalled are set before _Loop() can look at them. When spawning fails nothing has changed,
	// and Run() may be called again.
	thread_id thread = spawn_thread(_LooperThread,
		Name() != NULL ? Name() : "looper", fPriority, this);
	if (thread < 0)
		return thread;

	fThread = thread;
	fPort->SetThread(thread);
	fRunCalled = true;
	resume_thread(thread);
	// Gives up the lock held since the constructor; until then the new thread cannot dispatch
	// anything. The looper may be gone right after, hence the local thread id.
	Unlock();
	return thread;
}


void
BLooper::Quit()
{
	if (!fRunCalled) {
		delete this;
		return;
	}
	// On its own thread the looper is only marked: the current handler finishes, _Loop() returns,
	// and _LooperThread() deletes the object.
	if (find_thread(NULL) == fThread) {
		fTerminating = true;
		return;
	}

	// Another thread: it should hold the lock; if it does not, it takes it
	// so that the looper cannot vanish halfway.
	if (!IsLocked() && !Lock())
		return;

	// The looper's thread deletes the looper while this one waits, so what is needed afterwards is
	// copied first and no member is touched below.
	std::shared_ptr<LooperPort> port = fData->port;
	thread_id thread = fThread;
	// The caller may hold the lock several times over; all of it must go, or the looper's thread
	// could never take the lock to handle _QUIT_ and the wait would not end.
	port->Lock().UnlockFully();
	port->DeliverAlways(new BMessage(_QUIT_));
	wait_for_thread(thread, NULL);
}


bool
BLooper::QuitRequested()
{
	return true;
}


bool
BLooper::Lock()
{
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


void
BLooper::Unlock()
{
	fPort->Lock().Unlock();
}


bool
BLooper::IsLocked() const
{
	// Asks the registry, as LockWithTimeout() does; a looper no longer registered counts as not
	// locked.
	std::shared_ptr<LooperPort> port
		= TokenRegistry::Default().LooperPortFor(this);
	return port && port->Lock().IsLockedByCaller();
}


// Goes through the registry, not the looper's members, so that a looper
// that was deleted meanwhile is refused instead of touched.
status_t
BLooper::LockWithTimeout(bigtime_t timeout)
{
	std::shared_ptr<LooperPort> port
		= TokenRegistry::Default().LooperPortFor(this);
	if (!port)
		return B_BAD_VALUE;
	return port->Lock().Lock(timeout);
}


thread_id
BLooper::LockingThread() const
{
	return fPort->Lock().Owner();
}


int32
BLooper::CountLocks() const
{
	return fPort->Lock().CountLocks();
}


thread_id
BLooper::Thread() const
{
	return fThread;
}


team_id
BLooper::Team() const
{
	return current_team();
}


BLooper*
BLooper::LooperForThread(thread_id thread)
{
	return TokenRegistry::Default().LooperForThread(thread);
}


status_t
BLooper::_LooperThread(void* data)
{
	BLooper* looper = static_cast<BLooper*>(data);
	looper->_Loop();
	// Still locked by this thread, as the destructor expects.
	delete looper;
	return B_OK;
}


status_t
BLooper::_PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
	if (message == NULL)
		return B_BAD_VALUE;
	// A null handler passes and leaves the choice of target to the messenger.
	if (handler != NULL && handler->Looper() != this)
		return B_MISMATCHED_VALUES;

	status_t status;
	BMessenger target(handler, this, &status);
	if (status != B_OK)
		return status;
	// The timeout of 0 means that posting does not wait for room in a full queue.
	return target.SendMessage(message, replyTo, 0);
}


// Returns with the lock held once the looper is to end.
void
BLooper::_Loop()
{
	for (;;) {
		// Waits without the lock, so other threads can use the looper meanwhile. Null comes back
		// when, for instance, only display events were served; the loop then just waits again.
		BMessage* message = fPort->WaitForMessage();
		if (message == NULL)
			continue;

		fPort->Lock().Lock();
		_DispatchNext(message);
		if (fTerminating)
			return;
		Unlock();
	}
}


void
BLooper::_DispatchNext(BMessage* message)
{
	// Handled before any target is looked up, so no handler sees it and QuitRequested() is not
	// asked.
	if (message->what == _QUIT_) {
		fTerminating = true;
		delete message;
		return;
	}

	fCurrentMessage = message;
	// Null when the target handler is gone; the message is then deleted without being dispatched.
	BHandler* handler = _TargetOf(message);
	if (handler != NULL)
		DispatchMessage(message, handler);

	// Unless a handler detached it, the message ends here; a sender still
	// waiting for an answer gets B_NO_REPLY now.
	delete fCurrentMessage;
	fCurrentMessage = NULL;
}


BHandler*
BLooper::_TargetOf(BMessage* message)
{
	BPrivate::MessageDelivery* delivery
		= BPrivate::MessageDelivery::Of(message);
	// A message without delivery data is treated like one for the preferred handler, and the
	// looper stands in when none is set.
	if (delivery == NULL || delivery->preferredTarget)
		return fPreferred != NULL ? fPreferred : this;
	if (delivery->target < 0 || delivery->target == fToken)
		return this;

	// The handler may have left since the message was sent.
	return TokenRegistry::Default().HandlerFor(delivery->target, fToken);
}


void
BLooper::_QuitRequested(BMessage* message)
{
	bool quit = QuitRequested();
	// The answer goes out before Quit(), which deletes the looper at once if it never ran.
	if (message->IsSourceWaiting()) {
		BMessage reply(B_REPLY);
		reply.AddBool("result", quit);
		message->SendReply(&reply);
	}
	if (quit)
		Quit();
}
