// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTE_SHEET_H
#define ATTRIBUTE_SHEET_H

#include <MimeType.h>
#include <Node.h>
#include <String.h>
#include <SupportDefs.h>

#include <vector>

#include "AddOnCatalog.h"
#include "AttributeRules.h"
#include "HostSettings.h"

class AttributeView;
class BNode;
class TemplateOrder;


// One attribute of the file that the sheet shows, with what the host
// chose for it.
// clang-format off
struct SheetEntry {
	BString					name;
	uint32					type = 0;
	// The bytes as read, or as last written back.
	std::vector<char>		bytes;
	BString					label;
	// The template group the entry is shown under; empty for none.
	BString					group;
	const ViewAddOn*		addOn = NULL;
	// Made by InstantiateView(); owned by whoever shows it.
	AttributeView*			view = NULL;
	// The reading of the settings the view was made with, which keeps
	// its add-on loaded.
	HostSettingsRef			madeWith;
	// The user's edit waits while another program changed or removed
	// the attribute: what the file holds now.
	bool					changedOnDisk = false;
	bool					removedOnDisk = false;
	uint32					diskType = 0;
	std::vector<char>		diskBytes;
	// Set by Refresh(): the bytes changed and the view is to show them.
	bool					valueChanged = false;
};
// clang-format on


// An attribute the sheet does not show, and why.
// clang-format off
struct LeftOutAttribute {
	BString					name;
	uint32					type = 0;
	bool					banned = false;
};
// clang-format on


// The host's work on one file apart from any window: reads the file's
// attributes, leaves out what the rules ban, labels the rest and picks the
// add-on for each; later writes back the values whose views report a
// change. Attributes are shown in name order, or grouped as the
// template of the file's type says when there is one.
// clang-format off
class AttributeSheet {
public:
							AttributeSheet(const AddOnCatalog& catalog,
								const AttributeRules& rules,
								const TemplateOrder* templates = NULL);
	// Follows a reading of the settings, which the sheet holds.
							AttributeSheet(HostSettingsRef settings);

	// Takes a newer reading; Refresh() applies it.
			void			SetSettings(HostSettingsRef settings);

	// Reads the attributes of the file or folder at path. An attribute
	// that cannot be read is left out.
			status_t		SetTo(const char* path);
			const char*		Path() const { return fPath.String(); }
	// Where Save() writes from now on (the file moved), without reading.
			void			SetPath(const char* path);

	// What Refresh() found.
	enum Refreshed {
		kNothingChanged,
		// Only values, of entries whose views stay (valueChanged).
		kValuesChanged,
		// Entries came, went or need new views: the rows are made anew.
		kEntriesChanged
	};
	// Reads the file again (from readPath, or Path() when NULL) under
	// the current settings. An entry whose view the user edited is kept
	// with its view and its add-on, whatever the file or the settings
	// say now; when the file's value differs from the one the edit
	// started from, the entry says so (changedOnDisk). Views of entries
	// that keep their add-on, label and group are kept.
			Refreshed		Refresh(const char* readPath = NULL);

	// Gives every view its starting value back; Refresh() then shows
	// what the file holds.
			void			RevertEdits();

	// Entries the user edited while another program changed them.
			std::vector<BString> Conflicts() const;
	// Gives up the edits of those entries: their views show what the
	// file holds.
			void			KeepDiskValues();

			int32			CountEntries() const
								{ return (int32)fEntries.size(); }
			SheetEntry*		EntryAt(int32 index);
			SheetEntry*		FindEntry(const char* name);
			const std::vector<LeftOutAttribute>& LeftOut() const
								{ return fLeftOut; }
	// False when the file lies on a file system that keeps no attributes
	// at all, so that there is nothing to show or save.
			bool			KeepsAttributes() const
								{ return fKeepsAttributes; }
	// The file's type as the platform tells it (stored, else the
	// desktop's attribute, else guessed), which picks the template;
	// empty when none is known. The text says where it came from.
			const char*		FileType() const { return fFileType.String(); }
			BString			FileTypeText() const;

	// Makes the entry's view through its add-on, labelled with label
	// (the entry's own label when NULL). The sheet remembers it for
	// Save(); the caller owns it, and calls ForgetViews() before it
	// deletes it.
			AttributeView*	InstantiateView(int32 index,
								const char* label = NULL);
			void			ForgetViews();

	// Whether some view reports a change; asks no view for its value.
			bool			HasChanges();

	// Writes back, with its type, each value whose view reports a change,
	// and makes it the view's new starting value. Values that did not
	// change are not touched. A text that was stored with a terminating
	// zero byte is written with one again. Returns the first failure, after trying
	// every changed value; written and failedName (both optional) tell how
	// many were written and which one failed first.
	// The file must be the node that was read: one that was replaced or
	// moved away gives B_ENTRY_NOT_FOUND and nothing is written.
			status_t		Save(int32* written = NULL,
								BString* failedName = NULL);

private:
			status_t		_Read(const char* path);
			bool			_KeepsView(const SheetEntry& before,
								const SheetEntry& now) const;
			void			_Settle(SheetEntry& edited,
								const SheetEntry* now,
								const char* path) const;
			status_t		_ReadAttribute(BNode& node, const char* name);
			void			_FindFileType(const char* path);
			status_t		_WriteBack(BNode& node, SheetEntry& entry);
	static	bool			_KeepsTerminator(const SheetEntry& entry);

			HostSettingsRef	fSettings;
			const AddOnCatalog* fCatalog;
			const AttributeRules* fRules;
			const TemplateOrder* fTemplates;
			BString			fPath;
			node_ref		fNode;
			std::vector<SheetEntry> fEntries;
			std::vector<LeftOutAttribute> fLeftOut;
			BString			fFileType;
			bool			fKeepsAttributes = true;
			mime_type_source fFileTypeSource = B_MIME_TYPE_GUESSED;
};
// clang-format on

#endif // ATTRIBUTE_SHEET_H
