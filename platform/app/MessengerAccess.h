// SPDX-License-Identifier: MIT
#ifndef MESSENGER_ACCESS_H
#define MESSENGER_ACCESS_H

#include <Messenger.h>

namespace BPrivate {

// The tokens inside a messenger, for the rest of the kit.
// clang-format off
class MessengerAccess {
public:
	static	int32			LooperToken(const BMessenger& messenger)
								{ return messenger.fLooperToken; }
	static	int32			HandlerToken(const BMessenger& messenger)
								{ return messenger.fHandlerToken; }
	static	bool			IsPreferred(const BMessenger& messenger)
								{ return messenger.fPreferredTarget; }
	// clang-format on

	static BMessenger FromTokens(int32 looperToken, int32 handlerToken,
		bool preferred, team_id team)
	{
		BMessenger messenger;
		messenger.fLooperToken = looperToken;
		messenger.fHandlerToken = handlerToken;
		messenger.fPreferredTarget = preferred;
		messenger.fTeam = team;
		return messenger;
	}

	static BMessenger ToPort(int32 portToken)
	{
		BMessenger messenger;
		messenger.fLooperToken = portToken;
		messenger.fTeam = current_team();
		return messenger;
	}
};

} // namespace BPrivate

#endif // MESSENGER_ACCESS_H
