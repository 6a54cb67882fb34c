// SPDX-License-Identifier: MIT
#ifndef LIVE_SETTINGS_H
#define LIVE_SETTINGS_H

#include <Handler.h>
#include <Messenger.h>
#include <Node.h>
#include <String.h>

#include <mutex>
#include <vector>

#include "HostSettings.h"

// Keeps the host's reading of the settings current: watches the four
// settings documents, the folder that holds them (a save renames a new
// file into place) and the add-ons folder, and after a change reads them
// again and tells every host window (kMsgSettingsChanged). A folder that
// does not exist yet is waited for in the nearest one that does. The
// handler runs in the application's looper.
// clang-format off
class LiveSettings : public BHandler {
public:
	// Reads the settings at once; see HostSettings::Read().
							LiveSettings(const char* fallbackFolder);

	// The current reading; any thread may ask.
			HostSettingsRef	Current() const;

	// Starts watching; the handler must be in a running looper's list.
			void			StartWatching();
			void			StopWatching();

	// Tells this target too (the application's host windows are told
	// anyway).
			void			AddTarget(const BMessenger& target);

	virtual	void			MessageReceived(BMessage* message) override;

	// Sent to each window after a new reading, with the pointer
	// "settings" to this object.
	static	const uint32	kMsgSettingsChanged = 'hset';

private:
	static	const uint32	kMsgReread = 'hrer';

			void			_Watch();
			void			_WatchFolder(const BString& path);
			void			_WatchNode(const BString& path, uint32 flags);
			bool			_Concerns(BMessage* message) const;
			void			_Reread();
			void			_TellWindows();

			BString			fFallback;
			BString			fSettingsFolder;
			BString			fAddOnFolder;
			mutable std::mutex fLock;
			HostSettingsRef	fCurrent;
			std::vector<BMessenger> fTargets;
			// Folders watched while the folder below them is missing.
			std::vector<node_ref> fWaitingIn;
			bool			fWatching = false;
			bool			fRereadPending = false;
};
// clang-format on

#endif // LIVE_SETTINGS_H
