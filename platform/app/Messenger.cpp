// SPDX-License-Identifier: MIT
#include <Messenger.h>

#include <Application.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include <tuple>

#include "LooperPort.h"
#include "MessageSender.h"
#include "TokenRegistry.h"


using BPrivate::LooperPort;
using BPrivate::TokenRegistry;


// Addresses a looper, or a handler in it, by registry tokens rather than pointers, so a messenger
// can outlive its target without dangling. SetTo fills in the tokens; Target, the locking calls
// and IsValid look them up afresh, so their answers hold only for that moment. The sending
// overloads funnel into two: one hands the message to SendCopy with a reply address, the other
// blocks in SendAndWait for the answer.
BMessenger::BMessenger()
{
}


BMessenger::BMessenger(const BHandler* handler, const BLooper* looper,
	status_t* result)
{
	status_t status = SetTo(handler, looper);
	if (result != NULL)
		*result = status;
}


// A handler is reached through the looper it belongs to (looper, if given,
// must be that one); a looper alone means its preferred handler.
status_t
BMessenger::SetTo(const BHandler* handler, const BLooper* looper)
{
	*this = BMessenger();

	if (handler != NULL) {
		const BLooper* owner = handler->Looper();
		if (owner == NULL)
			return B_BAD_HANDLER;
		if (looper != NULL && looper != owner)
			return B_MISMATCHED_VALUES;
		fLooperToken = owner->fToken;
		fHandlerToken = handler->fToken;
	} else {
		// The looper is found by its address and not touched: it may be
		// gone already, or go while this runs.
		std::shared_ptr<LooperPort> port = looper != NULL
			? TokenRegistry::Default().LooperPortFor(looper)
			: NULL;
		if (!port)
			return B_BAD_VALUE;
		fLooperToken = port->Token();
		fPreferredTarget = true;
	}
	// Every failure returns before this, leaving the team at its reset value.
	fTeam = current_team();
	return B_OK;
}


bool
BMessenger::IsTargetLocal() const
{
	return fTeam >= 0 && fTeam == current_team();
}


BHandler*
BMessenger::Target(BLooper** looper) const
{
	if (looper != NULL)
		*looper = NULL;

	std::shared_ptr<LooperPort> port
		= TokenRegistry::Default().LooperPortFor(fLooperToken);
	if (!port || !port->IsOpen())
		return NULL;
	// Filled in before the handler is looked up, so a null result with a looper means the
	// preferred handler or a handler that has left.
	if (looper != NULL)
		*looper = port->Looper();
	if (fPreferredTarget)
		return NULL;
	return TokenRegistry::Default().HandlerFor(fHandlerToken, fLooperToken);
}


bool
BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


status_t
BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	// Holding a share keeps the port alive through a long wait, even if the looper is removed
	// meanwhile.
	std::shared_ptr<LooperPort> port
		= TokenRegistry::Default().LooperPortFor(fLooperToken);
	if (!port)
		return B_BAD_VALUE;

	status_t status = port->Lock().Lock(timeout);
	// The looper may close while this waits. The lock is given back then, so the caller must
	// unlock only after B_OK.
	if (status == B_OK && !port->IsOpen()) {
		port->Lock().Unlock();
		status = B_BAD_PORT_ID;
	}
	return status;
}


status_t
BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}


status_t
BMessenger::SendMessage(BMessage* message, BHandler* replyTo,
	bigtime_t timeout) const
{
	// A reply handler outside any looper cannot take replies; they go to
	// the application then, as with no handler at all.
	BMessenger replyMessenger;
	if (replyTo != NULL)
		replyMessenger.SetTo(replyTo);
	return SendMessage(message, replyMessenger, timeout);
}


status_t
BMessenger::SendMessage(BMessage* message, BMessenger replyTo,
	bigtime_t timeout) const
{
	if (message == NULL)
		return B_BAD_VALUE;

	BPrivate::Envelope envelope;
	// A negative looper token means there is no reply target.
	envelope.replyTo = replyTo.fLooperToken >= 0 ? replyTo : be_app_messenger;
	return BPrivate::SendCopy(*this, *message, envelope, timeout);
}


status_t
BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
	BMessage message(command);
	return SendMessage(&message, reply);
}


status_t
BMessenger::SendMessage(BMessage* message, BMessage* reply,
	bigtime_t deliveryTimeout, bigtime_t replyTimeout) const
{
	if (message == NULL || reply == NULL)
		return B_BAD_VALUE;

	return BPrivate::SendAndWait(*this, *message, BPrivate::Envelope(), reply,
		deliveryTimeout, replyTimeout);
}


bool
BMessenger::IsValid() const
{
	TokenRegistry& registry = TokenRegistry::Default();
	// PortFor and not LooperPortFor, so a messenger to a reply port is valid too, until that port
	// is answered or closed.
	std::shared_ptr<BPrivate::MessagePort> port
		= registry.PortFor(fLooperToken);
	if (!port || !port->IsOpen())
		return false;
	if (fHandlerToken < 0 || fPreferredTarget)
		return true;
	// A handler moved from looper 5 to looper 9 makes a messenger holding 5 invalid, though both
	// still exist.
	return registry.HandlerBelongsTo(fHandlerToken, fLooperToken);
}


team_id
BMessenger::Team() const
{
	return fTeam;
}


bool
BMessenger::operator==(const BMessenger& other) const
{
	return fTeam == other.fTeam && fLooperToken == other.fLooperToken
		&& fHandlerToken == other.fHandlerToken
		&& fPreferredTarget == other.fPreferredTarget;
}


bool
BMessenger::operator!=(const BMessenger& other) const
{
	return !(*this == other);
}


bool
BMessenger::operator<(const BMessenger& other) const
{
	// Uses the same four fields as operator==, so ordering and equality agree. Within a team,
	// looper token 7 sorts before 9 whatever the handlers are.
	return std::tie(fTeam, fLooperToken, fHandlerToken, fPreferredTarget)
		< std::tie(other.fTeam, other.fLooperToken, other.fHandlerToken,
			other.fPreferredTarget);
}
