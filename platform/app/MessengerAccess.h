#ifndef MESSENGER_ACCESS_H
#define MESSENGER_ACCESS_H

#include <Messenger.h>

namespace BPrivate {

// The tokens inside a messenger, for the rest of the kit.
class MessengerAccess {
public:
	static	int32			LooperToken(const BMessenger& messenger)
								{ return messenger.fLooperToken; }
	static	int32			HandlerToken(const BMessenger& messenger)
								{ return messenger.fHandlerToken; }
	static	bool			IsPreferred(const BMessenger& messenger)
								{ return messenger.fPreferredTarget; }

	static	BMessenger		ToPort(int32 portToken)
	{
		BMessenger messenger;
		messenger.fLooperToken = portToken;
		messenger.fTeam = current_team();
		return messenger;
	}
};

}	// namespace BPrivate

#endif	// MESSENGER_ACCESS_H
