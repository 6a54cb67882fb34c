// SPDX-License-Identifier: MIT
#ifndef TOKEN_REGISTRY_H
#define TOKEN_REGISTRY_H

#include <OS.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

class BHandler;
class BLooper;

namespace BPrivate {

class LooperPort;
class MessagePort;

// Tokens name handlers and message ports across threads. A messenger
// holds tokens only and resolves them here each time it is used, so a
// target that is gone is simply not found. A looper's port token is the
// looper's handler token.
// clang-format off
class TokenRegistry {
public:
	static	TokenRegistry&	Default();

			int32			NewToken();

	// Handlers
			int32			AddHandler(BHandler* handler);
			void			RemoveHandler(int32 token);
			void			SetHandlerLooper(int32 token, int32 looperToken);
			bool			HandlerBelongsTo(int32 token, int32 looperToken);
	// The handler, if it exists and belongs to that looper. Only safe to
	// use while holding that looper's lock.
			BHandler*		HandlerFor(int32 token, int32 looperToken);

	// Ports
			void			AddPort(int32 token,
								std::shared_ptr<MessagePort> port);
			void			RemovePort(int32 token);
			std::shared_ptr<MessagePort> PortFor(int32 token);

			void			AddLooper(const BLooper* looper,
								std::shared_ptr<LooperPort> port);
			void			RemoveLooper(const BLooper* looper);
			std::shared_ptr<LooperPort> LooperPortFor(int32 token);
			std::shared_ptr<LooperPort> LooperPortFor(const BLooper* looper);
			BLooper*		LooperForThread(thread_id thread);

private:
			struct HandlerEntry {
				BHandler*	handler;
				int32		looperToken;
			};

			std::mutex		fLock;
			std::atomic<int32> fNextToken{1};
			std::unordered_map<int32, HandlerEntry> fHandlers;
			std::unordered_map<int32, std::shared_ptr<MessagePort>> fPorts;
			std::unordered_map<const BLooper*, std::shared_ptr<LooperPort>>
							fLoopers;
};
// clang-format on

} // namespace BPrivate

#endif // TOKEN_REGISTRY_H
