// SPDX-License-Identifier: MIT
#include "SaveNotice.h"

#include <Alert.h>
#include <StatusWords.h>
#include <View.h>
#include <Window.h>

#include "LoadGuard.h"
#include "SettingsFile.h"

#include <string.h>


// Names are shown up to this many bytes, so a very long one does not
// fill the alert.
static const int32 kShownNameLength = 40;


SaveNotice::SaveNotice(BView* panel, const SettingsFile& file) :
	fPanel(panel),
	fFile(file)
{
}


void
SaveNotice::AddWriteFailure(status_t status, const char* action)
{
	if (status == kSettingsChangedElsewhere) {
		fAskToReplace = true;
		fRevert = strcmp(action, "reverted") == 0;
		return;
	}
	_AddSaveNotes();
	if (status == B_OK)
		return;

	BString text;
	text.SetToFormat("The settings could not be %s: \"%s\" was not "
					 "written (%s). The list still holds what you see, so you "
					 "can try "
					 "again.",
		action, fFile.Path(), ReasonFor(status).String());
	_AddParagraph(fText, text);
}


void
SaveNotice::AddUnstoredNames(const std::vector<BString>& names,
	const char* reason)
{
	if (names.empty())
		return;

	BString list;
	for (const BString& name : names) {
		BString shown = name;
		if (shown.Length() > kShownNameLength) {
			// Cut at a character boundary, never inside a UTF-8 sequence.
			int32 cut = kShownNameLength;
			while (cut > 0 && (shown.ByteAt(cut) & 0xc0) == 0x80)
				cut--;
			shown.Truncate(cut);
			shown << "…";
		}
		if (!list.IsEmpty())
			list << ", ";
		list << "\"" << shown << "\"";
	}

	BString text;
	text.SetToFormat("%s not stored in \"%s\": %s.\n%s",
		names.size() == 1 ? "This name was" : "These names were", fFile.Path(),
		reason, list.String());
	_AddParagraph(fUnstored, text);
}


void
SaveNotice::_AddSaveNotes()
{
	BString text;
	if (fFile.LastSaveKeptCopy()[0] != '\0') {
		text.SetToFormat("\"%s\" did not hold a whole settings document; "
						 "what it held is kept in \"%s\".",
			fFile.Path(), fFile.LastSaveKeptCopy());
		_AddParagraph(fText, text);
	}
	if (fFile.LastSaveMetadataStatus() != B_OK) {
		text.SetToFormat("The new \"%s\" could not keep all the extended "
						 "attributes, or the owner and group, of the old one "
						 "(%s).",
			fFile.Path(), ReasonFor(fFile.LastSaveMetadataStatus()).String());
		_AddParagraph(fText, text);
	}
}


BString
SaveNotice::ReasonFor(status_t status)
{
	if (status == kSettingsNestedTooDeep) {
		return "it holds messages nested deeper than a settings file can be "
			   "read back";
	}
	return BString(status_words(status, B_STATUS_WRITING));
}


void
SaveNotice::_AddParagraph(BString& text, const BString& paragraph)
{
	if (!text.IsEmpty())
		text << "\n\n";
	text << paragraph;
}


// The alert comes up over the panel's window and runs on its own: the
// window goes on while the user reads it.
void
SaveNotice::Show()
{
	if (fAskToReplace) {
		// Nothing was written: the rest is told after the answer.
		LoadGuard::AskToReplaceChanged(fPanel, fFile.Path(), fRevert);
		fAskToReplace = false;
		fText = "";
		fUnstored = "";
		return;
	}
	if (!fUnstored.IsEmpty())
		_AddParagraph(fText, fUnstored);
	fUnstored = "";
	if (fText.IsEmpty())
		return;

	BAlert* alert = new BAlert("Tarnix Prefs", fText.String(), "OK", NULL, NULL,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->SetShortcut(0, B_ESCAPE);

	BWindow* window = fPanel != NULL ? fPanel->Window() : NULL;
	if (window != NULL) {
		BRect frame = window->Frame();
		BRect own = alert->Frame();
		alert->MoveTo(frame.left + (frame.Width() - own.Width()) / 2,
			frame.top + (frame.Height() - own.Height()) / 3);
	}
	alert->Go(NULL);
	fText = "";
}
