#include "LooperPort.h"

#include <Message.h>

#include "AppEventSource.h"


namespace BPrivate {


LooperPort::LooperPort(BLooper* looper, int32 token, int32 capacity)
	:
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
// source, which a delivery wakes.
BMessage*
LooperPort::_PumpUntilMessage()
{
	AppEventSource* source = CurrentAppEventSource();
	if (source == nullptr)
		return fQueue._Pop(B_INFINITE_TIMEOUT);

	bigtime_t wait = fQueue.IsEmpty() ? fNextPumpWait : 0;
	fNextPumpWait = source->PumpEvents(wait);
	return fQueue._Pop(0);
}


}	// namespace BPrivate
