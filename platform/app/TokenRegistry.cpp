// SPDX-License-Identifier: MIT
#include "TokenRegistry.h"

#include "LooperPort.h"


namespace BPrivate {


// Maps tokens to handlers and ports, and looper addresses to their ports, for the whole process.
// One lock guards the maps. Ports are handed out as shared pointers and outlive their removal
// while in use; handlers are plain pointers that the registry does not keep alive.
TokenRegistry&
TokenRegistry::Default()
{
	// Never destroyed: loopers may still end while the process exits.
	static TokenRegistry* registry = new TokenRegistry;
	return *registry;
}


int32
TokenRegistry::NewToken()
{
	return fNextToken.fetch_add(1);
}


int32
TokenRegistry::AddHandler(BHandler* handler)
{
	int32 token = NewToken();
	std::lock_guard<std::mutex> lock(fLock);
	// The handler belongs to no looper until SetHandlerLooper replaces the -1.
	fHandlers[token] = HandlerEntry{handler, -1};
	return token;
}


void
TokenRegistry::RemoveHandler(int32 token)
{
	std::lock_guard<std::mutex> lock(fLock);
	fHandlers.erase(token);
}


void
TokenRegistry::SetHandlerLooper(int32 token, int32 looperToken)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fHandlers.find(token);
	// An unknown token is ignored; indexing the map instead would add an entry without a handler.
	if (found != fHandlers.end())
		found->second.looperToken = looperToken;
}


bool
TokenRegistry::HandlerBelongsTo(int32 token, int32 looperToken)
{
	return HandlerFor(token, looperToken) != NULL;
}


BHandler*
TokenRegistry::HandlerFor(int32 token, int32 looperToken)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fHandlers.find(token);
	// The looper must match too, so a token kept from before a handler moved finds nothing.
	if (found == fHandlers.end() || found->second.looperToken != looperToken)
		return NULL;
	return found->second.handler;
}


void
TokenRegistry::AddPort(int32 token, std::shared_ptr<MessagePort> port)
{
	std::lock_guard<std::mutex> lock(fLock);
	fPorts[token] = std::move(port);
}


void
TokenRegistry::RemovePort(int32 token)
{
	// Declared before the lock, so it is destroyed after it; swapped, a port's destructor could
	// run with the registry locked.
	std::shared_ptr<MessagePort> port;
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fPorts.find(token);
	if (found == fPorts.end())
		return;
	// Released after the registry's lock, in case it was the last owner.
	port = std::move(found->second);
	fPorts.erase(found);
}


std::shared_ptr<MessagePort>
TokenRegistry::PortFor(int32 token)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fPorts.find(token);
	return found != fPorts.end() ? found->second : NULL;
}


void
TokenRegistry::AddLooper(const BLooper* looper,
	std::shared_ptr<LooperPort> port)
{
	std::lock_guard<std::mutex> lock(fLock);
	// Copied here first, because the next line moves the port away and leaves it null.
	fPorts[port->Token()] = port;
	fLoopers[looper] = std::move(port);
}


void
TokenRegistry::RemoveLooper(const BLooper* looper)
{
	std::shared_ptr<LooperPort> port;
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fLoopers.find(looper);
	if (found == fLoopers.end())
		return;
	port = std::move(found->second);
	fLoopers.erase(found);
	// The local share keeps the port valid for reading its token, after its looper entry is gone.
	fPorts.erase(port->Token());
}


std::shared_ptr<LooperPort>
TokenRegistry::LooperPortFor(int32 token)
{
	// The cast gives null for a port of another kind, so a reply port's token never passes for a
	// looper's.
	return std::dynamic_pointer_cast<LooperPort>(PortFor(token));
}


std::shared_ptr<LooperPort>
TokenRegistry::LooperPortFor(const BLooper* looper)
{
	// The address serves only as a key and is not followed, so a looper already deleted is simply
	// not found.
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fLoopers.find(looper);
	return found != fLoopers.end() ? found->second : NULL;
}


BLooper*
TokenRegistry::LooperForThread(thread_id thread)
{
	std::lock_guard<std::mutex> lock(fLock);
	// Searches every looper with the lock held, so Thread and Looper must not call back into the
	// registry.
	for (const auto& [looper, port] : fLoopers) {
		if (port->Thread() == thread)
			return port->Looper();
	}
	return NULL;
}


} // namespace BPrivate
