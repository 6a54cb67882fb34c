// SPDX-License-Identifier: MIT
#include "AddOnCatalog.h"

#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Path.h>

#include <algorithm>

#include "StatusText.h"


static const char* kViewFolder = "Tarnix/views";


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
	for (int32 i = 0; order->GetInfo(B_INT32_TYPE, i, &name, &type) == B_OK;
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

	std::vector<BString> names;
	status_t status = OrderedNames(folder, order, &names);
	if (status != B_OK)
		return status;

	for (const BString& name : names)
		_LoadOne(folder, name.String());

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
	status_t status = find_directory(B_USER_ADDONS_DIRECTORY, &path);
	if (status != B_OK)
		return status;
	status = path.Append(kViewFolder);
	if (status != B_OK)
		return status;
	folder->SetTo(path.Path());
	return B_OK;
}


status_t
AddOnCatalog::OrderedNames(const char* folder, const BMessage* order,
	std::vector<BString>* names)
{
	BDirectory directory(folder);
	status_t status = directory.InitCheck();
	if (status != B_OK)
		return status;

	std::vector<BString> present;
	BEntry entry;
	while (directory.GetNextEntry(&entry, true) == B_OK) {
		char name[B_FILE_NAME_LENGTH];
		if (entry.GetName(name) == B_OK)
			present.push_back(BString(name));
	}
	std::sort(present.begin(), present.end());

	auto isPresent = [&present](const BString& name) {
		return std::binary_search(present.begin(), present.end(), name);
	};

	// Only entries of the folder count: a recorded name whose file is gone
	// is passed over.
	names->clear();
	for (const BString& name : RecordedOrder(order)) {
		if (isPresent(name)
			&& std::find(names->begin(), names->end(), name) == names->end())
			names->push_back(name);
	}
	for (const BString& name : present) {
		if (std::find(names->begin(), names->end(), name) == names->end())
			names->push_back(name);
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
AddOnCatalog::_LoadOne(const char* folder, const char* name)
{
	BPath path(folder, name);
	image_id image = load_add_on(path.Path());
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
