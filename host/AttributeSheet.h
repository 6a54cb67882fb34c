// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTE_SHEET_H
#define ATTRIBUTE_SHEET_H

#include <MimeType.h>
#include <String.h>
#include <SupportDefs.h>

#include <vector>

#include "AddOnCatalog.h"
#include "AttributeRules.h"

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

	// Reads the attributes of the file or folder at path. An attribute
	// that cannot be read is left out.
			status_t		SetTo(const char* path);
			const char*		Path() const { return fPath.String(); }

			int32			CountEntries() const
								{ return (int32)fEntries.size(); }
			SheetEntry*		EntryAt(int32 index);
			SheetEntry*		FindEntry(const char* name);
			const std::vector<LeftOutAttribute>& LeftOut() const
								{ return fLeftOut; }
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
			status_t		Save(int32* written = NULL,
								BString* failedName = NULL);

private:
			status_t		_ReadAttribute(BNode& node, const char* name);
			void			_FindFileType(const char* path);
			status_t		_WriteBack(BNode& node, SheetEntry& entry);
	static	bool			_KeepsTerminator(const SheetEntry& entry);

			const AddOnCatalog&	fCatalog;
			const AttributeRules& fRules;
			const TemplateOrder* fTemplates;
			BString			fPath;
			std::vector<SheetEntry> fEntries;
			std::vector<LeftOutAttribute> fLeftOut;
			BString			fFileType;
			mime_type_source fFileTypeSource = B_MIME_TYPE_GUESSED;
};
// clang-format on

#endif // ATTRIBUTE_SHEET_H
