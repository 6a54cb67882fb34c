// SPDX-License-Identifier: MIT
#ifndef ADD_ON_CATALOG_H
#define ADD_ON_CATALOG_H

#include <Message.h>
#include <String.h>
#include <SupportDefs.h>
#include <image.h>

#include <vector>

#include "AttributeView.h"

// One loaded view add-on and its two exports.
// clang-format off
struct ViewAddOn {
	BString					name;
	image_id				image = -1;
	instantiate_view_func	instantiate = NULL;
	supports_func			supports = NULL;
};
// clang-format on


// One add-on of the folder: the name it goes by, which is the leaf of what
// the entry leads to (links followed), and the entry to load it through.
// clang-format off
struct AddOnEntry {
	BString					name;
	BString					path;
};
// clang-format on


// The view add-ons of one folder, loaded in the order in which the viewer
// asks them: first those that the "plugins" document places, by their
// recorded positions, then the folder's other add-ons in name order, with
// an add-on that takes every attribute (FallbackView) after the others. An
// entry that does not load or lacks either export is left out and noted.
// clang-format off
class AddOnCatalog {
public:
							AddOnCatalog();
							~AddOnCatalog();

	// Loads the add-ons of folder; order is the "plugins" document (one
	// int32 field per file name, its value the position), or NULL.
	// Unloads what was loaded before. B_OK once the folder could be read,
	// even when nothing in it loaded.
			status_t		Load(const char* folder, const BMessage* order);
			void			Unload();

	// The user add-ons folder Tarnix/views.
	static	status_t		DefaultFolder(BString* folder);

	// The add-ons of folder in the order described above, whether they
	// load or not, each once under the name it goes by.
	static	status_t		OrderedEntries(const char* folder,
								const BMessage* order,
								std::vector<AddOnEntry>* entries);
	// Only their names.
	static	status_t		OrderedNames(const char* folder,
								const BMessage* order,
								std::vector<BString>* names);

			int32			CountAddOns() const
								{ return (int32)fAddOns.size(); }
			const ViewAddOn* AddOnAt(int32 index) const;
			const ViewAddOn* FindAddOn(const char* name) const;

	// The first add-on whose supports() says yes, or NULL.
			const ViewAddOn* Choose(uint32 type, const char* name) const;

	// Entries that were left out, each "name: reason".
			const std::vector<BString>& Problems() const { return fProblems; }

private:
	static	bool			_TakesEverything(const ViewAddOn& addOn);
	static	status_t		_ReadFolder(const char* folder,
								std::vector<AddOnEntry>* present);
			status_t		_LoadOne(const AddOnEntry& entry);

			std::vector<ViewAddOn> fAddOns;
			std::vector<BString> fProblems;
};
// clang-format on

#endif // ADD_ON_CATALOG_H
