// SPDX-License-Identifier: MIT
#ifndef _INVOKER_H
#define _INVOKER_H

#include <AppDefs.h>
#include <Messenger.h>

class BHandler;
class BLooper;
class BMessage;

// Sends a stored message to a target: the base of controls and lists.
// The invoker owns its message.
// clang-format off
class BInvoker {
public:
							BInvoker();
							BInvoker(BMessage* message,
								const BHandler* handler,
								const BLooper* looper = NULL);
							BInvoker(BMessage* message, BMessenger target);
	virtual					~BInvoker();

	virtual	status_t		SetMessage(BMessage* message);
			BMessage*		Message() const;
			uint32			Command() const;

	virtual	status_t		SetTarget(const BHandler* handler,
								const BLooper* looper = NULL);
	virtual	status_t		SetTarget(BMessenger messenger);
			bool			IsTargetLocal() const;
			BHandler*		Target(BLooper** looper = NULL) const;
			BMessenger		Messenger() const;

	virtual	status_t		SetHandlerForReply(BHandler* handler);
			BHandler*		HandlerForReply() const;

	// Sends the given message, or the stored one when NULL, as it is:
	// no fields are added. B_BAD_VALUE when there is neither.
	virtual	status_t		Invoke(BMessage* message = NULL);
	// Invoke() with the kind of notice set for InvokeKind() meanwhile.
			status_t		InvokeNotify(BMessage* message,
								uint32 kind = B_CONTROL_INVOKED);

			status_t		SetTimeout(bigtime_t timeout);
			bigtime_t		Timeout() const;

protected:
			uint32			InvokeKind(bool* notify = NULL);
			void			BeginInvokeNotify(uint32 kind = B_CONTROL_INVOKED);
			void			EndInvokeNotify();

private:
							BInvoker(const BInvoker&) = delete;
			BInvoker&		operator=(const BInvoker&) = delete;

			BMessage*		fMessage = NULL;
			BMessenger		fMessenger;
			BHandler*		fReplyTo = NULL;
			bigtime_t		fTimeout = B_INFINITE_TIMEOUT;
			uint32			fNotifyKind = 0;
};
// clang-format on

#endif // _INVOKER_H
