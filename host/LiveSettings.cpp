// SPDX-License-Identifier: MIT
#include "LiveSettings.h"

#include <Application.h>
#include <FindDirectory.h>
#include <Looper.h>
#include <Node.h>
#include <NodeMonitor.h>
#include <Path.h>

#include <string.h>

#include <algorithm>

#include "HostWindow.h"
#include "ViewerSettings.h"


static const char* kDocuments[]
	= {kLabelFile, kPluginFile, kBanFile, kTemplateFile};


LiveSettings::LiveSettings(const char* fallbackFolder) :
	BHandler("live settings"),
	fFallback(fallbackFolder)
{
	BPath path;
	if (find_directory(kSettingsDirectory, &path) == B_OK
		&& path.Append(kSettingsFolder) == B_OK)
		fSettingsFolder = path.Path();
	AddOnCatalog::DefaultFolder(&fAddOnFolder);
	fCurrent = HostSettings::Read(fallbackFolder, true);
}


HostSettingsRef
LiveSettings::Current() const
{
	std::lock_guard<std::mutex> guard(fLock);
	return fCurrent;
}


void
LiveSettings::StartWatching()
{
	fWatching = true;
	_Watch();
}


void
LiveSettings::StopWatching()
{
	fWatching = false;
	stop_watching(this);
}


void
LiveSettings::AddTarget(const BMessenger& target)
{
	fTargets.push_back(target);
}


void
LiveSettings::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_NODE_MONITOR:
			// A burst of changes comes as several messages; the documents
			// are read once, after them.
			if (_Concerns(message) && !fRereadPending) {
				fRereadPending = true;
				Looper()->PostMessage(kMsgReread, this);
			}
			break;

		case kMsgReread:
			fRereadPending = false;
			_Reread();
			break;

		default:
			BHandler::MessageReceived(message);
			break;
	}
}


// Watches are added each time, as a save gives a document a new node;
// the watch of a replaced node ends by itself, and one of a folder above
// a folder that now exists is given up.
void
LiveSettings::_Watch()
{
	if (!fWatching)
		return;
	std::vector<node_ref> waiting;
	waiting.swap(fWaitingIn);
	_WatchFolder(fSettingsFolder);
	_WatchFolder(fAddOnFolder);
	for (const node_ref& ref : waiting) {
		if (std::find(fWaitingIn.begin(), fWaitingIn.end(), ref)
			== fWaitingIn.end())
			watch_node(&ref, B_STOP_WATCHING, this);
	}
	for (const char* name : kDocuments) {
		BString path(fSettingsFolder);
		path << "/" << name;
		_WatchNode(path, B_WATCH_STAT);
	}
}


// The folder, or while it is missing the nearest folder above it, whose
// entries tell when it comes.
void
LiveSettings::_WatchFolder(const BString& path)
{
	BPath folder(path.String());
	while (folder.InitCheck() == B_OK) {
		BNode node(folder.Path());
		node_ref ref;
		if (node.InitCheck() == B_OK && node.GetNodeRef(&ref) == B_OK) {
			_WatchNode(folder.Path(), B_WATCH_DIRECTORY | B_WATCH_NAME);
			if (strcmp(folder.Path(), path.String()) != 0)
				fWaitingIn.push_back(ref);
			return;
		}
		BPath parent;
		if (folder.GetParent(&parent) != B_OK)
			return;
		folder = parent;
	}
}


// A node that cannot be watched (the system's limit, said once by the
// platform) is left unwatched; the others still are.
void
LiveSettings::_WatchNode(const BString& path, uint32 flags)
{
	BNode node(path.String());
	node_ref ref;
	if (node.InitCheck() == B_OK && node.GetNodeRef(&ref) == B_OK)
		watch_node(&ref, flags, this);
}


// The scratch files that a save makes and removes (.NAME.tmp, .NAME.old)
// are not documents; the rename that puts one in place is.
bool
LiveSettings::_Concerns(BMessage* message) const
{
	int32 opcode = message->GetInt32("opcode", 0);
	if (opcode != B_ENTRY_CREATED && opcode != B_ENTRY_REMOVED
		&& opcode != B_ENTRY_MOVED)
		return true;
	for (const char* field : {"name", "from name"}) {
		if (!message->HasString(field))
			continue;
		BString name(message->GetString(field, ""));
		bool scratch = name.StartsWith(".")
			&& (name.EndsWith(".tmp") || name.EndsWith(".old"));
		if (!scratch)
			return true;
	}
	return false;
}


void
LiveSettings::_Reread()
{
	_Watch();
	HostSettingsRef reading
		= HostSettings::Read(fFallback.IsEmpty() ? NULL : fFallback.String(),
			false);
	// A change elsewhere in a watched folder changes nothing shown.
	if (reading->SameAs(*Current()))
		return;
	{
		std::lock_guard<std::mutex> guard(fLock);
		fCurrent = reading;
	}
	_TellWindows();
}


void
LiveSettings::_TellWindows()
{
	BMessage message(kMsgSettingsChanged);
	message.AddPointer("settings", this);
	for (const BMessenger& target : fTargets)
		target.SendMessage(&message);
	if (be_app == NULL)
		return;
	for (int32 i = 0; BWindow* window = be_app->WindowAt(i); i++) {
		if (dynamic_cast<HostWindow*>(window) != NULL)
			window->PostMessage(&message);
	}
}
