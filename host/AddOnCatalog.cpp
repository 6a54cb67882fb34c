// SPDX-License-Identifier: MIT
#include "AddOnCatalog.h"

#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Path.h>

#include <algorithm>

#include "SettingsNames.h"
#include "StatusText.h"


// Places the recorded names the way the Plugin Order panel lists them:
// each at its position among those placed before it, or at the end when
// the position is negative or past the end.
static std::vector<BString>
RecordedOrder(const BMessage* order)
{
	std::vector<BString> recorded;
	if (order == NULL)
		return recorded;

	const char* name;
	type_code type;
	for (int32 i = 0; order->GetInfo(kPluginFieldType, i, &name, &type) == B_OK;
		 i++) {
		int32 position;
		if (order->FindInt32(name, 0, &position) != B_OK)
			continue;
		if (position >= 0 && position <= (int32)recorded.size())
			recorded.insert(recorded.begin() + position, BString(name));
		else
			recorded.push_back(BString(name));
	}
	return recorded;
}


AddOnCatalog::AddOnCatalog()
{
}


AddOnCatalog::~AddOnCatalog()
{
	Unload();
}


status_t
AddOnCatalog::Load(const char* folder, const BMessage* order)
{
	Unload();

	std::vector<AddOnEntry> entries;
	status_t status = OrderedEntries(folder, order, &entries);
	if (status != B_OK)
		return status;

	for (const AddOnEntry& entry : entries)
		_LoadOne(entry);

	// Among the add-ons the document does not place, one that takes every
	// attribute goes last: asked in name order it would shadow every add-on
	// after it.
	std::vector<BString> placed = RecordedOrder(order);
	auto firstUnplaced = std::find_if(fAddOns.begin(), fAddOns.end(),
		[&placed](const ViewAddOn& addOn) {
			return std::find(placed.begin(), placed.end(), addOn.name)
				== placed.end();
		});
	std::stable_partition(firstUnplaced, fAddOns.end(),
		[](const ViewAddOn& addOn) { return !_TakesEverything(addOn); });
	return B_OK;
}


void
AddOnCatalog::Unload()
{
	for (ViewAddOn& addOn : fAddOns)
		unload_add_on(addOn.image);
	fAddOns.clear();
	fProblems.clear();
}


status_t
AddOnCatalog::DefaultFolder(BString* folder)
{
	BPath path;
	status_t status = find_directory(kAddOnDirectory, &path);
	if (status != B_OK)
		return status;
	status = path.Append(kAddOnFolder);
	if (status != B_OK)
		return status;
	folder->SetTo(path.Path());
	return B_OK;
}


status_t
AddOnCatalog::OrderedNames(const char* folder, const BMessage* order,
	std::vector<BString>* names)
{
	std::vector<AddOnEntry> entries;
	status_t status = OrderedEntries(folder, order, &entries);
	names->clear();
	for (const AddOnEntry& entry : entries)
		names->push_back(entry.name);
	return status;
}


status_t
AddOnCatalog::OrderedEntries(const char* folder, const BMessage* order,
	std::vector<AddOnEntry>* entries)
{
	entries->clear();
	std::vector<AddOnEntry> present;
	status_t status = _ReadFolder(folder, &present);
	if (status != B_OK)
		return status;

	auto find = [&present](const BString& name) {
		auto found = std::lower_bound(present.begin(), present.end(), name,
			[](const AddOnEntry& entry, const BString& key) {
				return entry.name < key;
			});
		return found != present.end() && found->name == name ? found
															 : present.end();
	};

	// Only entries of the folder count: a recorded name whose file is gone
	// is passed over.
	std::vector<bool> taken(present.size(), false);
	for (const BString& name : RecordedOrder(order)) {
		auto found = find(name);
		if (found == present.end() || taken[found - present.begin()])
			continue;
		taken[found - present.begin()] = true;
		entries->push_back(*found);
	}
	for (size_t i = 0; i < present.size(); i++) {
		if (!taken[i])
			entries->push_back(present[i]);
	}
	return B_OK;
}


// Each entry is known by the leaf of what it leads to, the name the Plugin
// Order panel lists and records, and is loaded through the entry itself,
// which may be a link under another name. Entries that lead to one name
// are one add-on; the one of that very name is kept, else the first. An
// entry that leads nowhere keeps its own name, so that loading it fails
// and is noted.
status_t
AddOnCatalog::_ReadFolder(const char* folder, std::vector<AddOnEntry>* present)
{
	BDirectory directory(folder);
	status_t status = directory.InitCheck();
	if (status != B_OK)
		return status;

	std::vector<std::pair<AddOnEntry, bool>> found;
	BEntry entry;
	while (directory.GetNextEntry(&entry, false) == B_OK) {
		BPath path;
		if (entry.GetPath(&path) != B_OK)
			continue;
		AddOnEntry addOn;
		addOn.path = path.Path();
		addOn.name = path.Leaf();
		bool ownName = true;
		BEntry target(path.Path(), true);
		BPath targetPath;
		if (target.InitCheck() == B_OK && target.Exists()
			&& target.GetPath(&targetPath) == B_OK) {
			ownName = addOn.name == targetPath.Leaf();
			addOn.name = targetPath.Leaf();
		}
		found.push_back(std::make_pair(addOn, ownName));
	}

	std::stable_sort(found.begin(), found.end(),
		[](const std::pair<AddOnEntry, bool>& a,
			const std::pair<AddOnEntry, bool>& b) {
			if (a.first.name != b.first.name)
				return a.first.name < b.first.name;
			if (a.second != b.second)
				return a.second;
			return a.first.path < b.first.path;
		});
	present->clear();
	for (const auto& item : found) {
		if (present->empty() || present->back().name != item.first.name)
			present->push_back(item.first);
	}
	return B_OK;
}


const ViewAddOn*
AddOnCatalog::AddOnAt(int32 index) const
{
	if (index < 0 || index >= CountAddOns())
		return NULL;
	return &fAddOns[index];
}


const ViewAddOn*
AddOnCatalog::FindAddOn(const char* name) const
{
	for (const ViewAddOn& addOn : fAddOns) {
		if (addOn.name == name)
			return &addOn;
	}
	return NULL;
}


const ViewAddOn*
AddOnCatalog::Choose(uint32 type, const char* name) const
{
	for (const ViewAddOn& addOn : fAddOns) {
		if (addOn.supports(type, name))
			return &addOn;
	}
	return NULL;
}


// An add-on that accepts even an attribute of type 0 without a name is a
// catch-all; supports() has no side effects, so asking costs nothing.
bool
AddOnCatalog::_TakesEverything(const ViewAddOn& addOn)
{
	return addOn.supports(0, "");
}


status_t
AddOnCatalog::_LoadOne(const AddOnEntry& entry)
{
	const char* name = entry.name.String();
	image_id image = load_add_on(entry.path.String());
	if (image < 0) {
		BString problem;
		problem << name << ": " << StatusText(image);
		fProblems.push_back(problem);
		return image;
	}

	ViewAddOn addOn;
	addOn.name = name;
	addOn.image = image;
	void* instantiate = NULL;
	void* supports = NULL;
	status_t status = get_image_symbol(image, "instantiate_view",
		B_SYMBOL_TYPE_TEXT, &instantiate);
	if (status == B_OK) {
		status = get_image_symbol(image, "supports", B_SYMBOL_TYPE_TEXT,
			&supports);
	}
	if (status != B_OK) {
		unload_add_on(image);
		BString problem;
		problem << name << ": " << StatusText(status);
		fProblems.push_back(problem);
		return status;
	}

	addOn.instantiate = reinterpret_cast<instantiate_view_func>(instantiate);
	addOn.supports = reinterpret_cast<supports_func>(supports);
	fAddOns.push_back(addOn);
	return B_OK;
}
