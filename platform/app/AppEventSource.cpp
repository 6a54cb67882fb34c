// SPDX-License-Identifier: MIT
#include "AppEventSource.h"

#include <Application.h>

#include <mutex>

#include "LooperPort.h"
#include "TokenRegistry.h"


namespace BPrivate {


static std::mutex sSourceLock;
static AppEventSource* sSource = NULL;


void
SetAppEventSource(AppEventSource* source)
{
	{
		std::lock_guard<std::mutex> lock(sSourceLock);
		sSource = source;
	}

	// A loop that waits on its queue now has to wait in the source.
	if (be_app != NULL) {
		std::shared_ptr<LooperPort> port
			= TokenRegistry::Default().LooperPortFor(be_app);
		if (port)
			port->WakeWaiter();
	}
}


AppEventSource*
CurrentAppEventSource()
{
	std::lock_guard<std::mutex> lock(sSourceLock);
	return sSource;
}


void
WakeAppEventSource()
{
	std::lock_guard<std::mutex> lock(sSourceLock);
	if (sSource != NULL)
		sSource->Wake();
}


} // namespace BPrivate
