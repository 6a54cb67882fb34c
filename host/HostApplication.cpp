// SPDX-License-Identifier: MIT
#include "HostApplication.h"

#include <Alert.h>
#include <Entry.h>
#include <Path.h>

#include <cstdio>
#include <cstring>

#include "AttributeSheet.h"
#include "FileChecker.h"
#include "HostWindow.h"
#include "LiveSettings.h"
#include "StatusText.h"


static const char* kHostSignature = "application/x-vnd.kelvaro-TarnixHost";

// The first window's frame; each next one is moved by the step, and the
// cascade starts again at the top after kCascadeLength windows, so that
// none opens off the screen.
static const BRect kFirstFrame(80, 80, 559, 439);
static const float kCascadeStep = 24;
static const int32 kCascadeLength = 10;


// A later start of the program has handed its files over and ended in
// the base's constructor; from here on this is the host that runs.
HostApplication::HostApplication(const char* fallbackFolder) :
	BApplication(kHostSignature)
{
	if (InitCheck() != B_OK)
		return;
	fSettings = new LiveSettings(fallbackFolder);
	AddHandler(fSettings);
}


// The windows have gone by now, with the views they made from the
// settings' add-ons.
HostApplication::~HostApplication()
{
	if (fSettings == NULL)
		return;
	fSettings->StopWatching();
	if (Lock()) {
		RemoveHandler(fSettings);
		Unlock();
	}
	delete fSettings;
}


void
HostApplication::SetStartFiles(const std::vector<BString>& paths)
{
	fStartFiles = paths;
}


// A start file that can no longer be opened (gone since the program
// checked it) is told of as the others were.
void
HostApplication::ReadyToRun()
{
	if (fSettings != NULL)
		fSettings->StartWatching();
	for (const BString& path : fStartFiles) {
		BString reason;
		if (OpenFile(path.String(), &reason) != B_OK) {
			fprintf(stderr, "tarnix-host: %s: %s\n", path.String(),
				reason.String());
		}
	}
	fStartFiles.clear();
	if (fSheets.empty()) {
		fExitStatus = 1;
		Quit();
	}
}


// Names handed over by a later start, relative ones taken from the folder
// it ran in. That start has told of those it could not open already, on
// the terminal of the person who started it, so they are passed over.
void
HostApplication::ArgvReceived(int32 argc, char** argv)
{
	const char* folder = NULL;
	if (CurrentMessage() != NULL)
		folder = CurrentMessage()->GetString("cwd", NULL);

	bool options = true;
	for (int32 i = 1; i < argc; i++) {
		const char* name = argv[i];
		if (options && name[0] == '-' && name[1] != '\0') {
			if (strcmp(name, "--") == 0)
				options = false;
			continue;
		}
		BPath path;
		if (name[0] != '/' && folder != NULL)
			path.SetTo(folder, name);
		else
			path.SetTo(name);
		const char* full = path.InitCheck() == B_OK ? path.Path() : name;
		BString reason;
		OpenFile(full, &reason);
	}
}


// Dropped files: whoever dropped them is looking at the screen, so what
// cannot be opened is said there.
void
HostApplication::RefsReceived(BMessage* message)
{
	BString failures;
	entry_ref ref;
	for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
		BPath path(&ref);
		BString reason;
		status_t status = path.InitCheck();
		if (status != B_OK)
			reason = StatusText(status);
		else
			status = OpenFile(path.Path(), &reason);
		if (status != B_OK) {
			failures << "\"" << (ref.name != NULL ? ref.name : "?")
					 << "\": " << reason << "\n";
		}
	}
	if (failures.Length() > 0) {
		BString text("Could not open:\n");
		text << failures;
		text.RemoveLast("\n");
		BAlert* alert = new BAlert("Could not open", text.String(), "OK", NULL,
			NULL, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
		alert->Go(NULL);
	}
}


void
HostApplication::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgWindowClosed:
			_WindowClosed(message);
			break;

		default:
			BApplication::MessageReceived(message);
			break;
	}
}


status_t
HostApplication::OpenFile(const char* path, BString* reason)
{
	status_t status = FileChecker::Check(path, reason);
	if (status != B_OK)
		return status;

	std::unique_ptr<AttributeSheet> sheet(
		new AttributeSheet(fSettings->Current()));
	status = sheet->SetTo(path);
	if (status != B_OK) {
		reason->SetTo(StatusText(status));
		return status;
	}

	HostWindow* window = new HostWindow(_NextFrame(), sheet.get());
	fSheets.push_back(std::move(sheet));
	window->Show();
	return B_OK;
}


BRect
HostApplication::_NextFrame()
{
	float offset = kCascadeStep * (fPlaced % kCascadeLength);
	fPlaced++;
	return kFirstFrame.OffsetByCopy(offset, offset);
}


// The window is gone, so its sheet may go too; the last window takes the
// application with it.
void
HostApplication::_WindowClosed(BMessage* message)
{
	AttributeSheet* sheet = NULL;
	if (message->FindPointer("sheet", (void**)&sheet) == B_OK) {
		for (auto it = fSheets.begin(); it != fSheets.end(); ++it) {
			if (it->get() == sheet) {
				fSheets.erase(it);
				break;
			}
		}
	}
	if (fSheets.empty())
		Quit();
}
