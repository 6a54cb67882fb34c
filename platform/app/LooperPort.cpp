// SPDX-License-Identifier: MIT
#include "LooperPort.h"

#include <Message.h>

#include "AppEventSource.h"


namespace BPrivate {


LooperPort::LooperPort(BLooper* looper, int32 token, int32 capacity) :
	fLooper(looper),
	fToken(token),
	fCapacity(capacity)
{
}


status_t
LooperPort::Deliver(BMessage* message, bigtime_t timeout)
{
	if (fThread == find_thread(NULL))
		timeout = 0;

	status_t status = fQueue._Push(message, fCapacity, timeout);
	if (status == B_OK && fServesEvents)
		WakeAppEventSource();
	return status;
}


bool
LooperPort::IsOpen() const
{
	return !fClosed;
}


void
LooperPort::DeliverAlways(BMessage* message)
{
	if (fQueue._Push(message, 0, 0) == B_OK && fServesEvents)
		WakeAppEventSource();
}


BMessage*
LooperPort::WaitForMessage()
{
	if (fServesEvents)
		return _PumpUntilMessage();
	return fQueue._Pop(B_INFINITE_TIMEOUT);
}


void
LooperPort::Close()
{
	fClosed = true;
	fQueue._Close();
}


void
LooperPort::WakeWaiter()
{
	fQueue._Wake();
}


// Between messages the display's events are served too, so neither side
// starves the other; with nothing queued the wait happens in the event
// source, which a delivery wakes. The source is pumped once more after a
// message is taken and before it is handled: whatever was asked of the
// display, or happened on it, before that message was posted is then done
// by the time its handler (and any reply) runs. Without that, a message
// posted just after the source's last look, or while the source was
// being installed, would overtake the requests and events before it.
BMessage*
LooperPort::_PumpUntilMessage()
{
	BMessage* message = fQueue._Pop(0);
	if (message == NULL) {
		AppEventSource* source = CurrentAppEventSource();
		if (source == NULL)
			message = fQueue._Pop(B_INFINITE_TIMEOUT);
		else {
			fNextPumpWait = source->PumpEvents(fNextPumpWait);
			message = fQueue._Pop(0);
		}
		if (message == NULL)
			return NULL;
	}

	AppEventSource* source = CurrentAppEventSource();
	if (source != NULL)
		fNextPumpWait = source->PumpEvents(0);
	return message;
}


} // namespace BPrivate
